/*
 * Serves queries, tables, transactions and imports from one SQLite file through m_handle, which
 * every operation here shares. Open checks the file, then asks for the password, and only then
 * opens the handle. Datasets from OpenQuery and OpenTable are given the address of that handle, so
 * the connection must outlive them. m_inTransaction is kept by hand: StartTransaction raises it,
 * and Open, Close, Commit and Rollback lower it, so a transaction begun by SQL text through
 * ExecuteQuery does not show in it.
 */
#include "connections/TConnectionABS.h"

#include "connections/ConnectionTexts.h"
#include "connections/IConnectionFrame.h"
#include "connections/LoginPrompt.h"
#include "connections/SqlImportTarget.h"
#include "core/script/StorePassword.h"
#include "core/files/StoredPath.h"
#include "core/support/Exception.h"
#include "platform/data/TQueryDataSet.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

namespace {

// An SQLite database file begins with this text; an empty file is an empty
// database.
bool isSqliteFile(const QString &file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    if (input.size() == 0)
        return true;
    // The length is given because the signature ends in a zero byte: 15 characters plus that byte
    // make 16. Without it QByteArray would stop at the zero, and its 15 bytes would never equal
    // the 16 read. A file of 1 to 15 bytes fails the comparison too.
    return input.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace

TConnectionABS::TConnectionABS(QObject *parent)
    : TConnection(parent)
{
}

TConnectionABS::~TConnectionABS() = default;

QString TConnectionABS::StoredPassword() const
{
    return m_savePassword ? StorePassword(m_password) : QString();
}

void TConnectionABS::SetStoredPassword(const QString &value)
{
    // The value is taken whatever m_savePassword says, so a script may set Password and
    // SavePassword in either order.
    m_password = RestorePassword(value);
}

void TConnectionABS::Assign(const TConnection *Source)
{
    CheckSameClass(Source);
    const auto *source = static_cast<const TConnectionABS *>(Source);
    m_databaseName = source->m_databaseName;
    // Copied from the field, because StoredPassword would give an empty text when SavePassword is
    // off.
    m_password = source->m_password;
    m_savePassword = source->m_savePassword;
}

void TConnectionABS::GetValues(IConnectionFrame *Frame)
{
    Frame->SetControlValue(QStringLiteral("DatabaseName"), m_databaseName);
    Frame->SetControlValue(QStringLiteral("Password"), m_password);
    Frame->SetControlValue(QStringLiteral("SavePassword"), m_savePassword);
}

void TConnectionABS::SetValues(IConnectionFrame *Frame)
{
    m_databaseName = Frame->ControlValue(QStringLiteral("DatabaseName")).toString();
    m_password = Frame->ControlValue(QStringLiteral("Password")).toString();
    m_savePassword = Frame->ControlValue(QStringLiteral("SavePassword")).toBool();
}

// The typed password becomes the connection's. Where nobody can be asked
// (the server) the open goes on: the password protects nothing here.
void TConnectionABS::AskPassword()
{
    if (m_savePassword || !LoginCanBeAsked())
        return;
    QString userName;
    QString password;
    LoginOrAbort(userName, password, false, true);
    m_password = password;
}

void TConnectionABS::Open()
{
    if (GetActive())
        return;
    const QString file = StoredPath(ModifyConnectionString(m_databaseName));
    // Tested first because SQLite creates a missing file on open, so a mistyped name would yield a
    // new empty database instead of an error. A directory fails here as well.
    if (!QFileInfo(file).isFile())
        throw Exception(ConnectionTexts::DatabaseFileMissing.arg(file));
    if (!isSqliteFile(file))
        throw Exception(ConnectionTexts::NotAnSqliteFile.arg(file));
    // Comes after both file checks, so nobody types a password for a file that is then refused.
    AskPassword();
    m_handle.open([&file](QSqlDatabase &database) {
        database.setDatabaseName(file);
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=9000"));
    });
    m_inTransaction = false;
}

void TConnectionABS::Close()
{
    m_inTransaction = false;
    m_handle.close();
}

void TConnectionABS::GetTables(QStringList &sl, bool)
{
    sl.append(m_handle.database().tables(QSql::Tables));
}

void TConnectionABS::GetFields(const QString &TableName, QStringList &sl, bool)
{
    try {
        QSqlQuery query(m_handle.database());
        query.setForwardOnly(true);
        // The condition is never true, so no row is read, yet the result still describes the
        // columns, even for an empty table.
        if (!query.exec(QStringLiteral("SELECT * FROM ") + SafeQualifiedName(sdSQLite, TableName)
                        + QStringLiteral(" WHERE 1 = -1")))
            return;
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            sl.append(record.fieldName(i));
    } catch (const std::exception &) {
        // A closed connection lists nothing either.
    }
}

void TConnectionABS::GetInfo(QStringList &sl)
{
    sl.append(ConnectionTexts::EmbeddedDatabaseName + m_databaseName);
    sl.append(PasswordInfoLine(m_password));
}

void TConnectionABS::StartTransaction()
{
    QSqlDatabase database = m_handle.database();
    if (!database.transaction())
        throw Exception(database.lastError().text());
    // Set only once the driver has begun, so a refused start leaves the flag as it was.
    m_inTransaction = true;
}

void TConnectionABS::Commit()
{
    QSqlDatabase database = m_handle.database();
    m_inTransaction = false;
    if (!database.commit())
        throw Exception(database.lastError().text());
}

void TConnectionABS::Rollback()
{
    QSqlDatabase database = m_handle.database();
    m_inTransaction = false;
    if (!database.rollback())
        throw Exception(database.lastError().text());
}

TDataSet *TConnectionABS::OpenQuery(QObject *AOwner, const QString &sql, const TPrettyParams &ParamList,
                                    bool)
{
    CheckSelect(sql);
    auto query = std::make_unique<TQueryDataSet>(&m_handle, AOwner);
    query->SetSQL(sql);
    // Needs the SQL set first, as the list is matched against the parameters of the query. Until
    // release the unique_ptr owns the query, so an exception here frees it.
    ApplyParameters(query.get(), ParamList);
    return query.release();
}

int TConnectionABS::ExecuteQuery(const QString &sql, const TPrettyParams &ParamList)
{
    TQueryDataSet query(&m_handle);
    query.SetSQL(sql);
    ApplyParameters(&query, ParamList);
    return query.ExecSQL();
}

int TConnectionABS::ExecuteQuery(TDataSet *q, const TPrettyParams &ParamList)
{
    // The cast gives null for a null q as well as for a dataset of another class, so both raise
    // NotAQuery.
    auto *query = qobject_cast<TQueryDataSet *>(q);
    if (!query)
        throw Exception(ConnectionTexts::NotAQuery);
    ApplyParameters(query, ParamList);
    return query->ExecSQL();
}

// The table's rows through a query, filtered by the record filter language
// when a filter is given.
TDataSet *TConnectionABS::OpenTable(QObject *AOwner, const QString &TableName, const QString &Filter)
{
    auto query = std::make_unique<TQueryDataSet>(&m_handle, AOwner);
    query->SetSQL(QStringLiteral("SELECT * FROM ") + SafeQualifiedName(sdSQLite, TableName));
    query->SetFilter(Filter);
    // An empty filter switches filtering off rather than being evaluated.
    query->SetFiltered(!Filter.isEmpty());
    return query.release();
}

TImportResult TConnectionABS::Import(TDataSet *SourceDataset, const QString &TableName, const QString &Fields,
                                     const QString &KeyFields, const QString &Mode)
{
    SqlImportTarget target(m_handle, TableName, m_inTransaction);
    return ImportDataset(SourceDataset, target, Fields, KeyFields, Mode, OnImportRecordError);
}
