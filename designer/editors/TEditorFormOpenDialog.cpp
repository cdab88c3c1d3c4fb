/*
 * Builds a page with one text box, bound to the action's Filter property.
 */
#include "designer/editors/TEditorFormOpenDialog.h"

#include "designer/editors/EditorTexts.h"

TEditorFormOpenDialog::TEditorFormOpenDialog(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionFilter);
    AddTextBox(QStringLiteral("eFilter"), EditorTexts::Flow::LabelFilter, QStringLiteral("Filter"), false);
    EndPage();
}
