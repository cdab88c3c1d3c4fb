/*
 * Builds INSERT, UPDATE and DELETE statements for one table and hands back the written row in the
 * probe's column order. Statement text and value list grow side by side, because Run binds by
 * position: the values must come in the order of the ? marks. RowOf turns an answer into a Row.
 * Where HasReturning is false, a second statement built by KeyCondition and SelectRow fetches the
 * row.
 */
#include "actions/TableRowWriter.h"

#include "connections/TConnectionUni.h"
#include "core/support/Exception.h"
#include "platform/data/SqlValue.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString returningAll = QStringLiteral(" RETURNING *");

// The answer points into the given list, so it is valid only while that list lives unchanged. Null
// means the statement does not write the column.
const TableRowWriter::Assignment *assignmentOf(const QList<TableRowWriter::Assignment> &values, int column)
{
    for (const TableRowWriter::Assignment &value : values) {
        if (value.Column == column)
            return &value;
    }
    return nullptr;
}

} // namespace

// The probe is held by reference and the connection by pointer, so both must outlive the writer.
TableRowWriter::TableRowWriter(TConnectionUni *connection, const TableProbe &probe)
    : m_connection(connection)
    , m_probe(probe)
{
}

bool TableRowWriter::HasReturning() const
{
    // MySQL has none, MariaDB none for UPDATE; the others are not tried.
    return m_probe.Dialect == sdPostgreSQL || m_probe.Dialect == sdSQLite;
}

QSqlQuery TableRowWriter::Run(const QString &sql, const QList<Variant> &values) const
{
    QSqlQuery query(m_connection->Handle().database());
    query.setForwardOnly(true);
    // Reached by an insert of defaults alone and by conditions made only of IS NULL parts: with
    // nothing to bind, the prepare step is left out.
    if (values.isEmpty()) {
        if (!query.exec(sql))
            throw Exception(query.lastError().text());
        return query;
    }
    if (!query.prepare(sql))
        throw Exception(query.lastError().text());
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, SqlBindValue(values[i], m_probe.Dialect));
    if (!query.exec())
        throw Exception(query.lastError().text());
    return query;
}

// The query must already stand on a row, so callers call next() first.
TableRowWriter::Row TableRowWriter::RowOf(const QSqlQuery &query) const
{
    // Starting with null in every column means that a column the answer lacks stays null.
    Row row(m_probe.Fields.Count(), Variant::null());
    const QSqlRecord record = query.record();
    // "*" answers the columns in table order, as the probe has them.
    if (record.count() == row.size()) {
        for (int i = 0; i < record.count(); ++i)
            row[i] = SqlResultValue(query.value(i));
        return row;
    }
    // The counts differ when the table's columns have changed since the probe, so positions no
    // longer tell the column. Names do, and a column the probe does not know is dropped.
    for (int i = 0; i < record.count(); ++i) {
        const int column = m_probe.ColumnIndex(record.fieldName(i));
        if (column >= 0)
            row[column] = SqlResultValue(query.value(i));
    }
    return row;
}

TableRowWriter::Condition TableRowWriter::RowCondition(const Row &row) const
{
    // Take columns id, name, city and the row 7, Ann, null. With the key id the condition is id =
    // ? alone; without a key it is id = ? AND name = ? AND city IS NULL, and rows equal in all
    // columns match together.
    QList<Assignment> identity;
    if (m_probe.KeyColumns.isEmpty()) {
        for (int column = 0; column < row.size(); ++column)
            identity.append({column, row[column]});
    } else {
        for (const int column : m_probe.KeyColumns)
            identity.append({column, row[column]});
    }
    return KeyCondition(identity);
}

// The key must have at least one part, since an empty text after WHERE is no valid SQL.
TableRowWriter::Condition TableRowWriter::KeyCondition(const QList<Assignment> &key) const
{
    Condition condition;
    QStringList parts;
    for (const Assignment &part : key) {
        // In SQL a comparison with NULL by = is never true, so such a part becomes IS NULL. It
        // adds no bound value, which keeps marks and Values equal in number: id 7 and a null city
        // give two parts but one value.
        if (part.Value.isNull() || part.Value.isEmpty()) {
            parts.append(m_probe.SqlColumn(part.Column) + QStringLiteral(" IS NULL"));
            continue;
        }
        parts.append(m_probe.SqlColumn(part.Column) + QStringLiteral(" = ?"));
        condition.Values.append(part.Value);
    }
    condition.Text = parts.join(QLatin1String(" AND "));
    return condition;
}

std::optional<TableRowWriter::Row> TableRowWriter::SelectRow(const Condition &condition) const
{
    QSqlQuery query = Run(QStringLiteral("SELECT * FROM ") + m_probe.SqlName + QStringLiteral(" WHERE ")
                              + condition.Text,
                          condition.Values);
    if (!query.next())
        return std::nullopt;
    return RowOf(query);
}

std::optional<TableRowWriter::Row> TableRowWriter::Insert(const QList<Assignment> &values)
{
    QString sql = QStringLiteral("INSERT INTO ") + m_probe.SqlName;
    QList<Variant> bound;
    // An empty column list needs its own syntax, and the dialects differ in it.
    if (values.isEmpty()) {
        const bool mysql = m_probe.Dialect == sdMySQL;
        sql += mysql ? QStringLiteral(" () VALUES ()") : QStringLiteral(" DEFAULT VALUES");
    } else {
        QStringList columns, marks;
        for (const Assignment &value : values) {
            columns.append(m_probe.SqlColumn(value.Column));
            marks.append(QStringLiteral("?"));
            bound.append(value.Value);
        }
        sql += QStringLiteral(" (") + columns.join(QLatin1String(", ")) + QStringLiteral(") VALUES (")
               + marks.join(QLatin1String(", ")) + u')';
    }
    if (HasReturning())
        sql += returningAll;
    QSqlQuery query = Run(sql, bound);
    // The answer of RETURNING is read like a SELECT: next() must step onto the row before RowOf
    // can take it.
    if (HasReturning())
        return query.next() ? std::optional<Row>(RowOf(query)) : std::nullopt;
    return ReadInserted(query, values);
}

std::optional<TableRowWriter::Row> TableRowWriter::ReadInserted(const QSqlQuery &query,
                                                                const QList<Assignment> &values) const
{
    const QList<int> &key = m_probe.KeyColumns;
    if (key.isEmpty())
        return std::nullopt;
    const QVariant generated = query.lastInsertId();
    // The driver's id can stand only for a single key column that the insert did not write. With
    // key column 0, values for column 1 alone and a generated 42, the row is selected by column 0
    // = 42.
    if (key.size() == 1 && !assignmentOf(values, key.first()) && generated.isValid())
        return SelectRow(KeyCondition({{key.first(), SqlResultValue(generated)}}));
    QList<Assignment> written;
    for (const int column : key) {
        const Assignment *value = assignmentOf(values, column);
        // A key column that was not written got its value from the database, and that value is not
        // known here, so the row cannot be found again.
        if (!value)
            return std::nullopt;
        written.append(*value);
    }
    return SelectRow(KeyCondition(written));
}

std::optional<TableRowWriter::Row> TableRowWriter::Update(const Row &original,
                                                          const QList<Assignment> &values)
{
    if (values.isEmpty())
        return original; // nothing to write: the row stays as it is
    QStringList assignments;
    QList<Variant> bound;
    for (const Assignment &value : values) {
        assignments.append(m_probe.SqlColumn(value.Column) + QStringLiteral(" = ?"));
        bound.append(value.Value);
    }
    // The condition uses the original values because the database still holds those when the
    // statement runs.
    const Condition where = RowCondition(original);
    QString sql = QStringLiteral("UPDATE ") + m_probe.SqlName + QStringLiteral(" SET ")
                  + assignments.join(QLatin1String(", ")) + QStringLiteral(" WHERE ") + where.Text;
    if (HasReturning())
        sql += returningAll;
    // The marks of SET stand before those of WHERE, so the new values are bound first: SET name =
    // ? WHERE id = ? takes Bob, then 7.
    QSqlQuery query = Run(sql, bound + where.Values);
    if (HasReturning())
        return query.next() ? std::optional<Row>(RowOf(query)) : std::nullopt;
    if (m_probe.KeyColumns.isEmpty())
        return std::nullopt;
    // The key as it is now: the written value of a key column, else the old.
    QList<Assignment> key;
    // If the update changed key column 0 from 7 to 9, the lookup must ask for 9, as the row is no
    // longer found under 7.
    for (const int column : m_probe.KeyColumns) {
        const Assignment *value = assignmentOf(values, column);
        key.append(value ? *value : Assignment{column, original[column]});
    }
    return SelectRow(KeyCondition(key));
}

int TableRowWriter::Delete(const Row &original)
{
    const Condition where = RowCondition(original);
    const QString sql
        = QStringLiteral("DELETE FROM ") + m_probe.SqlName + QStringLiteral(" WHERE ") + where.Text;
    QSqlQuery query = Run(sql, where.Values);
    // Qt answers -1 when the driver cannot tell the number.
    return query.numRowsAffected();
}
