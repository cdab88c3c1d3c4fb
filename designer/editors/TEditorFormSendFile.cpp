/*
 * Builds one page with a single row, the file name, bound to the action's FileName and offering
 * all files.
 */
#include "designer/editors/TEditorFormSendFile.h"

#include "designer/editors/EditorTexts.h"

TEditorFormSendFile::TEditorFormSendFile(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Db::SectionSendImage);
    AddFileBox(QStringLiteral("eFileName"), EditorTexts::Db::LabelFilename, QStringLiteral("FileName"),
               EditorTexts::Db::AllFilesFilter);
    EndPage();
}
