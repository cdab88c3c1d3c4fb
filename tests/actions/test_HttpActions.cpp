/*
 * Runs scripts with HTTP and TCP line actions against local test peers and checks the status, the
 * values the actions publish and the messages they log. The HTTP tests share one peer and a cookie
 * store that outlasts single runs, while the TLS and TCP tests start peers of their own. Many
 * tests keep one action, change its address or options and run the script again, so what a failed
 * run leaves behind from the run before is part of what they check. Echo answers from the peer let
 * a test see the request as it arrived.
 */
#include "ActionTestSupport.h"

#include "actions/THttpAction.h"
#include "actions/TTcpIpAction.h"
#include "core/script/ICookieManager.h"
#include "core/support/Exception.h"
#include "platform/net/NetSettings.h"
#include "platform/net/NetTexts.h"
#include "tests/support/SuitePeerTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <thread>

namespace {

// Keeps the cookies of the runs, as a trigger does.
class KeptCookies : public ICookieManager
{
public:
    // Copies the whole set, replacing what was kept, and counts the call. A test can thus tell a
    // run that saved from one that did not, even if the set is empty.
    void SaveCookies(const TCookieManager &CookieManager) override
    {
        kept = CookieManager;
        ++saves;
    }
    void LoadCookies(TCookieManager &CookieManager) override { CookieManager = kept; }

    TCookieManager kept;
    int saves = 0;
};

// Makes the test authority's root the program's bundle for the test.
class ProgramCaFile
{
public:
    // Changes the program-wide settings for as long as the object lives, so it has to be created
    // before the first HTTPS run and stay in scope until the last one. The destructor puts back
    // what m_saved read before the change.
    ProgramCaFile()
    {
        NetSettings settings = m_saved;
        settings.CaFile = HttpTestPeer::CaFile();
        settings.Install();
    }
    ~ProgramCaFile() { m_saved.Install(); }

private:
    NetSettings m_saved = NetSettings::program();
};

// One peer serves every test of the suite.
class HttpActions : public SuitePeerTest<ActionRunTest>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.Started());
        // The script holds a pointer to this member, so a test may assign a new value to cookies
        // but the object itself stays the same.
        script.CookieManager = &cookies;
    }

    // The action is named "Http" because Value and Text look it up by that name; they need such an
    // action to exist before they are called.
    THttpAction *AddHttp(const QString &path)
    {
        auto *http = Add<THttpAction>(script, "Http");
        http->Address = peer.Url(path);
        return http;
    }

    Variant Value(const char *name) { return script.ActionByName(QStringLiteral("Http"))->GetValue(name, false); }
    QString Text(const char *name) { return Value(name).toText(); }

    KeptCookies cookies;
};

QString EchoHeader(const QString &echoText, const QString &name)
{
    const QJsonObject echo = QJsonDocument::fromJson(echoText.toUtf8()).object();
    for (const QJsonValue &pair : echo.value(QLatin1String("headers")).toArray()) {
        if (pair.toArray().at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
            return pair.toArray().at(1).toString();
    }
    return QStringLiteral("<none>");
}

} // namespace

TEST_F(HttpActions, StatusesFrom200To300Pass)
{
    const struct
    {
        // Both ends of the passing range are covered. 204 has no body, and since it follows a run
        // that set "status 200", its empty value shows that a passing run replaces the old one.
        QString path;
        int code;
        QString value;
    } cases[] = {{"/status/200", 200, "status 200"}, {"/status/204", 204, ""}, {"/status/300", 300, "status 300"}};
    // The path is only a start value; each case sets its own address on the same action.
    THttpAction *http = AddHttp("/");
    for (const auto &c : cases) {
        http->Address = peer.Url(c.path);
        RunScript();
        EXPECT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
        EXPECT_EQ(Value("ResponseCode").toInt(), c.code);
        EXPECT_EQ(Text("Value"), c.value);
        EXPECT_EQ(Trace().last(), "Http: http ok for " + http->Address);
    }
}

TEST_F(HttpActions, RunMessagesLeaveAPasswordInTheUrlOut)
{
    const QString withPassword = peer.Url("/status/200").replace("http://", "http://user:pw-secret@");
    THttpAction *http = AddHttp("/status/200");
    http->Address = withPassword;
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
    EXPECT_EQ(Trace().last(), "Http: http ok for " + QString(withPassword).replace(":pw-secret", ""));
    // The second run fails on purpose, since error messages name the address too.
    http->Address = QString(withPassword).replace("/status/200", "/status/404");
    RunScript();
    EXPECT_FALSE(log.Texts(mtActionError).join(u'|').contains("pw-secret")) << log.Texts(mtActionError).join(u'|').toStdString();
}

TEST_F(HttpActions, AMovedAnswerWithoutLocationFailsWithItsCode)
{
    // 301 is above the passing range, and without a Location header there is no address to go on
    // to.
    AddHttp("/status/301");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(log.Texts(mtActionError), QStringList{"Http: Error 301"});
    EXPECT_EQ(Value("ResponseCode").toInt(), 301);
}

TEST_F(HttpActions, ErrorStatusKeepsItsAnswerAndFails)
{
    THttpAction *http = AddHttp("/status/404");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(Value("ResponseCode").toInt(), 404);
    EXPECT_EQ(Text("Value"), "status 404");
    // The body "status 404" has ten characters, which gives the length of 10. Headers are listed
    // as name=value with a line break after each.
    EXPECT_TRUE(Text("ResponseHeaders").contains("Content-Length=10\r\n")) << Text("ResponseHeaders").toStdString();
    // An error status logs two lines, first the address and then the server's status line.
    EXPECT_EQ(log.Texts(mtActionError),
              (QStringList{"Http: error on url " + http->Address, "Http: HTTP/1.1 404 Not Found"}));
}

TEST_F(HttpActions, RequestShape)
{
    auto *who = Add<TRunTestValue>(script, "Who");
    // A non-ASCII value, so the test shows how the same text is encoded in the body and in a
    // header.
    who->Value = Variant(QStringLiteral("Zoë"));
    THttpAction *http = AddHttp("/echo");
    http->Method = THttpAction::hmPost;
    http->Body = QStringLiteral("{\"who\":\"%Who.Value%\",\"sign\":\"€\"}");
    // Placeholders are expanded in a header's value but not in its name, so the second name goes
    // out with its percent signs.
    http->Headers = {"X-Who=%Who.Value%", "X-%Who.Value%=literal name"};
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
    const QJsonObject echo = QJsonDocument::fromJson(Text("Value").toUtf8()).object();
    EXPECT_EQ(echo.value("method").toString(), "POST");
    // The peer returns the body as hex, so the comparison is on the bytes sent and no decoding on
    // the way can hide a wrong encoding.
    EXPECT_EQ(QByteArray::fromHex(echo.value("body").toString().toLatin1()),
              QStringLiteral("{\"who\":\"Zoë\",\"sign\":\"€\"}").toUtf8());
    // "ë" is the bytes C3 AB in UTF-8. Read as Latin-1 they become two characters, which are C3 83
    // and C2 AB when written as UTF-8 again.
    EXPECT_EQ(EchoHeader(Text("Value"), "X-Who"), QString::fromUtf8("Zo\xc3\x83\xc2\xab"))
        << "header values travel as UTF-8 bytes, read back as Latin-1 by the peer";
    EXPECT_EQ(EchoHeader(Text("Value"), "X-%Who.Value%"), "literal name");
    // The test sets none of these three headers, so they come from the action itself.
    EXPECT_EQ(EchoHeader(Text("Value"), "Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(EchoHeader(Text("Value"), "Accept"), "application/json");
    EXPECT_EQ(EchoHeader(Text("Value"), "User-Agent"), ActionTexts::HttpUserAgent);
}

TEST_F(HttpActions, MethodsWithAndWithoutBody)
{
    const struct
    {
        THttpAction::THttpMethod method;
        QString name;
        QByteArray body;
    } cases[] = {{THttpAction::hmGet, "GET", ""},
                 {THttpAction::hmPost, "POST", "b"},
                 {THttpAction::hmPut, "PUT", "b"},
                 {THttpAction::hmDelete, "DELETE", ""}};
    THttpAction *http = AddHttp("/echo");
    for (const auto &c : cases) {
        http->Method = c.method;
        // The body is set for every method, so the empty one expected for GET and DELETE shows
        // that the action leaves it out.
        http->Body = "b";
        RunScript();
        ASSERT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
        const QJsonObject echo = QJsonDocument::fromJson(Text("Value").toUtf8()).object();
        EXPECT_EQ(echo.value("method").toString(), c.name);
        EXPECT_EQ(QByteArray::fromHex(echo.value("body").toString().toLatin1()), c.body);
    }
}

TEST_F(HttpActions, AnswerHeadersReadAsNameEqualsValue)
{
    AddHttp("/headers?X-A=b");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
    // The list is split into lines, so the header has to match a whole line and not a part of
    // another.
    EXPECT_TRUE(Text("ResponseHeaders").split("\r\n").contains("X-A=b")) << Text("ResponseHeaders").toStdString();
}

TEST_F(HttpActions, HeaderValueExpandingToSeveralLinesFails)
{
    auto *value = Add<TRunTestValue>(script, "V");
    // Sent as it is, this value would end the X-A line and start a second header. The template
    // "%V.Value%" has no line break, so the check has to look at the expanded value.
    value->Value = Variant(QStringLiteral("b\r\nX-Injected: c"));
    THttpAction *http = AddHttp("/echo");
    http->Headers = {"X-A=%V.Value%"};
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(log.Texts(mtActionError), QStringList{"Http: " + NetTexts::HeaderLineBreak.arg("X-A")});
    // A code of 0 means that no answer was taken in; the run failed before that.
    EXPECT_EQ(Value("ResponseCode").toInt(), 0);
}

TEST_F(HttpActions, BodyIsUtf8WithUnicodeEscapesDecoded)
{
    AddHttp("/json");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
    // The value holds the characters themselves, with no escape sequence left in it.
    EXPECT_EQ(Text("Value"), QStringLiteral("{\"name\":\"café €\"}"));
}

TEST_F(HttpActions, CookiesAreKeptOnlyOn200WithUseCookies)
{
    const struct
    {
        QString path;
        bool useCookies;
        // 201 lies in the passing range, so the run succeeds, yet its cookies are not saved.
        // Success alone is therefore not the condition for saving.
        int saves;
    } cases[] = {{"/cookie/set?name=s&value=1&status=200", true, 1},
                 {"/cookie/set?name=s&value=1&status=201", true, 0},
                 {"/cookie/set?name=s&value=1&status=200", false, 0}};
    THttpAction *http = AddHttp("/");
    for (const auto &c : cases) {
        // Sets the counter back to 0 for each case; the script's pointer stays valid because the
        // object is assigned, not replaced.
        cookies = KeptCookies();
        http->Address = peer.Url(c.path);
        http->UseCookies = c.useCookies;
        RunScript();
        ASSERT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
        EXPECT_EQ(cookies.saves, c.saves) << c.path.toStdString();
    }
}

TEST_F(HttpActions, KeptCookiesGoOutOnTheNextRun)
{
    THttpAction *http = AddHttp("/cookie/set?name=session&value=abc");
    http->UseCookies = true;
    RunScript();
    // Fails here if the first run saved nothing, so that the next run is known to start with one
    // cookie.
    ASSERT_EQ(cookies.kept.size(), 1);
    http->Address = peer.Url("/cookie/show");
    RunScript();
    EXPECT_EQ(Text("Value"), "session=abc");
    // The test does not clear the kept cookies, so the empty answer comes from the switch alone.
    http->UseCookies = false;
    RunScript();
    EXPECT_EQ(Text("Value"), "");
}

TEST_F(HttpActions, MockupAnswersOnlyWhenItHasLines)
{
    // Mockup mode alone changes nothing: with no lines in MockupResponse the request still goes to
    // the peer.
    script.SetMockup(true);
    THttpAction *http = AddHttp("/status/200");
    RunScript();
    EXPECT_EQ(Text("Value"), "status 200");
    EXPECT_EQ(Value("ResponseCode").toInt(), 200);

    // This address would give 404, so the code 200 below can only come from the mockup. Each of
    // its lines ends in a line break, the last one too.
    http->Address = peer.Url("/status/404");
    http->MockupResponse = {"{\"a\":1}", "second"};
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
    EXPECT_EQ(Text("Value"), "{\"a\":1}\r\nsecond\r\n");
    EXPECT_EQ(Value("ResponseCode").toInt(), 200);
    EXPECT_EQ(Trace().last(), "Http: http mockup for " + http->Address);
}

TEST_F(HttpActions, SystemClientPassesOnly200AndKeepsNoCookies)
{
    // The other client passes 201, as the cookie cases show; with UseSystemClient the same status
    // fails.
    THttpAction *http = AddHttp("/cookie/set?name=s&value=1&status=201");
    http->UseSystemClient = true;
    http->UseCookies = true;
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(log.Texts(mtActionError), QStringList{"Http: Error 201"});
    EXPECT_EQ(Value("ResponseCode").toInt(), 201);

    http->Address = peer.Url("/cookie/set?name=s&value=1&status=200");
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
    // The last run passed with 200 and UseCookies on, which would have saved a cookie with the
    // other client.
    EXPECT_EQ(cookies.saves, 0);
}

TEST_F(HttpActions, StallPastHttpTimeoutFailsWithoutChangingValues)
{
    THttpAction *http = AddHttp("/status/200");
    // This run fills the values that the timed-out run must leave alone.
    RunScript();
    // Lowered only after the first run, and far shorter than the peer's stall, so the timeout ends
    // the second request.
    script.HttpTimeout = 300;
    http->Address = peer.Url("/stall?seconds=30");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(log.Texts(mtActionError).last(), "Http: " + NetTexts::TimedOut.arg(300));
    EXPECT_EQ(Text("Value"), "status 200");
    EXPECT_EQ(Value("ResponseCode").toInt(), 200);
}

TEST_F(HttpActions, CancelEndsAWaitingRequest)
{
    AddHttp("/stall?seconds=30");
    // RunScript blocks this thread until the request ends, so the cancel has to come from another
    // one. The delay gives the request time to reach the peer and wait there.
    std::thread canceller([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        script.SetCancel(true);
    });
    RunScript();
    // Joined before the results are read, and needed in any case: destroying a thread that is
    // still joinable ends the program.
    canceller.join();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_TRUE(script.ErrorMessage().contains(EAbort().message())) << script.ErrorMessage().toStdString();
}

TEST_F(HttpActions, ValuesValidationAndReferences)
{
    // Added without AddHttp, which would fill in the address that Validate should find missing.
    // Nothing is run here.
    auto *http = Add<THttpAction>(script, "Http");
    QStringList variables;
    http->GetVariables(variables);
    EXPECT_EQ(variables, (QStringList{"Http.Value", "Http.ResponseCode", "Http.ResponseHeaders"}));
    http->Validate();
    EXPECT_TRUE(http->Errors.contains(ActionTexts::DefineUrl));
    http->Address = "http://host/%Other.Value%";
    EXPECT_TRUE(http->References("Other"));
    // Action names in references are case-sensitive.
    EXPECT_FALSE(http->References("other"));
    // A rename rewrites the placeholders inside the address, so the reference follows the action.
    http->RenameAction("Other", "Renamed");
    EXPECT_EQ(http->Address, "http://host/%Renamed.Value%");
    EXPECT_EQ(http->ContentType, "application/json");
    EXPECT_EQ(http->Method, THttpAction::hmGet);
}

// Does not use the shared peer: its test starts HTTPS peers itself, and only when the test
// certificates exist.
class HttpsActions : public ActionRunTest
{
protected:
    void SetUp() override
    {
        if (!HttpTestPeer::HasTls())
            GTEST_SKIP() << "no test certificate authority (scripts/servers start)";
    }
};

TEST_F(HttpsActions, TheProgramBundleIsTrustedAndTheHostChecked)
{
    // Declared before the peers, so the bundle is in place for both runs and is put back only
    // after the peers are gone.
    ProgramCaFile bundle;
    HttpTestPeer good(HttpTestPeer::Https);
    HttpTestPeer wrongHost(HttpTestPeer::HttpsWrongHost);
    ASSERT_TRUE(good.Started() && wrongHost.Started());
    auto *http = Add<THttpAction>(script, "Http");
    http->Address = good.Url("/status/200");
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();

    http->Address = wrongHost.Url("/status/200");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    // The failed connection brought no answer, so the code is still the 200 of the first run.
    EXPECT_EQ(http->GetValue("ResponseCode", false).toInt(), 200);
}

class TcpIpActions : public ActionRunTest
{
protected:
    void SetUp() override { ASSERT_TRUE(peer.Started()); }

    TTcpIpAction *AddTcp(const QString &cmd)
    {
        auto *tcp = Add<TTcpIpAction>(script, "Tcp");
        tcp->Host = "127.0.0.1";
        tcp->Port = peer.Port();
        tcp->Cmd = cmd;
        return tcp;
    }

    // A member, so each test gets a peer of its own on its own port.
    HttpTestPeer peer{HttpTestPeer::TcpLines};
};

TEST_F(TcpIpActions, NonAsciiGoesOutAsQuestionMarks)
{
    // Each character becomes one question mark, also the last, which takes two UTF-16 units in a
    // QString.
    TTcpIpAction *tcp = AddTcp("caf\u00e9 \u20ac \U0001F600");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
    // Asks for "value" in lower case where the other tests use "Value"; the name is found either
    // way.
    EXPECT_EQ(tcp->GetValue("value", false).toText(), "echo:caf? ? ?");
    EXPECT_EQ(Trace().last(), "Tcp: TcpIp ok for 127.0.0.1");
}

TEST_F(TcpIpActions, ARefusedConnectionLeavesValueUnchanged)
{
    TTcpIpAction *tcp = AddTcp("first");
    RunScript();
    ASSERT_EQ(tcp->GetValue("Value", false).toText(), "echo:first");
    // To get a port where nobody listens, a second peer is started, its port noted, and the peer
    // destroyed at the end of the block.
    int refused = 0;
    {
        HttpTestPeer gone(HttpTestPeer::TcpLines);
        refused = gone.Port();
    }
    tcp->Port = refused;
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    // The text is still that of the first run, as a failed run does not clear it.
    EXPECT_EQ(tcp->GetValue("Value", false).toText(), "echo:first");
}

TEST_F(TcpIpActions, WaitsAreBounded)
{
    const struct
    {
        QString cmd;
        QString error;
    } cases[] = {{"stall", NetTexts::NoAnswerWithin.arg(300)},
                 {"long", NetTexts::LineTooLong.arg(1024 * 1024)}};
    script.HttpTimeout = 300;
    TTcpIpAction *tcp = AddTcp("");
    for (const auto &c : cases) {
        tcp->Cmd = c.cmd;
        RunScript();
        EXPECT_EQ(script.Status(), esException);
        EXPECT_EQ(log.Texts(mtActionError).last(), "Tcp: " + c.error);
    }
}

TEST_F(TcpIpActions, ValuesAndValidation)
{
    // Added without AddTcp, so the host is empty and Validate has something to report.
    auto *tcp = Add<TTcpIpAction>(script, "Tcp");
    QStringList variables;
    tcp->GetVariables(variables);
    EXPECT_EQ(variables, QStringList{"Tcp.Value"});
    tcp->Validate();
    EXPECT_TRUE(tcp->Errors.contains(ActionTexts::DefineHost));
    // References also looks into the command text, not only the host.
    tcp->Cmd = "%Other.Value%";
    EXPECT_TRUE(tcp->References("Other"));
}
