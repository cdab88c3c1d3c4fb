/*
 * Runs one accepting thread and a thread for each connection, all sharing the state in Impl. The
 * accepting thread polls, accepts and dispatches; a serving thread runs HttpConnection, then
 * closes its socket and marks its entry finished. Finished entries are joined and erased later, by
 * the next dispatch or by WaitForConnections. The connection list, the live count and each entry's
 * handle and finished flag change under connectionsMutex. Stopping goes in a fixed order:
 * accepting thread, listening port, open connections, then the wait for their threads.
 */
#include "platform/http/HttpServer.h"

#include "core/support/Exception.h"
#include "platform/http/AcceptBackoff.h"
#include "platform/http/HttpConnection.h"

#include <boost/asio/ip/tcp.hpp>

#include <condition_variable>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>

#include <poll.h>
#include <sys/socket.h>

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// How often an idle accepting thread looks at the stopping flag, and so roughly how long
// StopAccepting waits for it.
constexpr int AcceptPollMs = 100;

const QString AcceptHeldUp = QStringLiteral("Accepting HTTP connections was held up for a while: %1");

struct Connection
{
    explicit Connection(tcp::socket accepted)
        : socket(std::move(accepted))
        , handle(socket.native_handle())
    {
    }

    // Declared before handle, whose initial value is read from it.
    tcp::socket socket;
    std::thread thread;
    // The fields below are guarded by the server's connection lock. The
    // handle is -1 once the socket is closed: it may be reused by then.
    int handle = -1;
    bool finished = false;
};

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
    // True from Start until Stop has finished; StopAccepting alone leaves it set, so that a later
    // Stop still waits for the connections.
    bool active = false;
    quint16 port = 0;
    mutable std::mutex connectionsMutex;
    std::condition_variable connectionEnded;
    // A list, because each serving thread holds a pointer to its entry, which must stay valid
    // while others are added and erased.
    std::list<Connection> connections;
    int live = 0; // connections not finished, under the lock

    void acceptLoop();
    bool waitForPending() const;
    void acceptOne(AcceptBackoff &backoff);
    void dispatch(tcp::socket socket, AcceptBackoff &backoff);
    void serve(Connection *connection);
    void reapFinished();
    void shutdownConnections();
};

void HttpServer::Impl::acceptLoop()
{
    AcceptBackoff backoff;
    while (!stopping) {
        if (waitForPending())
            acceptOne(backoff);
    }
}

// False when the time runs out or poll fails; the caller then checks the stopping flag again.
bool HttpServer::Impl::waitForPending() const
{
    pollfd watch{acceptor->native_handle(), POLLIN, 0};
    return ::poll(&watch, 1, AcceptPollMs) > 0;
}

void HttpServer::Impl::acceptOne(AcceptBackoff &backoff)
{
    tcp::socket socket(context);
    boost::system::error_code error;
    acceptor->accept(socket, error);
    if (error) {
        // Out of descriptors or memory the pending connection stays in the
        // queue, so the next poll answers at once: pause before trying again.
        backoff.Failed(QString::fromStdString(error.message()));
        return;
    }
    QString reason;
    if (backoff.Recovered(reason) && settings.ReportError)
        settings.ReportError(AcceptHeldUp.arg(reason));
    dispatch(std::move(socket), backoff);
}

// The lock is held from the limit check until the thread is stored and counted. A connection that
// ends at once must wait for that lock in serve, so it cannot lower live before it was raised or
// be reaped before its thread is assigned.
void HttpServer::Impl::dispatch(tcp::socket socket, AcceptBackoff &backoff)
{
    std::unique_lock lock(connectionsMutex);
    reapFinished();
    if (live >= settings.MaxConnections) {
        // The refusal writes to the network, so the lock is released first to let other
        // connections finish meanwhile.
        lock.unlock();
        HttpConnection::RefuseBusy(socket);
        return;
    }
    Connection &connection = connections.emplace_back(std::move(socket));
    try {
        connection.thread = std::thread(&Impl::serve, this, &connection);
        ++live;
    } catch (const std::system_error &failure) {
        // No thread could be started: the socket is rescued from the entry before the entry goes.
        // The noted failure slows the accepting thread down and is reported after the next accept
        // that works.
        tcp::socket refused = std::move(connection.socket);
        connections.pop_back();
        lock.unlock();
        HttpConnection::RefuseBusy(refused);
        backoff.Failed(QString::fromLocal8Bit(failure.what()));
    }
}

void HttpServer::Impl::serve(Connection *connection)
{
    HttpConnection(connection->socket, settings, handler, stopping).Serve();
    // Closing and setting the handle to -1 happen under one lock, so shutdownConnections cannot
    // hit a descriptor number that the system has given to something else.
    std::lock_guard lock(connectionsMutex);
    boost::system::error_code ignored;
    connection->socket.shutdown(tcp::socket::shutdown_both, ignored);
    connection->socket.close(ignored);
    connection->handle = -1;
    connection->finished = true;
    --live;
    connectionEnded.notify_all();
}

// The caller holds the lock. The threads of finished connections have no
// more to do, so joining them does not wait.
void HttpServer::Impl::reapFinished()
{
    for (auto it = connections.begin(); it != connections.end();) {
        if (it->finished) {
            // The join must precede the erase, since destroying a joinable std::thread terminates
            // the program.
            it->thread.join();
            it = connections.erase(it);
        } else {
            ++it;
        }
    }
}

// Reads on idle connections end at once; a handler still running finds
// its reply cannot be sent.
void HttpServer::Impl::shutdownConnections()
{
    std::lock_guard lock(connectionsMutex);
    for (Connection &connection : connections) {
        // Only shuts the descriptor down; the serving thread may still be using the socket object
        // and closes it itself.
        if (connection.handle >= 0)
            ::shutdown(connection.handle, SHUT_RDWR);
    }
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
    // Comes before the settings are replaced, because serving threads read them by reference.
    Stop();
    d->settings = settings;
    try {
        const tcp::endpoint endpoint(asio::ip::make_address(settings.Address.toStdString()), settings.Port);
        auto acceptor = std::make_unique<tcp::acceptor>(d->context);
        acceptor->open(endpoint.protocol());
        acceptor->set_option(asio::socket_base::reuse_address(true));
        acceptor->bind(endpoint);
        acceptor->listen();
        // Read back from the socket, which gives the real number when port 0 was asked for. The
        // acceptor is stored only after every step has worked, so a failed Start leaves the server
        // inactive.
        d->port = acceptor->local_endpoint().port();
        d->acceptor = std::move(acceptor);
    } catch (const boost::system::system_error &error) {
        throw Exception(QString::fromStdString(error.code().message()));
    }
    // Cleared before the thread starts, or acceptLoop would end at once after an earlier stop.
    d->stopping = false;
    d->active = true;
    d->acceptThread = std::thread(&Impl::acceptLoop, d.get());
}

// Neither a handler nor ReportError may call this: it waits for the very thread they run on.
void HttpServer::Stop()
{
    if (!d->active)
        return;
    StopAccepting();
    WaitForConnections(-1);
    d->active = false;
}

void HttpServer::StopAccepting()
{
    if (!d->acceptThread.joinable())
        return;
    d->stopping = true;
    // Joined first, because that thread uses the acceptor closed next, and because no connection
    // can then be added after shutdownConnections has gone through the list.
    d->acceptThread.join();
    boost::system::error_code ignored;
    d->acceptor->close(ignored);
    d->acceptor.reset();
    d->shutdownConnections();
}

bool HttpServer::WaitForConnections(int TimeoutMs)
{
    std::unique_lock lock(d->connectionsMutex);
    const auto allEnded = [this] { return d->live == 0; };
    bool ended = true;
    if (TimeoutMs < 0)
        d->connectionEnded.wait(lock, allEnded);
    else
        ended = d->connectionEnded.wait_for(lock, std::chrono::milliseconds(TimeoutMs), allEnded);
    // Runs after a timeout too, joining those threads that did end.
    d->reapFinished();
    return ended;
}

bool HttpServer::Active() const
{
    return d->active;
}

quint16 HttpServer::Port() const
{
    return d->port;
}

int HttpServer::ConnectionCount() const
{
    std::lock_guard lock(d->connectionsMutex);
    // Finished connections still waiting to be joined are not counted.
    return d->live;
}
