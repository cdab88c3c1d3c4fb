/*
 * Runs a SQLite file behind the TConnection interface, with one SqlDatabaseHandle shared by the
 * schema listings, transactions, queries and import. Open has to come first, because the other
 * database calls work on the handle it opens. StartTransaction, Commit and Rollback go to the Qt
 * driver and keep m_inTransaction in step, which Import hands on to its target. Where this code
 * calls Qt SQL directly and checks the result, a failure is thrown as an Exception carrying the
 * driver's text.
 */
#include "SqliteTestConnection.h"

#include "connections/SqlImportTarget.h"
#include "core/script/StorePassword.h"
#include "core/support/Exception.h"
#include "platform/data/TQueryDataSet.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

TSqliteTestConnection::TSqliteTestConnection(QObject *parent)
    : TConnection(parent)
{
}

TSqliteTestConnection::~TSqliteTestConnection() = default;

QString TSqliteTestConnection::StoredPassword() const
{
    return StorePassword(m_password);
}

void TSqliteTestConnection::SetStoredPassword(const QString &value)
{
    m_password = RestorePassword(value);
}

void TSqliteTestConnection::Open()
{
    const QString file = ModifyConnectionString(m_database);
    // The file name is put on the QSqlDatabase inside the callback, so m_database keeps the
    // setting as it was given. An exception from open skips the count below.
    m_handle.open([&](QSqlDatabase &db) { db.setDatabaseName(file); });
    ++OpenCount;
}

void TSqliteTestConnection::Close()
{
    // Closing ends the flag too, so a connection closed in mid-transaction does not report one
    // when it is opened again.
    m_inTransaction = false;
    m_handle.close();
}

void TSqliteTestConnection::GetTables(QStringList &sl, bool)
{
    sl.append(m_handle.database().tables());
}

void TSqliteTestConnection::GetFields(const QString &TableName, QStringList &sl, bool withQuote)
{
    QSqlQuery query(m_handle.database());
    // The condition is never true, so no rows come back, yet the result still describes its
    // columns; this works for an empty table as well. The table name is quoted for SQLite, while
    // the listed names use the virtual QuoteBegin and QuoteEnd: a column Id becomes [Id] in the
    // bracket kind.
    if (!query.exec(QStringLiteral("SELECT * FROM ") + QuoteIdentifier(sdSQLite, TableName)
                    + QStringLiteral(" WHERE 1 = -1")))
        throw Exception(query.lastError().text());
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        sl.append(withQuote ? QuoteBegin() + record.fieldName(i) + QuoteEnd() : record.fieldName(i));
}

void TSqliteTestConnection::GetInfo(QStringList &sl)
{
    sl.append(QStringLiteral("Database: ") + m_database);
    sl.append(PasswordInfoLine(m_password));
}

void TSqliteTestConnection::StartTransaction()
{
    if (!m_handle.database().transaction())
        throw Exception(m_handle.database().lastError().text());
    // Reached only when the driver has begun the transaction, so a failed start leaves the flag
    // false.
    m_inTransaction = true;
}

void TSqliteTestConnection::Commit()
{
    m_inTransaction = false;
    if (!m_handle.database().commit())
        throw Exception(m_handle.database().lastError().text());
}

void TSqliteTestConnection::Rollback()
{
    m_inTransaction = false;
    if (!m_handle.database().rollback())
        throw Exception(m_handle.database().lastError().text());
}

TDataSet *TSqliteTestConnection::OpenQuery(QObject *AOwner, const QString &sql,
                                           const TPrettyParams &ParamList, bool UniDirectional)
{
    CheckSelect(sql);
    // The unique_ptr frees the dataset if setting the SQL or a parameter throws. Nothing here
    // opens the dataset; the caller gets it prepared.
    auto query = std::make_unique<TQueryDataSet>(&m_handle, AOwner);
    query->SetUniDirectional(UniDirectional);
    query->SetSQL(sql);
    ApplyParameters(query.get(), ParamList);
    return query.release();
}

int TSqliteTestConnection::ExecuteQuery(const QString &sql, const TPrettyParams &ParamList)
{
    TQueryDataSet query(&m_handle);
    query.SetSQL(sql);
    ApplyParameters(&query, ParamList);
    return query.ExecSQL();
}

int TSqliteTestConnection::ExecuteQuery(TDataSet *q, const TPrettyParams &ParamList)
{
    // The dataset must be a TQueryDataSet that already holds its SQL, such as one from OpenQuery,
    // since only the parameters are applied here.
    auto *query = qobject_cast<TQueryDataSet *>(q);
    ApplyParameters(query, ParamList);
    return query->ExecSQL();
}

TImportResult TSqliteTestConnection::Import(TDataSet *SourceDataset, const QString &TableName,
                                            const QString &Fields, const QString &KeyFields,
                                            const QString &Mode)
{
    SqlImportTarget target(m_handle, TableName, m_inTransaction);
    return ImportDataset(SourceDataset, target, Fields, KeyFields, Mode, OnImportRecordError);
}

TTestDatabaseHolder::TTestDatabaseHolder(QObject *parent)
    : TComponent(parent)
    , m_connection(new TSqliteTestConnection(this))
{
}
