/*
 * Builds one page with a single row, the file name, bound to the action's FileName and offering
 * all files.
 */
#include "designer/editors/TEditorFormSaveImage.h"

#include "designer/editors/EditorTexts.h"

TEditorFormSaveImage::TEditorFormSaveImage(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Db::SectionSaveImage);
    AddFileBox(QStringLiteral("eFileName"), EditorTexts::Db::LabelFilename, QStringLiteral("FileName"),
               EditorTexts::Db::AllFilesFilter);
    EndPage();
}
