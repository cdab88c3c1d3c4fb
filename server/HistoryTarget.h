#pragma once

#include <QString>

// The database a history connection opens, resolved from the history
// settings at one moment: the Qt driver, and the file (SQLite) or the
// server, account and database name. Two targets with the same key are the
// same database.
struct HistoryTarget
{
    QString Driver; // "QSQLITE", "QPSQL" or "QMYSQL"
    QString Database; // the file's full path for SQLite
    QString Host;
    int Port = -1; // -1: the driver's default
    QString UserName;
    QString Password;

    bool IsSqlite() const { return Driver == u"QSQLITE"; }
    QString Key() const
    {
        return Driver + u'\n' + Database + u'\n' + Host + u'\n' + QString::number(Port) + u'\n' + UserName + u'\n'
               + Password;
    }
};
