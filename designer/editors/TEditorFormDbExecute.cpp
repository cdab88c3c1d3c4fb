/*
 * Puts an SQL box under the database list and a parameter list on a page of its own. The list is
 * derived from the statement text, so RefreshParameters runs when that page is shown.
 */
#include "designer/editors/TEditorFormDbExecute.h"

#include "designer/editors/EditorTexts.h"

#include <QVBoxLayout>

TEditorFormDbExecute::TEditorFormDbExecute(QWidget *parent)
    : TEditorFormDb(parent)
{
    AddSection(EditorTexts::Db::SectionSQL);
    eSQL = AddSqlBox();
    QVBoxLayout *parameters =
        AddListPage(QStringLiteral("tbParameters"), EditorTexts::Db::TabParameters, QString());
    eParameters = AddValueList(parameters, QStringLiteral("eParameters"), EditorTexts::Db::ColumnParameter,
                               EditorTexts::Db::ColumnValue, QStringLiteral("Params"));
    // The layout's parent widget is the page itself.
    OnPageShown(parameters->parentWidget(), [this] { RefreshParameters(); });
}

void TEditorFormDbExecute::RefreshParameters()
{
    RefreshParameterRows(eParameters, eSQL);
}
