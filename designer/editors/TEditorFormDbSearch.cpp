/*
 * Edits a table search as field=value rows and tests it. Changing the table name refreshes the
 * rows from the connection's field list, keeping typed values. The test turns the filled rows into
 * parameters, asks the connection for the matching SQL and shows the result through the iterator
 * base. Table name and values pass through the script's GetVarText before use.
 */
#include "designer/editors/TEditorFormDbSearch.h"

#include "connections/TConnection.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "designer/DesignerUtils.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/TqzValueListEditor.h"
#include "designer/editors/DbEditorSupport.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TableNameCombo.h"
#include "platform/data/TDataSet.h"

#include <QCheckBox>

TEditorFormDbSearch::TEditorFormDbSearch(QWidget *parent)
    : TEditorFormDbIterator(parent)
{
    AddSection(EditorTexts::Db::SectionSearch);
    eTableName = AddTableNameList(true, false);
    AddRow(EditorTexts::Db::LabelTable, eTableName,
           {eTableName->objectName(), QStringLiteral("TableName"), EditorBinding::Text, true});
    eSearchFields = new TqzValueListEditor(Page());
    eSearchFields->setObjectName(QStringLiteral("eSearchFields"));
    eSearchFields->SetTitles(EditorTexts::Db::ColumnField, EditorTexts::Db::ColumnEqualTo);
    AddRow(QString(), eSearchFields,
           {eSearchFields->objectName(), QStringLiteral("SearchFields"), EditorBinding::NameValues});
    // Attaches the shared editors popup to the list's edit control each time the list creates one.
    connect(eSearchFields, &TqzValueListEditor::OnCreateEditor, this,
            [](TqzValueListEditor *sender) { GetEditorsPopup().Attach(sender->EditList()); });
    cbNot = AddCheck(QStringLiteral("cbNot"), EditorTexts::Db::CaptionNot, QStringLiteral("LogicalNot"));
    AddTestButton();
    DBGridEh1 = AddDataPage();
    connect(eTableName, &QComboBox::currentTextChanged, this, [this] {
        if (!Loading())
            RefreshSearchFields();
    });
}

void TEditorFormDbSearch::eDatabaseChange()
{
    FillTableList(eTableName, false);
}

void TEditorFormDbSearch::RefreshSearchFields()
{
    // Without both a database and a table there is nothing to look up, and the present rows stay.
    if (eDatabase->currentText().isEmpty() || eTableName->currentText().isEmpty())
        return;
    QStringList fields;
    try {
        const QString tableName = Script()->GetVarText(eTableName->currentText(), nfaException);
        Connection()->GetFields(tableName, fields, false);
    } catch (const std::exception &error) {
        // Reported without throwing, since this runs straight from the text-change signal and not
        // inside RunCommand. The rows are still untouched at this point.
        ShowErrors(EditorTexts::Db::CannotGetTables + DbEditorSupport::MessageOf(error));
        return;
    }
    const QStringList saved = ExtractValueListStrings(eSearchFields);
    AddValueListKeys(fields, eSearchFields);
    RestoreValueListValues(saved, eSearchFields);
}

void TEditorFormDbSearch::OpenTestDataset()
{
    FreeTestDataset();
    // Declared outside the try so the error message can name the table: as typed if GetVarText
    // fails, otherwise as resolved.
    QString tableName = eTableName->currentText();
    try {
        tableName = Script()->GetVarText(tableName, nfaException);
        TPrettyParams parameters;
        const QStringList rows = eSearchFields->Strings();
        for (const QString &row : rows) {
            // Splits at the first equals sign: "NAME=a=b" gives the field NAME and the value
            // "a=b", while "NAME=" and "NAME" both give an empty value.
            const qsizetype equals = row.indexOf(u'=');
            const QString value = equals < 0 ? QString() : row.mid(equals + 1);
            // Empty rows set no condition. The test is on the typed text, so a value that only
            // resolves to empty still becomes a parameter.
            if (!value.isEmpty())
                parameters.append({row.left(equals), Variant(Script()->GetVarText(value, nfaException))});
        }
        TConnection *connection = Connection();
        // The same parameter list serves to build the SQL and to open the query.
        const QString sql = connection->GetWhereSQL(tableName, parameters);
        ShowTestDataset(std::unique_ptr<TDataSet>(connection->OpenQuery(nullptr, sql, parameters, false)));
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &error) {
        // ShowTestDataset may already have stored a dataset whose Open failed, so it is dropped
        // here.
        FreeTestDataset();
        ShowErrors(EditorTexts::Db::ErrorPrefix + DbEditorSupport::MessageOf(error) + EditorTexts::Db::OpeningTable
                   + tableName);
        // Ends the command before btnTestClick can show the data page.
        throw EAbort();
    }
}
