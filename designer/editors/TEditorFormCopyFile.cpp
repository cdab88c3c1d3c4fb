/*
 * Builds a page with one section: two file boxes for Source and Destination, both browsing with
 * the same all-files filter, and a check box for Overwrite.
 */
#include "designer/editors/TEditorFormCopyFile.h"

#include "designer/editors/EditorTexts.h"

using namespace EditorTexts::Transfer;

TEditorFormCopyFile::TEditorFormCopyFile(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(SectionCopyFile);
    AddFileBox(QStringLiteral("eSource"), LabelSource, QStringLiteral("Source"), AllFilesFilter);
    AddFileBox(QStringLiteral("eDest"), LabelDestination, QStringLiteral("Destination"), AllFilesFilter);
    AddCheck(QStringLiteral("cbOverwrite"), CaptionOverwrite, QStringLiteral("Overwrite"));
    EndPage();
}
