/*
 * Serves HTTP requests by running the open script, carrying each one from its connection thread to
 * the window's thread and back. Handle picks a handler by the kind of request; those that need the
 * script go through RunScript, which has TryStart begin the run and then sleeps until RunEnded has
 * read the reply through FinishRequest. Counters under m_mutex tell waiting requests what has
 * changed. The host must call RunEnded after every run, or the request waits until the endpoint
 * closes.
 */
#include "designer/DesignerDebugEndpoint.h"

#include "core/files/StoredPath.h"
#include "core/json/ClientFiles.h"
#include "core/json/JsonValue.h"
#include "core/json/MobileAppProtocol.h"
#include "core/json/TJSONString2.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/support/HeaderLines.h"
#include "core/support/ThreadHooks.h"
#include "designer/DesignerTexts.h"
#include "platform/http/HttpServer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <chrono>
#include <exception>
#include <utility>

using namespace MobileAppProtocol;

namespace {

QString messageOf(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// Either sign is enough: a run with the status esSuccess that left an error message counts as
// failed too.
bool runFailed(const TJuxtornScript &script)
{
    return script.Status() != esSuccess || !script.ErrorMessage().isEmpty();
}

// A call handed to the window's thread and the request thread waiting for it.
struct UiCall
{
    // The two flags are read and written under the endpoint's m_mutex. The error needs no lock of
    // its own: it is stored before done is set and read only after done was seen.
    bool done = false;
    bool abandoned = false;
    std::exception_ptr error;
};

// How long a request waits between looks while a run does its last steps
// after its end was told.
constexpr auto FinishingLook = std::chrono::milliseconds(10);

} // namespace

DesignerDebugEndpoint::DesignerDebugEndpoint(Host &host)
    : m_host(host)
{
}

DesignerDebugEndpoint::~DesignerDebugEndpoint()
{
    {
        // Set under the mutex so that a request about to wait cannot miss it. Waiting requests
        // must be woken before the server stops, since their threads would otherwise wait for
        // calls this thread no longer runs.
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    // The step of a request that gave up waiting refers to what it left.
    m_finishStep = nullptr;
    if (m_server)
        m_server->Stop();
}

// --- Switching on and off -------------------------------------------------------------

void DesignerDebugEndpoint::Activate(const QString &address, quint16 port)
{
    auto server = std::make_unique<HttpServer>(
        [this](const HttpServerRequest &request, HttpServerResponse &response) { Handle(request, response); });
    HttpServer::Settings settings;
    settings.Address = address;
    settings.Port = port;
    server->Start(settings);
    // Stored only after a successful start; when Start raises, the new server is dropped and
    // m_server stays as it was.
    m_server = std::move(server);
}

void DesignerDebugEndpoint::Deactivate()
{
    if (!m_server)
        return;
    m_server->StopAccepting();
    // From here TryStart raises for requests still waiting their turn, so that they end instead of
    // starting new runs while the loop below waits for them.
    m_refusing = true;
    // A request's run waits for this thread (its events, its breakpoints):
    // it is stopped, and the events flow until its answer has gone.
    while (!m_server->WaitForConnections(10)) {
        // Asked again on each pass, and only while a request's own run is on; a run the user
        // started is left alone.
        if (m_inProgress)
            m_host.StopRun();
        QCoreApplication::processEvents();
    }
    m_server->Stop();
    m_server.reset();
    m_refusing = false;
}

bool DesignerDebugEndpoint::Active() const
{
    return m_server && m_server->Active();
}

quint16 DesignerDebugEndpoint::Port() const
{
    return m_server ? m_server->Port() : 0;
}

// --- The window's side ------------------------------------------------------------------

void DesignerDebugEndpoint::RunEnded()
{
    // A request's reply is read here, while the run's thread still waits in
    // its last step: no other run can start on the script (a Run of the
    // user's, the next request) before the request is done with it.
    const bool requestEnded = static_cast<bool>(m_finishStep);
    std::exception_ptr error;
    if (requestEnded) {
        // The member is emptied before the step runs, so one step cannot be taken twice, and the
        // end of a later run of the user's finds none.
        const std::function<void()> step = std::exchange(m_finishStep, nullptr);
        try {
            step();
        } catch (...) {
            // Kept instead of thrown into the window's code; RunScript raises it again on the
            // request's thread.
            error = std::current_exception();
        }
    }
    {
        std::lock_guard lock(m_mutex);
        // Counts the end of every run, the user's too, and wakes requests waiting for a free
        // script. m_finishes counts only the requests' own runs.
        ++m_runEnds;
        if (requestEnded) {
            // Set under the same lock as the counter, so the request that sees the new count also
            // sees the error belonging to it.
            m_finishError = error;
            ++m_finishes;
        }
    }
    m_changed.notify_all();
}

void DesignerDebugEndpoint::Hold()
{
    // Set before the loop, so that a request trying to start while the events are processed gets
    // Held and waits for Release.
    m_held = true;
    while (m_inProgress) {
        m_host.StopRun();
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

void DesignerDebugEndpoint::Release()
{
    m_held = false;
    {
        std::lock_guard lock(m_mutex);
        // A counter rather than a flag: a request that noted 3 and finds 4 knows there was a
        // release, even if Hold was called again meanwhile.
        ++m_releases;
    }
    m_changed.notify_all();
}

// Must be called from a thread other than the window's: it blocks until the event loop there has
// run the queued call. The state is shared because either side may be the last to use it.
void DesignerDebugEndpoint::OnUiThread(const std::function<void()> &call)
{
    auto state = std::make_shared<UiCall>();
    QMetaObject::invokeMethod(
        this,
        [this, state, call] {
            {
                std::lock_guard lock(m_mutex);
                // The call refers to locals of the waiting thread, which are gone once that thread
                // has given up, so an abandoned call must not run.
                if (state->abandoned)
                    return;
            }
            try {
                call();
            } catch (...) {
                state->error = std::current_exception();
            }
            {
                std::lock_guard lock(m_mutex);
                state->done = true;
            }
            m_changed.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return state->done || m_closing; });
    // A call that was completed counts even when the endpoint is closing; only one not yet done is
    // abandoned.
    if (!state->done) {
        state->abandoned = true;
        throw Exception(DesignerTexts::EndpointClosing);
    }
    if (state->error)
        std::rethrow_exception(state->error);
}

// --- Runs of the open script ------------------------------------------------------------

DesignerDebugEndpoint::StartResult DesignerDebugEndpoint::TryStart(const ScriptStep &setUp,
                                                                   const ScriptStep &finish,
                                                                   quint64 &finishesBefore)
{
    // Raises where the held case only returns: a request refused here ends with an error, while a
    // held one tries again after Release.
    if (m_refusing)
        throw Exception(DesignerTexts::EndpointClosing);
    if (m_held)
        return StartResult::Held;
    TJuxtornScript *script = m_host.Script();
    if (script->Running())
        return StartResult::Busy;
    // The script no longer runs but is not free yet. This is kept apart from Busy because the end
    // of the run was already told, so no further signal can be relied on.
    if (script->Busy())
        return StartResult::Finishing;
    {
        std::lock_guard lock(m_mutex);
        // Noted before the run starts, so that its end surely gives another number: with 4 here,
        // the request waits until the count is no longer 4.
        finishesBefore = m_finishes;
    }
    // From here Hold and Deactivate see a request to stop and wait for; FinishRequest clears it,
    // or the handler below when the start fails.
    m_inProgress = true;
    try {
        script->SetDebugMode(true);
        script->SetExecuteMode(emRun);
        setUp(*script);
        script->PrepareForRun();
        script->Run();
    } catch (...) {
        // A run that failed to start never reaches FinishRequest, so the request's data and the
        // progress mark are cleared here.
        script->HttpRequest.reset();
        m_inProgress = false;
        throw;
    }
    // The run tells its end on this thread later, after this call.
    m_finishStep = [this, script, &finish] { FinishRequest(*script, finish); };
    return StartResult::Started;
}

void DesignerDebugEndpoint::FinishRequest(TJuxtornScript &script, const ScriptStep &finish)
{
    // Called whether finish succeeds or throws; without it m_inProgress would stay set and Hold
    // would never return.
    const auto free = [&] {
        script.HttpRequest.reset();
        script.CloseDatabases();
        m_inProgress = false;
    };
    try {
        finish(script);
    } catch (...) {
        free();
        throw;
    }
    free();
}

void DesignerDebugEndpoint::WaitForChange(quint64 endsSeen, quint64 releasesSeen)
{
    std::unique_lock lock(m_mutex);
    // Compares with counts noted before the attempt to start. If a run ended between that attempt
    // and this wait, the numbers already differ and the wait returns at once.
    m_changed.wait(lock, [&] { return m_runEnds != endsSeen || m_releases != releasesSeen || m_closing; });
}

// Blocks the request's thread for the whole run. The step kept in m_finishStep refers to finish
// without copying it, so this call must not return normally before that step was used; when
// closing ends the wait early, the destructor drops the step.
void DesignerDebugEndpoint::RunScript(const ScriptStep &setUp, const ScriptStep &finish)
{
    // Held until the reply has been read, so further requests queue here and there is at most one
    // m_finishStep at a time.
    const std::lock_guard serving(m_serveMutex);
    quint64 finishesBefore = 0;
    for (;;) {
        quint64 ends = 0;
        quint64 releases = 0;
        {
            std::lock_guard lock(m_mutex);
            if (m_closing)
                throw Exception(DesignerTexts::EndpointClosing);
            // Both counts must be read before TryStart; read after it, a change in between would
            // be missed and the request could sleep on.
            ends = m_runEnds;
            releases = m_releases;
        }
        StartResult result = StartResult::Busy;
        OnUiThread([&] { result = TryStart(setUp, finish, finishesBefore); });
        if (result == StartResult::Started)
            break;
        if (result == StartResult::Finishing) {
            // The run told its end and is doing its last steps.
            std::unique_lock lock(m_mutex);
            // Waits for a short time rather than for a signal, then tries again; closing cuts the
            // wait short.
            m_changed.wait_for(lock, FinishingLook, [&] { return m_closing; });
            continue;
        }
        WaitForChange(ends, releases);
    }
    std::exception_ptr error;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_finishes != finishesBefore || m_closing; });
        // Tests the count and not m_closing, so a reply that was already read is still delivered
        // while the endpoint closes.
        if (m_finishes == finishesBefore)
            throw Exception(DesignerTexts::EndpointClosing);
        error = m_finishError;
    }
    if (error)
        std::rethrow_exception(error);
}

// The steps can fill locals and the response by reference because RunScript returns only after
// finish has run, or raises.
QString DesignerDebugEndpoint::RunDebugRequest(const QString &requestJson, const HttpServerRequest &request,
                                               HttpServerResponse &response)
{
    QString fileToSend;
    RunScript(
        [&](TJuxtornScript &script) {
            script.SetHeaders(request.RawHeaders);
            // Actions may read the posted content and the header lines.
            script.HttpRequest = ScriptHttpRequest{request.Body, request.RawHeaders};
            script.SetRequest(requestJson, 2);
        },
        [&](TJuxtornScript &script) {
            // A script that made its own response keeps its headers untouched; the file it named
            // is taken in both cases.
            if (!script.CustomResponse()) {
                if (runFailed(script))
                    response.SetHeader("error", RunError(script).toUtf8());
                else
                    response.SetHeader("status", "ok");
            }
            fileToSend = StoredPath(script.FileToSend);
        });
    return fileToSend;
}

QString DesignerDebugEndpoint::RunError(const TJuxtornScript &script) const
{
    // A message of the script's own comes first. Without one, a break gives the text for a stop by
    // the user only when the host confirms it; any other break gives an empty text.
    if (script.ErrorMessage().isEmpty() && script.Status() == esBreak && m_host.RunStoppedByUser())
        return CoreTexts::StoppedByUser;
    return script.ErrorMessage();
}

QString DesignerDebugEndpoint::ScriptFolder()
{
    QString fileName;
    // The name is read on the window's thread, which owns the script; the check and its error stay
    // on the request's thread.
    OnUiThread([&] { fileName = m_host.Script()->FileName; });
    if (fileName.isEmpty())
        throw Exception(DesignerTexts::NoScriptFolder);
    return QFileInfo(fileName).absolutePath();
}

// --- Requests -----------------------------------------------------------------------

void DesignerDebugEndpoint::Handle(const HttpServerRequest &request, HttpServerResponse &response)
{
    // Paired with the release at the end. Both catch blocks swallow the error, so the release is
    // reached after a failure too.
    InitThreadCom();
    try {
        QString cmd;
        switch (KindOf(request.Method, request.RawHeaders, &cmd)) {
        case RequestKind::Get:
            HandleGet(request, response);
            break;
        case RequestKind::HeaderCommand:
            HandleHeaderCommand(cmd, request, response);
            break;
        case RequestKind::JsonBody:
            HandleJson(request, response);
            break;
        }
    } catch (const std::exception &error) {
        // Gets what the handlers did not turn into a reply themselves, such as an error in telling
        // the kind of request; only here is the status set to 500.
        SetErrorHeaders(response, messageOf(error));
        response.Status = 500;
    } catch (...) {
        SetErrorHeaders(response, CoreTexts::UnknownRunError);
        response.Status = 500;
    }
    ReleaseThreadCom();
}

void DesignerDebugEndpoint::HandleGet(const HttpServerRequest &request, HttpServerResponse &response)
{
    // The designer runs its open script whatever the path names before the
    // script name.
    const GetPath path = SplitGetPath(request.Path());
    const QString name = path.HasRest ? path.Rest : path.First;
    try {
        const QString file = RunDebugRequest(ScriptRequestJson(name), request, response);
        // A name that leads to no regular file is passed over without an error, and the reply then
        // carries just its headers.
        if (!file.isEmpty() && QFileInfo(file).isFile()) {
            response.BodyFile = file;
            response.ContentType = MimeTypeOfFile(file).toUtf8();
        }
    } catch (const std::exception &error) {
        SetErrorHeaders(response, messageOf(error));
    }
}

void DesignerDebugEndpoint::HandleHeaderCommand(const QString &cmd, const HttpServerRequest &request,
                                                HttpServerResponse &response)
{
    try {
        if (cmd == u"db") {
            // Stored before the run so that the script finds it. A script that fails only sets the
            // error header and the file is still sent; an error raised by the run skips the body.
            const QString database = SaveClientDatabase(request.Header(QStringLiteral("appid")), request.Body);
            RunDebugRequest(RequestJsonFromHeaders(request.RawHeaders), request, response);
            response.BodyFile = database;
        } else if (cmd == u"img") {
            // The script is optional for this command: without the header no run takes place and
            // the reply is just the status.
            if (FindHeader(request.RawHeaders, QStringLiteral("script")))
                RunDebugRequest(RequestJsonFromHeaders(request.RawHeaders), request, response);
            response.SetHeader("status", "ok");
        } else if (cmd == u"dl") {
            // Starts no run, but needs the script's folder and so raises for a script that was not
            // saved to a file.
            const auto [folder, name]
                = DownloadLocation(request.Header(QStringLiteral("fileName")), ScriptFolder());
            response.BodyFile = SendFileResponse(name, folder).path;
            response.SetHeader("status", "ok");
        } else {
            throw Exception(CoreTexts::UnknownCommand + cmd);
        }
    } catch (const std::exception &error) {
        SetErrorHeaders(response, messageOf(error));
    }
}

void DesignerDebugEndpoint::HandleJson(const HttpServerRequest &request, HttpServerResponse &response)
{
    response.ContentType = JsonContentType;
    const std::optional<JsonValue> body = ParseBody(request.Body);
    if (!body) {
        response.SetHeader("error", CoreTexts::RequestNotJson.toUtf8());
        // A body that cannot be parsed shows no version, so the answer takes the form of version
        // 1, in its envelope.
        response.Body = Envelope(Version1ErrorReply(CoreTexts::RequestNotJson)).toUtf8();
        return;
    }
    if (IsVersion2(*body))
        response.Body = Version2(*body, request, response).toUtf8();
    else
        response.Body = Version1(*body, response).toUtf8();
}

QString DesignerDebugEndpoint::Version2(const JsonValue &body, const HttpServerRequest &request,
                                        HttpServerResponse &response)
{
    // The first four commands are answered without a run. Search, Save and Custom share one path,
    // since the whole body goes to the script. Errors go into both the header and the reply, so
    // the caller gets a reply text in each case.
    const QString cmd = MemberText(body, u"cmd");
    try {
        if (cmd == u"ping")
            return PingReply();
        if (cmd == u"SendImg")
            return UploadReply(body, ScriptFolder(), DefaultUploadLimit);
        if (cmd == u"status")
            return StatusReply();
        if (cmd == u"dl")
            return DownloadReply(body, ScriptFolder());
        if (cmd == u"Search" || cmd == u"Save" || cmd == u"Custom")
            return RunVersion2(body, request);
        throw Exception(CoreTexts::UnknownCommand + cmd);
    } catch (const std::exception &error) {
        response.SetHeader("error", messageOf(error).toUtf8());
        return ErrorReply(messageOf(error));
    }
}

QString DesignerDebugEndpoint::RunVersion2(const JsonValue &body, const HttpServerRequest &request)
{
    QString reply;
    RunScript(
        [&](TJuxtornScript &script) {
            script.SetHeaders(request.RawHeaders);
            script.MobileApp().SetRequest(body, 2);
            script.ResetResponse();
        },
        [&](TJuxtornScript &script) {
            MobileAppExchange &app = script.MobileApp();
            if (!app.CustomResponse()) {
                // The member is added after a successful run too, then with an empty text.
                const QString error = runFailed(script) ? RunError(script) : QString();
                app.AddToResponse(QStringLiteral("error"), TJSONString2::Value(error));
                app.PrepareResponse();
            }
            // Read after PrepareResponse, and for a custom response just as the script left it.
            reply = app.ResponseText();
            m_host.ShowEditorPanel();
        });
    return reply;
}

QString DesignerDebugEndpoint::Version1(const JsonValue &body, HttpServerResponse &response)
{
    QString reply;
    try {
        reply = RunVersion1(Version1Request(body));
    } catch (const std::exception &error) {
        response.SetHeader("error", messageOf(error).toUtf8());
        reply = Version1ErrorReply(messageOf(error));
    }
    // The form follows the request, so an error is wrapped, or left bare, just as a good reply
    // would be.
    return Version1Enveloped(body) ? Envelope(reply) : reply;
}

QString DesignerDebugEndpoint::RunVersion1(const JsonValue &request)
{
    QString reply;
    RunScript(
        [&](TJuxtornScript &script) {
            script.MobileApp().SetRequest(request, 1);
            script.ResetResponse();
        },
        [&](TJuxtornScript &script) {
            MobileAppExchange &app = script.MobileApp();
            if (!app.CustomResponse()) {
                // Only the status counts here, unlike in runFailed: a run with esSuccess and a
                // leftover message is reported with Error false and an empty Message.
                const bool failed = script.Status() != esSuccess;
                app.AddToResponse(QStringLiteral("Error"), JsonValue::boolean(failed));
                app.AddToResponse(QStringLiteral("Message"),
                                  TJSONString2::Value(failed ? RunError(script) : QString()));
                app.PrepareResponse();
            }
            reply = app.ResponseText();
        });
    return reply;
}
