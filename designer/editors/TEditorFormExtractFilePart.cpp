/*
 * Builds one section with a text box bound to FileName and a list bound to Extract that offers the
 * entries of ExtractParts.
 */
#include "designer/editors/TEditorFormExtractFilePart.h"

#include "designer/editors/EditorTexts.h"

using namespace EditorTexts::Transfer;

TEditorFormExtractFilePart::TEditorFormExtractFilePart(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(SectionExtract);
    AddTextBox(QStringLiteral("eSource"), LabelSourceNoColon, QStringLiteral("FileName"));
    AddList(QStringLiteral("eExtract"), LabelExtract, QStringLiteral("Extract"), ExtractParts);
    EndPage();
}
