#pragma once

#include "platform/http/HttpMessage.h"

#include <functional>
#include <memory>

// A plain HTTP/1.1 server: one thread accepts, every connection is served
// on a thread of its own, which calls the handler for each request. Request
// heads and bodies are bounded; idle connections time out.
class HttpServer
{
public:
    using Handler = std::function<void(const HttpRequest &, HttpResponse &)>;

    struct Settings
    {
        QString Address = QStringLiteral("0.0.0.0");
        quint16 Port = 8090; // 0 picks a free port
        qint64 MaxBodyBytes = 64LL * 1024 * 1024;
        quint32 MaxHeaderBytes = 16 * 1024;
        int IdleTimeoutMs = 60000;
    };

    explicit HttpServer(Handler handler);
    ~HttpServer();
    HttpServer(const HttpServer &) = delete;
    HttpServer &operator=(const HttpServer &) = delete;

    // Starts listening; raises Exception with the system's reason when the
    // address or port cannot be used. A running server is stopped first.
    void Start(const Settings &settings);
    // Stops accepting, ends the connections and waits for their threads.
    void Stop();
    bool Active() const;
    // The port listened on (the one picked when 0 was asked for).
    quint16 Port() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
