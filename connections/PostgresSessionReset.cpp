#include "connections/PostgresSessionReset.h"

#include "core/support/Exception.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

void execute(const QSqlDatabase &database, const QString &sql)
{
    QSqlQuery query(database);
    if (!query.exec(sql))
        throw Exception(query.lastError().text());
}

// One statement that sets every default: set_config with bound values.
void setDefaults(const QSqlDatabase &database, const QStringList &defaults)
{
    if (defaults.size() < 2)
        return;
    QStringList calls;
    for (qsizetype i = 0; i + 1 < defaults.size(); i += 2)
        calls.append(QStringLiteral("set_config(?, ?, false)"));
    QSqlQuery query(database);
    if (!query.prepare(QStringLiteral("SELECT ") + calls.join(QLatin1String(", "))))
        throw Exception(query.lastError().text());
    for (qsizetype i = 0; i + 1 < defaults.size(); i += 2) {
        query.addBindValue(defaults[i]);
        query.addBindValue(defaults[i + 1]);
    }
    if (!query.exec())
        throw Exception(query.lastError().text());
}

} // namespace

QStringList PostgresSessionDefaults(const QSqlDatabase &database)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT name, setting FROM pg_settings WHERE source = 'session' ORDER BY name")))
        throw Exception(query.lastError().text());
    QStringList defaults;
    while (query.next())
        defaults << query.value(0).toString() << query.value(1).toString();
    return defaults;
}

void ResetPostgresSession(const QSqlDatabase &database, const QStringList &defaults)
{
    // ROLLBACK without a transaction only warns, and the driver would pass
    // the warning on to the program's log at every run: the warning is
    // turned off first (which fails, harmlessly, in a failed transaction).
    try {
        execute(database, QStringLiteral("SET client_min_messages TO error"));
    } catch (const Exception &) {
    }
    execute(database, QStringLiteral("ROLLBACK"));
    execute(database, QStringLiteral("CLOSE ALL"));
    execute(database, QStringLiteral("SET SESSION AUTHORIZATION DEFAULT"));
    execute(database, QStringLiteral("RESET ALL"));
    setDefaults(database, defaults);
    execute(database, QStringLiteral("UNLISTEN *"));
    execute(database, QStringLiteral("SELECT pg_advisory_unlock_all()"));
    execute(database, QStringLiteral("DISCARD TEMP"));
    execute(database, QStringLiteral("DISCARD SEQUENCES"));
}
