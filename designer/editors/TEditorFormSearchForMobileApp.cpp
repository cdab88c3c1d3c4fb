/*
 * Adds a grid of field names and search values to the table editor and keeps its rows in step with
 * the chosen table. A change of table reads the field names from the opened table, rebuilds the
 * rows and then lets the base class react. Saving checks the quotes first.
 */
#include "designer/editors/TEditorFormSearchForMobileApp.h"

#include "designer/DesignerUtils.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/TqzValueListEditor.h"
#include "designer/editors/DbEditorSupport.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TableNameCombo.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

TEditorFormSearchForMobileApp::TEditorFormSearchForMobileApp(QWidget *parent)
    : TEditorFormTableToMobileApp(parent)
{
    AddSection(EditorTexts::Db::SectionSearch);
    eSearchFields = new TqzValueListEditor(Page());
    eSearchFields->setObjectName(QStringLiteral("eSearchFields"));
    eSearchFields->SetTitles(EditorTexts::Db::ColumnField, EditorTexts::Db::ColumnEqualTo);
    AddRow(QString(), eSearchFields,
           {eSearchFields->objectName(), QStringLiteral("SearchFields"), EditorBinding::NameValues});
    // Each cell editor is attached to the shared popup when the grid creates it.
    connect(eSearchFields, &TqzValueListEditor::OnCreateEditor, this,
            [](TqzValueListEditor *sender) { GetEditorsPopup().Attach(sender->EditList()); });
}

void TEditorFormSearchForMobileApp::SaveToAction()
{
    // Checked before the base class saves, so if the check throws, nothing has been written to the
    // action yet.
    DbEditorSupport::CheckSearchFieldQuotes(FDataset.get(), eSearchFields->Strings());
    TEditorFormTableToMobileApp::SaveToAction();
}

void TEditorFormSearchForMobileApp::eTableNameChange()
{
    RefreshSearchFields();
    TEditorFormTableToMobileApp::eTableNameChange();
}

void TEditorFormSearchForMobileApp::RefreshSearchFields()
{
    // Without a database or a table there is nothing to open, and the present rows stay.
    if (eDatabase->currentText().isEmpty() || eTableName->currentText().isEmpty())
        return;
    QStringList fields;
    try {
        std::unique_ptr<TDataSet> table = OpenTable();
        table->Open();
        for (int i = 0; i < table->FieldCount(); ++i)
            fields.append(table->Fields(i)->FieldName());
    } catch (const std::exception &error) {
        // Leaves before the grid is touched, so typed values survive a failed connection.
        ShowErrors(EditorTexts::Db::CannotGetTables + DbEditorSupport::MessageOf(error));
        return;
    }
    // The values must be taken before the rows are replaced. They are put back last, once the new
    // field names are there.
    const QStringList saved = ExtractValueListStrings(eSearchFields);
    AddValueListKeys(fields, eSearchFields);
    RestoreValueListValues(saved, eSearchFields);
}
