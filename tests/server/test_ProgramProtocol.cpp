/*
 * Posts requests to a running server and compares replies with exact text, so the order of keys
 * and the way slashes are escaped count too. Each test has an ExampleServer of its own, adds the
 * triggers, scripts and settings it needs, and starts the server only then. Two forms of the
 * protocol are covered: requests with "cmd" get version 2 replies, while "ver":1 or an "Object"
 * envelope gets version 1. An unknown or disabled trigger is reported in the body under status
 * 200, whereas an oversized body and a refused administration command have a status of their own.
 */
#include "ExampleServer.h"
#include "RunTestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>

#include <gtest/gtest.h>

// The HTTP and JSON protocol of the real server program, from outside: the
// example's trigger and script, curl as the app.

namespace {

// The text still holds %1 for the script's path, which SetUp() fills in. The script is the one of
// the Customers trigger, so a run of Closed gives the same rows.
QString DisabledTrigger()
{
    return QStringLiteral("    object Closed: TMobileAppTrigger\n"
                          "      Enabled = False\n"
                          "      ScriptFileName = '%1'\n"
                          "      ErrorMail = False\n"
                          "      Authenticate = False\n"
                          "      TLS = utNoTLSSupport\n"
                          "    end\n");
}

// The example's row of Elin Berg, the only name that holds "berg", in the
// form each version answers.
const QByteArray BergVersion2 = R"({"Rows":[{"id":"5","name":"Elin Berg","city":"Bergen","balance":"18.2"}],)"
                                R"("DataTypes":{"name":"TEXT","city":"TEXT","balance":"TEXT"},"error":""})";
// Version 1 sends each row as a list of columns in order, with the id first as "Unique_Id";
// version 2 sends one object per row with the types beside the rows. The values are strings in
// both.
const QByteArray BergVersion1 =
    R"({"Lines":[{"columns":[{"DbInternalName":"Unique_Id","DbPublicName":"Rownumber","CDSInternalName":"ItemNom",)"
    R"("DataValue":"5"},{"DbInternalName":"","DbPublicName":"name","CDSInternalName":"name","DataValue":"Elin Berg"},)"
    R"({"DbInternalName":"","DbPublicName":"city","CDSInternalName":"city","DataValue":"Bergen"},)"
    R"({"DbInternalName":"","DbPublicName":"balance","CDSInternalName":"balance","DataValue":"18.2"}]}],)"
    R"("Error":false,"Message":""})";

// SetUp() leaves the server stopped, as tests still add triggers and settings of their own. When
// the example is not installed its assertion fails and the test body is not run.
class ProgramProtocolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Installed());
        server.AddTriggers(DisabledTrigger().arg(server.Path("Customers.juxscript")));
    }

    ExampleServer server;
};

} // namespace

TEST_F(ProgramProtocolTest, BothVersionsAnswerExactly)
{
    ASSERT_TRUE(server.Start());
    // The lower case "customers" finds the trigger Customers, so the lookup ignores case. The
    // enveloped request carries its JSON as a string inside "Object" and is answered the same way.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {R"({"cmd":"ping"})", R"({"ok":"1"})"},
        {R"({"cmd":"Search","table":"customers","search1":"berg"})", BergVersion2},
        {R"({"cmd":"Search","table":"Nobody"})", R"({"error":"Cannot find trigger Nobody."})"},
        {R"({"cmd":"Search","table":"Closed","search1":"berg"})", R"({"error":"Trigger disabled."})"},
        {R"({"ver":1,"CDS_database_id":"Customers","Type":"Search","Search_Phrase":"berg"})", BergVersion1},
        {R"({"Object":"{\"CDS_database_id\":\"Customers\",\"Search_Phrase\":\"berg\"}"})", Enveloped(BergVersion1)},
        // Version 1 runs a disabled trigger all the same.
        {R"({"ver":1,"CDS_database_id":"Closed","Search_Phrase":"berg"})", BergVersion1},
        {R"({"ver":1,"CDS_database_id":"Nobody"})", R"({"Error":true,"Message":"Cannot find trigger Nobody."})"},
    };
    for (const auto &[request, expected] : cases) {
        const CurlReply reply = server.Post(request);
        EXPECT_EQ(reply.Status, 200) << request.toStdString();
        EXPECT_EQ(reply.Body.toStdString(), expected.toStdString()) << request.toStdString();
    }
}

TEST_F(ProgramProtocolTest, ABodyThatIsNotJsonIsAnsweredAndKept)
{
    ASSERT_TRUE(server.Start());
    // Text that cannot be parsed names no version; the answer takes the enveloped version 1 form.
    EXPECT_EQ(server.Post("{not json at all").Body.toStdString(),
              R"({"Object":"{\"Error\":true,\"Message\":\"Cannot parse json\"}"})");
    EXPECT_EQ(ReadBytes(server.Path("jsonerror.log")), "{not json at all");
}

TEST_F(ProgramProtocolTest, AnOversizedBodyIsRefusedAndTheServerGoesOn)
{
    server.WriteSetting("MaxRequestBytes", "1024");
    ASSERT_TRUE(server.Start());
    // A proper ping of 2071 bytes: 21 before the padding, 2048 of it and 2 after. Only its size
    // can be the reason for the refusal.
    const QByteArray padded = R"({"cmd":"ping","pad":")" + QByteArray(2048, 'x') + R"("})";
    EXPECT_EQ(server.Post(padded).Status, 413);
    EXPECT_EQ(server.Post(R"({"cmd":"ping"})").Body, R"({"ok":"1"})");
}

TEST_F(ProgramProtocolTest, DownloadsStayInsideTheirFolder)
{
    QDir().mkpath(server.Path("Images"));
    WriteBytes(server.Path("Images/prices.csv"), "a;b");
    ASSERT_TRUE(server.Start());
    const QString outside = server.Path("Triggers.juxserver").replace('/', "\\/");
    // The first case shows that the folder does serve its files: "a;b" comes back as base64 with a
    // line end. The others try to leave it by a relative path, an absolute path and an upload
    // whose folder name is "..".
    const std::pair<QByteArray, QByteArray> cases[] = {
        {R"({"cmd":"dl","filename":"prices.csv"})", R"({"error":"","data":"YTti\r\n"})"},
        {R"({"cmd":"dl","filename":"../shop.csv"})",
         R"({"error":"\"..\/shop.csv\" is outside the folder served for downloads."})"},
        {R"({"cmd":"dl","filename":"/etc/passwd.csv"})",
         R"({"error":"\"\/etc\/passwd.csv\" is outside the folder served for downloads."})"},
        {R"({"cmd":"SendImg","msg":"..","filename":"evil.png","data":"aGVsbG8="})",
         R"({"error":"\"..\" is not a plain file name."})"},
    };
    for (const auto &[request, expected] : cases)
        EXPECT_EQ(server.Post(request).Body.toStdString(), expected.toStdString()) << request.toStdString();
    // The reply alone would not show that nothing was written, so the disk is looked at as well.
    EXPECT_FALSE(QFile::exists(server.Path("evil.png")));
}

TEST_F(ProgramProtocolTest, AdministrationAnswersOnlyThisMachinesLoopback)
{
    QString otherAddress;
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
            otherAddress = address.toString();
            break;
        }
    }
    if (otherAddress.isEmpty())
        GTEST_SKIP() << "this machine has no address but loopback";
    // Sent to one of this machine's own addresses, the request stays on the
    // machine but does not come from loopback.
    server.WriteSetting("ListenAddress", "0.0.0.0");
    ASSERT_TRUE(server.Start());
    // No run is going on, so the id "1" is arbitrary: the refusal depends on where the request
    // came from, not on the id.
    for (const QByteArray &body : {QByteArray(R"({"cmd":"RunningThreads"})"),
                                  QByteArray(R"({"cmd":"KillThread","threadid":"1"})")}) {
        const CurlReply remote = CurlPost(server.Url(otherAddress), body).Finish();
        EXPECT_EQ(remote.Status, 403) << body.toStdString();
        EXPECT_EQ(remote.Body, R"({"error":"This command is answered only on the server's own machine."})");
    }
    EXPECT_EQ(server.Post(R"({"cmd":"RunningThreads"})").Body, R"({"error":"","Rows":[]})");
    // Apps are answered from anywhere.
    EXPECT_EQ(CurlPost(server.Url(otherAddress), R"({"cmd":"ping"})").Finish().Body, R"({"ok":"1"})");
}

TEST_F(ProgramProtocolTest, RequestsAreServedWhileARunWaitsAndKillEndsIt)
{
    // "Held" reads a copy of the shop database that the test keeps locked,
    // so its run waits inside the query until the test lets go.
    ASSERT_TRUE(QFile::copy(server.Path("shop.db"), server.Path("held.db")));
    // Only the copy of the script is changed, so the trigger Customers goes on reading shop.db and
    // can answer while held.db is locked.
    QByteArray script = ReadBytes(server.Path("Customers.juxscript"));
    WriteBytes(server.Path("Held.juxscript"), script.replace("shop.db", "held.db"));
    server.AddTriggers(QStringLiteral("    object Held: TMobileAppTrigger\n"
                                      "      Enabled = True\n"
                                      "      ScriptFileName = '%1'\n"
                                      "      ErrorMail = False\n"
                                      "      Authenticate = False\n"
                                      "      TLS = utNoTLSSupport\n"
                                      "    end\n")
                           .arg(server.Path("Held.juxscript")));
    QProcess lock;
    lock.start("sqlite3", {server.Path("held.db")});
    // sqlite3 carries out its input in order, so the word "locked" comes back only after BEGIN
    // EXCLUSIVE was dealt with. Its input stays open, which keeps the transaction going until
    // COMMIT is written.
    lock.write("BEGIN EXCLUSIVE;\nSELECT 'locked';\n");
    ASSERT_TRUE(lock.waitForReadyRead(30000));
    ASSERT_EQ(lock.readAllStandardOutput().trimmed(), "locked");
    ASSERT_TRUE(server.Start());

    // This request is left pending while others are posted; Finish() collects its reply at the
    // end.
    CurlPost held(server.Url(), R"({"cmd":"Search","table":"Held","search1":"berg"})");
    QJsonArray running;
    // The run appears in the list some time after the request was sent, so the list is asked for
    // until it has a row; the last answer also gives the id to kill.
    ASSERT_TRUE(WaitFor([&] {
        running = QJsonDocument::fromJson(server.Post(R"({"cmd":"RunningThreads"})").Body).object()["Rows"].toArray();
        return !running.isEmpty();
    }));
    EXPECT_EQ(running.first()["name"].toString(), "Held");

    // Other requests are served meanwhile.
    EXPECT_EQ(server.Post(R"({"cmd":"Search","table":"Customers","search1":"berg"})").Body.toStdString(),
              BergVersion2.toStdString());
    const QByteArray kill =
        QStringLiteral(R"({"cmd":"KillThread","threadid":"%1"})").arg(running.first()["id"].toInteger()).toUtf8();
    EXPECT_EQ(server.Post(kill).Body, R"({"ok":"1"})");

    // The kill has to come before the lock is let go, or the run could send its row first. Closing
    // the input then lets sqlite3 end.
    lock.write("COMMIT;\n");
    lock.closeWriteChannel();
    lock.waitForFinished(30000);
    // The exit flag ends the run before its first row is sent.
    EXPECT_EQ(held.Finish().Body.toStdString(), R"({"Rows":[],"error":""})");
    EXPECT_EQ(server.Post(R"({"cmd":"RunningThreads"})").Body, R"({"error":"","Rows":[]})");
}

TEST_F(ProgramProtocolTest, ADatabaseWithoutStoredPasswordFailsTheRunNamingIt)
{
    // Nobody can type the password in on the server: the run fails with a
    // reason, before anything is sent to the database server.
    WriteBytes(server.Path("Ledger.juxscript"), "object TJuxtornScript\n"
                                                "  Version = '1.4'\n"
                                                "  Databases = <\n"
                                                "    item\n"
                                                "      DatabaseName = 'Ledger'\n"
                                                "      ConnectionType = 'TConnectionPostgre'\n"
                                                "      Connection.SavePassword = False\n"
                                                "      Connection.UserName = 'clerk'\n"
                                                "      Connection.Server = '127.0.0.1'\n"
                                                "      Connection.Database = 'ledger'\n"
                                                "    end>\n"
                                                "  object Entries: TDbSelectAction\n"
                                                "    Database = 'Ledger'\n"
                                                "    SQL = 'SELECT 1'\n"
                                                "  end\n"
                                                "end\n");
    server.AddTriggers(QStringLiteral("    object Ledger: TMobileAppTrigger\n"
                                      "      Enabled = True\n"
                                      "      ScriptFileName = '%1'\n"
                                      "      ErrorMail = False\n"
                                      "    end\n")
                           .arg(server.Path("Ledger.juxscript")));
    ASSERT_TRUE(server.Start());
    const QJsonObject reply =
        QJsonDocument::fromJson(server.Post(R"({"cmd":"Search","table":"Ledger"})").Body).object();
    const QString error = reply["error"].toString();
    EXPECT_TRUE(error.contains("No password is stored for the PostgreSQL database \"ledger\", and this program "
                               "cannot ask for one"))
        << error.toStdString();
    EXPECT_FALSE(error.contains("Operation aborted")) << error.toStdString();
    // An absent "Rows" passes here too, since it reads as an empty array.
    EXPECT_EQ(reply["Rows"].toArray().size(), 0);
}
