/*
 * Loads an expression editor with a report's variables and datasets. The dataset trees are copied
 * as far as FillDataTree gives them; further nodes come later, when the editor calls
 * OnExpandDataset and ExpandDatasetNode asks the dataset for more.
 */
#include "designer/reportdesigner/ReportExprEditor.h"

#include "designer/reportdesigner/TExprEditorForm.h"
#include "report/DataTreeNode.h"
#include "report/TqzReportExprEnvironment.h"
#include "report/TqzrDataset.h"
#include "report/TqzrReport.h"
#include "report/TqzrVariable.h"
#include "report/TqzrVariables.h"

#include <QPointer>

namespace {

void AddFieldNodes(QTreeWidgetItem *Parent, const std::vector<DataTreeNode> &Fields, size_t From = 0)
{
    for (size_t i = From; i < Fields.size(); ++i)
        AddFieldNodes(TExprEditorForm::AddField(Parent, Fields[i].Text, !Fields[i].Children.empty()),
                      Fields[i].Children);
}

// The node's children that the dataset adds when the node is expanded.
void ExpandDatasetNode(TqzrReport &Report, QTreeWidgetItem *Node)
{
    const QString path = TExprEditorForm::DataFieldPath(Node);
    // Cuts off the path's first and last character and keeps what precedes the first dot:
    // "[Orders.Price]" would give "Orders".
    const QString datasetName = path.mid(1, path.size() - 2).section(u'.', 0, 0);
    TqzrDataset *dataset = Report.DatasetByName(datasetName);
    DataTreeNode expanded{Node->text(0), Node->parent() ? 1 : 0, {}};
    for (int i = 0; i < Node->childCount(); ++i)
        expanded.Children.push_back(DataTreeNode{Node->child(i)->text(0), 1, {}});
    // The dataset sees the children already in the tree and adds its own behind them. With 3 known
    // and 5 afterwards, only indexes 3 and 4 become new nodes.
    const size_t known = expanded.Children.size();
    dataset->TreeExpanding(expanded);
    AddFieldNodes(Node, expanded.Children, known);
}

} // namespace

void FillExprEditorFromReport(TExprEditorForm &Editor, TqzrReport &Report)
{
    Editor.AutoNodes();
    Editor.SetEnvironment(Report.ExprEnvironment());
    // The editor may outlive the report; the guarded pointer then turns an expansion into a no-op.
    QPointer<TqzrReport> report(&Report);
    Editor.OnExpandDataset = [report](QTreeWidget *, QTreeWidgetItem *Node) {
        if (report)
            ExpandDatasetNode(*report, Node);
    };
    const TqzrVariables &variables = *Report.Variables();
    for (int i = 0; i < variables.count(); ++i) {
        const TqzrVariable *variable = variables.Items(i);
        Editor.AddVariable(variable->Name(), variable->Category(), variable->DefaultValue());
    }
    for (int i = 0; i < Report.DatasetCount(); ++i) {
        std::vector<DataTreeNode> tree;
        Report.GetDataset(i)->FillDataTree(tree);
        for (const DataTreeNode &dataset : tree)
            AddFieldNodes(Editor.AddDataset(dataset.Text), dataset.Children);
    }
}
