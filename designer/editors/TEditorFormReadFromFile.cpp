/*
 * Builds one page with the file name and two switches, IterateLines and Utf8. The switches are
 * independent: setting one neither changes nor disables the other or the file name.
 */
#include "designer/editors/TEditorFormReadFromFile.h"

#include "designer/editors/EditorTexts.h"

TEditorFormReadFromFile::TEditorFormReadFromFile(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionParameters);
    AddFileBox(QStringLiteral("eFileName"), EditorTexts::Flow::LabelFileName, QStringLiteral("FileName"), EditorTexts::Flow::AnyFileFilter);
    AddCheck(QStringLiteral("cbIterateLines"), EditorTexts::Flow::CaptionIterateLines, QStringLiteral("IterateLines"));
    AddCheck(QStringLiteral("cbUtf8"), EditorTexts::Flow::CaptionReadAsUtf8, QStringLiteral("Utf8"));
    EndPage();
}
