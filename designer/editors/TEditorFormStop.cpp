/*
 * Builds one text box bound to Message; the base class carries the value both ways.
 */
#include "designer/editors/TEditorFormStop.h"

#include "designer/editors/EditorTexts.h"

TEditorFormStop::TEditorFormStop(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionMessage);
    AddTextBox(QStringLiteral("eMessage"), EditorTexts::Flow::LabelMessage, QStringLiteral("Message"));
    EndPage();
}
