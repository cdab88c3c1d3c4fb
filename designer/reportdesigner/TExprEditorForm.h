#pragma once

#include "core/values/Variant.h"

#include <QDialog>
#include <QFlags>
#include <QTreeWidgetItem>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TqzExprEnvironment;
struct TRPNFunctionClass;

// The pages of the expression editor.
enum TSelectType {
    ctDataField = 0x1,
    ctVariable = 0x2,
    ctControl = 0x4,
    ctFunction = 0x8,
};
Q_DECLARE_FLAGS(TSelectTypes, TSelectType)
Q_DECLARE_OPERATORS_FOR_FLAGS(TSelectTypes)

// A node of the variable tree that also holds the variable's value.
class TVariableNode : public QTreeWidgetItem
{
public:
    TVariableNode(const QString &Name, const Variant &AValue);
    Variant Value;
};

// "Define expression": picks a data field, a report variable, a control or
// writes an expression of the expression language, which it can test
// against an expression environment. The caller fills the trees, shows it
// modally and reads the choice by the active page (Choice()).
class TExprEditorForm : public QDialog
{
    Q_OBJECT

public:
    // Images of the tree nodes.
    enum { DatasetImage = 0, FieldImage = 1, GroupImage = 2, ItemImage = 3 };

    // Fills a dataset node's children when it is expanded.
    using TExpandDatasetEvent = std::function<void(QTreeWidget *Tree, QTreeWidgetItem *Node)>;

    explicit TExprEditorForm(QWidget *parent = nullptr);

    // Suppresses OnExpandDataset while the window expands trees itself.
    bool AutoExpand = false;
    // The nodes to select when the window shows.
    QString Dataset;
    QString DataField;
    QString Variable;
    QString Control;
    TExpandDatasetEvent OnExpandDataset;

    const TqzExprEnvironment *Environment() const { return FEnvironment; }
    void SetEnvironment(const TqzExprEnvironment *Value) { FEnvironment = Value; }

    // Hides the pages whose type is not in Value.
    void SetSelectionType(TSelectTypes Value);
    TSelectTypes SelectionType() const { return FSelectType; }
    // The type of the active page.
    TSelectType GetSelectType() const;

    // The variable tree's first category, "No category".
    void AutoNodes();
    // Under the category node of that name (any case), made at the end when
    // missing; with no category, under the first category node.
    void AddVariable(const QString &VariableName, const QString &Category, const Variant &Value);
    void AddControl(const QString &ControlName, const QString &Group);
    // A dataset node at the end of the data tree, marked as having children.
    QTreeWidgetItem *AddDataset(const QString &TableName);
    // A field node under TableNode (a dataset or field node of this tree).
    static QTreeWidgetItem *AddField(QTreeWidgetItem *TableNode, const QString &FieldName, bool HasChildren);
    // Places the window at X, Y, then moves it up and left in steps of 10
    // pixels until it fits on the screen.
    void SetPosition(int X, int Y);

    // The choice by the active page: the data field's bracketed path, the
    // selected variable or control node's text, or the expression text.
    QString Choice() const;
    // "[" + the node's text after those of its ancestors, joined by "." + "]".
    static QString DataFieldPath(const QTreeWidgetItem *Node);
    QString SelectedDataFieldPath() const;
    QString SelectedNodeText() const;
    QString ExpressionText() const;
    void SetExpressionText(const QString &Text);

    // The function's name with its parameters, and " - " and its
    // description when asked and it has one.
    static QString FunctionSignature(const TRPNFunctionClass &Function, bool WithDescription);
    static QString ParamTypeWord(QChar Type);

    // Evaluates the expression box ("Test").
    void Test();
    // Picks a data field or variable in a second editor and inserts it
    // ("Data field", "Variable").
    void SelectDataField();
    void SelectVariable();
    // Copies the trees (data fields, variables, controls) into Target.
    void CopyTreesTo(TExprEditorForm &Target) const;

    QTabWidget *Pages() const { return pcPages; }
    QTreeWidget *DataFieldsTree() const { return FDataFieldsTree; }
    QTreeWidget *VariablesTree() const { return FVariablesTree; }
    QTreeWidget *ControlsTree() const { return FControlsTree; }
    QTreeWidget *FunctionsTree() const { return FFunctionsTree; }
    QLineEdit *ExpressionBox() const { return eExpression; }
    QLabel *DescriptionLabel() const { return lblDescription; }
    QLabel *ResultLabel() const { return lblResult; }
    QPushButton *OkButton() const { return btnOK; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *createTreePage(QTreeWidget *Tree);
    QWidget *createFunctionsPage();
    QTreeWidget *makeTree(const QString &Name);
    static QTreeWidgetItem *makeNode(const QString &Text, int Image);
    void fillFunctionTree();
    void preselect();
    QTreeWidget *activeTree() const;
    void updateOk();
    void treeDoubleClicked();
    void functionSelected();
    void functionDoubleClicked(QTreeWidgetItem *Node);
    const TRPNFunctionClass *functionOf(const QTreeWidgetItem *Node) const;
    void insertIntoExpression(const QString &Text);
    void showResult(const QString &Text, const QColor &Colour);
    void pickInSecondEditor(TSelectTypes Types);

    const TqzExprEnvironment *FEnvironment = nullptr;
    TSelectTypes FSelectType = ctDataField | ctVariable | ctControl | ctFunction;
    bool FShown = false;
    bool FPositioned = false;
    QTabWidget *pcPages;
    QWidget *tbDataField, *tbVariable, *tbControl, *tbFunctions;
    QTreeWidget *FDataFieldsTree, *FVariablesTree, *FControlsTree, *FFunctionsTree;
    QLabel *lblDescription, *lblResult;
    QLineEdit *eExpression;
    QPushButton *btnTest, *btnDataField, *btnVariable, *btnOK, *btnCancel;
};
