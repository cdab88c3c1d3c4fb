/*
 * Lays out a single page with one file box, bound to FileName and browsing with the all-files
 * filter.
 */
#include "designer/editors/TEditorFormDeleteFile.h"

#include "designer/editors/EditorTexts.h"

using namespace EditorTexts::Transfer;

TEditorFormDeleteFile::TEditorFormDeleteFile(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(SectionDeleteFile);
    AddFileBox(QStringLiteral("eFile"), LabelFile, QStringLiteral("FileName"), AllFilesFilter);
    EndPage();
}
