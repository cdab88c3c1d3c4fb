/*
 * Runs one Qt SQL session for a database-server kind, from collecting the login to closing the
 * session or handing it to the thread's pool. A kind takes its credentials from LoginCredentials
 * and passes its settings to Connect, in that order, because the key that decides on reuse depends
 * on whether the password was typed. Queries, tables, imports and structure texts then all run
 * through m_handle, while m_inTransaction follows the explicit transaction calls. CloseAfterRun
 * ends a run by pooling a session that has a key and could be reset; otherwise it falls back to
 * Close.
 */
#include "connections/TConnectionUni.h"

#include "connections/ConnectionSessionKey.h"
#include "connections/ConnectionTexts.h"
#include "connections/IConnectionFrame.h"
#include "connections/LoginPrompt.h"
#include "connections/SqlImportTarget.h"
#include "core/script/StorePassword.h"
#include "connections/ThreadConnectionPool.h"
#include "core/support/Exception.h"
#include "platform/data/SqlParameters.h"
#include "platform/data/SqlValue.h"
#include "platform/data/TQueryDataSet.h"

#include <QMetaProperty>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>
#include <utility>

namespace {
const QString crlf = QStringLiteral("\r\n");
}

TConnectionUni::TConnectionUni(const QString &driverName, QObject *parent)
    : TConnection(parent)
    , m_handle(driverName)
{
}

TConnectionUni::~TConnectionUni() = default;

QString TConnectionUni::StoredPassword() const
{
    return StorePassword(m_password);
}

void TConnectionUni::SetStoredPassword(const QString &value)
{
    m_password = RestorePassword(value);
}

// The empty check is needed because QString::replace with an empty search text inserts the
// replacement between all characters, which would scatter the mask through the message.
QString TConnectionUni::WithoutSecret(const QString &text, const QString &secret)
{
    if (secret.isEmpty())
        return text;
    QString result = text;
    return result.replace(secret, ConnectionTexts::PasswordMask);
}

// Typed credentials are used exactly as entered, whereas stored ones pass through
// ModifyConnectionString first. The login starts from the stored user name and a blank password.
TConnectionUni::Credentials TConnectionUni::LoginCredentials(bool Login)
{
    // Reset on each call, so an earlier typed login does not keep a later session with stored
    // credentials out of the pool.
    m_loginTyped = false;
    if (Login && !m_savePassword) {
        // Where nobody can type a password (the server), the open fails
        // with the reason instead of the silent abort of a cancelled login.
        if (!LoginCanBeAsked())
            throw Exception(ConnectionTexts::NoStoredPassword.arg(ProviderName(), LoginDatabaseName()));
        Credentials typed{m_userName, QString()};
        LoginOrAbort(typed.UserName, typed.Password, true, true);
        // Set only once LoginOrAbort has returned; KeptSessionKey reads it during the following
        // Connect.
        m_loginTyped = true;
        return typed;
    }
    Credentials stored;
    stored.UserName = ModifyConnectionString(m_userName);
    stored.Password = ModifyConnectionString(m_password);
    return stored;
}

// A kind without a Database property yields an invalid QVariant, and only then is Server read. A
// Database that exists but is empty is still valid, so the answer is then an empty text.
QString TConnectionUni::LoginDatabaseName() const
{
    const QVariant database = property("Database");
    return database.isValid() ? database.toString() : property("Server").toString();
}

// On a handle that is already open nothing is opened or taken, the session key stays as it was and
// the answer is false.
bool TConnectionUni::Connect(const SqlDatabaseHandle::Configure &configure, const QString &secret)
{
    bool taken = false;
    if (!m_handle.isOpen()) {
        // The key must be set before TakeKeptSession, which searches the pool with it, and before
        // OpenSession, which clears it again when the session cannot be kept.
        m_sessionKey = KeptSessionKey();
        taken = TakeKeptSession();
        if (!taken)
            OpenSession(configure, secret);
    }
    m_inTransaction = false;
    return taken;
}

// An empty key means the session is neither taken from the pool nor put into it. That happens
// after a typed login, with a pool limit of zero or less, and for a kind that gives no identity.
QString TConnectionUni::KeptSessionKey() const
{
    if (m_loginTyped || ThreadConnectionPool::CurrentLimits().MaxConnections <= 0)
        return QString();
    const QString identity = SessionIdentity();
    if (identity.isEmpty())
        return QString();
    // The password's published form is its stored form: the key takes the
    // plain one.
    return ConnectionSessionKey(*this, {{QStringLiteral("Password"), m_password}}, identity);
}

bool TConnectionUni::TakeKeptSession()
{
    if (m_sessionKey.isEmpty())
        return false;
    std::unique_ptr<SqlDatabaseHandle> kept = ThreadConnectionPool::Take(m_sessionKey);
    if (!kept)
        return false;
    // The swap comes before the test because KeptSessionWorks examines the connection's own
    // handle, not the local one.
    m_handle.swap(*kept);
    if (KeptSessionWorks())
        return true;
    // The dead session goes back into kept, which closes it.
    m_handle.swap(*kept);
    return false;
}

// Two failures are treated differently: when opening fails the error is raised with the secret
// masked, but when only the preparation for keeping fails the session stays open and usable, and
// is merely closed at the end of the run.
void TConnectionUni::OpenSession(const SqlDatabaseHandle::Configure &configure, const QString &secret)
{
    try {
        m_handle.open(configure);
    } catch (const Exception &e) {
        m_sessionKey.clear();
        throw Exception(WithoutSecret(e.message(), secret));
    }
    if (m_sessionKey.isEmpty())
        return;
    try {
        PrepareToKeepSession();
    } catch (const std::exception &) {
        m_sessionKey.clear();
    }
}

// The base can only undo a transaction begun through StartTransaction, since that is what sets the
// flag. A failing rollback raises, which makes CloseAfterRun close the session.
void TConnectionUni::ResetSession()
{
    if (m_inTransaction)
        Rollback();
}

// The thread check matters because the pool belongs to the thread: a session opened on another
// thread is closed, not kept.
void TConnectionUni::CloseAfterRun()
{
    if (m_sessionKey.isEmpty() || !m_handle.isOpenOnThisThread()) {
        Close();
        return;
    }
    try {
        ResetSession();
    } catch (const std::exception &) {
        // A session that cannot be cleared is not kept.
        Close();
        return;
    }
    // The open session moves into a new handle of the same driver, leaving m_handle with the new,
    // unopened one. GetActive then answers false and the connection can be opened again.
    auto kept = std::make_unique<SqlDatabaseHandle>(m_handle.driverName());
    kept->swap(m_handle);
    m_inTransaction = false;
    // The exchange empties m_sessionKey while passing its value on, so the connection holds no key
    // for a session it has given away.
    ThreadConnectionPool::Keep(std::exchange(m_sessionKey, QString()), std::move(kept));
}

void TConnectionUni::RunStatement(const QString &sql)
{
    QSqlQuery query(m_handle.database());
    if (!query.exec(sql))
        throw Exception(query.lastError().text());
}

// Property indexes run from base to derived class, so starting at this class's propertyCount skips
// the inherited ones and those declared here. Reading Source with this object's meta-properties
// requires both to be of the same class, which Assign checks first.
void TConnectionUni::AssignKindSettings(const TConnection *Source)
{
    const QMetaObject *meta = metaObject();
    for (int i = TConnectionUni::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isStored() && property.isWritable())
            property.write(this, property.read(Source));
    }
}

void TConnectionUni::Assign(const TConnection *Source)
{
    CheckSameClass(Source);
    const auto *source = static_cast<const TConnectionUni *>(Source);
    m_savePassword = source->m_savePassword;
    m_userName = source->m_userName;
    m_password = source->m_password;
    AssignKindSettings(Source);
}

void TConnectionUni::GetValues(IConnectionFrame *Frame)
{
    Frame->SetControlValue(QStringLiteral("UserName"), m_userName);
    Frame->SetControlValue(QStringLiteral("Password"), m_password);
    Frame->SetControlValue(QStringLiteral("SavePassword"), m_savePassword);
}

void TConnectionUni::SetValues(IConnectionFrame *Frame)
{
    m_userName = Frame->ControlValue(QStringLiteral("UserName")).toString();
    m_password = Frame->ControlValue(QStringLiteral("Password")).toString();
    m_savePassword = Frame->ControlValue(QStringLiteral("SavePassword")).toBool();
}

// Surrounding blanks are accepted, so " 5432 " gives 5432. An empty box or "54a" raises, with the
// text quoted as it was entered.
int TConnectionUni::FrameInteger(IConnectionFrame *Frame, const QString &Setting)
{
    const QString text = Frame->ControlValue(Setting).toString();
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(ConnectionTexts::NotAnInteger.arg(text));
    return value;
}

QStringList TConnectionUni::FirstColumn(const QString &sql)
{
    QSqlQuery query(m_handle.database());
    query.setForwardOnly(true);
    if (!query.exec(sql))
        throw Exception(query.lastError().text());
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

void TConnectionUni::Close()
{
    m_inTransaction = false;
    m_sessionKey.clear();
    m_handle.close();
}

void TConnectionUni::GetTables(QStringList &sl, bool withQuote)
{
    const QStringList tables = m_handle.database().tables(QSql::Tables);
    const QString begin = QuoteBegin();
    const QString end = QuoteEnd();
    for (const QString &table : tables) {
        // Strips one quote character from each end: "[Order Details]" has 15 characters, and
        // mid(1, 13) gives "Order Details". The length test keeps a name that is a single quote
        // character from becoming empty.
        if (!withQuote && !begin.isEmpty() && table.size() >= 2 && table.startsWith(begin)
            && table.endsWith(end))
            sl.append(table.mid(1, table.size() - 2));
        else
            sl.append(table);
    }
}

QString TConnectionUni::SqlTableName(const QString &TableName) const
{
    if (QuoteBegin().isEmpty())
        return SafeQualifiedName(SqlDialect(), TableName);
    return QuoteQualifiedName(SqlDialect(), TableName);
}

// Unlike SqlTableName, a kind without quote characters gets the name back unchanged here, with no
// SafeQualifiedName step.
QString TConnectionUni::GetTableNameForSql(const QString &TableName)
{
    if (QuoteBegin().isEmpty())
        return TableName;
    return QuoteQualifiedName(SqlDialect(), TableName);
}

// The condition is false for every row, so the server describes the columns without sending data.
void TConnectionUni::GetFields(const QString &TableName, QStringList &sl, bool withQuote)
{
    QSqlQuery query(m_handle.database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM ") + SqlTableName(TableName)
                    + QStringLiteral(" WHERE 1 = -1")))
        throw Exception(query.lastError().text());
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        sl.append(withQuote ? QuoteBegin() + name + QuoteEnd() : name);
    }
}

// The flag is set only after the driver has accepted the transaction, so a failed start leaves
// InTransaction false.
void TConnectionUni::StartTransaction()
{
    QSqlDatabase database = m_handle.database();
    if (!database.transaction())
        throw Exception(database.lastError().text());
    m_inTransaction = true;
}

void TConnectionUni::Commit()
{
    QSqlDatabase database = m_handle.database();
    m_inTransaction = false;
    if (!database.commit())
        throw Exception(database.lastError().text());
}

// The flag drops before the driver is asked, so InTransaction answers false even when this raises.
// Commit follows the same order.
void TConnectionUni::Rollback()
{
    QSqlDatabase database = m_handle.database();
    m_inTransaction = false;
    if (!database.rollback())
        throw Exception(database.lastError().text());
}

// The dataset is returned unopened and works through this connection's handle. The unique_ptr
// frees it if preparing it or applying the parameters raises.
TDataSet *TConnectionUni::OpenQuery(QObject *AOwner, const QString &sql,
                                    const TPrettyParams &ParamList, bool UniDirectional)
{
    CheckSelect(sql);
    auto query = std::make_unique<TQueryDataSet>(&m_handle, AOwner);
    query->SetUniDirectional(UniDirectional);
    query->SetSQL(sql);
    PrepareDataset(query.get());
    ApplyParameters(query.get(), ParamList);
    return query.release();
}

int TConnectionUni::ExecuteQuery(const QString &sql, const TPrettyParams &ParamList)
{
    TQueryDataSet query(&m_handle);
    query.SetSQL(sql);
    ApplyParameters(&query, ParamList);
    return query.ExecSQL();
}

// qobject_cast gives null for a null dataset as well as for one of another class, so both raise
// NotAQuery.
int TConnectionUni::ExecuteQuery(TDataSet *q, const TPrettyParams &ParamList)
{
    auto *query = qobject_cast<TQueryDataSet *>(q);
    if (!query)
        throw Exception(ConnectionTexts::NotAQuery);
    ApplyParameters(query, ParamList);
    return query->ExecSQL();
}

// A table dataset is the table's rows through a query, filtered by the
// record filter language when a filter is given.
TDataSet *TConnectionUni::OpenTable(QObject *AOwner, const QString &TableName, const QString &Filter)
{
    auto query = std::make_unique<TQueryDataSet>(&m_handle, AOwner);
    query->SetSQL(QStringLiteral("SELECT * FROM ") + SqlTableName(TableName));
    query->SetFilter(Filter);
    query->SetFiltered(!Filter.isEmpty());
    return query.release();
}

TImportResult TConnectionUni::Import(TDataSet *SourceDataset, const QString &TableName,
                                     const QString &Fields, const QString &KeyFields,
                                     const QString &Mode)
{
    // The target is told whether a transaction is already running on this connection.
    SqlImportTarget target(m_handle, TableName, m_inTransaction);
    return ImportDataset(SourceDataset, target, Fields, KeyFields, Mode, OnImportRecordError);
}

QSqlQuery TConnectionUni::Query(const QString &sql, const QString &boundName)
{
    const ParsedSql parsed = ParseSqlParameters(sql);
    QSqlQuery query(m_handle.database());
    query.setForwardOnly(true);
    if (!query.prepare(parsed.Text))
        throw Exception(query.lastError().text());
    // Each parameter gets the same value by position, so a statement that names its parameter
    // twice has boundName bound at 0 and 1.
    for (int i = 0; i < parsed.Names.size(); ++i)
        query.bindValue(i, boundName);
    if (!query.exec())
        throw Exception(query.lastError().text());
    return query;
}

QString TConnectionUni::StructFromRows(const QString &TableName, const QString &sql,
                                       const QString &boundName, const RowText &column,
                                       const RowText &type)
{
    QSqlQuery query = Query(sql, boundName);
    QString result = QStringLiteral("CREATE TABLE ") + TableName + u'(';
    bool any = false;
    while (query.next()) {
        any = true;
        result += crlf + u' ' + column(query) + u' ' + type(query) + u',';
    }
    if (!any)
        return ConnectionTexts::NoStruct;
    // Each row ends with a comma, so the last one is removed before the closing bracket: rows ID
    // INTEGER and NAME TEXT end as " NAME TEXT" without a comma, then ")" on its own line.
    result.chop(1);
    return result + crlf + u')';
}

QString TConnectionUni::StructFromValue(const QString &sql, const QString &boundName)
{
    QSqlQuery query = Query(sql, boundName);
    if (!query.next())
        return ConnectionTexts::NoStruct;
    return query.value(0).toString();
}
