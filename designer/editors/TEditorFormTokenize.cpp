/*
 * Puts two text boxes, bound to Input and Token, in one section; the base class carries both
 * values to and from the action.
 */
#include "designer/editors/TEditorFormTokenize.h"

#include "designer/editors/EditorTexts.h"

TEditorFormTokenize::TEditorFormTokenize(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionTokenize);
    AddTextBox(QStringLiteral("eInput"), EditorTexts::Flow::LabelInput, QStringLiteral("Input"));
    AddTextBox(QStringLiteral("eToken"), EditorTexts::Flow::LabelToken, QStringLiteral("Token"));
    EndPage();
}
