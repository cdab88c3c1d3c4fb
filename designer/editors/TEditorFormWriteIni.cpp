/*
 * Lays out the file, section, key, write mode and value in one section, each bound to the property
 * it names. The file box uses the ini filter, and the write mode is chosen from the IniModes
 * entries.
 */
#include "designer/editors/TEditorFormWriteIni.h"

#include "designer/editors/EditorTexts.h"

TEditorFormWriteIni::TEditorFormWriteIni(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionDetails);
    AddFileBox(QStringLiteral("eFileName"), EditorTexts::Flow::LabelFileName, QStringLiteral("FileName"), EditorTexts::Flow::IniFilesFilter);
    AddTextBox(QStringLiteral("eSection"), EditorTexts::Flow::LabelSection, QStringLiteral("Section"));
    AddTextBox(QStringLiteral("eKey"), EditorTexts::Flow::LabelKey, QStringLiteral("Key"));
    AddList(QStringLiteral("eWriteMode"), EditorTexts::Flow::LabelWriteAs, QStringLiteral("WriteMode"), EditorTexts::Flow::IniModes);
    AddTextBox(QStringLiteral("eValue"), EditorTexts::Flow::LabelValue, QStringLiteral("Value"));
    EndPage();
}
