#include "platform/http/HttpServer.h"

#include "core/support/Exception.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

struct Reply
{
    int status = 0;
    std::string body;
    std::string header(const std::string &name) const { return headers.count(name) ? headers.at(name) : ""; }
    std::map<std::string, std::string> headers;
};

Reply send(quint16 port, http::verb method, const std::string &target, const std::string &body = {},
           std::vector<std::pair<std::string, std::string>> headers = {})
{
    asio::io_context context;
    tcp::socket socket(context);
    socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    http::request<http::string_body> request(method, target, 11);
    request.set(http::field::host, "localhost");
    for (const auto &[name, value] : headers)
        request.set(name, value);
    request.body() = body;
    request.prepare_payload();
    http::write(socket, request);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    parser.body_limit(1 << 26);
    beast::error_code error;
    http::read(socket, buffer, parser, error);
    Reply reply;
    if (error && error != http::error::end_of_stream)
        return reply;
    reply.status = parser.get().result_int();
    reply.body = parser.get().body();
    for (const auto &field : parser.get())
        reply.headers[std::string(field.name_string())] = std::string(field.value());
    return reply;
}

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
    HttpRequest seen;
    HttpServer server([&](const HttpRequest &request, HttpResponse &response) {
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
    EXPECT_EQ(seen.Header("cmd"), "dl");
    EXPECT_TRUE(seen.RawHeaders.contains("appid: 17"));
    EXPECT_TRUE(seen.PeerIsLoopback);
}

TEST(HttpServer, ReplyHeadersNeverCarryLineBreaks)
{
    HttpServer server([](const HttpRequest &, HttpResponse &response) {
        response.SetHeader("status", "ok\r\nSet-Cookie: evil=1");
    });
    server.Start(loopback());
    const Reply reply = send(server.Port(), http::verb::get, "/");
    EXPECT_EQ(reply.header("status"), "okSet-Cookie: evil=1");
    EXPECT_EQ(reply.header("Set-Cookie"), "");
}

TEST(HttpServer, OversizedBodiesAreRefused)
{
    bool called = false;
    HttpServer server([&](const HttpRequest &, HttpResponse &) { called = true; });
    HttpServer::Settings settings = loopback();
    settings.MaxBodyBytes = 1000;
    server.Start(settings);
    EXPECT_EQ(send(server.Port(), http::verb::post, "/", std::string(5000, 'x')).status, 413);
    EXPECT_FALSE(called);
}

TEST(HttpServer, AFailingHandlerGivesAServerError)
{
    HttpServer server([](const HttpRequest &, HttpResponse &) { throw Exception("broken"); });
    server.Start(loopback());
    const Reply reply = send(server.Port(), http::verb::get, "/");
    EXPECT_EQ(reply.status, 500);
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
    HttpServer server([&](const HttpRequest &, HttpResponse &response) { response.BodyFile = path; });
    server.Start(loopback());
    const Reply reply = send(server.Port(), http::verb::get, "/");
    EXPECT_EQ(reply.body, "%PDF-1.4 test");
    EXPECT_EQ(reply.header("Content-Length"), "13");
}

TEST(HttpServer, APortInUseIsAnErrorAndStopFreesThePort)
{
    HttpServer first([](const HttpRequest &, HttpResponse &) {});
    first.Start(loopback());
    const quint16 port = first.Port();
    HttpServer second([](const HttpRequest &, HttpResponse &) {});
    EXPECT_THROW(second.Start(loopback(port)), Exception);
    EXPECT_FALSE(second.Active());
    first.Stop();
    EXPECT_FALSE(first.Active());
    second.Start(loopback(port));
    EXPECT_EQ(send(port, http::verb::get, "/").status, 200);
}

TEST(HttpServer, StopEndsIdleKeepAliveConnections)
{
    HttpServer server([](const HttpRequest &, HttpResponse &) {});
    server.Start(loopback());
    asio::io_context context;
    tcp::socket idle(context);
    idle.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.Port()));
    server.Stop(); // must not wait for the idle client
    EXPECT_FALSE(server.Active());
}
