#include "actions/TableProbe.h"

#include "actions/ActionTexts.h"
#include "actions/DbActionRules.h"
#include "connections/TConnectionUni.h"
#include "core/support/Exception.h"
#include "platform/data/TDataSet.h"

#include <QHash>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>

#include <memory>

namespace {

// SQLite keeps a column's declared type only as a hint; Qt's driver reads
// "INTEGER" as a 32-bit number and every other name it does not know
// (DATE, BIGINT, DOUBLE PRECISION ...) as text. The column's type here
// follows SQLite's own affinity rules on the declared name instead, with
// the date, time and numeric names that scripts use: INTEGER columns hold
// 64-bit numbers, and a DATE column reads an empty value as a date would.
TFieldType sqliteDeclaredType(const QString &declared, TFieldType reported)
{
    const QString name = declared.toUpper();
    if (name.contains(QLatin1String("INT")))
        return ftLargeint;
    if (name.contains(QLatin1String("CHAR")) || name.contains(QLatin1String("CLOB"))
        || name.contains(QLatin1String("TEXT")) || name.contains(QLatin1String("BLOB"))
        || name.isEmpty())
        return reported;
    if (name.contains(QLatin1String("REAL")) || name.contains(QLatin1String("FLOA"))
        || name.contains(QLatin1String("DOUB")))
        return ftFloat;
    if (name.startsWith(QLatin1String("DATETIME")) || name.startsWith(QLatin1String("TIMESTAMP")))
        return ftDateTime;
    if (name.startsWith(QLatin1String("DATE")))
        return ftDate;
    if (name.startsWith(QLatin1String("TIME")))
        return ftTime;
    if (name.startsWith(QLatin1String("BOOL")))
        return ftBoolean;
    if (name.startsWith(QLatin1String("NUMERIC")) || name.startsWith(QLatin1String("DECIMAL"))
        || name.startsWith(QLatin1String("NUMBER")))
        return ftFloat;
    // A name nobody reads as a number (STRING, JSON ...) holds what it is given.
    return reported;
}

void refineSqliteTypes(TConnectionUni *connection, TableProbe &probe)
{
    QSqlQuery query(connection->Handle().database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("PRAGMA table_info(") + probe.SqlName + u')'))
        throw Exception(query.lastError().text());
    TFieldDefs refined;
    QHash<QString, QString> declared;
    while (query.next())
        declared.insert(query.value(1).toString().toCaseFolded(), query.value(2).toString());
    for (const TFieldDef &field : probe.Fields) {
        const TFieldType type = sqliteDeclaredType(declared.value(field.Name.toCaseFolded()), field.DataType);
        refined.Add(field.Name, type, IsTextFieldType(type) ? field.Size : 0, field.Required);
    }
    probe.Fields = refined;
}

QList<int> primaryKeyColumns(TConnectionUni *connection, const TableProbe &probe)
{
    const QSqlIndex key = connection->Handle().database().primaryIndex(probe.SqlName);
    QList<int> columns;
    for (int i = 0; i < key.count(); ++i) {
        const int index = probe.ColumnIndex(key.fieldName(i));
        if (index < 0)
            return {}; // a key the probe cannot see is no key to match by
        columns.append(index);
    }
    return columns;
}

} // namespace

TSqlDialect DialectOf(TConnection *connection)
{
    if (auto *server = qobject_cast<TConnectionUni *>(connection))
        return server->Handle().dialect();
    return sdStandard;
}

TDataSet *OpenTableProbe(TConnection *connection, const QString &checkedTable)
{
    const QString table = QuoteQualifiedName(DialectOf(connection), checkedTable);
    const QString sql = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1=0");
    std::unique_ptr<TDataSet> probe(connection->OpenQuery(nullptr, sql, {}, false));
    probe->Open();
    return probe.release();
}

int TableProbe::ColumnIndex(const QString &name) const
{
    return Fields.IndexOf(name);
}

QString TableProbe::CheckedColumn(const QString &name) const
{
    const int index = ColumnIndex(name);
    if (index < 0)
        throw Exception(ActionTexts::UnknownColumn.arg(name, Table));
    return Fields.Items(index).Name;
}

TableProbe TableProbe::Make(TConnection *connection, const QString &tableName)
{
    TableProbe probe;
    probe.Table = DatabaseTableName(connection, tableName);
    probe.Dialect = DialectOf(connection);
    probe.SqlName = QuoteQualifiedName(probe.Dialect, probe.Table);
    std::unique_ptr<TDataSet> columns(OpenTableProbe(connection, probe.Table));
    probe.Fields = columns->FieldDefs();
    columns.reset();
    for (const TFieldDef &field : probe.Fields)
        probe.SqlColumns.append(QuoteIdentifier(probe.Dialect, field.Name));
    auto *server = qobject_cast<TConnectionUni *>(connection);
    if (!server)
        return probe;
    if (probe.Dialect == sdSQLite)
        refineSqliteTypes(server, probe);
    probe.KeyColumns = primaryKeyColumns(server, probe);
    return probe;
}
