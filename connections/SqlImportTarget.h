#pragma once

#include "connections/ImportDataset.h"
#include "platform/data/SqlDialect.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <map>
#include <memory>

class SqlDatabaseHandle;

// Imports into a table of a Qt SQL connection with prepared statements:
// one INSERT per set of columns written, UPDATE and DELETE of the found row
// by its primary key (SQLite: its rowid; a table without either: its key
// values). Identifiers are quoted for the dialect and every value is bound.
// The key columns of the table are read once into an index, so neither we
// nor the server search the table per row where it has a primary key.
// Unless the connection is already in a transaction the import runs in one
// of its own, committed at the end (also when the import stops on an
// error, so rows already written stay, as they would row by row); where a
// failed statement spoils a transaction each row runs in a savepoint.
// A row whose key appears more than once in the table updates or deletes
// every row with that key.
class SqlImportTarget : public TImportTarget
{
public:
    SqlImportTarget(const SqlDatabaseHandle &Database, const QString &TableName,
                    bool InTransaction);
    ~SqlImportTarget() override;

    void Begin(const QStringList &KeyFields, bool Lookup) override;
    bool FindKey(const QList<Variant> &KeyValues) override;
    void AppendRow() override;
    void EditRow() override;
    void DeleteRow() override;
    void SetValue(const QString &Column, const Variant &Value) override;
    void PostRow() override;
    void CancelRow() override;
    void End() override;

private:
    enum class RowMode { None, Append, Edit };

    QSqlQuery &Prepared(const QString &sql);
    void Exec(QSqlQuery &query);
    void Run(const QString &sql);
    QString Quoted(const QString &name) const { return QuoteIdentifier(m_dialect, name); }
    // One row of the table as the index knows it: its key values and the
    // values that identify it (empty: identified by its key values).
    struct Entry
    {
        QList<Variant> keys;
        QList<Variant> identity;
        bool operator==(const Entry &other) const = default;
    };

    void ChooseIdentity(const QString &tableName);
    QString Condition(const Entry &row, QList<Variant> &binds) const;
    void StartRow(RowMode mode);
    void FinishRow();
    void Forget(const QString &keyText, const Entry &row);
    QList<Variant> NewIdentity(const QSqlQuery &insert) const;
    QList<Variant> EditedIdentity() const;
    void Remember(RowMode mode, const QList<Variant> &identity);

    QSqlDatabase m_database;
    TSqlDialect m_dialect;
    QString m_tableName;
    QString m_table; // quoted
    bool m_ownTransaction;
    bool m_savepoints;
    bool m_inSavepoint = false;
    QHash<QString, QString> m_columns; // case-folded name -> name in the table
    QStringList m_keyColumns;
    QStringList m_idColumns; // primary key columns; empty: rowid or keys
    bool m_rowid = false;
    bool m_lookup = false;
    // The rows with each key text, in table order.
    QHash<QString, QList<Entry>> m_index;
    QString m_foundKey;
    Entry m_found;
    RowMode m_mode = RowMode::None;
    QStringList m_setColumns;
    QList<Variant> m_setValues;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_statements;
    QSqlQuery *m_lastInsert = nullptr; // owned by m_statements
    QStringList m_lastInsertColumns;
};
