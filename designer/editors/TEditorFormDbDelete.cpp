/*
 * Configures the inherited field rows as key values stored in KeyFields, with no heading above the
 * grid, then ends the page.
 */
#include "designer/editors/TEditorFormDbDelete.h"

#include "designer/editors/EditorTexts.h"

TEditorFormDbDelete::TEditorFormDbDelete(QWidget *parent)
    : TEditorFormDbFields({EditorTexts::Db::TabKeyFields, QString(), EditorTexts::Db::ColumnEqualTo,
                           QStringLiteral("KeyFields")},
                          parent)
{
    EndPage();
}
