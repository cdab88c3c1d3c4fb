/*
 * Builds one section with a text box bound to FileName and a check box bound to the action's
 * LogicalNot property.
 */
#include "designer/editors/TEditorFormFileExists.h"

#include "designer/editors/EditorTexts.h"

using namespace EditorTexts::Transfer;

TEditorFormFileExists::TEditorFormFileExists(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(SectionFilename);
    AddTextBox(QStringLiteral("eFileName"), LabelFilenameColon, QStringLiteral("FileName"));
    AddCheck(QStringLiteral("cbNot"), CaptionFileNot, QStringLiteral("LogicalNot"));
    EndPage();
}
