/*
 * Builds a page with one section and a plain text box for the action's Folder, closed by EndPage.
 */
#include "designer/editors/TEditorFormCreateFolder.h"

#include "designer/editors/EditorTexts.h"

TEditorFormCreateFolder::TEditorFormCreateFolder(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionFolder);
    AddTextBox(QStringLiteral("eFolder"), EditorTexts::Flow::LabelFolder, QStringLiteral("Folder"));
    EndPage();
}
