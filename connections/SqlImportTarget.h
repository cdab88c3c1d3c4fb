#pragma once

#include "connections/ImportDataset.h"
#include "platform/data/SqlDialect.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>

class SqlDatabaseHandle;

// Imports into a table of a Qt SQL connection with prepared statements:
// one INSERT per set of columns written, UPDATE and DELETE by the found
// row's key values. Identifiers are quoted for the dialect and every value
// is bound. The key columns of the table are read once into an index.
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
    QString KeyCondition(const QList<Variant> &keyValues, QList<Variant> &binds) const;
    void StartRow(RowMode mode);
    void FinishRow();
    void Remember(const QList<Variant> &keyValues);

    QSqlDatabase m_database;
    TSqlDialect m_dialect;
    QString m_table;
    bool m_ownTransaction;
    bool m_savepoints;
    bool m_inSavepoint = false;
    QHash<QString, QString> m_columns; // case-folded name -> name in the table
    QStringList m_keyColumns;
    bool m_lookup = false;
    // The stored key values of the rows with each key text.
    QHash<QString, QList<QList<Variant>>> m_index;
    QString m_foundKey;
    QList<Variant> m_found;
    RowMode m_mode = RowMode::None;
    QStringList m_setColumns;
    QList<Variant> m_setValues;
    QHash<QString, QSqlQuery> m_statements;
};
