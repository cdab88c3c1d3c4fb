/*
 * Builds one section with a file box bound to Source, a sort list filled from SortOrders, and
 * check boxes for IncludeSubFolders and Descending, each tied to its property by name.
 */
#include "designer/editors/TEditorFormFiles.h"

#include "designer/editors/EditorTexts.h"

using namespace EditorTexts::Transfer;

TEditorFormFiles::TEditorFormFiles(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(SectionFiles);
    AddFileBox(QStringLiteral("eSource"), LabelFiles, QStringLiteral("Source"), AllFilesFilter);
    AddCheck(QStringLiteral("cbIncludeSub"), CaptionIncludeSub, QStringLiteral("IncludeSubFolders"));
    AddList(QStringLiteral("eSort"), LabelSort, QStringLiteral("Sort"), SortOrders);
    AddCheck(QStringLiteral("eDescending"), CaptionDescending, QStringLiteral("Descending"));
    EndPage();
}
