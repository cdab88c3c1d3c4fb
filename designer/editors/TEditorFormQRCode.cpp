/*
 * Builds one page whose two rows are tied by name to the action's Code and FileName, the file
 * dialog being filtered to JPEG.
 */
#include "designer/editors/TEditorFormQRCode.h"

#include "designer/editors/EditorTexts.h"

TEditorFormQRCode::TEditorFormQRCode(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionQRCode);
    AddTextBox(QStringLiteral("eCode"), EditorTexts::Flow::LabelCode, QStringLiteral("Code"));
    AddFileBox(QStringLiteral("eFileName"), EditorTexts::Flow::LabelFilename, QStringLiteral("FileName"), EditorTexts::Flow::JpegFilter, true);
    EndPage();
}
