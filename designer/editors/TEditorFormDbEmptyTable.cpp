/*
 * Reuses the table box of the field-mapping base but passes an empty property, so the rows are
 * bound to nothing.
 */
#include "designer/editors/TEditorFormDbEmptyTable.h"

#include "designer/editors/EditorTexts.h"

#include <QTabWidget>

TEditorFormDbEmptyTable::TEditorFormDbEmptyTable(QWidget *parent)
    : TEditorFormDbFields({EditorTexts::Db::TabFields, EditorTexts::Db::SectionFieldsToVariables,
                           EditorTexts::Db::ColumnVariable, QString()},
                          parent)
{
    EndPage();
    // Hidden, not removed: the inherited refresh still writes rows into its list.
    PageControl1->setTabVisible(PageControl1->indexOf(tbFields), false);
}
