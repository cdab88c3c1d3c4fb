#include "connections/SqliteSession.h"

#include "core/support/Exception.h"
#include "platform/data/SqlDatabaseHandle.h"
#include "platform/data/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// The SQLite connection under Qt's driver (the shared library both use).
sqlite3 *nativeHandle(const QSqlDatabase &database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw Exception(QStringLiteral("The connection is not an SQLite connection."));
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (!connection)
        throw Exception(QStringLiteral("The SQLite connection is closed."));
    return connection;
}

void execute(sqlite3 *connection, const QByteArray &sql)
{
    char *message = nullptr;
    if (sqlite3_exec(connection, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(connection));
        sqlite3_free(message);
        throw Exception(text);
    }
}

// Type and name of every temporary object, triggers first and tables last,
// so that no drop finds its object gone with another.
std::vector<std::pair<QString, QString>> temporaryObjects(const SqlDatabaseHandle &handle)
{
    static const QString sql = QStringLiteral(
        "SELECT type, name FROM temp.sqlite_master WHERE type IN ('trigger', 'view', 'table') "
        "ORDER BY CASE type WHEN 'trigger' THEN 0 WHEN 'view' THEN 1 ELSE 2 END");
    QSqlQuery &query = handle.KeptStatement(sql);
    if (!query.exec())
        throw Exception(query.lastError().text());
    std::vector<std::pair<QString, QString>> objects;
    while (query.next())
        objects.emplace_back(query.value(0).toString(), query.value(1).toString());
    const bool failed = query.lastError().isValid();
    const QString message = query.lastError().text();
    query.finish();
    if (failed)
        throw Exception(message);
    return objects;
}

void dropTemporaryObjects(sqlite3 *connection, const SqlDatabaseHandle &handle)
{
    bool counters = false;
    for (const auto &[type, name] : temporaryObjects(handle)) {
        // SQLite's own table of AUTOINCREMENT counters cannot be dropped.
        if (name.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) == 0) {
            counters = true;
            continue;
        }
        execute(connection, QStringLiteral("DROP %1 IF EXISTS temp.%2")
                                .arg(type.toUpper(), QuoteIdentifier(sdSQLite, name))
                                .toUtf8());
    }
    if (counters)
        execute(connection, "DELETE FROM temp.sqlite_sequence");
}

void detachDatabases(sqlite3 *connection)
{
    // 0 is "main", 1 "temp"; the attached ones follow.
    QStringList attached;
    for (int i = 2; const char *name = sqlite3_db_name(connection, i); ++i)
        attached.append(QString::fromUtf8(name));
    for (const QString &name : attached)
        execute(connection, (QStringLiteral("DETACH DATABASE ") + QuoteIdentifier(sdSQLite, name)).toUtf8());
}

// Whether the statements of the session are no more than those kept
// prepared with it, none of them in the middle of a reading.
bool onlyKeptStatements(sqlite3 *connection, int keptStatements)
{
    int statements = 0;
    for (sqlite3_stmt *statement = sqlite3_next_stmt(connection, nullptr); statement;
         statement = sqlite3_next_stmt(connection, statement)) {
        if (sqlite3_stmt_busy(statement) || ++statements > keptStatements)
            return false;
    }
    return true;
}

// The sessions of this thread in which a statement set PRAGMA
// read_uncommitted since it was last set for them (statements are prepared on
// their session's thread).
std::unordered_set<const sqlite3 *> &readUncommittedSet()
{
    thread_local std::unordered_set<const sqlite3 *> sessions;
    return sessions;
}

int notePragmaReadUncommitted(void *connection, int action, const char *name, const char *value, const char *,
                              const char *)
{
    if (action == SQLITE_PRAGMA && value && name && sqlite3_stricmp(name, "read_uncommitted") == 0) {
        try {
            readUncommittedSet().insert(static_cast<const sqlite3 *>(connection));
        } catch (...) {
            return SQLITE_DENY; // not noted: the statement is refused instead
        }
    }
    return SQLITE_OK;
}

} // namespace

void ResetSqliteSession(const SqlDatabaseHandle &handle)
{
    const QSqlDatabase database = handle.database();
    sqlite3 *connection = nativeHandle(database);
    if (!onlyKeptStatements(connection, handle.KeptStatementCount()))
        throw Exception(QStringLiteral("A statement of the run is still open."));
    if (SqliteSessionFileMoved(database))
        throw Exception(QStringLiteral("The database file was deleted or replaced."));
    if (!sqlite3_get_autocommit(connection))
        execute(connection, "ROLLBACK");
    dropTemporaryObjects(connection, handle);
    detachDatabases(connection);
}

void SetSqliteReadUncommitted(const QSqlDatabase &database, bool newSession)
{
    sqlite3 *connection = nativeHandle(database);
    if (!newSession && readUncommittedSet().erase(connection) == 0)
        return;
    execute(connection, "PRAGMA read_uncommitted = 1");
    if (newSession)
        sqlite3_set_authorizer(connection, notePragmaReadUncommitted, connection);
    // Not the session's own setting, nor a note left by a closed session
    // at the same address.
    readUncommittedSet().erase(connection);
}

bool SqliteSessionFileMoved(const QSqlDatabase &database)
{
    int moved = 0;
    if (sqlite3_file_control(nativeHandle(database), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return false;
    return moved != 0;
}
