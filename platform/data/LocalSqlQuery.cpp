/*
 * Gives result columns the field types their table columns were declared with. DescribeColumns
 * lets the base class describe the result, then replaces names and types with what SQLite reports
 * for the statement, and notes each declared type in m_declared. ColumnValue later uses that list
 * to choose between the engine's conversion and the base class's.
 */
#include "platform/data/LocalSqlQuery.h"

#include "platform/data/LocalSqlTypes.h"

#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

namespace {

// The statement under a query of Qt's SQLite driver; null for another
// driver.
sqlite3_stmt *statementOf(const QSqlQuery &query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt *const *>(handle.constData());
}

} // namespace

void LocalSqlQuery::DescribeColumns(const QSqlQuery &Query)
{
    TQueryDataSet::DescribeColumns(Query);
    // Filled before the early return, so without a SQLite statement every column is read by the
    // base class.
    m_declared.assign(size_t(FieldDefs().Count()), ftUnknown);
    sqlite3_stmt *statement = statementOf(Query);
    if (!statement)
        return;
    // Built apart, since the loop still reads the driver's definitions from FieldDefs().
    TFieldDefs described;
    for (int i = 0; i < FieldDefs().Count(); ++i) {
        const TFieldDef &driver = FieldDefs().Items(i);
        // The driver drops double quotes from column names; SQLite's own
        // name is the column's.
        const char *named = sqlite3_column_name(statement, i);
        const QString name = named ? QString::fromUtf8(named) : driver.Name;
        const char *declared = sqlite3_column_decltype(statement, i);
        // SQLite reports no declared type for an expression: Price * 2 gives null here, while
        // plain Price gives the type of its column.
        const TFieldDef def = declared ? LocalSqlFieldDef(name, QString::fromUtf8(declared))
                                       : TFieldDef{name, ftUnknown, 0, false};
        m_declared[size_t(i)] = def.DataType;
        // Name aside, a column of unknown type keeps the driver's description.
        if (def.DataType == ftUnknown)
            described.Add(name, driver.DataType, driver.Size, driver.Required);
        else
            described.Add(def.Name, def.DataType, def.Size, driver.Required);
    }
    FieldDefs() = described;
}

Variant LocalSqlQuery::ColumnValue(int Column, const QVariant &Value) const
{
    const TFieldType declared = size_t(Column) < m_declared.size() ? m_declared[size_t(Column)] : ftUnknown;
    if (declared == ftUnknown)
        return TQueryDataSet::ColumnValue(Column, Value);
    return LocalSqlResultValue(declared, Value);
}
