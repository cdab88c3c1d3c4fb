/*
 * Keeps an in-memory SQLite database together with m_tables, the field definitions of the tables
 * made by CreateTable. Open comes first; CreateTable then records the definitions, and AppendRows
 * looks them up to build its INSERT and to convert each value for its column. AppendDataSet feeds
 * the same path from a dataset, while NewQuery and Execute hand statements to LocalSqlQuery on the
 * shared handle.
 */
#include "platform/data/LocalSqlEngine.h"

#include "core/support/Exception.h"
#include "platform/data/DataTexts.h"
#include "platform/data/LocalSqlQuery.h"
#include "platform/data/LocalSqlTypes.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/TDataSet.h"

#include <QSqlError>
#include <QSqlQuery>

#include <memory>

namespace {

void execute(const QSqlDatabase &database, const QString &sql)
{
    QSqlQuery query(database);
    if (!query.exec(sql))
        throw Exception(query.lastError().text());
}

} // namespace

LocalSqlEngine::LocalSqlEngine()
    : m_handle(QStringLiteral("QSQLITE"))
{
}

LocalSqlEngine::~LocalSqlEngine() = default;

void LocalSqlEngine::Open()
{
    // Returning here keeps the tables of an open engine; clearing m_tables first would lose
    // definitions of tables that still exist.
    if (IsOpen())
        return;
    m_tables.clear();
    m_handle.open([](QSqlDatabase &database) {
        database.setDatabaseName(QStringLiteral(":memory:"));
    });
}

void LocalSqlEngine::Close()
{
    m_handle.close();
    m_tables.clear();
}

void LocalSqlEngine::CreateTable(const QString &TableName, const TFieldDefs &FieldDefs)
{
    QStringList columns;
    for (const TFieldDef &def : FieldDefs) {
        const QString type = LocalSqlDeclaredType(def);
        // SQLite accepts a column without a type, so a definition with no declared type gives just
        // the quoted name.
        columns.append(type.isEmpty() ? QuoteIdentifier(sdSQLite, def.Name)
                                      : QuoteIdentifier(sdSQLite, def.Name) + u' ' + type);
    }
    execute(m_handle.database(), QStringLiteral("CREATE TABLE %1 (%2)")
                                     .arg(QuoteIdentifier(sdSQLite, TableName), columns.join(u", ")));
    // Recorded only after the statement succeeded, so a failed creation leaves no entry. The
    // folded key lets Orders and ORDERS find the same definitions.
    m_tables.insert(TableName.toCaseFolded(), FieldDefs);
}

const TFieldDefs *LocalSqlEngine::TableFieldDefs(const QString &TableName) const
{
    const auto found = m_tables.constFind(TableName.toCaseFolded());
    // The pointer leads into m_tables, so it must not be kept across CreateTable, Open or Close.
    return found == m_tables.constEnd() ? nullptr : &found.value();
}

int LocalSqlEngine::AppendRows(const QString &TableName, const RowSource &NextRow)
{
    const TFieldDefs *defs = TableFieldDefs(TableName);
    if (!defs)
        throw Exception(DataTexts::LocalTableNotFound.arg(TableName));
    QSqlDatabase database = m_handle.database();
    QStringList columns;
    QStringList marks;
    // Names and marks follow the order of the definitions, so parameter i belongs to definition i;
    // three columns give VALUES (?, ?, ?).
    for (const TFieldDef &def : *defs) {
        columns.append(QuoteIdentifier(sdSQLite, def.Name));
        marks.append(QStringLiteral("?"));
    }
    execute(database, QStringLiteral("BEGIN"));
    int added = 0;
    try {
        QSqlQuery insert(database);
        if (!insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(QuoteIdentifier(sdSQLite, TableName), columns.join(u", "),
                                     marks.join(u", "))))
            throw Exception(insert.lastError().text());
        QList<Variant> row;
        while (NextRow(row)) {
            if (row.size() > defs->Count())
                throw Exception(DataTexts::LocalRowTooLong.arg(TableName).arg(row.size()).arg(defs->Count()));
            for (int i = 0; i < defs->Count(); ++i) {
                // A row of 2 values for 3 columns binds Null to the third. Binding every parameter
                // also keeps a value of the previous row from being inserted again.
                const Variant value = i < row.size() ? row.at(i) : Variant::null();
                insert.bindValue(i, LocalSqlBindValue(defs->Items(i).DataType, value));
            }
            if (!insert.exec())
                throw Exception(insert.lastError().text());
            ++added;
            // The next call must get an empty list, because a source such as the one in
            // AppendDataSet only appends to it.
            row.clear();
        }
        execute(database, QStringLiteral("COMMIT"));
    } catch (...) {
        // Reached for an exception from NextRow as well as for SQL errors. The insert query is
        // already destroyed here, and the result of the rollback is ignored so that the first
        // error is the one passed on.
        QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    return added;
}

int LocalSqlEngine::AppendDataSet(const QString &TableName, TDataSet &Source)
{
    return AppendRows(TableName, [&Source](QList<Variant> &row) {
        if (Source.Eof())
            return false;
        // The values are taken before Next, which moves the dataset off this record.
        for (int i = 0; i < Source.FieldCount(); ++i)
            row.append(Source.GetFieldValue(i));
        Source.Next();
        return true;
    });
}

LocalSqlQuery *LocalSqlEngine::NewQuery(const QString &SQL, QObject *Owner) const
{
    // The unique_ptr frees the query if SetSQL throws; after release, Owner or the caller is
    // responsible for it.
    auto query = std::make_unique<LocalSqlQuery>(&m_handle, Owner);
    query->SetSQL(SQL);
    return query.release();
}

int LocalSqlEngine::Execute(const QString &SQL) const
{
    LocalSqlQuery query(&m_handle);
    query.SetSQL(SQL);
    return query.ExecSQL();
}
