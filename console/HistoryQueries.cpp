/*
 * Runs the console's SQL on the table History and turns result rows into HistoryRun values. The
 * constructor opens the database, and each later call makes its own QSqlQuery on that one
 * connection. Statements with a parameter go through Prepare, bindValue and Run in that order,
 * while fixed ones go straight to exec. Whichever step fails, the driver's reason is thrown as an
 * Exception, so a normal return means that the statement was carried out.
 */
#include "console/HistoryQueries.h"

#include "console/ConsoleTexts.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

// Drivers may report a failure without a text; the fallback keeps the exception's message from
// being empty.
QString ErrorText(const QSqlError &error)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("Unknown database error.") : text;
}

void Run(QSqlQuery &query)
{
    if (!query.exec())
        throw Exception(ErrorText(query.lastError()));
}

void Prepare(QSqlQuery &query, const QString &sql)
{
    if (!query.prepare(sql))
        throw Exception(ErrorText(query.lastError()));
}

} // namespace

HistoryQueries::HistoryQueries(const HistorySettings &Settings)
    : m_database(Settings)
{
    m_database.Open();
}

QString HistoryQueries::RunsStatement(int Limit, bool Success, bool Errors)
{
    QStringList lines{QStringLiteral("SELECT Id, Started, Finished, Status, LogCount, TriggerNote"),
                      QStringLiteral("FROM  History"), QStringLiteral("WHERE TriggerName = :triggerName")};
    // A condition is added only when the flags differ, so false/false lists the same runs as
    // true/true.
    if (Success && !Errors)
        lines += QStringLiteral("AND Status = 0");
    else if (Errors && !Success)
        lines += QStringLiteral("AND Status <> 0");
    lines += QStringLiteral("ORDER BY Id DESC");
    // A negative Limit becomes 0 and yields no rows; passed on as it is, SQLite would take it as
    // "no limit".
    lines += QStringLiteral("LIMIT ") + QString::number(qMax(Limit, 0));
    return lines.join(u'\n');
}

QString HistoryQueries::LogStatement()
{
    return QStringLiteral("SELECT Log\nFROM History\nWHERE Id = :id");
}

QString HistoryQueries::DeleteStatement()
{
    return QStringLiteral("DELETE FROM History WHERE TriggerName = :triggerName");
}

QString HistoryQueries::CountStatement()
{
    // NUM counts all runs of the trigger and GOOD those with Status 0. The name occurs under two
    // placeholders, and both must be bound to the same trigger name.
    return QStringLiteral("SELECT COUNT(*) AS NUM, \n"
                          "(SELECT COUNT(*) FROM History B WHERE B.TriggerName = :triggerNameB\n"
                          " AND B.Status = 0) AS GOOD  \n"
                          "FROM History A\n"
                          "WHERE A.TriggerName = :triggerNameA");
}

QString HistoryQueries::StatusText(int Status)
{
    if (Status == 0)
        return ConsoleTexts::StatusSuccess;
    // -1 marks a run that is still going; every other non-zero value counts as ended with errors.
    if (Status == -1)
        return ConsoleTexts::StatusRunning;
    return ConsoleTexts::StatusErrors;
}

std::optional<double> HistoryQueries::DateTimeOf(const QVariant &Value)
{
    if (Value.isNull())
        return std::nullopt;
    QDateTime dateTime;
    // Text is tried with milliseconds first and then without: a time ending in "10:20:30.250" fits
    // the first pattern, while "10:20:30" fails it and is read by the second.
    if (Value.typeId() == QMetaType::QDateTime)
        dateTime = Value.toDateTime();
    else
        dateTime = QDateTime::fromString(Value.toString().trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (!dateTime.isValid())
        dateTime = QDateTime::fromString(Value.toString().trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Unreadable text is treated like an empty column, so one bad value does not stop the whole
    // list from loading.
    if (!dateTime.isValid())
        return std::nullopt;
    return DateTimeCodec::fromQDateTime(dateTime);
}

QList<HistoryRun> HistoryQueries::GetTriggerHistory(const QString &TriggerName, int Limit, bool Success,
                                                    bool Errors)
{
    QSqlQuery query(m_database.Database());
    // The rows are read once from first to last, so the driver need not keep earlier ones for
    // going back.
    query.setForwardOnly(true);
    Prepare(query, RunsStatement(Limit, Success, Errors));
    query.bindValue(QStringLiteral(":triggerName"), TriggerName);
    Run(query);
    QList<HistoryRun> runs;
    // The indexes 0 to 5 follow the column order in RunsStatement; a change to one needs the same
    // change to the other.
    while (query.next()) {
        HistoryRun run;
        run.Id = query.value(0).toLongLong();
        run.Started = DateTimeOf(query.value(1));
        run.Finished = DateTimeOf(query.value(2));
        run.Status = query.value(3).toInt();
        // toInt() turns null into 0, so this test is what keeps "no count stored" apart from a
        // count of 0.
        if (!query.value(4).isNull())
            run.LogCount = query.value(4).toInt();
        run.TriggerNote = query.value(5).toString();
        runs += run;
    }
    return runs;
}

QString HistoryQueries::OpenLogById(qint64 Id)
{
    QSqlQuery query(m_database.Database());
    query.setForwardOnly(true);
    Prepare(query, LogStatement());
    query.bindValue(QStringLiteral(":id"), Id);
    Run(query);
    // A missing row, a null log and an empty log all come back as an empty string, so the caller
    // cannot tell them apart.
    return query.next() ? query.value(0).toString() : QString();
}

void HistoryQueries::DeleteHistory(const QString &TriggerName)
{
    QSqlQuery query(m_database.Database());
    Prepare(query, DeleteStatement());
    query.bindValue(QStringLiteral(":triggerName"), TriggerName);
    Run(query);
}

void HistoryQueries::ClearAll()
{
    Execute(QStringLiteral("DELETE FROM History"));
    // In SQLite, deleting rows does not by itself shrink the file; VACUUM rebuilds it. SQLite
    // refuses VACUUM inside a transaction, so this must not be called within one.
    if (m_database.Target().IsSqlite())
        Execute(QStringLiteral("VACUUM"));
}

bool HistoryQueries::CheckTable()
{
    // The condition 1=0 matches no row, yet the result still describes the table's columns, which
    // is all that is needed here.
    QSqlQuery query(m_database.Database());
    if (!query.exec(QStringLiteral("SELECT * FROM History WHERE 1=0")))
        throw Exception(ErrorText(query.lastError()));
    // The lookup of a field name ignores letter case (PostgreSQL folds it).
    if (query.record().indexOf(QStringLiteral("LogCount")) >= 0)
        return false;
    // Ends the SELECT before the table is altered, because a statement that is still active can
    // keep the table locked.
    query.finish();
    // The server writes integers into it.
    Execute(QStringLiteral("ALTER TABLE History ADD LogCount INTEGER"));
    return true;
}

void HistoryQueries::Execute(const QString &Sql)
{
    QSqlQuery query(m_database.Database());
    if (!query.exec(Sql))
        throw Exception(ErrorText(query.lastError()));
}
