/*
 * Keeps a list of rows in step with the fields of the chosen table. A change of the table name
 * runs RefreshFieldRows, which opens a dataset through the connection, reads its field names and
 * merges them with the values already typed. Derived editors choose captions and the bound
 * property through FieldsPage and can override each step.
 */
#include "designer/editors/TEditorFormDbFields.h"

#include "connections/TConnection.h"
#include "core/gui/CommandGuard.h"
#include "core/support/Exception.h"
#include "designer/DesignerUtils.h"
#include "designer/TqzValueListEditor.h"
#include "designer/WaitCursor.h"
#include "designer/editors/DbEditorSupport.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TableNameCombo.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

#include <QVBoxLayout>

TEditorFormDbFields::TEditorFormDbFields(const FieldsPage &page, QWidget *parent)
    : TEditorFormDb(parent)
{
    AddSection(EditorTexts::Db::SectionTable);
    eTableName = AddTableNameList(true, true);
    AddRow(EditorTexts::Db::LabelTable, eTableName,
           {eTableName->objectName(), QStringLiteral("TableName"), EditorBinding::Text, true});
    // Filling the box while an action loads must not open the table, hence the check. RunCommand
    // wraps the refresh because it can end with EAbort.
    connect(eTableName, &QComboBox::currentTextChanged, this, [this] {
        if (!Loading())
            RunCommand([this] { RefreshFieldRows(); });
    });

    m_fieldsLayout = AddListPage(QStringLiteral("tbFields"), page.Caption, page.Heading);
    tbFields = m_fieldsLayout->parentWidget();
    eParameters = AddValueList(m_fieldsLayout, QStringLiteral("eParameters"), EditorTexts::Db::ColumnField,
                               page.ValueTitle, page.Property);
}

// Defined here because the header only forward-declares TDataSet, and unique_ptr needs the
// complete type to delete it.
TEditorFormDbFields::~TEditorFormDbFields() = default;

void TEditorFormDbFields::eDatabaseChange()
{
    FillTableList(eTableName, true);
}

void TEditorFormDbFields::OpenFieldsDataset()
{
    const WaitCursor hourglass;
    FDataset.reset();
    try {
        TConnection *connection = Connection();
        const QString sql =
            connection->GetSelectSQL(connection->GetTableNameForSql(eTableName->currentText()), 1, false);
        FDataset.reset(connection->OpenQuery(nullptr, sql, {}, false));
        FDataset->Open();
    } catch (const EAbort &) {
        // Passed on before the general handler, so a silent abort is not shown as an error.
        throw;
    } catch (const std::exception &error) {
        FDataset.reset();
        ShowErrors(EditorTexts::Db::ErrorPrefix + DbEditorSupport::MessageOf(error) + EditorTexts::Db::GettingFields);
        throw EAbort();
    }
}

void TEditorFormDbFields::AddFieldKey(const QString &Key)
{
    AddValueListKeys({Key}, eParameters);
}

void TEditorFormDbFields::RefreshFieldRows()
{
    // Must come first: on failure it throws before the rows are touched.
    OpenFieldsDataset();
    // Typed values are taken out before the new keys go in, then put back by
    // RestoreValueListValues.
    const QStringList saved = ExtractValueListStrings(eParameters);
    for (int i = 0; i < FDataset->FieldCount(); ++i)
        AddFieldKey(FDataset->Fields(i)->FieldName());
    RestoreValueListValues(saved, eParameters);
}
