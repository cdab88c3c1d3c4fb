/*
 * Lays out a single details section whose one text box is tied to the property named Message.
 */
#include "designer/editors/TEditorFormAbort.h"

#include "designer/editors/EditorTexts.h"

TEditorFormAbort::TEditorFormAbort(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionMessage);
    AddTextBox(QStringLiteral("eMessage"), EditorTexts::Flow::LabelMessage, QStringLiteral("Message"));
    EndPage();
}
