#include "platform/net/HttpClient.h"
#include "platform/net/NetTexts.h"

#include "tests/support/HttpTestPeer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// One peer serves every test of the suite.
class HttpClientTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { peer = new HttpTestPeer(HttpTestPeer::Http); }
    static void TearDownTestSuite()
    {
        delete peer;
        peer = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(peer->Started()); }

    static HttpRequest Request(const QString &path)
    {
        HttpRequest request;
        request.Url = peer->Url(path);
        return request;
    }

    static HttpTestPeer *peer;
};

HttpTestPeer *HttpClientTest::peer = nullptr;

QJsonObject EchoOf(const HttpResponse &response)
{
    return QJsonDocument::fromJson(response.Body).object();
}

QString EchoHeader(const QJsonObject &echo, const QString &name)
{
    for (const QJsonValue &pair : echo.value(QLatin1String("headers")).toArray()) {
        if (pair.toArray().at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
            return pair.toArray().at(1).toString();
    }
    return QStringLiteral("<none>");
}

// The error text of a request that must fail with EHttpError.
QString FailureOf(const HttpRequest &request)
{
    try {
        HttpClient::Perform(request);
    } catch (const EHttpError &error) {
        return error.message();
    }
    ADD_FAILURE() << "no EHttpError";
    return {};
}

} // namespace

TEST_F(HttpClientTest, EveryStatusIsAnAnswer)
{
    const struct
    {
        int status;
        QByteArray body;
    } cases[] = {{200, "status 200"}, {204, ""}, {300, "status 300"}, {404, "status 404"}, {500, "status 500"}};
    for (const auto &c : cases) {
        const HttpResponse response = HttpClient::Perform(Request(QStringLiteral("/status/%1").arg(c.status)));
        EXPECT_EQ(response.Status, c.status);
        EXPECT_TRUE(response.StatusLine.startsWith(QStringLiteral("HTTP/1.1 %1").arg(c.status))) << response.StatusLine.toStdString();
        EXPECT_EQ(response.Body, c.body);
    }
}

TEST_F(HttpClientTest, SendsMethodHeadersAndBodyAsGiven)
{
    const QByteArray body = QStringLiteral("{\"name\":\"café €\"}").toUtf8();
    const QByteArray methods[] = {"POST", "PUT", "DELETE", "PATCH"};
    for (const QByteArray &method : methods) {
        HttpRequest request = Request(QStringLiteral("/echo"));
        request.Method = method;
        request.Body = body;
        request.UserAgent = QStringLiteral("Brimvale test");
        request.Headers = {QStringLiteral("Content-Type: application/json; charset=utf-8"), QStringLiteral("X-Name: value with blanks")};
        const QJsonObject echo = EchoOf(HttpClient::Perform(request));
        EXPECT_EQ(echo.value(QLatin1String("method")).toString(), QString::fromLatin1(method));
        EXPECT_EQ(QByteArray::fromHex(echo.value(QLatin1String("body")).toString().toLatin1()), body);
        EXPECT_EQ(EchoHeader(echo, QStringLiteral("Content-Type")), QStringLiteral("application/json; charset=utf-8"));
        EXPECT_EQ(EchoHeader(echo, QStringLiteral("X-Name")), QStringLiteral("value with blanks"));
        EXPECT_EQ(EchoHeader(echo, QStringLiteral("User-Agent")), QStringLiteral("Brimvale test"));
    }
}

TEST_F(HttpClientTest, PostWithoutBodySendsAnEmptyOne)
{
    HttpRequest request = Request(QStringLiteral("/echo"));
    request.Method = "POST";
    const QJsonObject echo = EchoOf(HttpClient::Perform(request));
    EXPECT_EQ(echo.value(QLatin1String("method")).toString(), QStringLiteral("POST"));
    EXPECT_EQ(EchoHeader(echo, QStringLiteral("Content-Length")), QStringLiteral("0"));
}

TEST_F(HttpClientTest, MultipartFormFields)
{
    HttpRequest request = Request(QStringLiteral("/echo"));
    request.Method = "POST";
    request.Form = {{QStringLiteral("field"), "plain value", {}, {}},
                    {QStringLiteral("upload"), "file bytes", QStringLiteral("a.txt"), QStringLiteral("text/plain")}};
    const QJsonObject echo = EchoOf(HttpClient::Perform(request));
    EXPECT_TRUE(EchoHeader(echo, QStringLiteral("Content-Type")).startsWith(QLatin1String("multipart/form-data; boundary=")));
    const QByteArray sent = QByteArray::fromHex(echo.value(QLatin1String("body")).toString().toLatin1());
    EXPECT_TRUE(sent.contains("name=\"field\"\r\n\r\nplain value\r\n"));
    EXPECT_TRUE(sent.contains("name=\"upload\"; filename=\"a.txt\"\r\nContent-Type: text/plain\r\n\r\nfile bytes\r\n"));
}

TEST_F(HttpClientTest, HeaderLineWithLineBreakIsRefused)
{
    for (const QString &line : {QStringLiteral("X-A: b\r\nX-Injected: c"), QStringLiteral("X-A: b\nc")}) {
        HttpRequest request = Request(QStringLiteral("/echo"));
        request.Headers = {line};
        EXPECT_EQ(FailureOf(request), NetTexts::HeaderLineBreak.arg(QStringLiteral("X-A")));
    }
}

TEST_F(HttpClientTest, RawAnswerHeadersOfTheLastAnswerAfterRedirects)
{
    HttpRequest request = Request(QStringLiteral("/redirect?to=/headers%3FX-A%3Db"));
    const HttpResponse response = HttpClient::Perform(request);
    EXPECT_EQ(response.Status, 200);
    EXPECT_TRUE(response.HeaderLines.contains(QStringLiteral("X-A: b"))) << response.HeaderLines.join(u'|').toStdString();
    EXPECT_FALSE(response.HeaderLines.contains(QStringLiteral("Location: /headers?X-A=b")));

    request.FollowRedirects = false;
    const HttpResponse unfollowed = HttpClient::Perform(request);
    EXPECT_EQ(unfollowed.Status, 302);
    EXPECT_TRUE(unfollowed.HeaderLines.contains(QStringLiteral("Location: /headers?X-A=b")));
}

TEST_F(HttpClientTest, CompressedAnswerIsDecoded)
{
    const HttpResponse response = HttpClient::Perform(Request(QStringLiteral("/gzip")));
    EXPECT_EQ(response.Body, "compressed body");
    EXPECT_TRUE(response.HeaderLines.contains(QStringLiteral("Content-Encoding: gzip")));
}

TEST_F(HttpClientTest, CookiesGoInAndComeOut)
{
    TCookieManager cookies;
    HttpRequest set = Request(QStringLiteral("/cookie/set?name=session&value=abc"));
    set.Cookies = &cookies;
    HttpClient::Perform(set);
    ASSERT_EQ(cookies.size(), 1);
    EXPECT_EQ(cookies.at(0).Name, QStringLiteral("session"));
    EXPECT_EQ(cookies.at(0).Value, QStringLiteral("abc"));
    EXPECT_EQ(cookies.at(0).Domain, QStringLiteral("127.0.0.1"));

    HttpRequest show = Request(QStringLiteral("/cookie/show"));
    show.Cookies = &cookies;
    EXPECT_EQ(HttpClient::Perform(show).Body, "session=abc");
    EXPECT_EQ(HttpClient::Perform(Request(QStringLiteral("/cookie/show"))).Body, "");
}

TEST_F(HttpClientTest, StallPastInactivityTimeOutFails)
{
    HttpRequest request = Request(QStringLiteral("/stall?seconds=30"));
    request.InactivityTimeoutMs = 300;
    EXPECT_EQ(FailureOf(request), NetTexts::TimedOut.arg(300));
}

TEST_F(HttpClientTest, AnswerLargerThanTheLimitFails)
{
    HttpRequest request = Request(QStringLiteral("/big?bytes=5000"));
    request.MaxAnswerBytes = 4999;
    EXPECT_EQ(FailureOf(request), NetTexts::AnswerTooLarge.arg(4999));
    request.MaxAnswerBytes = 5000;
    EXPECT_EQ(HttpClient::Perform(request).Body.size(), 5000);
}

TEST_F(HttpClientTest, CancelAbortsAWaitingTransfer)
{
    std::atomic<bool> cancel{false};
    HttpRequest request = Request(QStringLiteral("/stall?seconds=30"));
    request.InactivityTimeoutMs = 0;
    request.Cancelled = [&cancel] { return cancel.load(); };
    std::thread canceller([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel = true;
    });
    EXPECT_THROW(HttpClient::Perform(request), EAbort);
    canceller.join();
}

TEST(HttpClientErrors, TextsNeverHoldTheUrl)
{
    int port = 0;
    {
        // A port that was free a moment ago refuses the connection.
        HttpTestPeer gone(HttpTestPeer::Http);
        port = gone.Port();
    }
    HttpRequest request;
    request.Url = QStringLiteral("http://user:s3cr3t-pw@127.0.0.1:%1/path/token-123?key=k-456").arg(port);
    const QString text = FailureOf(request);
    EXPECT_FALSE(text.isEmpty());
    for (const char *secret : {"s3cr3t-pw", "token-123", "k-456", "user:"})
        EXPECT_FALSE(text.contains(QLatin1String(secret))) << text.toStdString();
}

TEST(HttpClientErrors, OnlyHttpAndHttpsAreSpoken)
{
    HttpRequest request;
    request.Url = QStringLiteral("file:///etc/passwd");
    EXPECT_FALSE(FailureOf(request).isEmpty());
}

class HttpsClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!HttpTestPeer::HasTls())
            GTEST_SKIP() << "no test certificate authority (scripts/servers start)";
    }
};

TEST_F(HttpsClientTest, PeerCheckedAgainstTheGivenBundle)
{
    HttpTestPeer peer(HttpTestPeer::Https);
    ASSERT_TRUE(peer.Started());
    HttpRequest request;
    request.Url = peer.Url(QStringLiteral("/status/200"));
    request.CaFile = HttpTestPeer::CaFile();
    EXPECT_EQ(HttpClient::Perform(request).Status, 200);

    // The system's roots do not know the test authority.
    request.CaFile.clear();
    EXPECT_FALSE(FailureOf(request).isEmpty());
}

TEST_F(HttpsClientTest, WrongHostCertificateFails)
{
    HttpTestPeer peer(HttpTestPeer::HttpsWrongHost);
    ASSERT_TRUE(peer.Started());
    HttpRequest request;
    request.Url = peer.Url(QStringLiteral("/status/200"));
    request.CaFile = HttpTestPeer::CaFile();
    const QString text = FailureOf(request);
    EXPECT_TRUE(text.contains(QLatin1String("host name"))) << text.toStdString();
}
