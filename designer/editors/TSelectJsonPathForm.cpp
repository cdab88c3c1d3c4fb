/*
 * Shows the JSON of an action in the shared path tree and limits which node may be accepted.
 * Action has to be set before Prepare or Execute, which read the document from it. The selection
 * rules are read when the user confirms, in CheckFocused.
 */
#include "designer/editors/TSelectJsonPathForm.h"

#include "actions/TJsonObjectAction.h"
#include "core/support/Notifier.h"
#include "designer/editors/EditorTexts.h"

#include <QTreeWidgetItem>

TSelectJsonPathForm::TSelectJsonPathForm(QWidget *parent)
    : TSelectDocumentPathForm(EditorTexts::SelectJsonPathCaption,
                              {EditorTexts::ColumnNode, EditorTexts::ColumnValue}, {250, 200}, parent)
{
}

bool TSelectJsonPathForm::Prepare()
{
    return ShowDocument(Action ? Action->GetJson() : QString());
}

int TSelectJsonPathForm::Execute()
{
    // The answer is ignored, so the dialog opens even when no tree was built. It is then empty,
    // and only Cancel closes it from the buttons.
    Prepare();
    return exec();
}

QString TSelectJsonPathForm::NoDocumentText() const
{
    return EditorTexts::NoJson;
}

QString TSelectJsonPathForm::InvalidDocumentText() const
{
    return EditorTexts::InvalidJson;
}

QList<DocumentPathNode> TSelectJsonPathForm::ParseDocument(const QString &Text) const
{
    return JsonPathTree(Text);
}

void TSelectJsonPathForm::FillItem(QTreeWidgetItem *item, const DocumentPathNode &node) const
{
    item->setText(1, node.Text);
    const int image = node.NodeKind == DocumentPathNode::Object ? 0 : node.NodeKind == DocumentPathNode::Array ? 1 : 2;
    item->setData(0, PathNodeImageRole, image);
}

bool TSelectJsonPathForm::CheckFocused(const QTreeWidgetItem *node)
{
    const bool isArray = node->data(0, PathNodeKindRole).toInt() == DocumentPathNode::Array;
    QString refusal;
    // The first rule broken supplies the message. With SelectArray false and CanSelectArray true,
    // an array passes the first two tests and is judged by its path alone.
    if (SelectArray && !isArray)
        refusal = EditorTexts::SelectArrayNode;
    else if (!SelectArray && isArray && !CanSelectArray)
        refusal = EditorTexts::DoNotSelectArrayNode;
    else if (!RequiredPath.isEmpty() && !Path(node).startsWith(RequiredPath))
        refusal = EditorTexts::SelectSomethingStartingWith + RequiredPath;
    if (refusal.isEmpty())
        return true;
    ErrorMsg(refusal);
    return false;
}
