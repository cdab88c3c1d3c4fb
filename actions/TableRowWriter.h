#pragma once

#include "actions/TableProbe.h"
#include "core/values/Variant.h"

#include <QList>

#include <optional>

class QSqlQuery;
class TConnectionUni;

// Writes rows of one table through statements on a server kind's Qt SQL
// connection. Every value is bound; table and column names are the
// database's own, quoted for its dialect. An insert names only the columns
// it was given, so the others take their defaults. An update or delete
// finds its row by the primary key's original values, or by all original
// values when the table has no primary key (a Null one compared with IS
// NULL).
//
// Insert and update read back the row as the database stored it, generated
// key and defaults included: with RETURNING where the dialect has it
// (PostgreSQL, SQLite), else by the driver's last insert id (the generated
// value of a one-column key), else by the key values written. Without any
// of these there is no row to read.
class TableRowWriter
{
public:
    // One value per column of the probe, in its order.
    using Row = QList<Variant>;
    // A column a statement writes (an index into the probe's columns).
    struct Assignment
    {
        int Column;
        Variant Value;
    };

    TableRowWriter(TConnectionUni *connection, const TableProbe &probe);

    std::optional<Row> Insert(const QList<Assignment> &values);
    std::optional<Row> Update(const Row &original, const QList<Assignment> &values);
    // Answers the number of rows deleted.
    int Delete(const Row &original);

private:
    struct Condition
    {
        QString Text;
        QList<Variant> Values;
    };

    bool HasReturning() const;
    // The row's identity: its key columns, or all columns without a key.
    Condition RowCondition(const Row &row) const;
    Condition KeyCondition(const QList<Assignment> &key) const;
    std::optional<Row> SelectRow(const Condition &condition) const;
    Row RowOf(const QSqlQuery &query) const;
    QSqlQuery Run(const QString &sql, const QList<Variant> &values) const;
    std::optional<Row> ReadInserted(const QSqlQuery &query, const QList<Assignment> &values) const;

    TConnectionUni *m_connection;
    const TableProbe &m_probe;
};
