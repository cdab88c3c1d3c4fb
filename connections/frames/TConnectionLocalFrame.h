#pragma once

#include "connections/ILocalTablesFrame.h"
#include "connections/frames/TConnectionFrame.h"

class QListWidget;
class TLocalTable;
class TLocalTables;

// The settings frame of the local-table kind: the list of tables with
// "&Add", "&Delete" and "&Edit" (also a double click), each table defined
// in the define-table dialog. The frame works on its own copy of the
// tables, which the connection fills and reads back.
class TConnectionLocalFrame : public TConnectionFrame, public ILocalTablesFrame
{
    Q_OBJECT

public:
    explicit TConnectionLocalFrame(TConnection *Connection, QWidget *parent = nullptr);

    TLocalTables *EditedTables() override { return m_tables; }
    void TablesChanged() override;

    void AddTable();
    void EditTable();
    void DeleteTable();

private:
    // The table dialog's result written into the table.
    static void DefineTable(TLocalTable *Table, const class TDefineTableForm &Dialog);
    TLocalTable *SelectedTable() const;

    TLocalTables *m_tables;
    QListWidget *m_list;
};

// Registers the frame of the local-table kind.
void RegisterLocalKindFrame();
