/*
 * Turns one HTTP request into a trigger run or a built-in command and fills in the response.
 * Handle sorts requests into GET paths, commands in header lines and JSON bodies; the last divide
 * into version 2 and version 1. The ways that run a trigger share one course: find it, prepare a
 * thread object, give its script the request, run it, then read the answer from the script. Errors
 * travel as exceptions up to the handler that knows the form of the reply: header lines for the
 * first two kinds, JSON for the third.
 */
#include "server/module/ServerProtocol.h"

#include "core/files/FileUtils.h"
#include "core/files/StoredPath.h"
#include "core/json/ClientFiles.h"
#include "core/json/JsonReader.h"
#include "core/json/JsonValue.h"
#include "core/json/JsonWriter.h"
#include "core/json/MobileAppProtocol.h"
#include "core/json/TJSONString2.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/support/HeaderLines.h"
#include "core/values/DateTimeFormat.h"
#include "core/values/RegionalSettings.h"
#include "server/ErrorLog.h"
#include "server/RunningThreadList.h"
#include "server/ServerTexts.h"
#include "server/TJuxtornServerFile.h"
#include "server/TJuxtornTrigger.h"
#include "server/TTriggerThread.h"
#include "server/module/TServerDataModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

namespace {

using namespace MobileAppProtocol;

QString messageOf(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// Disposes of a run's thread object however the request ends. A run
// carried out here does not wait for its history row: the answer is made
// while the row is written, and this waits for the row before the answer
// can go out.
struct ThreadDisposal
{
    std::unique_ptr<TTriggerThread> Thread;
    // Thread is already empty here when the run was handed to a thread of its own.
    ~ThreadDisposal() { TTriggerThread::RunToFree(std::move(Thread)); }
};

} // namespace

ServerProtocol::ServerProtocol(TServerDataModule &Module)
    : m_module(Module)
{
}

void ServerProtocol::Handle(const HttpServerRequest &Request, HttpServerResponse &Response)
{
    try {
        QString cmd;
        switch (KindOf(Request.Method, Request.RawHeaders, &cmd)) {
        case RequestKind::Get:
            HandleGet(Request, Response);
            break;
        case RequestKind::HeaderCommand:
            HandleHeaderCommand(cmd, Request, Response);
            break;
        case RequestKind::JsonBody:
            HandleJson(Request, Response);
            break;
        }
    } catch (const std::exception &error) {
        // Each kind of request answers its own errors; this is the last
        // guard, so that nothing a request does can end the server.
        SetErrorHeaders(Response, messageOf(error));
        // The status is set only in these guards; an error a handler catches itself leaves the
        // status as it was.
        Response.Status = 500;
    } catch (...) {
        SetErrorHeaders(Response, QStringLiteral("Unknown error."));
        Response.Status = 500;
    }
}

void ServerProtocol::HandleGet(const HttpServerRequest &Request, HttpServerResponse &Response)
{
    const GetPath path = SplitGetPath(Request.Target);
    // Without a rest in the path the trigger name stays empty, even if First holds something.
    const QString name = path.HasRest ? path.First : QString();
    const QString parameter = path.Rest;
    try {
        const QString file = RunTriggerForRequest(name, ScriptRequestJson(parameter), Request, Response);
        // A script that names no file, or one that does not exist, gets an answer of header lines
        // only.
        if (!file.isEmpty() && QFileInfo(file).isFile()) {
            Response.BodyFile = file;
            Response.ContentType = MimeTypeOfFile(file).toUtf8();
        }
    } catch (const std::exception &error) {
        SetErrorHeaders(Response, messageOf(error));
    }
}

void ServerProtocol::HandleHeaderCommand(const QString &Cmd, const HttpServerRequest &Request,
                                          HttpServerResponse &Response)
{
    try {
        const QString script = Request.Header(QStringLiteral("script"));
        if (Cmd == u"db") {
            // The upload is stored before the trigger runs, so it is on disk during the run. The
            // same file then becomes the body of the answer, and the file the script names is not
            // used.
            const QString database = SaveClientDatabase(Request.Header(QStringLiteral("appid")), Request.Body);
            RunTriggerForRequest(script, RequestJsonFromHeaders(Request.RawHeaders), Request, Response);
            Response.BodyFile = database;
        } else if (Cmd == u"img") {
            // For an image the trigger is optional: it runs only when the header line is present,
            // even if its value is empty.
            if (FindHeader(Request.RawHeaders, QStringLiteral("script")))
                RunTriggerForRequest(script, RequestJsonFromHeaders(Request.RawHeaders), Request, Response);
            Response.SetHeader("status", "ok");
        } else if (Cmd == u"dl") {
            const QString given = Request.Header(QStringLiteral("fileName"));
            const auto [folder, name] = DownloadLocation(given, DownloadFolder());
            const FileReply file = SendFileResponse(name, folder);
            Response.BodyFile = file.path;
            Response.SetHeader("status", "ok");
        } else {
            throw Exception(CoreTexts::UnknownCommand + Cmd);
        }
    } catch (const std::exception &error) {
        SetErrorHeaders(Response, messageOf(error));
    }
}

// Chooses the protocol version from the parsed body. A body that does not parse has no version to
// go by and is answered in the enveloped version 1 form.
void ServerProtocol::HandleJson(const HttpServerRequest &Request, HttpServerResponse &Response)
{
    Response.ContentType = JsonContentType;
    bool kept = false;
    const std::optional<JsonValue> body = ParseBody(Request.Body, &kept);
    if (!body) {
        // kept is still false when the unreadable body could not be saved to the JSON error log,
        // so that failure is noted in the server's own log.
        if (!kept)
            LogError(QStringLiteral("Cannot write %1.").arg(CoreTexts::JsonErrorLogFileName));
        Response.Body = Envelope(Version1ErrorReply(CoreTexts::RequestNotJson)).toUtf8();
        return;
    }
    // The body is parsed here once; the run is given the parsed request.
    if (IsVersion2(*body))
        Response.Body = Version2(*body, Request, Response).toUtf8();
    else
        Response.Body = Version1(*body).toUtf8();
}

// Dispatches on "cmd" and turns any standard exception into a JSON error reply, so the commands
// below simply throw.
QString ServerProtocol::Version2(const JsonValue &Body, const HttpServerRequest &Request, HttpServerResponse &Response)
{
    const QString cmd = MemberText(Body, u"cmd");
    try {
        if (cmd == u"ping")
            return PingReply();
        if (cmd == u"KillThread") {
            // Must come before the command acts: a refused peer leaves by exception, and the
            // status set by the check stays on the response beside the JSON error.
            CheckAdminPeer(Request, Response);
            const bool found = KillThread(Body);
            return ObjectText(
                {{QStringLiteral("ok"), TJSONString2::Value(found ? QStringLiteral("1") : QStringLiteral("0"))}});
        }
        if (cmd == u"RunningThreads") {
            CheckAdminPeer(Request, Response);
            return RunningThreads();
        }
        if (cmd == u"SendImg") {
            return UploadReply(Body, ImagesFolder(), DefaultUploadLimit);
        }
        if (cmd == u"status")
            return StatusReply();
        if (cmd == u"tbl") {
            WriteTable(Body);
            // A stored table is answered with an empty body; only a failure produces text.
            return QString();
        }
        if (cmd == u"dl")
            return DownloadReply(Body, DownloadFolder());
        // The three commands take the same way; the script receives the whole body and can tell
        // them apart by "cmd".
        if (cmd == u"Search" || cmd == u"Save" || cmd == u"Custom")
            return RunVersion2(Body, Request);
        throw Exception(CoreTexts::UnknownCommand + cmd);
    } catch (const std::exception &error) {
        return ErrorReply(messageOf(error));
    }
}

// Runs the trigger named by "table". The reply is either a fixed empty result, when the trigger
// does not wait, or what the script's exchange object has gathered.
QString ServerProtocol::RunVersion2(const JsonValue &Body, const HttpServerRequest &Request)
{
    const std::shared_ptr<TJuxtornTrigger> trigger = FindTrigger(MemberText(Body, u"table"));
    if (!trigger->Enabled())
        throw Exception(ServerTexts::TriggerDisabled);
    ThreadDisposal run{trigger->PrepareThread()};
    TJuxtornScript *script = run.Thread->Project();
    // The request has to be in place before either way of running starts the script.
    script->MobileApp().SetRequest(Body, 2);
    if (!trigger->WaitForResult) {
        // From here on script must not be used: the object belongs to its own thread, which frees
        // it at the end of the run. A later failure cannot reach this reply, whose "error" is
        // always empty.
        trigger->Run(std::move(run.Thread));
        return ObjectText({{QStringLiteral("error"), TJSONString2::Value(QString())},
                           {QStringLiteral("Rows"), JsonValue::array()}});
    }
    script->SetHeaders(Request.RawHeaders);
    // Has to be asked before the run, because the run itself decides whether to wait for its row.
    run.Thread->DeferHistoryWait();
    trigger->RunAndWait(*run.Thread);
    MobileAppExchange &app = script->MobileApp();
    // A script that made its own response keeps it untouched; otherwise the run's error text is
    // added before the response is put together.
    if (!app.CustomResponse()) {
        app.AddToResponse(QStringLiteral("error"), TJSONString2::Value(run.Thread->ErrorMessage));
        app.PrepareResponse();
    }
    // The text is taken before run is destroyed, which matters because app and script belong to
    // it.
    return app.ResponseText();
}

QString ServerProtocol::RunningThreads() const
{
    const RegionalSettings &regional = RegionalSettings::program();
    // Start times are shown in the program's regional format, short date and long time.
    const QString pattern = regional.ShortDateFormat + u' ' + regional.LongTimeFormat;
    JsonValue rows = JsonValue::array();
    for (const RunningThreadList::Item &item : RunningThreadList::Items()) {
        JsonValue row = JsonValue::object();
        row.add(QStringLiteral("name"), TJSONString2::Value(item.Name));
        row.add(QStringLiteral("started"), TJSONString2::Value(DateTimeFormat::format(item.Started, pattern)));
        row.add(QStringLiteral("id"), JsonValue::integer(item.Id));
        rows.append(std::move(row));
    }
    return ObjectText({{QStringLiteral("error"), TJSONString2::Value(QString())}, {QStringLiteral("Rows"), rows}});
}

// Accepts the id as a number or as text: 42 and " 42 " both give 42. A missing id becomes empty
// text and fails the conversion, as do true and -1, and the message quotes what was given.
bool ServerProtocol::KillThread(const JsonValue &Body) const
{
    const JsonValue *given = Body.find(u"threadid");
    QString text;
    if (given && given->kind() == JsonValue::Kind::Integer)
        text = QString::number(given->toInteger());
    else if (given && given->isString())
        text = given->toString();
    else if (given)
        text = JsonWriter::write(*given);
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    if (!ok || id < 0)
        throw EConvertError(ServerTexts::NotAnInteger.arg(text));
    return RunningThreadList::Kill(id);
}

void ServerProtocol::WriteTable(const JsonValue &Body) const
{
    const QString fileName = MemberText(Body, u"filename");
    // The name is joined to the folder below, so one that is not plain is refused before the
    // folder is even determined.
    if (!IsPlainFileName(fileName))
        throw Exception(CoreTexts::NotAPlainFileName.arg(fileName));
    const QString folder = UploadFolder(ImagesFolder(), MemberText(Body, u"msg"));
    const QByteArray content = MemberText(Body, u"data").toUtf8();
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed or short
    // write leaves an existing file of that name as it was.
    QSaveFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot write file \"%1\". %2").arg(file.fileName(), file.errorString()));
}

// Errors are caught before the envelope is applied, so a client that sent an enveloped request
// gets its error enveloped too.
QString ServerProtocol::Version1(const JsonValue &Body)
{
    QString reply;
    try {
        reply = RunVersion1(Version1Request(Body));
    } catch (const std::exception &error) {
        reply = Version1ErrorReply(messageOf(error));
    }
    return Version1Enveloped(Body) ? Envelope(reply) : reply;
}

QString ServerProtocol::RunVersion1(const JsonValue &Request)
{
    // The database id serves as the trigger's name. A request that is not an object, or whose id
    // is missing or not a string, is refused here.
    const JsonValue *id = Request.isObject() ? Request.find(u"CDS_database_id") : nullptr;
    if (!id || !id->isString())
        throw Exception(ServerTexts::NoDatabaseId);
    const std::shared_ptr<TJuxtornTrigger> trigger = FindTrigger(id->toString());
    ThreadDisposal run{trigger->PrepareThread()};
    TJuxtornScript *script = run.Thread->Project();
    script->MobileApp().SetRequest(Request, 1);
    if (!trigger->WaitForResult) {
        // As in version 2, the script pointer is dead after this call and the reply reports no
        // error.
        trigger->Run(std::move(run.Thread));
        return ObjectText({{QStringLiteral("Error"), JsonValue::boolean(false)},
                           {QStringLiteral("Message"), TJSONString2::Value(QString())},
                           {QStringLiteral("Lines"), JsonValue::array()}});
    }
    run.Thread->DeferHistoryWait();
    trigger->RunAndWait(*run.Thread);
    MobileAppExchange &app = script->MobileApp();
    if (!app.CustomResponse()) {
        // Every status except esSuccess counts as failed. The message is sent only then; after a
        // success it is empty whatever the run left in ErrorMessage.
        const bool failed = run.Thread->Status != esSuccess;
        app.AddToResponse(QStringLiteral("Error"), JsonValue::boolean(failed));
        app.AddToResponse(QStringLiteral("Message"),
                          TJSONString2::Value(failed ? run.Thread->ErrorMessage : QString()));
        app.PrepareResponse();
    }
    return app.ResponseText();
}

// Runs the trigger in the calling thread whatever its WaitForResult says, since the caller needs
// the file name. The outcome goes into the header lines, and the returned path is empty if the
// script chose no file.
QString ServerProtocol::RunTriggerForRequest(const QString &Name, const QString &RequestJson,
                                             const HttpServerRequest &Request, HttpServerResponse &Response)
{
    const std::shared_ptr<TJuxtornTrigger> trigger = FindTrigger(Name);
    ThreadDisposal run{trigger->PrepareThread()};
    TJuxtornScript *script = run.Thread->Project();
    script->SetRequest(RequestJson, 2);
    script->SetHeaders(Request.RawHeaders);
    // Actions may read the posted content and the header lines.
    script->HttpRequest = ScriptHttpRequest{Request.Body, Request.RawHeaders};
    run.Thread->DeferHistoryWait();
    try {
        trigger->RunAndWait(*run.Thread);
    } catch (...) {
        // The posted content is taken from the script on both ways out, so it is there only during
        // the run.
        script->HttpRequest.reset();
        throw;
    }
    script->HttpRequest.reset();
    if (!script->MobileApp().CustomResponse()) {
        // A run that succeeded but left a message is reported as an error too.
        if (run.Thread->Status != esSuccess || !run.Thread->ErrorMessage.isEmpty())
            Response.SetHeader("error", run.Thread->ErrorMessage.toUtf8());
        else
            Response.SetHeader("status", "ok");
    }
    return StoredPath(script->FileToSend);
}

std::shared_ptr<TJuxtornTrigger> ServerProtocol::FindTrigger(const QString &Name) const
{
    // A request that arrives during a reload waits for its end instead of failing; the wait has no
    // time limit.
    while (m_module.UpdatingConfigurationFile())
        QThread::msleep(ReloadPollMs);
    // The shared pointer keeps the trigger alive for the caller even if a later reload replaces
    // the file object.
    std::shared_ptr<TJuxtornTrigger> trigger = m_module.ActiveServerFile()->TriggerByName(Name);
    if (!trigger)
        throw Exception(ServerTexts::CannotFindTrigger + Name + u'.');
    return trigger;
}

// Lets local peers through, and others only if the settings allow remote administration. The
// status is set before the throw because the catching code builds only the reply text.
void ServerProtocol::CheckAdminPeer(const HttpServerRequest &Request, HttpServerResponse &Response) const
{
    if (Request.PeerIsLoopback || m_module.Settings().AllowRemoteAdmin)
        return;
    Response.Status = 403;
    throw Exception(ServerTexts::AdminLoopbackOnly);
}

QString ServerProtocol::ImagesFolder() const
{
    // A folder that is not a full path here (the Windows default on an
    // unmapped drive among them) lives in the product data folder.
    QString folder = StoredPath(m_module.ActiveServerFile()->ImagesFolder());
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        folder = ProductDataPath() + QStringLiteral("Images");
    // mkpath also succeeds for a folder that already exists, so this creates it on first use and
    // fails only when it cannot be made.
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("Cannot create folder \"%1\".").arg(folder));
    return folder;
}

QString ServerProtocol::DownloadFolder() const
{
    const QString folder = StoredPath(m_module.Settings().DownloadFolder);
    // Only the fallback creates its folder; a configured download folder is returned without a
    // check that it exists.
    return folder.isEmpty() ? ImagesFolder() : folder;
}
