/*
 * Lays out a single details section with one expression box, tied to the property named
 * Expression.
 */
#include "designer/editors/TEditorFormCase.h"

#include "designer/editors/EditorTexts.h"

TEditorFormCase::TEditorFormCase(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionExpression);
    AddExpressionBox(QStringLiteral("eExpression"), EditorTexts::Flow::LabelExpression, QStringLiteral("Expression"), false);
    EndPage();
}
