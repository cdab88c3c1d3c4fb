#pragma once

#include "platform/http/HttpMessage.h"

#include <functional>
#include <memory>

// A plain HTTP/1.1 server: one thread accepts, every connection is served
// on a thread of its own, which calls the handler for each request. Request
// heads and bodies are bounded; idle connections time out; the number of
// connections served at once is bounded too, and a connection beyond it is
// answered 503 at once and closed. Accepting outlives a shortage of
// descriptors, memory or threads: it pauses and tries again.
class HttpServer
{
public:
    using Handler = std::function<void(const HttpServerRequest &, HttpServerResponse &)>;

    struct Settings
    {
        QString Address = QStringLiteral("0.0.0.0");
        quint16 Port = 8090; // 0 picks a free port
        qint64 MaxBodyBytes = 64LL * 1024 * 1024;
        quint32 MaxHeaderBytes = 16 * 1024;
        int IdleTimeoutMs = 60000;
        int MaxConnections = 256;
        // Told, on the accepting thread, when accepting works again after
        // a shortage held it up, with the reason the shortage gave.
        std::function<void(const QString &message)> ReportError;
    };

    explicit HttpServer(Handler handler);
    ~HttpServer();
    HttpServer(const HttpServer &) = delete;
    HttpServer &operator=(const HttpServer &) = delete;

    // Starts listening; raises Exception with the system's reason when the
    // address or port cannot be used. A running server is stopped first.
    void Start(const Settings &settings);
    // Stops accepting, ends the connections and waits for their threads,
    // however long their handlers take.
    void Stop();
    // The first half of a stop: the port closes and idle connections end;
    // requests being handled go on until their handlers return.
    void StopAccepting();
    // Waits up to TimeoutMs (-1: without bound) for every connection's
    // thread to end; true when none is left.
    bool WaitForConnections(int TimeoutMs);
    bool Active() const;
    // The port listened on (the one picked when 0 was asked for).
    quint16 Port() const;
    // The connections being served now.
    int ConnectionCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
