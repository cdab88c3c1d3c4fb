/*
 * Builds one expression box bound to Expression; the base class carries the value both ways.
 */
#include "designer/editors/TEditorFormSwitch.h"

#include "designer/editors/EditorTexts.h"

TEditorFormSwitch::TEditorFormSwitch(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionExpression);
    AddExpressionBox(QStringLiteral("eExpression"), EditorTexts::Flow::LabelExpression, QStringLiteral("Expression"), false);
    EndPage();
}
