/*
 * Edits a collection of table definitions created by the frame itself and shows their names in a
 * list box. Row i of the list stands for item i of m_tables, and SelectedTable relies on this, so
 * a change to the collection has to be followed by TablesChanged. Adding and editing share one
 * path: a TDefineTableForm is run and, once accepted, DefineTable copies its contents into the
 * table.
 */
#include "connections/frames/TConnectionLocalFrame.h"

#include "connections/ConnectionTexts.h"
#include "connections/LocalFieldChecks.h"
#include "connections/TConnectionLocal.h"
#include "connections/TLocalTables.h"
#include "connections/frames/TDefineTableForm.h"
#include "core/support/Notifier.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *button(QWidget *parent, const QString &text, const char *name)
{
    auto *result = new QPushButton(text, parent);
    result->setObjectName(QLatin1String(name));
    return result;
}

} // namespace

TConnectionLocalFrame::TConnectionLocalFrame(TConnection *Connection, QWidget *parent)
    : TConnectionFrame(Connection, parent)
    , m_tables(new TLocalTables(this))
    , m_list(new QListWidget(this))
{
    m_list->setObjectName(QStringLiteral("lbTables"));
    auto *tablesLabel = new QLabel(ConnectionTexts::LocalTablesLabel, this);
    tablesLabel->setBuddy(m_list);
    auto *add = button(this, ConnectionTexts::ButtonAdd, "bAdd");
    auto *remove = button(this, ConnectionTexts::ButtonDelete, "bDelete");
    auto *edit = button(this, ConnectionTexts::ButtonEdit, "bEdit");
    connect(add, &QPushButton::clicked, this, &TConnectionLocalFrame::AddTable);
    connect(remove, &QPushButton::clicked, this, &TConnectionLocalFrame::DeleteTable);
    connect(edit, &QPushButton::clicked, this, &TConnectionLocalFrame::EditTable);
    // EditTable takes no item and works on the current row.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TConnectionLocalFrame::EditTable);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(edit);
    buttons->addStretch();
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(ConnectionTexts::FrameDatabase, this), 0, 0, 1, 2);
    layout->addWidget(tablesLabel, 1, 0, 1, 2);
    layout->addWidget(m_list, 2, 0);
    layout->addLayout(buttons, 2, 1);
}

void TConnectionLocalFrame::TablesChanged()
{
    // Read before clear(), which drops the current row.
    const int selected = m_list->currentRow();
    m_list->clear();
    for (int i = 0; i < m_tables->count(); ++i)
        m_list->addItem(m_tables->GetItem(i)->TableName);
    // The old row is kept within the new range: after deleting row 2 of three tables, row 1 is
    // selected, and no selection (-1) becomes row 0. An empty list is skipped because the upper
    // bound would be -1, below the lower one.
    if (m_list->count() > 0)
        m_list->setCurrentRow(qBound(0, selected, m_list->count() - 1));
}

TLocalTable *TConnectionLocalFrame::SelectedTable() const
{
    // The row is -1 when nothing is selected, which gives a null pointer that callers have to
    // test.
    const int row = m_list->currentRow();
    return row >= 0 && row < m_tables->count() ? m_tables->GetItem(row) : nullptr;
}

void TConnectionLocalFrame::DefineTable(TLocalTable *Table, const TDefineTableForm &Dialog)
{
    Table->TableName = Dialog.TableName();
    TFieldDefCollection *defs = Table->FieldDefs();
    // The fields are replaced as a whole, not merged, so the dialog has to hold the complete list,
    // including the fields that did not change.
    defs->clear();
    for (const LocalFieldRow &row : Dialog.Rows()) {
        const TFieldDef def = LocalFieldDefOfRow(row.Name, row.TypeName, row.SizeText);
        defs->Add(def.Name, def.DataType, def.Size);
    }
}

void TConnectionLocalFrame::AddTable()
{
    TDefineTableForm dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The table is created after the dialog was accepted, so cancelling leaves no empty entry
    // behind.
    DefineTable(m_tables->Add(), dialog);
    TablesChanged();
    // TablesChanged restores the earlier selection, so the last row, the new table's, is selected
    // after it.
    m_list->setCurrentRow(m_list->count() - 1);
}

void TConnectionLocalFrame::EditTable()
{
    TLocalTable *table = SelectedTable();
    if (!table)
        return;
    // The dialog works on text copies, a size of 20 becoming "20", so cancelling leaves the table
    // as it was. DefineTable turns the texts back into definitions through LocalFieldDefOfRow.
    QList<LocalFieldRow> rows;
    const TFieldDefCollection *defs = table->FieldDefs();
    for (int i = 0; i < defs->count(); ++i) {
        const TFieldDefItem *def = defs->GetItem(i);
        rows.append(LocalFieldRow{def->Name, LocalFieldTypeName(def->DataType), QString::number(def->Size)});
    }
    TDefineTableForm dialog(this);
    dialog.SetTable(table->TableName, rows);
    if (dialog.exec() != QDialog::Accepted)
        return;
    DefineTable(table, dialog);
    TablesChanged();
}

void TConnectionLocalFrame::DeleteTable()
{
    TLocalTable *table = SelectedTable();
    // The null test comes first: without a selection there is no name to put into the question,
    // and none is asked.
    if (!table || !YesNoMsg(ConnectionTexts::DeleteTable.arg(table->TableName)))
        return;
    m_tables->remove(table->index());
    TablesChanged();
}

void RegisterLocalKindFrame()
{
    RegisterConnectionFrame<TConnectionLocal, TConnectionLocalFrame>();
}
