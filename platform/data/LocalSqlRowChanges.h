#pragma once

#include "core/values/Variant.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>

#include <memory>

class LocalSqlEngine;

// Records which rows the statements on an open in-memory engine insert,
// update and delete, in the order they happen, until they are taken; and
// reads a row back by its rowid. It lets the owner of the tables' real
// source (a text file) repeat exactly those changes there. Made after the
// tables are filled and freed before the engine closes; one per engine.
class LocalSqlRowChanges
{
public:
    enum TChangeKind { ckInserted, ckUpdated, ckDeleted };
    struct TRowChange
    {
        TChangeKind Kind;
        QString Table; // as the engine names it
        qint64 RowId;
    };

    explicit LocalSqlRowChanges(const LocalSqlEngine &Engine);
    ~LocalSqlRowChanges();
    LocalSqlRowChanges(const LocalSqlRowChanges &) = delete;
    LocalSqlRowChanges &operator=(const LocalSqlRowChanges &) = delete;

    bool IsEmpty() const { return m_changes.isEmpty(); }
    // The changes recorded since the last call, oldest first.
    QList<TRowChange> Take();

    // The values of the row, in column order, typed by the table's field
    // definitions; false when the table has no such row.
    bool ReadRow(const QString &Table, qint64 RowId, QList<Variant> &Row);

private:
    static void Record(void *Self, int Operation, const char *Database, const char *Table,
                       long long RowId);

    const LocalSqlEngine &m_engine;
    void *m_sqlite = nullptr;
    QList<TRowChange> m_changes;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_readers; // by case-folded table name
};
