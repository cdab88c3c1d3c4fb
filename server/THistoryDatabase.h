#pragma once

#include "server/HistorySettings.h"

#include <QSqlDatabase>
#include <QString>

// One row of the execution history.
struct THistoryRow
{
    QString TriggerName;
    double Started = 0; // date-times
    double Finished = 0;
    int Status = 0;
    QString Log;
    int LogCount = 0;
    QString TriggerNote;
};

// A connection to the history database, opened, used and closed on the
// calling thread. The table "History" is made when it is missing. Date-times
// are bound as text "yyyy-mm-dd hh:nn:ss.zzz", so in SQLite text order is
// time order.
class THistoryDatabase
{
public:
    explicit THistoryDatabase(HistorySettings Settings);
    ~THistoryDatabase();
    THistoryDatabase(const THistoryDatabase &) = delete;
    THistoryDatabase &operator=(const THistoryDatabase &) = delete;

    // The embedded history file in the product data folder.
    static QString EmbeddedFileName();

    // Raises Exception with the database's reason.
    void Open();
    void Insert(const THistoryRow &Row);
    // Deletes the trigger's rows started before the date-time Before.
    void DeleteOlder(const QString &TriggerName, double Before);

    QSqlDatabase &Database() { return m_database; }

    // The text a date-time is stored as.
    static QString DateTimeText(double DateTime);

private:
    void EnsureTable();
    bool IsSqlite() const;
    void Execute(const QString &Sql, const QList<std::pair<QString, QVariant>> &Values);

    HistorySettings m_settings;
    QString m_connectionName;
    QSqlDatabase m_database;
};
