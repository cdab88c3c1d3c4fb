/*
 * Builds the table action's page and opens the chosen table as a test dataset. The previous
 * dataset is freed first, then the table name is expanded by the script and opened with the filter
 * text, and the result goes to the grid of the data page.
 */
#include "designer/editors/TEditorFormDbTable.h"

#include "connections/TConnection.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "designer/editors/DbEditorSupport.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TableNameCombo.h"
#include "platform/data/TDataSet.h"

#include <QLineEdit>

TEditorFormDbTable::TEditorFormDbTable(QWidget *parent)
    : TEditorFormDbIterator(parent)
{
    AddSection(EditorTexts::Db::SectionTable);
    eTableName = AddTableNameList(true, false);
    AddRow(EditorTexts::Db::LabelTable, eTableName,
           {eTableName->objectName(), QStringLiteral("TableName"), EditorBinding::Text, true});
    eFilter = AddTextBox(QStringLiteral("eFilter"), EditorTexts::Db::LabelFilter, QStringLiteral("Filter"));
    AddTestButton();
    EndPage();
    DBGridEh1 = AddDataPage();
}

void TEditorFormDbTable::eDatabaseChange()
{
    FillTableList(eTableName, false);
}

void TEditorFormDbTable::OpenTestDataset()
{
    FreeTestDataset();
    // Starts as the typed name and is replaced by the expanded one, so the error text shows
    // whichever stage was reached.
    QString tableName = eTableName->currentText();
    try {
        tableName = Script()->GetVarText(tableName, nfaException);
        TConnection *connection = Connection();
        ShowTestDataset(std::unique_ptr<TDataSet>(connection->OpenTable(nullptr, tableName, eFilter->text())));
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &error) {
        // Frees the test dataset again before the message, then aborts so that the caller does not
        // carry on as if the table were open.
        FreeTestDataset();
        ShowErrors(EditorTexts::Db::ErrorPrefix + DbEditorSupport::MessageOf(error) + EditorTexts::Db::OpeningTable
                   + tableName);
        throw EAbort();
    }
}
