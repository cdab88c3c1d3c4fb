#pragma once

#include "platform/http/HttpMessage.h"

#include <QString>

#include <memory>

class JsonValue;
class TJuxtornTrigger;
class TServerDataModule;

// The HTTP and JSON protocol that mobile apps and the console speak with
// the server. Every request, whatever its method, comes to Handle on the
// thread of its connection:
// - GET "/" trigger "/" parameter runs the trigger and sends the file its
//   script names;
// - any other method with a header "cmd" is a file command ("db", "img",
//   "dl"), answered through the reply headers "status" and "error";
// - otherwise the body is JSON: with a text "cmd" a version 2 request,
//   without one a version 1 request naming its trigger "CDS_database_id".
// No failure of a request leaves the handler: it becomes the reply's error.
class ServerProtocol
{
public:
    explicit ServerProtocol(TServerDataModule &Module);

    void Handle(const HttpServerRequest &Request, HttpServerResponse &Response);

    // How often a request looks whether the trigger file's reload is over.
    static constexpr int ReloadPollMs = 100;

private:
    void HandleGet(const HttpServerRequest &Request, HttpServerResponse &Response);
    void HandleHeaderCommand(const QString &Cmd, const HttpServerRequest &Request, HttpServerResponse &Response);
    void HandleJson(const HttpServerRequest &Request, HttpServerResponse &Response);

    // The reply text of a version 2 request (Body is its parsed object).
    QString Version2(const JsonValue &Body, const HttpServerRequest &Request, HttpServerResponse &Response);
    QString RunVersion2(const JsonValue &Body, const HttpServerRequest &Request);
    QString RunningThreads() const;
    bool KillThread(const JsonValue &Body) const;
    void WriteTable(const JsonValue &Body) const;
    // The reply text of a version 1 request, enveloped as the request was.
    QString Version1(const JsonValue &Body);
    QString RunVersion1(const JsonValue &Request);

    // Runs a trigger for a GET or a file command and sets the reply headers;
    // returns the file the script named for sending.
    QString RunTriggerForRequest(const QString &Name, const QString &RequestJson, const HttpServerRequest &Request,
                                 HttpServerResponse &Response);

    // The trigger of that name, once the trigger file is not being reloaded.
    std::shared_ptr<TJuxtornTrigger> FindTrigger(const QString &Name) const;
    // Refuses administrative commands from other machines unless allowed.
    void CheckAdminPeer(const HttpServerRequest &Request, HttpServerResponse &Response) const;

    QString ImagesFolder() const;
    QString DownloadFolder() const;

    TServerDataModule &m_module;
};
