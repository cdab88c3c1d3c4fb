/*
 * Builds one page with two text rows, Pattern and Input. The pattern is not checked here while it
 * is typed.
 */
#include "designer/editors/TEditorFormRegEx.h"

#include "designer/editors/EditorTexts.h"

TEditorFormRegEx::TEditorFormRegEx(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionRegularExpression);
    AddTextBox(QStringLiteral("ePattern"), EditorTexts::Flow::LabelPattern, QStringLiteral("Pattern"));
    AddTextBox(QStringLiteral("eInput"), EditorTexts::Flow::LabelInput, QStringLiteral("Input"));
    EndPage();
}
