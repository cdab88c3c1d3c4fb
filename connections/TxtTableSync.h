#pragma once

#include "platform/data/LocalSqlRowChanges.h"

#include <QHash>
#include <QList>
#include <QString>

class LocalSqlEngine;
class TqzTxtDataset;

// Keeps the text datasets of a text-file connection equal to their tables
// in the in-memory engine. After each statement the rows it inserted,
// updated and deleted are repeated in the datasets (append, edit, delete),
// so the lines it did not touch keep their bytes, and each changed file is
// saved once. Every row stays tied to its record by its rowid, across
// deletes of other rows.
class TxtTableSync
{
public:
    explicit TxtTableSync(const LocalSqlEngine &Engine);

    // A table just filled from Dataset: its records, in order, are the rows
    // 1, 2, 3 ...
    void AddTable(const QString &Name, TqzTxtDataset *Dataset);

    // Repeats what the statements since the last call changed.
    // StatementRows is the count of rows the last statement reported: when
    // the engine reported fewer changes than that (a table emptied at once
    // reports none), the tables are compared row by row for deletes.
    void Apply(int StatementRows);

private:
    struct Table
    {
        TqzTxtDataset *Dataset = nullptr;
        // The rowid of each record, in record order.
        QList<qint64> RowIds;
        bool Ascending = true;
        bool Changed = false;
        // A row changed its rowid: the record under the old one is found by
        // comparing the rowids.
        bool RowIdMoved = false;
    };

    Table &TableOf(const QString &Name);
    int IndexOf(const Table &table, qint64 RowId) const;
    void ApplyRow(const QString &Name, Table &table, const LocalSqlRowChanges::TRowChange &Change);
    void ApplyDeletes(const QString &Name, Table &table);
    void WriteRecord(Table &table, int Index, const QList<Variant> &Row);
    void DeleteRecord(Table &table, int Index);

    const LocalSqlEngine &m_engine;
    LocalSqlRowChanges m_changes;
    QHash<QString, Table> m_tables; // by case-folded name
};
