#include "connections/SqliteSession.h"

#include "core/support/Exception.h"
#include "platform/data/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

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
std::vector<std::pair<QString, QString>> temporaryObjects(sqlite3 *connection)
{
    static const char sql[] =
        "SELECT type, name FROM temp.sqlite_master WHERE type IN ('trigger', 'view', 'table') "
        "ORDER BY CASE type WHEN 'trigger' THEN 0 WHEN 'view' THEN 1 ELSE 2 END";
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql, int(sizeof sql), &statement, nullptr) != SQLITE_OK)
        throw Exception(QString::fromUtf8(sqlite3_errmsg(connection)));
    std::vector<std::pair<QString, QString>> objects;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto column = [statement](int i) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, i)),
                                     sqlite3_column_bytes(statement, i));
        };
        objects.emplace_back(column(0), column(1));
    }
    sqlite3_finalize(statement);
    if (status != SQLITE_DONE)
        throw Exception(QString::fromUtf8(sqlite3_errmsg(connection)));
    return objects;
}

void dropTemporaryObjects(sqlite3 *connection)
{
    bool counters = false;
    for (const auto &[type, name] : temporaryObjects(connection)) {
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

} // namespace

void ResetSqliteSession(const QSqlDatabase &database, int keptStatements)
{
    sqlite3 *connection = nativeHandle(database);
    if (!onlyKeptStatements(connection, keptStatements))
        throw Exception(QStringLiteral("A statement of the run is still open."));
    if (SqliteSessionFileMoved(database))
        throw Exception(QStringLiteral("The database file was deleted or replaced."));
    if (!sqlite3_get_autocommit(connection))
        execute(connection, "ROLLBACK");
    dropTemporaryObjects(connection);
    detachDatabases(connection);
}

void RunSqliteStatement(const QSqlDatabase &database, const char *sql)
{
    execute(nativeHandle(database), sql);
}

bool SqliteSessionFileMoved(const QSqlDatabase &database)
{
    int moved = 0;
    if (sqlite3_file_control(nativeHandle(database), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return false;
    return moved != 0;
}
