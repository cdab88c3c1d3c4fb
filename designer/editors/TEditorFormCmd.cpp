/*
 * Builds a page with one section, where a text box edits the action's Command and a check box its
 * Wait; the constructor holds all of this editor's own code.
 */
#include "designer/editors/TEditorFormCmd.h"

#include "designer/editors/EditorTexts.h"

TEditorFormCmd::TEditorFormCmd(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionCommand);
    AddTextBox(QStringLiteral("eCommand"), EditorTexts::Flow::LabelCommand, QStringLiteral("Command"));
    AddCheck(QStringLiteral("cbWait"), EditorTexts::Flow::CaptionWaitCommand, QStringLiteral("Wait"));
    EndPage();
}
