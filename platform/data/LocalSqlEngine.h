#pragma once

#include "core/values/Variant.h"
#include "platform/data/SqlDatabaseHandle.h"
#include "platform/data/TFieldDefs.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class LocalSqlQuery;
class TDataSet;

// The in-memory SQL engine of the kinds whose tables are not in a database
// (local tables, and the rows of text, XML and spreadsheet files): one
// SQLite database in memory per engine, used on the thread that opened it.
// Tables are made from field definitions, filled with rows, and read and
// changed by SQL statements (SQLite's dialect) through query datasets whose
// columns keep their field types (LocalSqlTypes). Everything is gone when
// the engine closes.
class LocalSqlEngine
{
public:
    LocalSqlEngine();
    ~LocalSqlEngine();
    LocalSqlEngine(const LocalSqlEngine &) = delete;
    LocalSqlEngine &operator=(const LocalSqlEngine &) = delete;

    // A new, empty database; opening an open engine does nothing.
    void Open();
    // Drops the database with every table and row. Queries made on it must
    // be freed first.
    void Close();
    bool IsOpen() const { return m_handle.isOpen(); }
    const SqlDatabaseHandle &Handle() const { return m_handle; }

    // Creates a table with one column per definition, in order: names
    // quoted, so any name is one identifier; types declared after the field
    // types. Raises with SQLite's message (a name used twice ...).
    void CreateTable(const QString &TableName, const TFieldDefs &FieldDefs);

    // Appends the rows NextRow gives (values in column order; fewer values
    // leave the last columns Null) to a table this engine created, in one
    // transaction with bound values: either every row is added or, when one
    // fails, none. Answers the number of rows added.
    using RowSource = std::function<bool(QList<Variant> &Row)>;
    int AppendRows(const QString &TableName, const RowSource &NextRow);
    // The records of an open dataset from its current record to its end,
    // its fields taken in order.
    int AppendDataSet(const QString &TableName, TDataSet &Source);

    // The field definitions a table was created with (letter case of the
    // name ignored); null for a table this engine did not create.
    const TFieldDefs *TableFieldDefs(const QString &TableName) const;

    // A new query on the database with the statement set, not opened;
    // owned by Owner, or by the caller when Owner is null.
    LocalSqlQuery *NewQuery(const QString &SQL, QObject *Owner = nullptr) const;
    // Runs a statement without parameters; answers the rows affected.
    int Execute(const QString &SQL) const;

private:
    SqlDatabaseHandle m_handle;
    QHash<QString, TFieldDefs> m_tables; // by case-folded name
};
