/*
 * Shows one row per script database and carries out adding, editing, copying and deleting on the
 * script itself. The row number is the link between the two: row i stands for
 * Databases()->GetItem(i), so rows and databases must stay in the same order. Adding and editing
 * run a TDatabaseEditForm and touch the script only once it is accepted, reading the results while
 * the form still exists. Each of these changes sets the script's Changed flag.
 */
#include "designer/TDatabasesForm.h"

#include "connections/TConnection.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/script/TJuxtornScript.h"
#include "designer/ConnectionSettingsCopy.h"
#include "designer/DesignerTexts.h"
#include "designer/TDatabaseEditForm.h"

#include <QLineEdit>
#include <QTreeWidget>

TDatabasesForm::TDatabasesForm(TJuxtornScript *Script, QWidget *parent)
    : TMyItemsForm(parent)
    , m_script(Script)
{
    setWindowTitle(DesignerTexts::DatabasesCaption);
    // The column order must match the indexes that SetRowTexts writes.
    eList->setHeaderLabels({DesignerTexts::ColumnDatabaseName, DesignerTexts::ColumnConnectionType,
                            DesignerTexts::ColumnComment});
    eList->setColumnWidth(0, 130);
    eList->setColumnWidth(1, 130);
    eList->setColumnWidth(2, 220);
    resize(620, 320);
}

// The form belongs to the caller, so its fields can still be read after exec() returns. On false
// the callers return before they change the script.
bool TDatabasesForm::RunEditForm(TDatabaseEditForm &form)
{
    if (OnEditFormCreated)
        OnEditFormCreated(form);
    return form.exec() == QDialog::Accepted;
}

void TDatabasesForm::SetRowTexts(QTreeWidgetItem &row, const TJuxScriptDatabase &Database)
{
    row.setText(0, Database.DatabaseName());
    row.setText(1, Database.ConnectionType());
    row.setText(2, Database.Comment());
}

void TDatabasesForm::AddRow(const TJuxScriptDatabase &Database)
{
    // Constructing the item with eList appends it as the last row and gives the tree ownership.
    auto *row = new QTreeWidgetItem(eList);
    SetRowTexts(*row, Database);
    row->setIcon(0, m_icon);
}

TJuxScriptDatabase *TDatabasesForm::SelectedDatabase() const
{
    const int index = SelectedIndex();
    return index < 0 ? nullptr : m_script->Databases()->GetItem(index);
}

void TDatabasesForm::FillItems()
{
    eList->clear();
    for (int i = 0; i < m_script->Databases()->count(); ++i)
        AddRow(*m_script->Databases()->GetItem(i));
}

void TDatabasesForm::AddItem()
{
    TDatabaseEditForm form(m_script, this);
    if (!RunEditForm(form))
        return;
    TJuxScriptDatabase *database = m_script->Databases()->Add();
    database->SetDatabaseName(form.eName->text());
    database->SetConnectionType(form.ConnectionClassName());
    // The kind is set first, so this is the connection that belongs to it. The cast yields nullptr
    // when there is no TConnection, and the settings are then skipped.
    if (auto *connection = qobject_cast<TConnection *>(database->Connection()))
        CopyConnectionSettings(*connection, *form.Connection());
    database->SetComment(form.eComment->text());
    AddRow(*database);
    SelectRow(eList->topLevelItemCount() - 1);
    m_script->Changed = true;
}

// Changes the existing database in place. The name is not written back because edit mode keeps it
// fixed, and the row's texts are left to AfterEdit.
void TDatabasesForm::EditItem()
{
    TJuxScriptDatabase *database = SelectedDatabase();
    if (!database)
        return;
    TDatabaseEditForm form(m_script, this);
    form.SetEditMode(*database);
    if (!RunEditForm(form))
        return;
    // Another kind replaces the connection.
    database->SetConnectionType(form.ConnectionClassName());
    if (auto *connection = qobject_cast<TConnection *>(database->Connection()))
        CopyConnectionSettings(*connection, *form.Connection());
    database->SetComment(form.eComment->text());
    database->Close();
    m_script->CloseDatabases();
    m_script->Changed = true;
}

void TDatabasesForm::AfterEdit()
{
    TJuxScriptDatabase *database = SelectedDatabase();
    if (database)
        SetRowTexts(*eList->currentItem(), *database);
}

void TDatabasesForm::DeleteItem(int Index)
{
    m_script->Databases()->remove(Index);
    m_script->Changed = true;
    // takeTopLevelItem hands ownership to the caller, so the row has to be deleted here.
    delete eList->takeTopLevelItem(Index);
}

void TDatabasesForm::CopyItem()
{
    const TJuxScriptDatabase *source = SelectedDatabase();
    if (!source)
        return;
    TJuxScriptDatabases &databases = *m_script->Databases();
    int number = 1;
    // Takes the first free number: for "Main" with "Main1" already present, the copy becomes
    // "Main2".
    while (databases.FindDatabase(source->DatabaseName() + QString::number(number), false))
        ++number;
    const QString name = source->DatabaseName() + QString::number(number);
    TJuxScriptDatabase *copy = databases.Add();
    // An unknown kind is copied as it is, without a connection.
    databases.SetItem(copy->index(), source);
    // Name and comment are set after SetItem, so that nothing it brings over from the source
    // replaces them.
    copy->SetDatabaseName(name);
    copy->SetComment(QString());
    auto *target = qobject_cast<TConnection *>(copy->Connection());
    auto *settings = qobject_cast<const TConnection *>(source->Connection());
    if (target && settings)
        CopyConnectionSettings(*target, *settings);
    AddRow(*copy);
    SelectRow(eList->topLevelItemCount() - 1);
    m_script->Changed = true;
}
