#pragma once

#include "server/HistorySettings.h"
#include "server/HistoryTarget.h"
#include "server/THistoryDatabase.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// One run of a trigger as the history window lists it. Values the row
// leaves empty stay empty.
struct HistoryRun
{
    qint64 Id = 0;
    std::optional<double> Started; // date-times
    std::optional<double> Finished;
    int Status = 0;
    std::optional<int> LogCount;
    QString TriggerNote;
};

// The console's statements on the history database the trigger file names
// (the server's database, opened the server's way), on the thread that made
// the object. Values are always bound; only the row limit, a number, is
// written into a statement. Every dialect limits rows with "LIMIT": the
// embedded store is an SQLite file here. Statements raise Exception with
// the database's reason.
class HistoryQueries
{
public:
    // Opens the database; raises Exception when it cannot be opened.
    explicit HistoryQueries(const HistorySettings &Settings);

    const HistoryTarget &Target() const { return m_database.Target(); }

    // The runs of a trigger, newest first, at most Limit of them: only the
    // successful ones (Success alone), only the failed ones (Errors alone),
    // or all.
    QList<HistoryRun> GetTriggerHistory(const QString &TriggerName, int Limit, bool Success, bool Errors);
    // The stored log of one run; empty when there is no such run.
    QString OpenLogById(qint64 Id);
    void DeleteHistory(const QString &TriggerName);
    // Deletes every row; an SQLite file is compacted after.
    void ClearAll();
    // Adds the column LogCount when the table has none; true when it did.
    bool CheckTable();

    // The statements, one line each piece.
    static QString RunsStatement(int Limit, bool Success, bool Errors);
    static QString LogStatement();
    static QString DeleteStatement();
    static QString CountStatement();

    // The text of a run's status.
    static QString StatusText(int Status);
    // A date-time column's value (stored text or the driver's date-time).
    static std::optional<double> DateTimeOf(const QVariant &Value);

private:
    void Execute(const QString &Sql);

    THistoryDatabase m_database;
};
