/*
 * Builds one page in which file, section and key locate the entry, ReadMode chooses how it is read
 * and the last list chooses where the result goes. No row depends on another, so the class
 * overrides nothing.
 */
#include "designer/editors/TEditorFormReadIni.h"

#include "designer/editors/EditorTexts.h"

TEditorFormReadIni::TEditorFormReadIni(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionDetails);
    AddFileBox(QStringLiteral("eFileName"), EditorTexts::Flow::LabelFileName, QStringLiteral("FileName"), EditorTexts::Flow::IniFilesFilter);
    AddTextBox(QStringLiteral("eSection"), EditorTexts::Flow::LabelSection, QStringLiteral("Section"));
    AddTextBox(QStringLiteral("eKey"), EditorTexts::Flow::LabelKey, QStringLiteral("Key"));
    AddList(QStringLiteral("eReadMode"), EditorTexts::Flow::LabelReadAs, QStringLiteral("ReadMode"), EditorTexts::Flow::IniModes);
    AddResultTargetList(QStringLiteral("eResultTo"), EditorTexts::Flow::LabelAssignResultTo);
    EndPage();
}
