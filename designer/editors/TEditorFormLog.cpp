/*
 * Builds one page with a text box bound to the Value property and a check box bound to IsNote.
 */
#include "designer/editors/TEditorFormLog.h"

#include "designer/editors/EditorTexts.h"

TEditorFormLog::TEditorFormLog(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionParameters);
    AddTextBox(QStringLiteral("eValue"), EditorTexts::Flow::LabelValue, QStringLiteral("Value"));
    AddCheck(QStringLiteral("cbIsNote"), EditorTexts::Flow::CaptionIsNote, QStringLiteral("IsNote"));
    EndPage();
}
