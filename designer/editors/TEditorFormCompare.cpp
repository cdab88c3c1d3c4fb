/*
 * Builds a page with one section: two text boxes for Value1 and Value2, then a list for Operation
 * whose choices come from CompareOperators, so the operators offered are set in EditorTexts.
 */
#include "designer/editors/TEditorFormCompare.h"

#include "designer/editors/EditorTexts.h"

TEditorFormCompare::TEditorFormCompare(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionValue);
    AddTextBox(QStringLiteral("eValue1"), EditorTexts::Flow::LabelValue1, QStringLiteral("Value1"));
    AddTextBox(QStringLiteral("eValue2"), EditorTexts::Flow::LabelValue2, QStringLiteral("Value2"));
    AddList(QStringLiteral("eOperator"), EditorTexts::Flow::LabelOperator, QStringLiteral("Operation"), EditorTexts::Flow::CompareOperators);
    EndPage();
}
