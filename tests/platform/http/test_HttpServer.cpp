/*
 * Drives a real HttpServer over loopback sockets and checks both the replies and the server's life
 * cycle. Ordinary cases go through send, which makes one Beast request on a new connection and
 * returns a plain Reply; cases about timing or interim answers use RawClient, which leaves the
 * caller to decide when bytes go out. Servers start on port 0, so a test must call Start before it
 * asks Port for the number to connect to. Handlers run apart from the test's thread, and the tests
 * on connection counts and stopping therefore wait for a state before they go on.
 */
#include "platform/http/HttpServer.h"

#include "core/support/Exception.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <sys/socket.h>
#include <sys/time.h>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

struct Reply
{
    int status = 0;
    std::string body;
    // The lookup is case-sensitive, unlike HTTP itself, so the name must be spelt as the server
    // sends it. A header that is absent gives an empty string, the same as one with an empty
    // value.
    std::string header(const std::string &name) const { return headers.count(name) ? headers.at(name) : ""; }
    std::map<std::string, std::string> headers;
};

// Connecting and writing throw on failure, while a failed read returns a default Reply. A status
// of 0 therefore means that no usable answer came back.
Reply send(quint16 port, http::verb method, const std::string &target, const std::string &body = {},
           std::vector<std::pair<std::string, std::string>> headers = {})
{
    asio::io_context context;
    tcp::socket socket(context);
    socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    // The 11 is Beast's notation for HTTP/1.1.
    http::request<http::string_body> request(method, target, 11);
    request.set(http::field::host, "localhost");
    for (const auto &[name, value] : headers)
        request.set(name, value);
    request.body() = body;
    // Sets Content-Length from the body, so it has to follow the assignment of the body and come
    // before the write.
    request.prepare_payload();
    http::write(socket, request);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    // 1 << 26 is 64 MiB, above Beast's default limit for a response body.
    parser.body_limit(1 << 26);
    beast::error_code error;
    http::read(socket, buffer, parser, error);
    Reply reply;
    if (error && error != http::error::end_of_stream)
        return reply;
    reply.status = parser.get().result_int();
    reply.body = parser.get().body();
    // A header that occurs twice keeps its last value, because the map has one entry for a name.
    for (const auto &field : parser.get())
        reply.headers[std::string(field.name_string())] = std::string(field.value());
    return reply;
}

// Port 0 lets the system choose a free port, which keeps tests from colliding. A fixed number is
// passed just where a test needs the same port again.
HttpServer::Settings loopback(quint16 port = 0)
{
    HttpServer::Settings settings;
    settings.Address = "127.0.0.1";
    settings.Port = port;
    return settings;
}

} // namespace

TEST(HttpServer, HandlerSeesTheRequestAndFillsTheReply)
{
    HttpServerRequest seen;
    HttpServer server([&](const HttpServerRequest &request, HttpServerResponse &response) {
        // The request is copied so that it can be examined after the handler has returned. The
        // checks come after send, when the reply shows that the handler is done.
        seen = request;
        response.ContentType = "application/json";
        response.SetHeader("status", "ok");
        response.Body = "{\"Rows\":[]}";
    });
    server.Start(loopback());
    const Reply reply = send(server.Port(), http::verb::post, "/x/Report1?a=1", "{\"cmd\":\"get\"}",
                             {{"appid", "17"}, {"CMD", "dl"}});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "{\"Rows\":[]}");
    EXPECT_EQ(reply.header("status"), "ok");
    EXPECT_EQ(reply.header("Content-Type"), "application/json");
    EXPECT_EQ(seen.Method, "POST");
    EXPECT_EQ(seen.Path(), "/x/Report1");
    EXPECT_EQ(seen.Body, "{\"cmd\":\"get\"}");
    // The client sent this header as "CMD", so finding it as "cmd" shows that the lookup ignores
    // case.
    EXPECT_EQ(seen.Header("cmd"), "dl");
    EXPECT_TRUE(seen.RawHeaders.contains("appid: 17"));
    EXPECT_TRUE(seen.PeerIsLoopback);
}

TEST(HttpServer, ReplyHeadersNeverCarryLineBreaks)
{
    HttpServer server([](const HttpServerRequest &, HttpServerResponse &response) {
        response.SetHeader("status", "ok\r\nSet-Cookie: evil=1");
    });
    server.Start(loopback());
    const Reply reply = send(server.Port(), http::verb::get, "/");
    // CR and LF are dropped and the text on both sides is joined: "ok" and "Set-Cookie: evil=1"
    // stay one value and do not become a second header.
    EXPECT_EQ(reply.header("status"), "okSet-Cookie: evil=1");
    EXPECT_EQ(reply.header("Set-Cookie"), "");
}

TEST(HttpServer, OversizedBodiesAreRefused)
{
    bool called = false;
    HttpServer server([&](const HttpServerRequest &, HttpServerResponse &) { called = true; });
    HttpServer::Settings settings = loopback();
    settings.MaxBodyBytes = 1000;
    server.Start(settings);
    // 5000 bytes against a limit of 1000 give 413, and the handler must not run at all.
    EXPECT_EQ(send(server.Port(), http::verb::post, "/", std::string(5000, 'x')).status, 413);
    EXPECT_FALSE(called);
}

TEST(HttpServer, AFailingHandlerGivesAServerError)
{
    HttpServer server([](const HttpServerRequest &, HttpServerResponse &) { throw Exception("broken"); });
    server.Start(loopback());
    const Reply reply = send(server.Port(), http::verb::get, "/");
    EXPECT_EQ(reply.status, 500);
    // The exception's message becomes the body of the 500 reply.
    EXPECT_EQ(reply.body, "broken");
}

TEST(HttpServer, FileBodies)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("a.pdf");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("%PDF-1.4 test");
    file.close();
    HttpServer server([&](const HttpServerRequest &, HttpServerResponse &response) { response.BodyFile = path; });
    server.Start(loopback());
    const Reply reply = send(server.Port(), http::verb::get, "/");
    EXPECT_EQ(reply.body, "%PDF-1.4 test");
    // "%PDF-1.4 test" has 13 bytes, so the length must come from the file named in BodyFile.
    EXPECT_EQ(reply.header("Content-Length"), "13");
}

TEST(HttpServer, APortInUseIsAnErrorAndStopFreesThePort)
{
    HttpServer first([](const HttpServerRequest &, HttpServerResponse &) {});
    first.Start(loopback());
    const quint16 port = first.Port();
    HttpServer second([](const HttpServerRequest &, HttpServerResponse &) {});
    // The failed Start must leave the object reusable: the same server starts on this port further
    // down, once the first one has released it.
    EXPECT_THROW(second.Start(loopback(port)), Exception);
    EXPECT_FALSE(second.Active());
    first.Stop();
    EXPECT_FALSE(first.Active());
    second.Start(loopback(port));
    EXPECT_EQ(send(port, http::verb::get, "/").status, 200);
}

TEST(HttpServer, StopEndsIdleKeepAliveConnections)
{
    HttpServer server([](const HttpServerRequest &, HttpServerResponse &) {});
    server.Start(loopback());
    asio::io_context context;
    tcp::socket idle(context);
    idle.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.Port()));
    server.Stop(); // must not wait for the idle client
    EXPECT_FALSE(server.Active());
}

namespace {

// A client on a plain socket, for what a ready-made client hides: the
// interim answers and the moment the body is sent. Reads give up after a
// generous bound instead of hanging the test.
class RawClient
{
public:
    explicit RawClient(quint16 port)
        : m_socket(m_context)
    {
        m_socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        timeval bound{30, 0};
        ::setsockopt(m_socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    }

    void Send(const std::string &bytes) { asio::write(m_socket, asio::buffer(bytes)); }

    // One answer's head: the status line and the headers, up to the blank line.
    std::string ReadHead()
    {
        beast::error_code error;
        // read_until may take in more than the head. The returned size ends just after the blank
        // line, and whatever follows stays in m_received for the next read.
        const std::size_t size = asio::read_until(m_socket, asio::dynamic_buffer(m_received), "\r\n\r\n", error);
        if (error)
            return {};
        std::string head = m_received.substr(0, size);
        m_received.erase(0, size);
        return head;
    }

    // Everything until the server closes the connection.
    std::string ReadToEnd()
    {
        beast::error_code error;
        // The read runs until an error occurs. End of file is the expected one, so the error is
        // not examined, and bytes left over from ReadHead are returned in front of the new ones.
        asio::read(m_socket, asio::dynamic_buffer(m_received), error);
        return std::exchange(m_received, {});
    }

    void Close() { m_socket.close(); }

private:
    // Declared before the socket because members are built in this order and the socket is
    // constructed from the context.
    asio::io_context m_context;
    tcp::socket m_socket;
    std::string m_received;
};

// Builds the head alone; the caller sends the body or holds it back. "Connection: close" makes the
// server end the connection after its answer, which ReadToEnd depends on.
std::string postHead(std::size_t length, bool expectContinue)
{
    std::string head = "POST /upload HTTP/1.1\r\nHost: localhost\r\nContent-Length: " + std::to_string(length)
                       + "\r\nConnection: close\r\n";
    if (expectContinue)
        head += "Expect: 100-continue\r\n";
    return head + "\r\n";
}

// Polls up to 3000 times with 20 ms between, about 60 seconds, and then checks once more so that a
// change during the last sleep still counts.
bool waitUntil(const std::function<bool()> &condition)
{
    for (int i = 0; i < 3000 && !condition(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return condition();
}

} // namespace

TEST(HttpServer, AClientThatExpectsContinueGetsItBeforeSendingTheBody)
{
    // Written by the handler and read by the test's thread, hence atomic. The start value -1 tells
    // a handler that never ran from one that got an empty body.
    std::atomic<qsizetype> received{-1};
    HttpServer server([&](const HttpServerRequest &request, HttpServerResponse &response) {
        received = request.Body.size();
        response.Body = "stored";
    });
    server.Start(loopback());
    const std::string body(2 * 1024 * 1024, 'b');
    RawClient client(server.Port());
    client.Send(postHead(body.size(), true));
    // Nothing of the body has gone out: the server answers the head alone.
    EXPECT_EQ(client.ReadHead().rfind("HTTP/1.1 100 Continue\r\n", 0), 0u);
    client.Send(body);
    const std::string reply = client.ReadToEnd();
    // rfind with position 0 can match at the very start only, so a result of 0 means that the
    // reply begins with this text.
    EXPECT_EQ(reply.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << reply;
    EXPECT_TRUE(reply.ends_with("\r\n\r\nstored")) << reply;
    EXPECT_EQ(received, qsizetype(body.size()));
}

TEST(HttpServer, ABodyOverTheLimitIsRefusedWithoutAskingForIt)
{
    bool called = false;
    HttpServer server([&](const HttpServerRequest &, HttpServerResponse &) { called = true; });
    HttpServer::Settings settings = loopback();
    settings.MaxBodyBytes = 1000;
    server.Start(settings);
    // No body byte is sent in either round, so the 413 has to be decided from the announced
    // length, 5000 against 1000. With Expect, a "100 Continue" sent first would be the head read
    // here and would fail the check.
    for (const bool expectContinue : {true, false}) {
        RawClient client(server.Port());
        client.Send(postHead(5000, expectContinue));
        EXPECT_EQ(client.ReadHead().rfind("HTTP/1.1 413 ", 0), 0u) << expectContinue;
    }
    EXPECT_FALSE(called);
}

TEST(HttpServer, ConnectionsAboveTheBoundAreAnswered503AtOnce)
{
    HttpServer server([](const HttpServerRequest &, HttpServerResponse &response) { response.Body = "ok"; });
    HttpServer::Settings settings = loopback();
    settings.MaxConnections = 2;
    server.Start(settings);
    RawClient first(server.Port());
    RawClient second(server.Port());
    // A connect can succeed before the server has counted the connection, so the test waits for
    // the count to reach the bound of 2 before it tries a third.
    ASSERT_TRUE(waitUntil([&] { return server.ConnectionCount() == 2; }));

    // Refused before it sends anything: the answer does not wait for a request.
    RawClient third(server.Port());
    const std::string refused = third.ReadToEnd();
    EXPECT_EQ(refused.rfind("HTTP/1.1 503 Service Unavailable\r\n", 0), 0u) << refused;
    EXPECT_TRUE(refused.ends_with("Server busy.")) << refused;

    first.Close();
    // The server notices the closed client a little later. A request sent before the count drops
    // to 1 could still be answered with 503.
    ASSERT_TRUE(waitUntil([&] { return server.ConnectionCount() == 1; }));
    EXPECT_EQ(send(server.Port(), http::verb::get, "/").body, "ok");
}

TEST(HttpServer, AStopWaitsForRunningHandlersOnlyAsLongAsAsked)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;
    // The handler reports that it has entered and then blocks until released. The wait gives up
    // the mutex meanwhile, so the test can take it to set the flag.
    HttpServer server([&](const HttpServerRequest &, HttpServerResponse &) {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
    });
    server.Start(loopback());
    std::thread client([&] { send(server.Port(), http::verb::get, "/"); });
    {
        std::unique_lock lock(mutex);
        // Stopping before the handler is inside would leave no running request to wait for.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [&] { return entered; }));
    }
    server.StopAccepting();
    asio::io_context context;
    tcp::socket late(context);
    beast::error_code error;
    // The overload with an error code is used because a refused connection is the expected result
    // and must not throw.
    late.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.Port()), error);
    EXPECT_TRUE(error) << "the port still accepts";
    // The handler is still held, so a wait of 0 returns false at once. After the release, -1 waits
    // without a time limit until the connection is gone.
    EXPECT_FALSE(server.WaitForConnections(0));
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    EXPECT_TRUE(server.WaitForConnections(-1));
    EXPECT_EQ(server.ConnectionCount(), 0);
    // A std::thread must be joined before it is destroyed, or the program terminates.
    client.join();
    server.Stop();
    EXPECT_FALSE(server.Active());
}
