/*
 * Lays out a single details section with one file box, tied to the property named FileName and
 * filtered for any file.
 */
#include "designer/editors/TEditorFormBase64Encode.h"

#include "designer/editors/EditorTexts.h"

TEditorFormBase64Encode::TEditorFormBase64Encode(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionFileToEncode);
    AddFileBox(QStringLiteral("eFileName"), EditorTexts::Flow::LabelSource, QStringLiteral("FileName"), EditorTexts::Flow::AnyFileFilter);
    EndPage();
}
