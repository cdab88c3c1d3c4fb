#include "platform/http/HttpServer.h"

#include "core/support/Exception.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <QFile>

#include <atomic>
#include <list>
#include <mutex>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

constexpr int AcceptPollMs = 100;

struct Connection
{
    std::thread thread;
    int handle = -1;
    std::atomic<bool> finished{false};
};

void setTimeouts(int handle, int milliseconds)
{
    timeval timeout{milliseconds / 1000, (milliseconds % 1000) * 1000};
    ::setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(handle, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

HttpRequest requestOf(const http::request<http::string_body> &message, const tcp::endpoint &peer)
{
    HttpRequest request;
    request.Method = QString::fromStdString(std::string(message.method_string()));
    request.Target = QString::fromUtf8(message.target().data(), qsizetype(message.target().size()));
    request.Body = QByteArray(message.body().data(), qsizetype(message.body().size()));
    for (const auto &field : message) {
        request.RawHeaders.append(QString::fromUtf8(field.name_string().data(), qsizetype(field.name_string().size()))
                                  + QStringLiteral(": ")
                                  + QString::fromUtf8(field.value().data(), qsizetype(field.value().size())));
    }
    request.PeerAddress = QString::fromStdString(peer.address().to_string());
    const asio::ip::address address = peer.address();
    request.PeerIsLoopback = address.is_loopback()
                             || (address.is_v6() && address.to_v6().is_v4_mapped()
                                 && asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).is_loopback());
    return request;
}

template<class Body>
void addHeaders(http::response<Body> &message, const HttpResponse &response, bool keepAlive)
{
    message.result(static_cast<http::status>(response.Status));
    if (!response.ContentType.isEmpty())
        message.set(http::field::content_type, response.ContentType.toStdString());
    for (const auto &[name, value] : response.Headers)
        message.set(name.toStdString(), value.toStdString());
    message.keep_alive(keepAlive);
}

void writeResponse(tcp::socket &socket, const HttpResponse &response, unsigned version, bool keepAlive,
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
        HttpResponse failed;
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
    message.prepare_payload();
    http::write(socket, message, error);
}

void writeStatus(tcp::socket &socket, int status, const char *text)
{
    HttpResponse response;
    response.Status = status;
    response.ContentType = "text/plain";
    response.Body = text;
    beast::error_code ignored;
    writeResponse(socket, response, 11, false, ignored);
}

} // namespace

struct HttpServer::Impl
{
    explicit Impl(Handler handler)
        : handler(std::move(handler))
    {
    }

    Handler handler;
    Settings settings;
    asio::io_context context;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::thread acceptThread;
    std::atomic<bool> stopping{false};
    std::atomic<bool> active{false};
    quint16 port = 0;
    std::mutex connectionsMutex;
    std::list<Connection> connections;

    void acceptLoop();
    void serve(tcp::socket socket, Connection *connection);
    void reapFinished();
};

void HttpServer::Impl::acceptLoop()
{
    while (!stopping) {
        pollfd watch{acceptor->native_handle(), POLLIN, 0};
        if (::poll(&watch, 1, AcceptPollMs) <= 0)
            continue;
        tcp::socket socket(context);
        beast::error_code error;
        acceptor->accept(socket, error);
        reapFinished();
        if (error)
            continue;
        std::lock_guard lock(connectionsMutex);
        Connection &connection = connections.emplace_back();
        connection.handle = socket.native_handle();
        connection.thread = std::thread(&Impl::serve, this, std::move(socket), &connection);
    }
}

void HttpServer::Impl::reapFinished()
{
    std::lock_guard lock(connectionsMutex);
    for (auto it = connections.begin(); it != connections.end();) {
        if (it->finished) {
            it->thread.join();
            it = connections.erase(it);
        } else {
            ++it;
        }
    }
}

void HttpServer::Impl::serve(tcp::socket socket, Connection *connection)
{
    setTimeouts(socket.native_handle(), settings.IdleTimeoutMs);
    beast::error_code error;
    const tcp::endpoint peer = socket.remote_endpoint(error);
    beast::flat_buffer buffer;
    while (!stopping && !error) {
        http::request_parser<http::string_body> parser;
        parser.body_limit(std::uint64_t(settings.MaxBodyBytes));
        parser.header_limit(settings.MaxHeaderBytes);
        http::read(socket, buffer, parser, error);
        if (error == http::error::body_limit) {
            writeStatus(socket, 413, "Request too large.");
            break;
        }
        if (error == http::error::header_limit) {
            writeStatus(socket, 431, "Request header too large.");
            break;
        }
        if (error)
            break;
        const http::request<http::string_body> &message = parser.get();
        HttpResponse response;
        try {
            handler(requestOf(message, peer), response);
        } catch (const std::exception &failure) {
            response = HttpResponse();
            response.Status = 500;
            response.ContentType = "text/plain";
            response.Body = failure.what();
        }
        const bool keepAlive = message.keep_alive() && !stopping;
        writeResponse(socket, response, message.version(), keepAlive, error);
        if (!keepAlive)
            break;
    }
    {
        // From here on Stop must not touch the handle: it may be reused.
        std::lock_guard lock(connectionsMutex);
        connection->handle = -1;
    }
    socket.shutdown(tcp::socket::shutdown_both, error);
    socket.close(error);
    connection->finished = true;
}

HttpServer::HttpServer(Handler handler)
    : d(std::make_unique<Impl>(std::move(handler)))
{
}

HttpServer::~HttpServer()
{
    Stop();
}

void HttpServer::Start(const Settings &settings)
{
    Stop();
    d->settings = settings;
    try {
        const tcp::endpoint endpoint(asio::ip::make_address(settings.Address.toStdString()), settings.Port);
        auto acceptor = std::make_unique<tcp::acceptor>(d->context);
        acceptor->open(endpoint.protocol());
        acceptor->set_option(asio::socket_base::reuse_address(true));
        acceptor->bind(endpoint);
        acceptor->listen();
        d->port = acceptor->local_endpoint().port();
        d->acceptor = std::move(acceptor);
    } catch (const boost::system::system_error &error) {
        throw Exception(QString::fromStdString(error.code().message()));
    }
    d->stopping = false;
    d->active = true;
    d->acceptThread = std::thread(&Impl::acceptLoop, d.get());
}

void HttpServer::Stop()
{
    if (!d->active)
        return;
    d->stopping = true;
    d->acceptThread.join();
    beast::error_code ignored;
    d->acceptor->close(ignored);
    d->acceptor.reset();
    {
        std::lock_guard lock(d->connectionsMutex);
        for (Connection &connection : d->connections) {
            if (connection.handle >= 0)
                ::shutdown(connection.handle, SHUT_RDWR);
        }
    }
    for (Connection &connection : d->connections)
        connection.thread.join();
    d->connections.clear();
    d->active = false;
}

bool HttpServer::Active() const
{
    return d->active;
}

quint16 HttpServer::Port() const
{
    return d->port;
}
