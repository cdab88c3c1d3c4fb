#pragma once

#include "ServerProcess.h"
#include "TriggerTestSupport.h"

#include "core/script/TJuxtornScript.h"
#include "server/HistorySettings.h"
#include "core/script/SpawnedRunThreads.h"

#include "tests/support/ScriptTestActions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

// What the run tests share: the test actions, scripts written to files, a
// trigger file of time triggers, and the history read with the sqlite3 and
// psql programs.

inline void RegisterRunTestClasses()
{
    RegisterTestTriggers();
    RegisterScriptTestActions();
}

// Writes a script to the file, built by the function.
inline QString WriteScript(const QString &fileName, const std::function<void(TJuxtornScript &)> &build = {})
{
    TJuxtornScript script;
    if (build)
        build(script);
    script.FileName = fileName;
    script.SaveToFile();
    return fileName;
}

// The text of one time trigger block (every Interval minutes).
inline QString TimeTriggerBlock(const QString &name, const QString &scriptFile, int interval = 1,
                                const QString &extra = {})
{
    return QStringLiteral("    object %1: TTimeTrigger\n"
                          "      Enabled = True\n"
                          "      ScriptFileName = '%2'\n"
                          "%4"
                          "      TimeType = ttInterval\n"
                          "      Interval = %3\n"
                          "    end\n")
        .arg(name, scriptFile)
        .arg(interval)
        .arg(extra);
}

// The output of a program run to its end.
inline QString ProgramOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Rows of a query on an SQLite file, read by the sqlite3 program.
inline QJsonArray SqliteRows(const QString &file, const QString &sql)
{
    const QString output = ProgramOutput(QStringLiteral("sqlite3"), {QStringLiteral("-json"), file, sql});
    return QJsonDocument::fromJson(output.toUtf8()).array();
}

inline int SqliteCount(const QString &file, const QString &where = QStringLiteral("1=1"))
{
    const QString output =
        ProgramOutput(QStringLiteral("sqlite3"), {file, QStringLiteral("SELECT COUNT(*) FROM History WHERE ") + where});
    bool ok = false;
    const int count = output.toInt(&ok);
    return ok ? count : -1;
}

// The test PostgreSQL server of scripts/test, when there is one.
inline bool HavePostgres()
{
    return qEnvironmentVariableIsSet("BRIMVALE_TEST_PG_HOST");
}

inline HistorySettings PostgresHistory()
{
    HistorySettings settings;
    settings.Provider = QStringLiteral("PostgreSQL");
    settings.Server = qEnvironmentVariable("BRIMVALE_TEST_PG_HOST") + u':' + qEnvironmentVariable("BRIMVALE_TEST_PG_PORT");
    settings.UserName = qEnvironmentVariable("BRIMVALE_TEST_PG_USER");
    settings.Database = qEnvironmentVariable("BRIMVALE_TEST_PG_DATABASE");
    return settings;
}

// A query answered by the psql program, unaligned and without headers.
inline QString PsqlValue(const QString &sql)
{
    return ProgramOutput(QStringLiteral("psql"),
                         {QStringLiteral("-h"), qEnvironmentVariable("BRIMVALE_TEST_PG_HOST"), QStringLiteral("-p"),
                          qEnvironmentVariable("BRIMVALE_TEST_PG_PORT"), QStringLiteral("-U"),
                          qEnvironmentVariable("BRIMVALE_TEST_PG_USER"), QStringLiteral("-d"),
                          qEnvironmentVariable("BRIMVALE_TEST_PG_DATABASE"), QStringLiteral("-At"),
                          QStringLiteral("-c"), sql});
}
