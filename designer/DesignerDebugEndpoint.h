#pragma once

#include "platform/http/HttpMessage.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

class HttpServer;
class JsonValue;
class TJuxtornScript;

// The designer's debug endpoint: a mobile app being developed talks to the
// designer as it would to the server, and each request runs the open script
// in debug mode, so breakpoints and stepping work while the app waits.
//
// Requests arrive on the connection threads of the HTTP server and are
// served one at a time. A request waits until no run of the open script is
// active, then sets its request, prepares and starts the run on the
// user-interface thread, waits for the end of that run and reads the reply
// there. New, Open and closing hold the endpoint (see Hold), so no request
// runs on a script that is being replaced.
class DesignerDebugEndpoint : public QObject
{
    Q_OBJECT

public:
    // What the endpoint asks of the window, always on its thread.
    class Host
    {
    public:
        virtual ~Host() = default;
        virtual TJuxtornScript *Script() const = 0;
        virtual void ShowEditorPanel() = 0;
        // Asks the run of the open script to stop.
        virtual void StopRun() = 0;
        // The last run was stopped by the user at a pause.
        virtual bool RunStoppedByUser() const = 0;
    };

    explicit DesignerDebugEndpoint(Host &host);
    // Ends the requests being served and waits for their threads.
    ~DesignerDebugEndpoint() override;

    // Starts listening; raises with the system's reason when the address or
    // port cannot be used, and stays inactive then.
    void Activate(const QString &address, quint16 port);
    // Stops listening; a request in progress is stopped and answered first,
    // with the window's events flowing.
    void Deactivate();
    bool Active() const;
    quint16 Port() const;

    // Told on the window's thread at the end of every run of the open
    // script.
    void RunEnded();
    // No request starts until Release; a request in progress has its run
    // stopped and is waited for, with the window's events flowing.
    void Hold();
    void Release();
    bool RequestInProgress() const { return m_inProgress; }

private:
    enum class StartResult { Started, Busy, Finishing, Held };
    using ScriptStep = std::function<void(TJuxtornScript &)>;

    void Handle(const HttpServerRequest &request, HttpServerResponse &response);
    void HandleGet(const HttpServerRequest &request, HttpServerResponse &response);
    void HandleHeaderCommand(const QString &cmd, const HttpServerRequest &request,
                             HttpServerResponse &response);
    void HandleJson(const HttpServerRequest &request, HttpServerResponse &response);
    QString Version2(const JsonValue &body, const HttpServerRequest &request, HttpServerResponse &response);
    QString RunVersion2(const JsonValue &body, const HttpServerRequest &request);
    QString Version1(const JsonValue &body, HttpServerResponse &response);
    QString RunVersion1(const JsonValue &request);

    // Runs the open script for a GET or a file command and sets the reply
    // headers; returns the file the script named for sending.
    QString RunDebugRequest(const QString &requestJson, const HttpServerRequest &request,
                            HttpServerResponse &response);
    // One run of the open script: setUp gives it its request before it is
    // prepared and started; finish reads the result once it has ended. Both
    // run on the window's thread.
    void RunScript(const ScriptStep &setUp, const ScriptStep &finish);
    StartResult TryStart(const ScriptStep &setUp, const ScriptStep &finish, quint64 &finishesBefore);
    // The request's reply read from the run that ended, and the script made
    // free for other runs.
    void FinishRequest(TJuxtornScript &script, const ScriptStep &finish);
    void WaitForChange(quint64 endsSeen, quint64 releasesSeen);
    // The error text of the run that ended: its message, or "Stopped by
    // user" for a run the user stopped at a pause (the engine ends such a
    // run as a break, without a message).
    QString RunError(const TJuxtornScript &script) const;
    // The folder of the open script's file; raises for a script without one.
    QString ScriptFolder();

    // Runs the call on the window's thread and waits for it; its error is
    // raised here. Raises when the endpoint closes meanwhile.
    void OnUiThread(const std::function<void()> &call);

    Host &m_host;
    std::unique_ptr<HttpServer> m_server;
    // Held by the request being served.
    std::mutex m_serveMutex;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    quint64 m_runEnds = 0;
    quint64 m_releases = 0;
    bool m_closing = false;
    // Requests whose reply was read, and the error of the last reading.
    quint64 m_finishes = 0;
    std::exception_ptr m_finishError;

    // The window's thread only.
    bool m_held = false;
    // Switching off: requests still waiting for their turn are refused.
    bool m_refusing = false;
    bool m_inProgress = false;
    // The request's reply step while its run goes on: taken when the run
    // tells its end.
    std::function<void()> m_finishStep;
};
