#include "connections/TConnectionSQLite.h"

#include "connections/IConnectionFrame.h"

#include "connections/ConnectionTexts.h"
#include "connections/SqliteSession.h"
#include "core/files/StoredPath.h"
#include "core/support/Exception.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

TConnectionSQLite::TConnectionSQLite(QObject *parent)
    : TConnectionUni(QStringLiteral("QSQLITE"), parent)
{
}

// Every row of a query that is not one-way is read at open (our query
// dataset always does so), so it holds no lock on the file while a caller
// walks its rows; a one-way query reads as it goes, as asked.
void TConnectionSQLite::PrepareDataset(TQueryDataSet *)
{
}

void TConnectionSQLite::Open()
{
    const QString file = StoredPath(ModifyConnectionString(m_database));
    const bool inMemory = file == QLatin1String(":memory:");
    if (!m_forceCreate && !inMemory && !QFileInfo::exists(file))
        throw Exception(ConnectionTexts::DatabaseFileMissing.arg(file));
    // Each session has a page cache of its own (no shared cache): sessions
    // of one file, in this process and in others, then meet only at the
    // file's locks, where the busy time-out waits. A cache shared by the
    // process would lock by table, and a second writer there fails at once
    // ("database table is locked") whatever the time-out, while every
    // thread's statements queue behind that one cache's lock.
    const bool kept = Connect(
        [&file](QSqlDatabase &database) {
            database.setDatabaseName(file);
            database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=9000"));
        },
        QString());
    SetSqliteReadUncommitted(Handle().database(), !kept);
}

QString TConnectionSQLite::SessionIdentity() const
{
    const QString file = StoredPath(ModifyConnectionString(m_database));
    if (file.isEmpty() || file == QLatin1String(":memory:"))
        return QString();
    struct stat status;
    if (::stat(QFile::encodeName(file).constData(), &status) != 0)
        return QString();
    return QString::number(quint64(status.st_dev)) + u':' + QString::number(quint64(status.st_ino));
}

void TConnectionSQLite::ResetSession()
{
    ResetSqliteSession(Handle());
}

void TConnectionSQLite::GetInfo(QStringList &sl)
{
    sl.append(QStringLiteral("Database: ") + m_database);
}

QString TConnectionSQLite::GetSelectSQL(const QString &TableName, int Top, bool WithFields)
{
    const QString list = WithFields ? SelectFieldList(TableName) : QStringLiteral("*");
    return QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + GetTableNameForSql(TableName)
           + QStringLiteral(" LIMIT ") + QString::number(Top);
}

QString TConnectionSQLite::GetCreateTable(const QString &TableName)
{
    return StructFromValue(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = :name AND type = 'table'"),
        TableName);
}

// No user name or password: only the file and whether to create it.
void TConnectionSQLite::GetValues(IConnectionFrame *Frame)
{
    Frame->SetControlValue(QStringLiteral("Database"), m_database);
    Frame->SetControlValue(QStringLiteral("ForceCreate"), m_forceCreate);
}

void TConnectionSQLite::SetValues(IConnectionFrame *Frame)
{
    m_database = Frame->ControlValue(QStringLiteral("Database")).toString();
    m_forceCreate = Frame->ControlValue(QStringLiteral("ForceCreate")).toBool();
}

void TConnectionSQLite::Assign(const TConnection *Source)
{
    CheckSameClass(Source);
    AssignKindSettings(Source);
}
