#include "connections/SqliteSession.h"

#include "core/support/Exception.h"
#include "platform/data/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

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

void execute(const QSqlDatabase &database, const QString &sql)
{
    QSqlQuery query(database);
    if (!query.exec(sql))
        throw Exception(query.lastError().text());
}

// Type and name of every temporary object, triggers first and tables last,
// so that no drop finds its object gone with another.
std::vector<std::pair<QString, QString>> temporaryObjects(const QSqlDatabase &database)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "SELECT type, name FROM temp.sqlite_master WHERE type IN ('trigger', 'view', 'table') "
            "ORDER BY CASE type WHEN 'trigger' THEN 0 WHEN 'view' THEN 1 ELSE 2 END")))
        throw Exception(query.lastError().text());
    std::vector<std::pair<QString, QString>> objects;
    while (query.next())
        objects.emplace_back(query.value(0).toString(), query.value(1).toString());
    return objects;
}

void dropTemporaryObjects(const QSqlDatabase &database)
{
    bool counters = false;
    for (const auto &[type, name] : temporaryObjects(database)) {
        // SQLite's own table of AUTOINCREMENT counters cannot be dropped.
        if (name.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) == 0) {
            counters = true;
            continue;
        }
        execute(database, QStringLiteral("DROP %1 IF EXISTS temp.%2").arg(type.toUpper(), QuoteIdentifier(sdSQLite, name)));
    }
    if (counters)
        execute(database, QStringLiteral("DELETE FROM temp.sqlite_sequence"));
}

void detachDatabases(const QSqlDatabase &database, sqlite3 *connection)
{
    // 0 is "main", 1 "temp"; the attached ones follow.
    QStringList attached;
    for (int i = 2; const char *name = sqlite3_db_name(connection, i); ++i)
        attached.append(QString::fromUtf8(name));
    for (const QString &name : attached)
        execute(database, QStringLiteral("DETACH DATABASE ") + QuoteIdentifier(sdSQLite, name));
}

} // namespace

void ResetSqliteSession(const QSqlDatabase &database)
{
    sqlite3 *connection = nativeHandle(database);
    if (sqlite3_next_stmt(connection, nullptr))
        throw Exception(QStringLiteral("A statement of the run is still open."));
    if (SqliteSessionFileMoved(database))
        throw Exception(QStringLiteral("The database file was deleted or replaced."));
    if (!sqlite3_get_autocommit(connection))
        execute(database, QStringLiteral("ROLLBACK"));
    dropTemporaryObjects(database);
    detachDatabases(database, connection);
}

bool SqliteSessionFileMoved(const QSqlDatabase &database)
{
    int moved = 0;
    if (sqlite3_file_control(nativeHandle(database), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return false;
    return moved != 0;
}
