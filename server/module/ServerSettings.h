#pragma once

#include <QString>

// The server program's own settings: section "Settings" of "Brimvale.ini"
// in the product data folder.
struct ServerSettings
{
    // The printer that printed reports go to; empty for the default printer.
    QString Printer;
    // Milliseconds between two timer ticks.
    int TimerInterval = 60000;
    // The address the HTTP server listens on (all local addresses by
    // default).
    QString ListenAddress = QStringLiteral("0.0.0.0");
    // Milliseconds that runs still in progress get to end when the server
    // stops.
    int StopTimeout = 10000;
    // Whether the administrative commands (list and stop running scripts)
    // answer requests from other machines; by default only this machine's.
    bool AllowRemoteAdmin = false;
    // The folder whose files apps may download; empty for the images
    // folder of the trigger file.
    QString DownloadFolder;
    // The largest request body the HTTP server takes, in bytes.
    qint64 MaxRequestBytes = 64LL * 1024 * 1024;
    // The HTTP connections served at once (each has a thread); one more is
    // answered 503 and closed.
    int MaxConnections = 256;
    // Open database connections each thread keeps for its next runs, and
    // the seconds a kept connection may wait unused before it is closed.
    int KeptConnections = 4;
    int KeptConnectionIdleSeconds = 60;

    static QString IniFileName();
    // The settings of the ini file; defaults for what it lacks.
    static ServerSettings Read();
};
