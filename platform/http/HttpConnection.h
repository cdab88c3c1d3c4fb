#pragma once

#include "platform/http/HttpServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <atomic>

// One accepted connection of HttpServer, served on its own thread: reads
// each request (answering "100 Continue" when the client waits for it
// before the body), calls the handler and writes the reply, until the
// client closes, the connection idles too long, a request is refused, or
// the server stops.
class HttpConnection
{
public:
    using Socket = boost::asio::ip::tcp::socket;

    HttpConnection(Socket &socket, const HttpServer::Settings &settings, const HttpServer::Handler &handler,
                   const std::atomic<bool> &stopping);

    void Serve();

    // Answers 503 on a connection the server has no room for; the caller
    // closes it.
    static void RefuseBusy(Socket &socket);

private:
    using Message = boost::beast::http::request<boost::beast::http::string_body>;
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

    // Serves one request; false when the connection is to end.
    bool ServeOne();
    // Reads one request into the parser; false when none came (the error
    // answered when it calls for an answer).
    bool Read(Parser &parser);
    HttpServerResponse Answer(const Message &message) const;
    void WriteStatus(int status, const char *text);

    Socket &m_socket;
    const HttpServer::Settings &m_settings;
    const HttpServer::Handler &m_handler;
    const std::atomic<bool> &m_stopping;
    boost::beast::flat_buffer m_buffer;
    QString m_peerAddress;
    bool m_peerIsLoopback = false;
};
