/*
 * Loads a server module inside the test process, lets it listen on a loopback port and compares
 * its replies byte for byte with the expected text. The fixture writes the scripts, Start writes
 * the trigger file that points to them and brings the module up, and Post and Get then send
 * requests through a separate curl process. Because curl runs on its own, a request can hang in a
 * sleeping script while the test sends others. Two kinds of gates, the sleep action and the reload
 * trigger, hold the server at a known point; TearDown opens the first so that no run outlives its
 * test.
 */
#include "RunTestSupport.h"

#include "core/script/SpawnedRunThreads.h"
#include "server/TJuxtornServerFile.h"
#include "server/module/TServerDataModule.h"

#include "tests/support/DataFolderGuard.h"
#include "tests/support/SharedSettingsGuard.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// The server's HTTP and JSON protocol, spoken by curl to a real HTTP server
// on loopback; the scripts behind the triggers use the test actions.

namespace {

// What curl received. Without any answer the status stays 0 and the rest empty, so a check on it
// fails plainly.
struct Reply
{
    int Status = 0;
    QMap<QByteArray, QByteArray> Headers; // names in lower case
    QByteArray Body;
};

// A curl call that may run while the test does other things.
class CurlCall
{
public:
    // The object's address is part of both file names, so calls alive at the same time do not
    // write over each other. The folder is joined as it is and must end with a separator.
    CurlCall(const QString &folder, const QStringList &arguments, const QByteArray &input = {})
        : m_headerFile(folder + QStringLiteral("curl-%1.headers").arg(quintptr(this)))
        , m_bodyFile(folder + QStringLiteral("curl-%1.body").arg(quintptr(this)))
    {
        // curl gives up after 120 seconds, before the 150 seconds that Finish waits, so a hanging
        // server ends as a curl error and not as a process still running.
        QStringList all{QStringLiteral("-s"), QStringLiteral("-S"), QStringLiteral("--max-time"),
                        QStringLiteral("120"), QStringLiteral("-D"), m_headerFile,
                        QStringLiteral("-o"), m_bodyFile};
        all += arguments;
        m_process.start(QStringLiteral("curl"), all);
        m_process.waitForStarted(30000);
        // Without an event loop the input goes out only when waited for.
        m_process.write(input);
        // With no input there is nothing to be written and so nothing to wait for.
        if (!input.isEmpty())
            m_process.waitForBytesWritten(30000);
        // curl reads a body given as @- up to the end of its input; while the channel stays open
        // it would wait and send nothing.
        m_process.closeWriteChannel();
    }

    // Waits for curl to end and only then reads the two files, since they may be incomplete before
    // that.
    Reply Finish()
    {
        m_process.waitForFinished(150000);
        Reply reply;
        QFile headers(m_headerFile);
        if (headers.open(QIODevice::ReadOnly)) {
            // The first line is like "HTTP/1.1 200 OK", whose second word is the status. A missing
            // word gives an empty value and so 0.
            const QList<QByteArray> lines = headers.readAll().split('\n');
            if (!lines.isEmpty())
                reply.Status = lines.first().split(' ').value(1).toInt();
            for (const QByteArray &line : lines.mid(1)) {
                // Cut at the first colon, so a value may contain more of them. The empty line that
                // ends the headers has none and is passed over; of a repeated header the last
                // value stays.
                const qsizetype colon = line.indexOf(':');
                if (colon > 0)
                    reply.Headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
            }
        }
        QFile body(m_bodyFile);
        if (body.open(QIODevice::ReadOnly))
            reply.Body = body.readAll();
        return reply;
    }

private:
    QString m_headerFile;
    QString m_bodyFile;
    QProcess m_process;
};

// A mobile-app trigger block of the trigger file.
QString AppTrigger(const QString &name, const QString &scriptFile, bool enabled = true, bool wait = true)
{
    // The markers are numbered by argument and not by their place in the text: the script file is
    // %2 although it comes after %3. All are filled in one pass, so a percent sign in a path is
    // left alone.
    return QStringLiteral("    object %1: TMobileAppTrigger\n"
                          "      Enabled = %3\n"
                          "      ScriptFileName = '%2'\n"
                          "      WaitForResult = %4\n"
                          "    end\n")
        .arg(name, scriptFile, enabled ? QStringLiteral("True") : QStringLiteral("False"),
             wait ? QStringLiteral("True") : QStringLiteral("False"));
}

// The reply to the script rows.jux. The id is counted by the server from 1 and has no entry in
// DataTypes; qty is typed INTEGER there although its values are sent as text.
const QByteArray TwoRows = "{\"Rows\":[{\"id\":\"1\",\"name\":\"Ann\",\"qty\":\"3\"},"
                           "{\"id\":\"2\",\"name\":\"Bob\",\"qty\":\"4\"}],"
                           "\"DataTypes\":{\"name\":\"TEXT\",\"qty\":\"INTEGER\"},\"error\":\"\"}";

// A trigger kind whose reading from a trigger file holds until the test
// lets it go, so that a reload can be caught half done.
class TReloadGateTrigger : public TMobileAppTrigger
{
    Q_OBJECT
    Q_PROPERTY(bool Hold READ Hold WRITE SetHold)

public:
    // Q_INVOKABLE lets the object be created through its meta-object, without code that knows the
    // class.
    Q_INVOKABLE explicit TReloadGateTrigger(QObject *owner = nullptr)
        : TMobileAppTrigger(owner)
    {
    }
    QString GetTriggerDescription() const override { return QStringLiteral("Reload gate"); }

    // The value is not kept. The property exists for its setter, which runs when the trigger file
    // is read.
    bool Hold() const { return false; }
    // Blocks the thread that reads the trigger file, whatever value is set. The wait gives the
    // mutex back, so WaitUntilHeld and Open can take it from another thread; after two minutes it
    // goes on by itself, so a failed test does not hang.
    void SetHold(bool)
    {
        std::unique_lock lock(s_mutex);
        s_held = true;
        s_changed.notify_all();
        s_changed.wait_for(lock, std::chrono::minutes(2), [] { return s_open; });
    }

    // Returns at once when the gate has already been reached, because the flag is tested before
    // waiting; false means that no reload got there within two minutes.
    static bool WaitUntilHeld()
    {
        std::unique_lock lock(s_mutex);
        return s_changed.wait_for(lock, std::chrono::minutes(2), [] { return s_held; });
    }
    // May come before or after the wait in SetHold begins, as the flag stays set. Neither flag is
    // cleared, so once opened the gate holds nothing more in this process.
    static void Open()
    {
        std::lock_guard lock(s_mutex);
        s_open = true;
        s_changed.notify_all();
    }

private:
    // Static, because the trigger object is made while the file is read and the test has no
    // pointer to it. One condition serves both directions, which is why all waiters are woken and
    // each tests its own flag.
    static inline std::mutex s_mutex;
    static inline std::condition_variable s_changed;
    static inline bool s_held = false;
    static inline bool s_open = false;
};

// Gives each test its own data folder with a set of small scripts. The server does not run until
// the test calls Start, so settings and extra triggers can be prepared first.
class ServerProtocolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterRunTestClasses();
        // Closes the sleep gate again, which the TearDown of an earlier test has left open.
        TRunTestSleep::Reset();
        QDir().mkpath(Images());
        // These two rows are what TwoRows expects; a change here needs the same change there.
        WriteScript(Path("rows.jux"), [](TJuxtornScript &script) {
            AddAction<TRunTestRow>(script, script, "First")->Values = QStringList{"name=Ann", "qty=3"};
            AddAction<TRunTestRow>(script, script, "Second")->Values = QStringList{"name=Bob", "qty=4"};
        });
        WriteScript(Path("one.jux"), [](TJuxtornScript &script) {
            AddAction<TRunTestRow>(script, script, "Only")->Values = QStringList{"name=Ann"};
        });
        WriteScript(Path("echo.jux"), [](TJuxtornScript &script) {
            AddAction<TRunTestRow>(script, script, "Echo")->Echo = true;
        });
        // The row comes before the failure, so the tests can tell that rows made before an error
        // are still sent.
        WriteScript(Path("failing.jux"), [](TJuxtornScript &script) {
            AddAction<TRunTestRow>(script, script, "Row")->Values = QStringList{"name=Ann"};
            AddAction<TRunTestFail>(script, script, "Fail")->Text = "broken run";
        });
        // The row after the sleep shows whether the script went on or was ended while sleeping.
        WriteScript(Path("sleepy.jux"), [](TJuxtornScript &script) {
            AddAction<TRunTestSleep>(script, script, "Sleep");
            AddAction<TRunTestRow>(script, script, "Row")->Values = QStringList{"name=Awake"};
        });
        WriteScript(Path("file.jux"), [this](TJuxtornScript &script) {
            AddAction<TRunTestReply>(script, script, "Send")->Text = Path("picture.png");
        });
        WriteScript(Path("custom.jux"), [](TJuxtornScript &script) {
            AddAction<TRunTestReply>(script, script, "Custom")->Custom = "{\"mine\":[1,2]}";
        });
    }

    void TearDown() override
    {
        // The gate must open first: a run still asleep would otherwise hold up what follows. Then
        // the module goes, and last the runs that no request waits for are given a minute to end.
        TRunTestSleep::Open();
        m_module.reset();
        EXPECT_TRUE(SpawnedRunThreads::WaitAll(60000));
    }

    // Adds no separator, so it relies on the data folder's path ending with one.
    QString Path(const QString &name) const { return m_data.path() + name; }
    QString Images() const { return Path("Images"); }

    // Brings up the server with the given triggers ahead of the standard ones. The assertion in
    // here leaves just this method, not the calling test.
    void Start(const QString &triggers, const ServerSettings &settings = {})
    {
        QTcpServer holder;
        holder.listen(QHostAddress::LocalHost, 0);
        const quint16 port = holder.serverPort();
        // The port is released before the module listens on it; the socket served merely to find a
        // free number.
        holder.close();
        // "Off" runs the same script as "One" but is disabled, so a difference between their
        // replies comes from that flag alone.
        const QString all = triggers + AppTrigger("Rows", Path("rows.jux")) + AppTrigger("One", Path("one.jux"))
                            + AppTrigger("Off", Path("one.jux"), false) + AppTrigger("Echo", Path("echo.jux"))
                            + AppTrigger("Failing", Path("failing.jux")) + AppTrigger("Files", Path("file.jux"))
                            + AppTrigger("Custom", Path("custom.jux"));
        WriteTriggerFile(Path("Triggers.juxserver"), port, all);
        // The order matters: the settings are in place before the trigger file is loaded, and the
        // file is loaded before listening starts, since it holds the port.
        m_module = std::make_unique<TServerDataModule>();
        m_module->SetSettings(settings);
        m_module->Load();
        m_module->StartServer(QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(m_module->ServerActive());
        m_url = QStringLiteral("http://127.0.0.1:%1").arg(m_module->ServerPort());
    }

    Reply Post(const QByteArray &body, const QStringList &headers = {})
    {
        return CurlCall(m_data.path(), PostArguments(headers), body).Finish();
    }

    QStringList PostArguments(const QStringList &headers = {}) const
    {
        // The body comes from curl's standard input and is sent unchanged, line ends and zero
        // bytes included. The option also makes the request a POST when the body is empty.
        QStringList arguments{QStringLiteral("--data-binary"), QStringLiteral("@-")};
        for (const QString &header : headers)
            arguments << QStringLiteral("-H") << header;
        return arguments << m_url + u'/';
    }

    Reply Get(const QString &path) { return CurlCall(m_data.path(), {m_url + path}).Finish(); }

    // Declared before the module and so destroyed after it: the folder outlives the server that
    // works in it.
    DataFolderGuard m_data;
    std::unique_ptr<TServerDataModule> m_module;
    QString m_url;
};

} // namespace

TEST_F(ServerProtocolTest, Version2SimpleCommandsAnswerExactly)
{
    Start({});
    // Commands are matched by case, as "PING" is unknown, but trigger names are not, as "off"
    // finds "Off". A thread id that is not running gives "ok" 0, while a malformed or negative one
    // is an error.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {R"({"cmd":"ping"})", R"({"ok":"1"})"},
        {R"({"cmd":"PING"})", R"({"error":"Unknown command PING"})"},
        {R"({"cmd":"status"})", R"({"error":"","status":0})"},
        {R"({"cmd":"Search","table":"Nobody"})", R"({"error":"Cannot find trigger Nobody."})"},
        {R"({"cmd":"Search","table":"off"})", R"({"error":"Trigger disabled."})"},
        {R"({"cmd":"Save","table":"Off"})", R"({"error":"Trigger disabled."})"},
        {R"({"cmd":"KillThread","threadid":"abc"})", R"({"error":"\"abc\" is not a valid integer."})"},
        {R"({"cmd":"KillThread","threadid":-4})", R"({"error":"\"-4\" is not a valid integer."})"},
        {R"({"cmd":"KillThread","threadid":"123456789"})", R"({"ok":"0"})"},
        {R"({"cmd":"RunningThreads"})", R"({"error":"","Rows":[]})"},
    };
    for (const auto &[request, expected] : cases) {
        const Reply reply = Post(request);
        // Errors of a command travel in the JSON body; the HTTP status stays 200 for them.
        EXPECT_EQ(reply.Status, 200) << request.toStdString();
        EXPECT_EQ(reply.Body, expected) << request.toStdString();
        EXPECT_EQ(reply.Headers.value("content-type"), "text/html; charset=utf-8");
    }
}

TEST_F(ServerProtocolTest, Version2SearchAnswersRowsDataTypesThenError)
{
    Start({});
    EXPECT_EQ(Post(R"({"cmd":"Search","table":"rOwS"})").Body, TwoRows);
    // A failing run is no failure of the request: its rows and its message.
    const Reply failed = Post(R"({"cmd":"Custom","table":"Failing"})");
    // Compared as text because the order of the members counts, which parsing into an object would
    // lose.
    EXPECT_TRUE(failed.Body.startsWith(R"({"Rows":[{"id":"1","name":"Ann"}],"DataTypes":{"name":"TEXT"},"error":")"))
        << failed.Body.toStdString();
    EXPECT_TRUE(failed.Body.contains("broken run")) << failed.Body.toStdString();
    // A custom reply is sent as the script made it.
    EXPECT_EQ(Post(R"({"cmd":"Search","table":"Custom"})").Body, R"({"mine":[1,2]})");
}

TEST_F(ServerProtocolTest, TheRunReceivesTheBodyAndTheHeaders)
{
    Start({});
    // The header goes out as "appid: 17" and reaches the script in the form name=value, so
    // "appid=17" is looked for.
    const Reply reply = Post(R"({"cmd":"Search","table":"Echo","search1":"x"})", {"appid: 17"});
    // The echo action puts what it was given into a row, so the reply shows the request as the
    // script saw it.
    const QJsonObject row = QJsonDocument::fromJson(reply.Body).object()["Rows"].toArray().first().toObject();
    EXPECT_EQ(row["request"].toString(), R"({"cmd":"Search","table":"Echo","search1":"x"})");
    EXPECT_TRUE(row["headers"].toString().contains("appid=17")) << row["headers"].toString().toStdString();
}

TEST_F(ServerProtocolTest, Version1AnswersLinesWithAndWithoutTheEnvelope)
{
    Start({});
    // The expected answer for one row, with %1 in place of the public name. A row number column
    // comes first although the script makes none.
    const QByteArray lines = R"({"Lines":[{"columns":[{"DbInternalName":"Unique_Id","DbPublicName":"Rownumber",)"
                             R"("CDSInternalName":"ItemNom","DataValue":"1"},{"DbInternalName":"",)"
                             R"("DbPublicName":"%1","CDSInternalName":"name","DataValue":"Ann"}]}],)"
                             R"("Error":false,"Message":""})";
    // With "ver": the request itself, answered as it is; the public name
    // comes from the request's first line.
    const Reply direct = Post(R"({"ver":1,"CDS_database_id":"One","Lines":[{"columns":[{"DbInternalName":"",)"
                              R"("DbPublicName":"Shown","CDSInternalName":"name","DataValue":""}]}]})");
    EXPECT_EQ(direct.Body, QByteArray(lines).replace("%1", "Shown"));
    // Without: inside "Object", both ways; a disabled trigger runs all the same.
    const Reply enveloped = Post(R"({"Object":"{\"CDS_database_id\":\"Off\"}"})");
    // This request names no columns, so the public name falls back to the column's own name.
    EXPECT_EQ(enveloped.Body, Enveloped(QByteArray(lines).replace("%1", "name")));

    // The envelope depends on "ver": with 1 or 2 the error is sent bare, with 0 or no "ver" at all
    // it is wrapped in "Object".
    const std::pair<QByteArray, QByteArray> errors[] = {
        {R"({"ver":1,"CDS_database_id":"Nobody"})", R"({"Error":true,"Message":"Cannot find trigger Nobody."})"},
        {R"({"ver":0,"CDS_database_id":"Nobody"})",
         Enveloped(R"({"Error":true,"Message":"Cannot find trigger Nobody."})")},
        {R"({"ver":2})", R"({"Error":true,"Message":"The request has no \"CDS_database_id\"."})"},
        {R"({"something":"else"})", Enveloped(R"({"Error":true,"Message":"The request has no \"Object\" text."})")},
    };
    for (const auto &[request, expected] : errors)
        EXPECT_EQ(Post(request).Body, expected) << request.toStdString();

    // Unlike version 2, a failing run sets the error flag here; the message still carries the
    // script's text.
    const Reply failed = Post(R"({"ver":1,"CDS_database_id":"Failing"})");
    const QJsonObject answer = QJsonDocument::fromJson(failed.Body).object();
    EXPECT_TRUE(answer["Error"].toBool());
    EXPECT_TRUE(answer["Message"].toString().contains("broken run"));
}

TEST_F(ServerProtocolTest, ABodyThatIsNotJsonIsAnsweredInTheEnvelopeAndKept)
{
    Start({});
    // A body that cannot be parsed has no readable version, so the enveloped form is used. The log
    // must hold exactly the bytes sent, with nothing added.
    const Reply reply = Post("{not json at all");
    EXPECT_EQ(reply.Body, R"({"Object":"{\"Error\":true,\"Message\":\"Cannot parse json\"}"})");
    QFile log(Path("jsonerror.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), "{not json at all");
}

TEST_F(ServerProtocolTest, RunsThatAreNotAwaitedAnswerAtOnce)
{
    // The last argument turns waiting off, so the reply comes while the script has yet to finish.
    Start(AppTrigger("Later", Path("sleepy.jux"), true, false));
    EXPECT_EQ(Post(R"({"cmd":"Search","table":"Later"})").Body, R"({"error":"","Rows":[]})");
    // The reply says nothing about the run, so this shows that the script was really started.
    TRunTestSleep::WaitUntilSleeping();
    TRunTestSleep::Open();
    // The first run must be over before the gate is closed again, or it could be caught by the
    // reset.
    ASSERT_TRUE(SpawnedRunThreads::WaitAll(60000));
    TRunTestSleep::Reset();
    EXPECT_EQ(Post(R"({"ver":1,"CDS_database_id":"Later"})").Body, R"({"Error":false,"Message":"","Lines":[]})");
    // Leaves the second run asleep on purpose; TearDown opens the gate and waits for it.
    TRunTestSleep::WaitUntilSleeping();
}

TEST_F(ServerProtocolTest, RequestsAreServedWhileAScriptSleepsAndKillEndsIt)
{
    Start(AppTrigger("Sleepy", Path("sleepy.jux")));
    // This trigger waits for its result, so the request stays open; it runs in its own curl
    // process and leaves the test free to send more.
    CurlCall sleeping(m_data.path(), PostArguments(), R"({"cmd":"Search","table":"Sleepy"})");
    // From here on the run is surely under way, so the list of running threads must contain it.
    TRunTestSleep::WaitUntilSleeping();

    EXPECT_EQ(Post(R"({"cmd":"Search","table":"Rows"})").Body, TwoRows);
    const QJsonArray running =
        QJsonDocument::fromJson(Post(R"({"cmd":"RunningThreads"})").Body).object()["Rows"].toArray();
    // The run of "Rows" has ended by the time its reply arrived, which leaves just the sleeping
    // one.
    ASSERT_EQ(running.size(), 1);
    EXPECT_EQ(running.first()["name"].toString(), "Sleepy");
    const qint64 id = running.first()["id"].toInteger();
    EXPECT_GT(id, 0);
    // The gate is not opened in this test, so the sleep can end early through the kill alone. The
    // id was listed as a number and is sent back as text.
    EXPECT_EQ(Post(QStringLiteral(R"({"cmd":"KillThread","threadid":"%1"})").arg(id).toUtf8()).Body,
              R"({"ok":"1"})");

    // The exit flag ends the script before its next action.
    EXPECT_EQ(sleeping.Finish().Body, R"({"Rows":[],"error":""})");
}

TEST_F(ServerProtocolTest, AdministrativeCommandsAnswerOnlyLoopbackUnlessAllowed)
{
    Start({});
    // The handler is called directly with a made-up peer, because a curl call over loopback can
    // never look like a remote one. The same module takes both settings in turn, so a change
    // applies to the next request.
    for (const bool allowed : {false, true}) {
        ServerSettings settings;
        settings.AllowRemoteAdmin = allowed;
        m_module->SetSettings(settings);
        for (const QByteArray &body : {QByteArray(R"({"cmd":"RunningThreads"})"),
                                      QByteArray(R"({"cmd":"KillThread","threadid":1})")}) {
            HttpServerRequest request;
            request.Method = "POST";
            request.Target = "/";
            request.Body = body;
            request.PeerAddress = "192.0.2.7";
            request.PeerIsLoopback = false;
            HttpServerResponse response;
            m_module->IdHTTPServer1CommandGet(request, response);
            // The two commands have different replies when allowed, so just the status and the
            // absence of the refusal are checked.
            if (allowed) {
                EXPECT_EQ(response.Status, 200);
                EXPECT_FALSE(response.Body.contains("only on the server's own machine"));
            } else {
                EXPECT_EQ(response.Status, 403);
                EXPECT_EQ(response.Body,
                          R"({"error":"This command is answered only on the server's own machine."})");
            }
        }
    }
}

TEST_F(ServerProtocolTest, GetRunsTheTriggerAndSendsTheFileItNames)
{
    Start({});
    QFile picture(Path("picture.png"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    // The length is 8 bytes of PNG signature and 6 of "-bytes", 14 in all.
    picture.write(QByteArray("\x89PNG\r\n\x1a\n-bytes", 14));
    picture.close();

    // The first part of the path names the trigger, here without regard to case; the rest and the
    // query do not affect which one is found.
    const Reply file = Get("/files/any/thing?x=1");
    EXPECT_EQ(file.Status, 200);
    EXPECT_EQ(file.Headers.value("status"), "ok");
    EXPECT_EQ(file.Headers.value("content-type"), "image/png");
    EXPECT_EQ(file.Body, QByteArray("\x89PNG\r\n\x1a\n-bytes", 14));

    // A disabled trigger runs for GET; the script's request has the parameter.
    const Reply disabled = Get("/Off/x");
    // The script of "Off" names no file, so success comes with an empty body.
    EXPECT_EQ(disabled.Headers.value("status"), "ok");
    EXPECT_TRUE(disabled.Body.isEmpty());

    // A failed run is told by the "error" header alone, without any "status", unlike the unknown
    // trigger below.
    const Reply failed = Get("/Failing/x");
    EXPECT_FALSE(failed.Headers.contains("status"));
    EXPECT_TRUE(failed.Headers.value("error").contains("broken run"));

    // With no second slash the trigger name is taken as empty, which is why the message names
    // none.
    const Reply unknown = Get("/nothing");
    EXPECT_EQ(unknown.Headers.value("status"), "error");
    EXPECT_EQ(unknown.Headers.value("error"), "Cannot find trigger .");
}

TEST_F(ServerProtocolTest, HeaderCommands)
{
    Start({});
    QFile csv(Images() + "/list.csv");
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("a;b\r\n1;2\r\n");
    csv.close();
    QFile exe(Images() + "/tool.exe");
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    // Lies in the data folder, next to Images, so the paths with ".." below point at a file that
    // exists and cannot be refused merely as missing.
    QFile secret(Path("secret.csv"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    secret.close();

    const Reply download = Post({}, {"cmd: dl", "fileName: " + Images() + "/list.csv"});
    EXPECT_EQ(download.Headers.value("status"), "ok");
    // This form of download sends the file as it is; the JSON command "dl" sends it in base64.
    EXPECT_EQ(download.Body, "a;b\r\n1;2\r\n");

    // In these cases the answer is in the headers: "status" is "error", "error" has the message
    // and the body is empty.
    const std::pair<QStringList, QByteArray> refused[] = {
        {{"cmd: dl", "fileName: " + Images() + "/tool.exe"}, "Cannot download this type of file."},
        {{"cmd: dl", "fileName: " + Images() + "/missing.csv"}, "File does not exists."},
        {{"cmd: dl", "fileName: " + Images() + "/../secret.csv"},
         "\"" + (Images() + "/../secret.csv").toUtf8() + "\" is outside the folder served for downloads."},
        {{"cmd: dl", "fileName: ../secret.csv"}, "\"../secret.csv\" is outside the folder served for downloads."},
        {{"cmd: db", "appid: ../up", "script: One"}, "\"../up\" is not a plain file name."},
        {{"cmd: zip"}, "Unknown command zip"},
        {{"cmd: img", "script: Nobody"}, "Cannot find trigger Nobody."},
    };
    for (const auto &[headers, message] : refused) {
        const Reply reply = Post("content", headers);
        EXPECT_EQ(reply.Headers.value("status"), "error") << headers.join('|').toStdString();
        EXPECT_EQ(reply.Headers.value("error"), message) << headers.join('|').toStdString();
        EXPECT_TRUE(reply.Body.isEmpty());
    }
    // Where "../up" would have led from the Clients folder; the refusal must come before anything
    // is written.
    EXPECT_FALSE(QFile::exists(Path("up/RTDatabase.s3db")));

    const Reply image = Post("picture bytes", {"cmd: img", "script: One"});
    EXPECT_EQ(image.Headers.value("status"), "ok");

    // The explicit length of 20 keeps the zero byte after the 15 characters of the signature, at
    // which a plain string would end.
    const QByteArray database("SQLite format 3\0rest", 20);
    // The upload is stored under the folder named by "appid", the script is run, and the database
    // is sent back in the reply.
    const Reply db = Post(database, {"cmd: db", "appid: 17", "script: Echo", "params: p1"});
    EXPECT_EQ(db.Headers.value("status"), "ok");
    EXPECT_EQ(db.Body, database);
    QFile stored(Path("Clients/17/RTDatabase.s3db"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), database);
}

TEST_F(ServerProtocolTest, UploadsAndDownloadsStayInTheirFolder)
{
    Start({});
    // "msg" names a folder below Images and "data" is base64, here for "hello".
    EXPECT_EQ(Post(R"({"cmd":"SendImg","msg":"shop","filename":"a.png","data":"aGVsbG8="})").Body,
              R"({"error":""})");
    QFile uploaded(Images() + "/shop/a.png");
    ASSERT_TRUE(uploaded.open(QIODevice::ReadOnly));
    EXPECT_EQ(uploaded.readAll(), "hello");

    // This command takes its data as plain text and answers with an empty body on success.
    EXPECT_TRUE(Post(R"({"cmd":"tbl","filename":"t.csv","data":"x;y"})").Body.isEmpty());
    QFile table(Images() + "/t.csv");
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    EXPECT_EQ(table.readAll(), "x;y");

    const QByteArray download =
        Post(QStringLiteral(R"({"cmd":"dl","filename":"%1/shop/a.png"})").arg(Images()).toUtf8()).Body;
    // The encoded text ends with a line break of its own, which is part of the expected reply.
    EXPECT_EQ(download, R"({"error":"","data":"aGVsbG8=\r\n"})");

    // Slashes come back escaped as "\/" in the JSON text. "t.exe" does not exist yet at this
    // point, so it is reported as missing.
    const std::pair<QByteArray, QByteArray> refused[] = {
        {R"({"cmd":"SendImg","filename":"../evil.png","data":"aGVsbG8="})",
         R"({"error":"\"..\/evil.png\" is not a plain file name."})"},
        {R"({"cmd":"SendImg","msg":"..","filename":"evil.png","data":"aGVsbG8="})",
         R"({"error":"\"..\" is not a plain file name."})"},
        {R"({"cmd":"tbl","filename":"/tmp/evil.csv","data":"x"})",
         R"({"error":"\"\/tmp\/evil.csv\" is not a plain file name."})"},
        {R"({"cmd":"dl","filename":"/etc/passwd.csv"})",
         R"({"error":"\"\/etc\/passwd.csv\" is outside the folder served for downloads."})"},
        {R"({"cmd":"dl","filename":"t.exe"})", R"({"error":"File does not exists."})"},
    };
    for (const auto &[request, expected] : refused)
        EXPECT_EQ(Post(request).Body, expected) << request.toStdString();
    // The file must be neither in the data folder, one step above Images, nor one step above that.
    EXPECT_FALSE(QFile::exists(Path("evil.png")));
    EXPECT_FALSE(QFile::exists(m_data.path() + "../evil.png"));

    // Now the file exists and the same request is refused for its type: existence is tested before
    // the type.
    QFile exe(Images() + "/t.exe");
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    EXPECT_EQ(Post(R"({"cmd":"dl","filename":"t.exe"})").Body,
              R"({"error":"Can not download this type of the file."})");
}

// The trigger's script, the file a script sends, the images folder and
// the download folder may all be named as on Windows.
TEST_F(ServerProtocolTest, StoredNamesGoThroughTheDriveMap)
{
    SharedSettingsGuard keep;
    // Drive P stands for the data folder, so "P:\Downloads" becomes its subfolder Downloads. The
    // script below writes a small "p", as the case of the letter must not matter.
    SetProgramStoredPathDrives({{u'P', m_data.path()}});
    WriteScript(Path("stored.jux"), [](TJuxtornScript &script) {
        AddAction<TRunTestReply>(script, script, "Send")->Text = "p:\\Files\\picture.png";
    });
    QDir().mkpath(Path("Files"));
    QFile picture(Path("Files/picture.png"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("picture");
    picture.close();
    QDir().mkpath(Path("Downloads"));
    QFile list(Path("Downloads/list.csv"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("hello");
    list.close();
    ServerSettings settings;
    settings.DownloadFolder = "P:\\Downloads";
    Start(AppTrigger("Stored", "P:\\stored.jux"), settings);
    // Set after Start, because the server file it belongs to is there once the module has loaded
    // it. The folder is not created here, so the upload has to make it.
    m_module->ActiveServerFile()->SetImagesFolder("P:\\Uploads");

    const Reply file = Get("/Stored/x");
    EXPECT_EQ(file.Headers.value("status"), "ok");
    EXPECT_EQ(file.Body, "picture");

    EXPECT_EQ(Post(R"({"cmd":"SendImg","filename":"a.png","data":"aGVsbG8="})").Body, R"({"error":""})");
    EXPECT_TRUE(QFile::exists(Path("Uploads/a.png")));
    // A name without a folder is looked up in the download folder from the settings, not in the
    // images folder.
    EXPECT_EQ(Post(R"({"cmd":"dl","filename":"list.csv"})").Body, R"({"error":"","data":"aGVsbG8=\r\n"})");
}

TEST_F(ServerProtocolTest, AnOversizedBodyIsRefused)
{
    ServerSettings settings;
    settings.MaxRequestBytes = 1024;
    Start({}, settings);
    // Four times the limit of 1024 bytes set above.
    const Reply reply = Post(QByteArray(4096, 'x'));
    EXPECT_EQ(reply.Status, 413);
    // The refusal concerns that one request; a small one sent afterwards is answered as usual.
    EXPECT_EQ(Post(R"({"cmd":"ping"})").Body, R"({"ok":"1"})");
}


TEST_F(ServerProtocolTest, ARequestDuringAReloadIsAnsweredByTheReloadedTrigger)
{
    // The class must be known before the reload reads a file that names it.
    RegisterJuxScriptTrigger<TReloadGateTrigger>();
    Start({});
    EXPECT_EQ(Post(R"({"cmd":"Search","table":"Rows"})").Body, TwoRows);

    // The new file points "Rows" at the one-row script; the gate, read first,
    // holds the reload while a request for "Rows" comes in.
    WriteTriggerFile(Path("Triggers.juxserver"), m_module->ServerPort(),
                     "    object Gate: TReloadGateTrigger\n      Hold = True\n    end\n"
                         + AppTrigger("Rows", Path("one.jux")));
    QByteArray duringReload;
    bool updatingWhileHeld = false;
    // Has to be a thread of its own: CheckTriggers blocks the main thread inside the gate until
    // this one opens it.
    std::thread client([&] {
        // Without a reload there is nothing to open; the two results keep their first values and
        // the checks at the end fail.
        if (!TReloadGateTrigger::WaitUntilHeld())
            return;
        updatingWhileHeld = m_module->UpdatingConfigurationFile();
        CurlCall call(m_data.path(), PostArguments(), R"({"cmd":"Search","table":"Rows"})");
        // Time for the request to reach the server and find the reload
        // under way; arriving later would still pass, never fail.
        QThread::msleep(500);
        // Opened before Finish, since the request may be waiting for the reload to end and the
        // reload waits for the gate.
        TReloadGateTrigger::Open();
        duringReload = call.Finish().Body;
    });
    m_module->CheckTriggers();
    // The client writes both results without a lock, so they may be read only after the join.
    client.join();

    EXPECT_TRUE(updatingWhileHeld);
    // One row instead of two proves that the request was answered from the new file and not from
    // the triggers loaded before.
    EXPECT_EQ(duringReload.toStdString(), R"({"Rows":[{"id":"1","name":"Ann"}],"DataTypes":{"name":"TEXT"},"error":""})");
}

#include "test_ServerProtocol.moc"
