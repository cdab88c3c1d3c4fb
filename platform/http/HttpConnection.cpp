/*
 * Carries one blocking HTTP conversation over a socket that the caller owns. Serve repeats
 * ServeOne, which reads a request into a parser, converts it for the handler, runs the handler and
 * writes its reply. Bytes received beyond the current request stay in m_buffer for the next one. A
 * failed read or write, a request that asks to close, or the stopping flag ends the loop; closing
 * the socket is left to the caller. RefuseBusy bypasses all this and answers without parsing a
 * request.
 */
#include "platform/http/HttpConnection.h"

#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/file_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <QFile>

#include <sys/socket.h>
#include <sys/time.h>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// A refused connection gets its short answer within this time or not at all;
// the accepting thread writes it and must not wait on a stalled client.
constexpr int BusyReplyTimeoutMs = 1000;
// What a refused connection may have sent already, read and dropped so that
// closing it ends the connection cleanly instead of resetting it.
constexpr int BusyDrainBytes = 64 * 1024;

// Splits the milliseconds into the two parts of a timeval: 1500 becomes 1 second and 500000
// microseconds.
void setTimeouts(int handle, int milliseconds)
{
    timeval timeout{milliseconds / 1000, (milliseconds % 1000) * 1000};
    ::setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(handle, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

bool isLoopback(const asio::ip::address &address)
{
    return address.is_loopback()
           || (address.is_v6() && address.to_v6().is_v4_mapped()
               && asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).is_loopback());
}

QString text(beast::string_view view)
{
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

// A client that sent "Expect: 100-continue" waits for the interim answer
// before it sends the body (curl does for large uploads).
bool waitsForContinue(const http::request<http::string_body> &head)
{
    return head.version() >= 11 && beast::iequals(head[http::field::expect], "100-continue");
}

// The message's version must be set before this call, because keep_alive chooses the Connection
// header by it. As set replaces a field of the same name, the last of several equal names in
// Headers wins, and a Content-Type there overrides ContentType.
template<class Body>
void addHeaders(http::response<Body> &message, const HttpServerResponse &response, bool keepAlive)
{
    message.result(static_cast<http::status>(response.Status));
    if (!response.ContentType.isEmpty())
        message.set(http::field::content_type, response.ContentType.toStdString());
    for (const auto &[name, value] : response.Headers)
        message.set(name.toStdString(), value.toStdString());
    message.keep_alive(keepAlive);
}

void writeResponse(tcp::socket &socket, const HttpServerResponse &response, unsigned version, bool keepAlive,
                   beast::error_code &error)
{
    if (!response.BodyFile.isEmpty()) {
        http::response<http::file_body> message;
        message.version(version);
        message.body().open(QFile::encodeName(response.BodyFile).constData(), beast::file_mode::scan, error);
        if (!error) {
            addHeaders(message, response, keepAlive);
            message.prepare_payload();
            http::write(socket, message, error);
            return;
        }
        // The substitute reply names no body file, so the recursion goes one level deep. It
        // carries none of the handler's headers, and clearing the error lets the outcome of its
        // own write decide whether the connection goes on.
        HttpServerResponse failed;
        failed.Status = 500;
        failed.Body = "Cannot open the file to send.";
        error = {};
        writeResponse(socket, failed, version, keepAlive, error);
        return;
    }
    http::response<http::string_body> message;
    message.version(version);
    addHeaders(message, response, keepAlive);
    message.body() = response.Body.toStdString();
    // Comes after the body is filled, since Content-Length is computed from it.
    message.prepare_payload();
    http::write(socket, message, error);
}

HttpServerResponse plainResponse(int status, const char *body)
{
    HttpServerResponse response;
    response.Status = status;
    response.ContentType = "text/plain";
    response.Body = body;
    return response;
}

// Takes only bytes that have already arrived: MSG_DONTWAIT makes recv return at once when there
// are none. The total is bounded so that a client that keeps sending cannot hold up the accepting
// thread.
void discardReceived(tcp::socket &socket)
{
    char bytes[4096];
    for (int total = 0; total < BusyDrainBytes;) {
        const ssize_t got = ::recv(socket.native_handle(), bytes, sizeof bytes, MSG_DONTWAIT);
        if (got <= 0)
            return;
        total += int(got);
    }
}

} // namespace

// Only references are kept, so the socket, settings, handler and flag must outlive this object. If
// the peer has already gone, its address stays empty and it does not count as loopback.
HttpConnection::HttpConnection(Socket &socket, const HttpServer::Settings &settings,
                               const HttpServer::Handler &handler, const std::atomic<bool> &stopping)
    : m_socket(socket)
    , m_settings(settings)
    , m_handler(handler)
    , m_stopping(stopping)
{
    beast::error_code error;
    const tcp::endpoint peer = socket.remote_endpoint(error);
    if (!error) {
        m_peerAddress = QString::fromStdString(peer.address().to_string());
        m_peerIsLoopback = isLoopback(peer.address());
    }
}

void HttpConnection::Serve()
{
    setTimeouts(m_socket.native_handle(), m_settings.IdleTimeoutMs);
    while (!m_stopping && ServeOne()) {
    }
}

bool HttpConnection::ServeOne()
{
    // A Beast parser handles a single message, hence a new one per request, with its limits set
    // before reading starts.
    Parser parser;
    parser.body_limit(std::uint64_t(m_settings.MaxBodyBytes));
    parser.header_limit(m_settings.MaxHeaderBytes);
    if (!Read(parser))
        return false;
    const Message &message = parser.get();
    const HttpServerResponse response = Answer(message);
    // The flag is read again after the handler returns, so a stop that came meanwhile makes this
    // reply announce the close.
    const bool keepAlive = message.keep_alive() && !m_stopping;
    beast::error_code error;
    writeResponse(m_socket, response, message.version(), keepAlive, error);
    return keepAlive && !error;
}

bool HttpConnection::Read(Parser &parser)
{
    beast::error_code error;
    // A body larger than the limit is refused by its announced length, as
    // soon as the head is read: it is never read, nor asked for.
    http::read_header(m_socket, m_buffer, parser, error);
    // A request without a body is already complete after its head, and nothing more is read for
    // it.
    if (!error && !parser.is_done()) {
        if (waitsForContinue(parser.get())) {
            static constexpr char Continue[] = "HTTP/1.1 100 Continue\r\n\r\n";
            asio::write(m_socket, asio::buffer(Continue, sizeof Continue - 1), error);
        }
        if (!error)
            http::read(m_socket, m_buffer, parser, error);
    }
    // Other errors, such as a client that closed the connection, get no answer. A chunked body
    // announces no length, so its limit error comes from the body read.
    if (error == http::error::body_limit)
        WriteStatus(413, "Request too large.");
    else if (error == http::error::header_limit)
        WriteStatus(431, "Request header too large.");
    return !error;
}

HttpServerResponse HttpConnection::Answer(const Message &message) const
{
    HttpServerRequest request;
    request.Method = text(message.method_string());
    request.Target = text(message.target());
    request.Body = QByteArray(message.body().data(), qsizetype(message.body().size()));
    for (const auto &field : message)
        request.RawHeaders.append(text(field.name_string()) + QStringLiteral(": ") + text(field.value()));
    request.PeerAddress = m_peerAddress;
    request.PeerIsLoopback = m_peerIsLoopback;
    HttpServerResponse response;
    try {
        m_handler(request, response);
    } catch (const std::exception &failure) {
        // Replaces the whole response, so nothing the handler had filled in before it threw is
        // sent along.
        response = plainResponse(500, failure.what());
    }
    return response;
}

// Used when no complete request was parsed, so the reply is sent as HTTP/1.1 (11) and closes the
// connection. A write error changes nothing, as the connection ends anyway.
void HttpConnection::WriteStatus(int status, const char *text)
{
    beast::error_code ignored;
    writeResponse(m_socket, plainResponse(status, text), 11, false, ignored);
}

void HttpConnection::RefuseBusy(Socket &socket)
{
    setTimeouts(socket.native_handle(), BusyReplyTimeoutMs);
    HttpServerResponse response = plainResponse(503, "Server busy.");
    response.SetHeader("Retry-After", "1");
    beast::error_code ignored;
    writeResponse(socket, response, 11, false, ignored);
    // Done after the reply and just before the caller closes, because unread bytes at that point
    // could cause a reset that costs the client the answer.
    discardReceived(socket);
}
