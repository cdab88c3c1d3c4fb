#pragma once

#include <QString>

class TJuxtornServerFile;

// Where the execution history lives, as the trigger file names it. An empty
// provider is the embedded database file in the product data folder;
// "SQLite", "PostgreSQL" and "MySQL" (MariaDB too) are outside databases.
struct HistorySettings
{
    QString Provider;
    QString Server; // host, optionally followed by ":" and the port
    QString UserName;
    QString Password;
    QString Database;

    static HistorySettings Of(const TJuxtornServerFile &ServerFile);
};
