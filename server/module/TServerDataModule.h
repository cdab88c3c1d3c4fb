#pragma once

#include "platform/http/HttpMessage.h"
#include "server/module/ServerSettings.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>

class HttpServer;
class ServerProtocol;
class TJuxtornServerFile;

// The server's data module: owns the trigger file object, the HTTP server
// and the timer. It lives on the thread that runs the program's event loop
// (the service thread): the timer's ticks, the configuration check and the
// HTTP server's start and stop all happen there.
class TServerDataModule : public QObject
{
    Q_OBJECT

public:
    // The trigger file object, named after the trigger file in the product
    // data folder; the timer fires every Interval ms once started.
    explicit TServerDataModule(int Interval = 60000, QObject *parent = nullptr);
    ~TServerDataModule() override;

    TJuxtornServerFile *ActiveServerFile() const { return FActiveServerFile.get(); }
    bool UpdatingConfigurationFile() const { return FUpdatingConfigurationFile.load(); }
    QTimer &Timer1() { return m_timer; }
    // The program's settings that requests depend on; set before the HTTP
    // server starts.
    const ServerSettings &Settings() const { return m_settings; }
    void SetSettings(const ServerSettings &Value) { m_settings = Value; }

    // Reads the trigger file when it exists.
    void Load();
    // Activates every trigger, then enables the timer.
    void StartTriggers();
    // Disables the timer, then deactivates every trigger.
    void StopTriggers();
    // (Re)starts the HTTP server on the trigger file's port, listening on
    // Address; a failure goes to the error log and the server goes on
    // without HTTP.
    void StartServer(const QString &Address = QStringLiteral("0.0.0.0"));
    void StopServer();
    bool ServerActive() const;
    // The port the HTTP server listens on.
    quint16 ServerPort() const;

    // The configuration check, then a run of every enabled trigger that is
    // due.
    void CheckTriggers();
    // One tick of the timer: heartbeat, CheckTriggers, and at the first
    // tick of a day the clean-up of old history rows.
    void Timer1Timer();
    // Deletes the rows of every trigger older than its script keeps them,
    // when the last clean-up was on an earlier day.
    void ClearHistory();
    double LastClearHistory() const { return FLastClearHistory; }

    // Asks the runs in progress to stop and waits up to TimeoutMs for every
    // run started on a thread of its own; false when some did not end.
    static bool StopRuns(int TimeoutMs);
    // The server's stop: the HTTP port closes, the runs in progress (those
    // of requests among them) are cancelled, and the connections and runs
    // get up to TimeoutMs to end; false when some did not.
    bool StopServerAndRuns(int TimeoutMs);

    // Every HTTP request, on its connection's thread.
    void IdHTTPServer1CommandGet(const HttpServerRequest &Request, HttpServerResponse &Response);

private:
    void CheckConfiguration();

    std::unique_ptr<TJuxtornServerFile> FActiveServerFile;
    std::atomic<bool> FUpdatingConfigurationFile{false};
    ServerSettings m_settings;
    std::unique_ptr<ServerProtocol> m_protocol;
    std::unique_ptr<HttpServer> m_httpServer;
    QTimer m_timer;
    bool m_triggersStarted = false;
    double FLastClearHistory = 0;
};
