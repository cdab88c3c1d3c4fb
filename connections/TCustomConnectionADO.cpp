/*
 * Runs a connection-string kind over one SQL handle, which derived classes supply through
 * OpenHandle, CloseHandle and Handle. Open gets the string, decides about the login prompt and
 * passes both on. After that, statements given as text, transactions and schema lists reach the
 * database through OpenHandleOrRaise, which raises while the connection is closed. Such statements
 * become queries in NewQuery, then get their parameters and are handed out or executed. A flag
 * beside the handle records a transaction started here, and Close clears it.
 */
#include "connections/TCustomConnectionADO.h"

#include "connections/ConnectionItems.h"
#include "connections/ConnectionTexts.h"
#include "core/support/Exception.h"
#include "platform/data/SqlDatabaseHandle.h"
#include "platform/data/SqlParameters.h"
#include "platform/data/TQueryDataSet.h"

#include <QSqlError>
#include <QSqlRecord>

#include <memory>

namespace {

// An item that holds a password: its name contains "password" or "pwd"
// (letter case ignored), as in "Jet OLEDB:Database Password".
bool HoldsPassword(const QString &name)
{
    return name.contains(QStringLiteral("password"), Qt::CaseInsensitive)
           || name.contains(QStringLiteral("pwd"), Qt::CaseInsensitive);
}

} // namespace

TCustomConnectionADO::TCustomConnectionADO(QObject *parent)
    : TConnection(parent)
{
}

TCustomConnectionADO::~TCustomConnectionADO() = default;

QString TCustomConnectionADO::GetConnectionString()
{
    return ModifyConnectionString(m_connectionString);
}

QString TCustomConnectionADO::ConnectionStringItem(const QString &ConnectionString, const QString &Name)
{
    return ConnectionItemValue(SplitConnectionString(ConnectionString), Name);
}

bool TCustomConnectionADO::LoginPromptWanted(const QString &ConnectionString)
{
    // A missing item reads as an empty string, which differs from "True", so the prompt is wanted
    // by default; " true " is trimmed and turns it off.
    return ConnectionStringItem(ConnectionString, QStringLiteral("Persist Security Info"))
               .trimmed()
               .compare(QStringLiteral("True"), Qt::CaseInsensitive)
           != 0;
}

QString TCustomConnectionADO::MaskPasswords(const QString &ConnectionString)
{
    // Rebuilt item by item in the same order: "Provider=X;Pwd=abc" keeps "Provider=X" and gets the
    // mask after "Pwd=".
    QStringList parts;
    for (const ConnectionItem &item : SplitConnectionString(ConnectionString)) {
        if (!item.HasValue)
            parts.append(item.Name);
        else
            parts.append(item.Name + u'=' + (HoldsPassword(item.Name) ? ConnectionTexts::PasswordMask : item.Raw));
    }
    return parts.join(u';');
}

void TCustomConnectionADO::Open()
{
    if (GetActive())
        return;
    // Taken once, so the prompt decision and the handle work from the same string even if an
    // override builds it anew on each call.
    const QString connectionString = GetConnectionString();
    OpenHandle(connectionString, LoginPromptWanted(connectionString));
}

void TCustomConnectionADO::Close()
{
    // Cleared first, so the flag is false even when CloseHandle raises.
    m_inTransaction = false;
    CloseHandle();
}

bool TCustomConnectionADO::GetActive() const
{
    const SqlDatabaseHandle *handle = Handle();
    return handle && handle->isOpen();
}

const SqlDatabaseHandle &TCustomConnectionADO::OpenHandleOrRaise() const
{
    const SqlDatabaseHandle *handle = Handle();
    // Handle is null while closed; callers rely on this check and use the reference directly.
    if (!handle)
        throw Exception(ConnectionTexts::NotConnected);
    return *handle;
}

void TCustomConnectionADO::StartTransaction()
{
    QSqlDatabase database = OpenHandleOrRaise().database();
    if (!database.transaction())
        throw Exception(database.lastError().text());
    m_inTransaction = true;
}

void TCustomConnectionADO::Commit()
{
    QSqlDatabase database = OpenHandleOrRaise().database();
    if (!database.commit())
        throw Exception(database.lastError().text());
    // A failed commit raises before this line, so InTransaction stays true and Rollback can
    // follow.
    m_inTransaction = false;
}

void TCustomConnectionADO::Rollback()
{
    QSqlDatabase database = OpenHandleOrRaise().database();
    // Cleared before the call, unlike in Commit: a failed rollback still raises, but the flag is
    // already false.
    m_inTransaction = false;
    if (!database.rollback())
        throw Exception(database.lastError().text());
}

void TCustomConnectionADO::GetTables(QStringList &sl, bool)
{
    sl.append(OpenHandleOrRaise().database().tables(QSql::Tables));
}

void TCustomConnectionADO::GetFields(const QString &TableName, QStringList &sl, bool)
{
    // Qt gives an empty record for an unknown table, so nothing is appended and nothing raised.
    const QSqlRecord record = OpenHandleOrRaise().database().record(TableName);
    for (int i = 0; i < record.count(); ++i)
        sl.append(record.fieldName(i));
}

void TCustomConnectionADO::ProcessParameters(const QString &sql, TPrettyParams &ParamList)
{
    for (const QString &name : ParseSqlParameters(sql).UniqueNames())
        ParamList.append(TPrettyParam{name});
}

TQueryDataSet *TCustomConnectionADO::NewQuery(const QString &sql, QObject *Owner) const
{
    // Held by a unique_ptr until the statement is set, so an exception in SetSQL frees the query.
    auto query = std::make_unique<TQueryDataSet>(&OpenHandleOrRaise(), Owner);
    query->SetSQL(sql);
    return query.release();
}

TDataSet *TCustomConnectionADO::OpenQuery(QObject *AOwner, const QString &sql, const TPrettyParams &ParamList,
                                          bool)
{
    CheckSelect(sql);
    std::unique_ptr<TQueryDataSet> query(NewQuery(sql, AOwner));
    ApplyParameters(query.get(), ParamList);
    return query.release();
}

int TCustomConnectionADO::ExecuteQuery(const QString &sql, const TPrettyParams &ParamList)
{
    std::unique_ptr<TQueryDataSet> query(NewQuery(sql, nullptr));
    ApplyParameters(query.get(), ParamList);
    return query->ExecSQL();
}

int TCustomConnectionADO::ExecuteQuery(TDataSet *q, const TPrettyParams &ParamList)
{
    // The cast gives null for a null q as well as for another kind of dataset, so both raise. The
    // query stays the caller's.
    auto *query = qobject_cast<TQueryDataSet *>(q);
    if (!query)
        throw Exception(ConnectionTexts::NotAQuery);
    ApplyParameters(query, ParamList);
    return query->ExecSQL();
}

TDataSet *TCustomConnectionADO::OpenTable(QObject *AOwner, const QString &TableName, const QString &Filter)
{
    // A "]" in the name is doubled so that it doesn't end the brackets: "a]b" becomes "[a]]b]".
    QString sql = QStringLiteral("SELECT * FROM [") + QString(TableName).replace(u']', QStringLiteral("]]"))
                  + u']';
    if (!Filter.isEmpty())
        sql += QStringLiteral("\r\nWHERE ") + Filter;
    return NewQuery(sql, AOwner);
}

void TCustomConnectionADO::GetInfo(QStringList &sl)
{
    sl.append(ConnectionTexts::AdoConnectionStringInfo);
    // Goes through the template hook but not the virtual GetConnectionString, so a string built by
    // an override doesn't show here.
    sl.append(QStringLiteral("  ") + MaskPasswords(ModifyConnectionString(m_connectionString)));
}

QString TCustomConnectionADO::GetParameters()
{
    const QList<ConnectionItem> all = SplitConnectionString(m_connectionString);
    QStringList result;
    for (const QString &name : {QStringLiteral("Provider"), QStringLiteral("Data Source"),
                               QStringLiteral("Initial Catalog")}) {
        // Missing or empty items drop out, and this list sets the order: "Data
        // Source=srv;Provider=X" gives "Provider X, Data Source srv".
        const QString value = ConnectionItemValue(all, name);
        if (!value.isEmpty())
            result.append(name + u' ' + value);
    }
    return result.join(QStringLiteral(", "));
}
