/*
 * Builds the If action's editor page: one section with an expression box bound to the Expression
 * property.
 */
#include "designer/editors/TEditorFormIf.h"

#include "designer/editors/EditorTexts.h"

TEditorFormIf::TEditorFormIf(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionExpression);
    AddExpressionBox(QStringLiteral("eExpression"), EditorTexts::Flow::LabelExpression, QStringLiteral("Expression"), true);
    EndPage();
}
