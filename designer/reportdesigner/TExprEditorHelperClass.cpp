/*
 * Opens the expression editor on a report, waits for it to close and takes over the choice from
 * the page that was active; after Cancel, Expression keeps its old value.
 */
#include "designer/reportdesigner/TExprEditorHelperClass.h"

#include "designer/reportdesigner/ReportExprEditor.h"

TExprEditorHelperClass::TExprEditorHelperClass(TqzrReport &Report)
    : FReport(Report)
{
}

bool TExprEditorHelperClass::Execute(QWidget *Parent)
{
    TExprEditorForm editor(Parent);
    FillExprEditorFromReport(editor, FReport);
    editor.SetSelectionType(SelectTypes);
    editor.DataField = SelectedField;
    editor.Variable = SelectedVariable;
    if (!Expression.isEmpty())
        editor.SetExpressionText(Expression);
    if (editor.exec() != QDialog::Accepted)
        return false;
    switch (editor.GetSelectType()) {
    case ctDataField: {
        const QString path = editor.SelectedDataFieldPath();
        // The form gives the path in brackets: "[Customers.Name]" has 16 characters, so mid(1, 14)
        // leaves "Customers.Name".
        Expression = path.startsWith(u'[') && path.endsWith(u']') ? path.mid(1, path.size() - 2) : path;
        break;
    }
    case ctVariable:
        Expression = editor.SelectedNodeText();
        break;
    case ctFunction:
        Expression = editor.ExpressionText();
        break;
    case ctControl:
        break;
    }
    return true;
}
