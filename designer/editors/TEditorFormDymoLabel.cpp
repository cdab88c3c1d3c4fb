/*
 * Lays out the label file, printer and copies on one page, then closes it before adding the
 * variables page bound to Fields.
 */
#include "designer/editors/TEditorFormDymoLabel.h"

#include "designer/editors/EditorTexts.h"

using namespace EditorTexts::Transfer;

TEditorFormDymoLabel::TEditorFormDymoLabel(QWidget *parent)
    : LabelEditFrame(parent)
{
    AddSection(SectionParameters);
    AddLabelFileBox(DymoLabelFilter);
    AddPrinterList();
    AddTextBox(QStringLiteral("eCopies"), LabelCopies, QStringLiteral("Copies"));
    EndPage();
    AddVariablesPage(ColumnDymoVariable, QStringLiteral("Fields"));
}
