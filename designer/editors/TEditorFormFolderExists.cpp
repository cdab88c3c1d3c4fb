/*
 * Builds one section with a check box bound to LogicalNot and a text box that is named eFileName
 * but bound to Folder.
 */
#include "designer/editors/TEditorFormFolderExists.h"

#include "designer/editors/EditorTexts.h"

using namespace EditorTexts::Transfer;

TEditorFormFolderExists::TEditorFormFolderExists(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(SectionFolderExists);
    AddTextBox(QStringLiteral("eFileName"), LabelFolder, QStringLiteral("Folder"));
    AddCheck(QStringLiteral("cbNot"), CaptionFolderNot, QStringLiteral("LogicalNot"));
    EndPage();
}
