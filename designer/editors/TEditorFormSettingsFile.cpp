/*
 * Builds one section with a file box bound to FileName; the base class carries the value both
 * ways.
 */
#include "designer/editors/TEditorFormSettingsFile.h"

#include "designer/editors/EditorTexts.h"

TEditorFormSettingsFile::TEditorFormSettingsFile(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionFileName);
    AddFileBox(QStringLiteral("eFileName"), EditorTexts::Flow::LabelFileName, QStringLiteral("FileName"), EditorTexts::Flow::AnyFileFilter);
    EndPage();
}
