/*
 * Runs one connection text against either of two back ends: the tables of a data file loaded into
 * m_engine, or a server reached over ODBC through m_odbc. OpenHandle chooses by what the text
 * names and opens just one. The other methods follow that choice: Handle, SqlDialect and NewQuery
 * pick the back end, while ExecuteQuery and Import refuse the file case and otherwise work on the
 * server.
 */
#include "connections/TConnectionADO.h"

#include "connections/AdoConnectionTarget.h"
#include "connections/ConnectionTexts.h"
#include "connections/FileTables.h"
#include "connections/IConnectionFrame.h"
#include "connections/LoginPrompt.h"
#include "connections/SqlImportTarget.h"
#include "core/script/StorePassword.h"
#include "connections/TConnectionMDBXLS.h"
#include "core/files/StoredPath.h"
#include "core/support/Exception.h"
#include "platform/data/LocalSqlQuery.h"
#include "platform/data/TQueryDataSet.h"

#include <QSqlDriver>

#include <memory>

namespace {

const QString settingConnectionString = QStringLiteral("ConnectionString");

// One ODBC driver reaches many servers, so the dialect comes from what the open connection
// reports. Sybase shares sdMSSQL with SQL Server, and a server without a case, such as DB2, gets
// sdStandard.
TSqlDialect DialectOf(QSqlDriver::DbmsType type)
{
    switch (type) {
    case QSqlDriver::MSSqlServer:
    case QSqlDriver::Sybase:
        return sdMSSQL;
    case QSqlDriver::MySqlServer:
        return sdMySQL;
    case QSqlDriver::PostgreSQL:
        return sdPostgreSQL;
    case QSqlDriver::Oracle:
        return sdOracle;
    case QSqlDriver::Interbase:
        return sdInterbase;
    case QSqlDriver::SQLite:
        return sdSQLite;
    default:
        return sdStandard;
    }
}

// A driver's message with the typed or stored password taken out.
QString WithoutPassword(QString message, const QString &password)
{
    // An empty search text would match between all characters and scatter the mask through the
    // message.
    if (!password.isEmpty())
        message.replace(password, ConnectionTexts::PasswordMask);
    return message;
}

} // namespace

TConnectionADO::TConnectionADO(QObject *parent)
    : TCustomConnectionADO(parent)
    , m_odbc(QStringLiteral("QODBC"))
{
}

TConnectionADO::~TConnectionADO()
{
    // Done here while m_engine and m_odbc still exist; by the time the base destructor runs, both
    // are gone.
    CloseHandle();
}

QString TConnectionADO::ConnectionName() const
{
    return ConnectionTexts::AdoKindName;
}

QString TConnectionADO::StoredConnectionString() const
{
    return StorePassword(m_connectionString);
}

void TConnectionADO::SetStoredConnectionString(const QString &value)
{
    m_connectionString = RestorePassword(value);
}

void TConnectionADO::Assign(const TConnection *Source)
{
    const auto *source = qobject_cast<const TCustomConnectionADO *>(Source);
    // Any TCustomConnectionADO is accepted, not just this class. Whatever fails the cast cannot be
    // this class, so CheckSameClass raises and m_connectionString stays as it was.
    if (!source)
        CheckSameClass(Source);
    else
        m_connectionString = source->StoredConnectionText();
}

void TConnectionADO::GetValues(IConnectionFrame *Frame)
{
    Frame->SetControlValue(settingConnectionString, m_connectionString);
}

void TConnectionADO::SetValues(IConnectionFrame *Frame)
{
    m_connectionString = Frame->ControlValue(settingConnectionString).toString();
}

void TConnectionADO::OpenHandle(const QString &ConnectionString, bool LoginPrompt)
{
    AdoConnectionTarget target = AdoConnectionTarget::FromConnectionString(ConnectionString);
    if (target.IsFile)
        OpenFile(StoredPath(target.FileName), target.FileName);
    else
        OpenOdbc(target, LoginPrompt);
}

void TConnectionADO::OpenOdbc(AdoConnectionTarget &Target, bool LoginPrompt)
{
    if (LoginPrompt && LoginCanBeAsked()) {
        QString user = Target.UserName();
        QString password = Target.Password();
        // The leading :: is needed because the bool parameter of the same name hides the function.
        if (!::LoginPrompt(user, password, true, true))
            throw Exception(ConnectionTexts::AdoLoginCancelled);
        Target.SetLogin(user, password);
    }
    // Read after SetLogin so that a typed login can reach the driver. The login goes into Target
    // only; m_connectionString keeps its text.
    const QString databaseName = Target.QtDatabaseName();
    try {
        m_odbc.open([&](QSqlDatabase &database) { database.setDatabaseName(databaseName); });
    } catch (const Exception &e) {
        throw Exception(WithoutPassword(e.message(), Target.Password()));
    }
    m_dialect = DialectOf(m_odbc.database().driver()->dbmsType());
    m_odbc.setDialect(m_dialect);
}

void TConnectionADO::OpenFile(const QString &FileName, const QString &Shown)
{
    m_engine.Open();
    try {
        LoadFileTables(m_engine, FileName, Shown);
    } catch (...) {
        // A half-loaded engine left open would make Handle answer it as a working connection. The
        // bare throw passes the first error on unchanged.
        m_engine.Close();
        throw;
    }
}

void TConnectionADO::CloseHandle()
{
    m_engine.Close();
    m_odbc.close();
}

const SqlDatabaseHandle *TConnectionADO::Handle() const
{
    // The answer points into this object and is null when neither back end is open, so callers
    // test it before use.
    if (m_engine.IsOpen())
        return &m_engine.Handle();
    return m_odbc.isOpen() ? &m_odbc : nullptr;
}

TSqlDialect TConnectionADO::SqlDialect() const
{
    return ReadsFile() ? sdSQLite : m_dialect;
}

TQueryDataSet *TConnectionADO::NewQuery(const QString &sql, QObject *Owner) const
{
    // The engine speaks SQLite, which has no TOP, so the statement passes through TopAsLimit
    // first.
    if (ReadsFile())
        return m_engine.NewQuery(TConnectionMDBXLS::TopAsLimit(sql), Owner);
    return TCustomConnectionADO::NewQuery(sql, Owner);
}

void TConnectionADO::GetTables(QStringList &sl, bool withQuote)
{
    QStringList tables;
    TCustomConnectionADO::GetTables(tables, withQuote);
    // SQLite's own tables are not the user's.
    for (const QString &table : std::as_const(tables))
        if (!table.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive))
            sl.append(table);
}

TDataSet *TConnectionADO::OpenTable(QObject *AOwner, const QString &TableName, const QString &Filter)
{
    const SqlDatabaseHandle *handle = Handle();
    if (!handle)
        throw Exception(ConnectionTexts::NotConnected);
    // Quoting is left to the driver in use because servers differ, for example double quotes in
    // SQLite and backticks in MySQL.
    const QString quoted = handle->database().driver()->escapeIdentifier(TableName, QSqlDriver::TableName);
    std::unique_ptr<TQueryDataSet> query(NewQuery(QStringLiteral("SELECT * FROM ") + quoted, AOwner));
    query->SetFilter(Filter);
    query->SetFiltered(!Filter.isEmpty());
    return query.release();
}

void TConnectionADO::RaiseWhenFile() const
{
    if (ReadsFile())
        throw Exception(ConnectionTexts::MdbXlsReadOnly);
}

int TConnectionADO::ExecuteQuery(const QString &sql, const TPrettyParams &ParamList)
{
    RaiseWhenFile();
    return TCustomConnectionADO::ExecuteQuery(sql, ParamList);
}

int TConnectionADO::ExecuteQuery(TDataSet *q, const TPrettyParams &ParamList)
{
    RaiseWhenFile();
    return TCustomConnectionADO::ExecuteQuery(q, ParamList);
}

TImportResult TConnectionADO::Import(TDataSet *SourceDataset, const QString &TableName, const QString &Fields,
                                     const QString &KeyFields, const QString &Mode)
{
    // Asked before m_odbc is tested: with a file open m_odbc is closed, and the caller would be
    // told NotConnected instead of MdbXlsReadOnly.
    RaiseWhenFile();
    if (!m_odbc.isOpen())
        throw Exception(ConnectionTexts::NotConnected);
    SqlImportTarget target(m_odbc, TableName, InTransaction());
    return ImportDataset(SourceDataset, target, Fields, KeyFields, Mode, OnImportRecordError);
}
