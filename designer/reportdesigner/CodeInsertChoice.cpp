/*
 * Turns what was picked in the expression editor into text for the script, using only the fields
 * that belong to the page that was active.
 */
#include "designer/reportdesigner/CodeInsertChoice.h"

#include "designer/reportdesigner/ReportDesignerTexts.h"

#include <QTreeWidget>

CodeInsertChoice CodeInsertChoice::FromEditor(const TExprEditorForm &Editor)
{
    CodeInsertChoice choice;
    choice.SelectType = Editor.GetSelectType();
    switch (choice.SelectType) {
    case ctDataField:
        // value(0) gives nullptr when nothing is selected, which leaves both names empty. The loop
        // climbs to the top node: for Total under Orders, Dataset becomes Orders and DataField
        // becomes Total.
        if (const QTreeWidgetItem *field = Editor.DataFieldsTree()->selectedItems().value(0)) {
            const QTreeWidgetItem *dataset = field;
            while (dataset->parent())
                dataset = dataset->parent();
            choice.Dataset = dataset->text(0);
            choice.DataField = field->text(0);
        }
        break;
    case ctVariable:
    case ctControl:
        choice.NodeText = Editor.SelectedNodeText();
        break;
    case ctFunction:
        choice.Expression = Editor.ExpressionText();
        break;
    }
    return choice;
}

QString CodeInsertText(const CodeInsertChoice &Choice)
{
    switch (Choice.SelectType) {
    case ctDataField:
        return Choice.Dataset + ReportDesignerTexts::InsertFieldValue + Choice.DataField
            + ReportDesignerTexts::InsertFieldValueEnd;
    case ctVariable:
    case ctControl:
        return Choice.NodeText;
    case ctFunction:
        return Choice.Expression;
    }
    return QString();
}
