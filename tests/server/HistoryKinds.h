#pragma once

#include "RunTestSupport.h"

#include "core/values/DateTimeCodec.h"
#include "server/THistoryDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>

#include <atomic>
#include <optional>
#include <vector>

// The kinds of history database the history tests run on: an SQLite file
// always, PostgreSQL and MariaDB when scripts/test started their servers.

inline HistorySettings SqliteFileHistory(const QString &fileName)
{
    HistorySettings settings;
    settings.Provider = QStringLiteral("SQLite");
    settings.Database = fileName;
    return settings;
}

inline std::optional<HistorySettings> MariaDbHistory()
{
    if (!qEnvironmentVariableIsSet("BRIMVALE_TEST_MYSQL_HOST"))
        return std::nullopt;
    HistorySettings settings;
    settings.Provider = QStringLiteral("MySQL");
    settings.Server =
        qEnvironmentVariable("BRIMVALE_TEST_MYSQL_HOST") + u':' + qEnvironmentVariable("BRIMVALE_TEST_MYSQL_PORT");
    settings.UserName = qEnvironmentVariable("BRIMVALE_TEST_MYSQL_USER");
    settings.Password = qEnvironmentVariable("BRIMVALE_TEST_MYSQL_PASSWORD");
    settings.Database = qEnvironmentVariable("BRIMVALE_TEST_MYSQL_DATABASE");
    return settings;
}

// A trigger name that every kind refuses: longer than the 255 characters
// of its column.
inline QString RefusedTriggerName(const QString &name)
{
    return name + QString(300, u'x');
}

// An SQLite history file whose table refuses, as PostgreSQL and MariaDB do
// by the column's type, a trigger name longer than 255 characters.
inline HistorySettings CheckedSqliteHistory(const QString &fileName)
{
    ProgramOutput(QStringLiteral("sqlite3"),
                  {fileName, QStringLiteral("CREATE TABLE IF NOT EXISTS History (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                            "TriggerName VARCHAR(255) CHECK (length(TriggerName) <= 255), "
                                            "Started VARCHAR(23), Finished VARCHAR(23), Status INTEGER, Log TEXT, "
                                            "LogCount INTEGER, TriggerNote TEXT)")});
    return SqliteFileHistory(fileName);
}

struct HistoryKind
{
    const char *Name;
    HistorySettings Settings;
};

// An SQLite file in the folder, and the servers that are there.
inline std::vector<HistoryKind> HistoryKinds(const QString &folder)
{
    std::vector<HistoryKind> kinds{{"SQLite file", CheckedSqliteHistory(folder + QStringLiteral("history.s3db"))}};
    if (HavePostgres())
        kinds.push_back({"PostgreSQL", PostgresHistory()});
    if (const std::optional<HistorySettings> mariaDb = MariaDbHistory())
        kinds.push_back({"MariaDB", *mariaDb});
    return kinds;
}

// A trigger name no other test uses, so that tests running at once may
// share a server's table.
inline QString UniqueTriggerName(const QString &prefix)
{
    static std::atomic<int> counter{0};
    return prefix + QString::number(QCoreApplication::applicationPid()) + u'x'
           + QString::number(QDateTime::currentMSecsSinceEpoch()) + u'x' + QString::number(++counter);
}

inline THistoryRow HistoryRowOf(const QString &triggerName, int status = 0)
{
    THistoryRow row;
    row.TriggerName = triggerName;
    row.Started = DateTimeCodec::encodeDate(2026, 3, 2) + DateTimeCodec::encodeTime(10, 0, 0, 0);
    row.Finished = row.Started;
    row.Status = status;
    row.Log = QStringLiteral("[Started]  10:00:00\r\n");
    row.LogCount = 1;
    return row;
}

// The rows of the trigger, counted over a connection of the test's own;
// -1 when the database cannot be read.
inline int CountHistoryRows(const HistorySettings &settings, const QString &triggerName,
                            const QString &where = QStringLiteral("1=1"))
{
    THistoryDatabase database(settings);
    database.Open();
    QSqlQuery query(database.Database());
    if (!query.prepare(QStringLiteral("SELECT COUNT(*) FROM History WHERE TriggerName = :name AND ") + where))
        return -1;
    query.bindValue(QStringLiteral(":name"), triggerName);
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toInt();
}
