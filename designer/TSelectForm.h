#pragma once

#include <QDialog>

class CodeEditor;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TJuxScriptObject;
class TJuxtornScript;
class TqzExprEnvironment;
struct TRPNFunctionClass;

// The expression selector: its "Functions" page lists the functions by
// group with their signatures and descriptions, inserts them and variable
// names into an expression box and evaluates the expression on request; its
// "Property" page picks a published property of an action of the script.
class TSelectForm : public QDialog
{
    Q_OBJECT

public:
    // Images of the trees' nodes in the action images.
    static constexpr int GroupImage = 2;
    static constexpr int FunctionImage = 3;
    static constexpr int ActionImage = 5;
    static constexpr int PropertyImage = 6;

    explicit TSelectForm(QWidget *parent = nullptr);

    void SetScript(TJuxtornScript *script) { m_script = script; }
    void SetEnvironment(const TqzExprEnvironment *environment) { m_environment = environment; }
    // Bit 1 shows the "Property" page, bit 2 the "Functions" page.
    void SetSelectionType(int Value);
    // 0 while the "Property" page is active, 1 otherwise.
    int GetSelectType() const;

    QString ExpressionText() const;
    void SetExpressionText(const QString &text);
    // "[" + the selected property node's path, its parts joined by "." + "]".
    QString SelectedPropertyPath() const;

    // The function's name with its parameters in brackets, followed by " - "
    // and its description when asked and there is one.
    static QString FunctionSignature(const TRPNFunctionClass &function, bool withDescription);
    static QString ParamTypeWord(QChar type);
    static QString ActionPropertyPath(const QTreeWidgetItem *node);

    // Evaluates the expression box (the Test button).
    void Test();
    // Picks a variable name and inserts it into the expression box (the
    // Values button).
    void SelectValue();

    QTabWidget *Pages() const { return m_pages; }
    QTreeWidget *PropertyTree() const { return tvProperties; }
    QTreeWidget *FunctionTree() const { return tvFunctions; }
    CodeEditor *Expression() const { return eExpression; }
    QLabel *DescriptionLabel() const { return lblDescription; }
    QLabel *ResultLabel() const { return lblResult; }
    QPushButton *OkButton() const { return btnOK; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QWidget *createPropertyPage();
    QWidget *createFunctionPage();
    void FillPropertyTree();
    void addActionNodes(const TJuxScriptObject *list, QTreeWidgetItem *parent);
    void FillFunctionTree();
    const TRPNFunctionClass *functionOf(const QTreeWidgetItem *node) const;
    QTreeWidget *activeTree() const;
    void updateOk();
    void functionSelected();
    void functionDoubleClicked(QTreeWidgetItem *node);
    void showResult(const QString &text, const QColor &colour);
    void insertIntoExpression(const QString &text, bool selectNew);

    TJuxtornScript *m_script = nullptr;
    const TqzExprEnvironment *m_environment = nullptr;
    int m_selectType = 3;
    QTabWidget *m_pages = nullptr;
    QWidget *m_propertyPage = nullptr;
    QWidget *m_functionPage = nullptr;
    QTreeWidget *tvProperties = nullptr;
    QTreeWidget *tvFunctions = nullptr;
    QLabel *lblDescription = nullptr;
    CodeEditor *eExpression = nullptr;
    QLabel *lblResult = nullptr;
    QPushButton *btnTest = nullptr;
    QPushButton *btnValues = nullptr;
    QPushButton *btnOK = nullptr;
};

// Opens the selector on the script and environment. Kind 1 picks a
// property ("Select property"); kind 2 edits the expression Text ("Define
// expression"). On OK, SelectType tells the page (0 "Property", 1 other)
// and Text receives the property path or the expression; true on OK.
bool SelectExpression(int Kind, QString &Text, int &SelectType,
                      const TqzExprEnvironment *Environment, TJuxtornScript *Script);
