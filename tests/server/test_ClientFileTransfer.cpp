/*
 * Runs the real server with three triggers, each bound to a script file that the fixture writes,
 * and talks to it through curl as a separate process. An upload sends its command, script name,
 * file name and message as request headers and the file as the body. The tests then compare the
 * reply's headers and body, and the files that the scripts left in the server's folder. Scripts
 * and triggers are in place before the server starts.
 */
#include "ExampleServer.h"
#include "TriggerTestSupport.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

// Files between the real server program and a client (curl): an uploaded
// body that a script saves, and a file that a script sends back.

namespace {

struct CurlExchange
{
    QByteArray Headers;
    QByteArray Body;

    // The value of a reply header, letter case ignored; empty when absent.
    QByteArray Header(const QByteArray &name) const
    {
        // The status line has no colon and is passed over; trimming also takes off the carriage
        // return that splitting at the line feed leaves. The value starts after the first colon,
        // so later colons stay in it. The first match wins, and an absent header looks the same as
        // an empty one.
        for (const QByteArray &line : Headers.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
};

class ClientFileTransferTest : public ::testing::Test
{
protected:
    // A failed ASSERT here makes GoogleTest skip the test's body, so no test talks to a server
    // that did not start.
    void SetUp() override
    {
        ASSERT_TRUE(server.Installed());
        ASSERT_TRUE(QDir().mkpath(server.Path("uploads")));
        // Values uses what Save holds, so it comes second. It also serves as a marker: values.txt
        // exists only if the script got past Save.
        writeScript("Upload",
                    "  object Save: TSaveImageAction\n"
                    "    FileName = '" + server.Path("uploads") + "/%Save.FileName%'\n"
                    "  end\n"
                    "  object Values: TWriteToFileAction\n"
                    "    FileName = '" + server.Path("values.txt") + "'\n"
                    "    Text = '%Save.FileName%|%Save.Msg%'\n"
                    "    Rewrite = True\n"
                    "  end\n");
        // No test creates missing.pdf. The answer.pdf of the next script is written by its test,
        // after the server has started.
        writeScript("SendMissing", "  object Send: TSendFileAction\n"
                                   "    FileName = '" + server.Path("missing.pdf") + "'\n"
                                   "  end\n");
        writeScript("SendExisting", "  object Send: TSendFileAction\n"
                                    "    FileName = '" + server.Path("answer.pdf") + "'\n"
                                    "  end\n");
        QString triggers;
        for (const char *name : {"Upload", "SendMissing", "SendExisting"})
            triggers += trigger(QString::fromLatin1(name));
        server.AddTriggers(triggers);
        ASSERT_TRUE(server.Start());
    }

    void writeScript(const QString &name, const QString &actions)
    {
        WriteBytes(server.Path(name + ".juxscript"),
                   ("object TJuxtornScript\n  Version = '1.4'\n" + actions + "end\n").toUtf8());
    }

    QString trigger(const QString &name) const
    {
        // Both markers are filled in one call, so a percent sign and digit in the name would not
        // be taken for the place of the path.
        return QStringLiteral("    object %1: TMobileAppTrigger\n"
                              "      ScriptFileName = '%2'\n"
                              "      ErrorMail = False\n"
                              "      Authenticate = False\n"
                              "      TLS = utNoTLSSupport\n"
                              "    end\n")
            .arg(name, server.Path(name + ".juxscript"));
    }

    CurlExchange curl(const QStringList &arguments, const QString &path = {})
    {
        QProcess process;
        const QString headers = server.Path("reply-headers.txt");
        // Curl writes the reply's headers to a file and the body to its standard output, which
        // keeps the two apart. It gives up after 120 seconds, before the 150 seconds of waiting
        // below run out.
        process.start(QStringLiteral("curl"), QStringList{"-s", "--max-time", "120", "-D", headers} + arguments
                                                  + QStringList{server.Url() + path});
        process.waitForFinished(150000);
        return {ReadBytes(headers), process.readAllStandardOutput()};
    }

    CurlExchange upload(const QString &fileName, const QString &message, const QString &bodyFile)
    {
        // The @ makes curl read the body from the file, and --data-binary sends it unchanged,
        // where plain --data would drop line breaks.
        return curl({"-H", "cmd: img", "-H", "script: Upload", "-H", "filename: " + fileName, "-H",
                     "msg: " + message, "--data-binary", "@" + bodyFile});
    }

    ExampleServer server;
};

QByteArray binaryBody()
{
    QByteArray body;
    // The bytes begin 0, 131, 6 (262 % 256). The i / 7 term keeps the pattern from repeating every
    // 256 bytes, so a lost or swapped block shows up in a comparison.
    for (int i = 0; i < 70000; ++i)
        body.append(char((i * 131 + i / 7) % 256));
    return body;
}

} // namespace

TEST_F(ClientFileTransferTest, AnUploadedBodyIsSavedWithItsHeaders)
{
    WriteBytes(server.Path("body.bin"), binaryBody());
    const CurlExchange reply = upload("photo.bin", "from the shop", server.Path("body.bin"));
    EXPECT_EQ(reply.Header("status"), "ok") << reply.Headers.toStdString();
    EXPECT_EQ(reply.Header("error"), "");
    const int cmp = QProcess::execute(QStringLiteral("cmp"), {server.Path("body.bin"), server.Path("uploads/photo.bin")});
    EXPECT_EQ(cmp, 0);
    EXPECT_EQ(ReadBytes(server.Path("values.txt")).trimmed(), "photo.bin|from the shop");
}

TEST_F(ClientFileTransferTest, AnUploadNamingAParentFolderIsRefused)
{
    WriteBytes(server.Path("body.bin"), "not for outside");
    // Put into the script's path this gives uploads/../escape.bin, which is escape.bin in the
    // server's own folder, the place checked below.
    const CurlExchange reply = upload("../escape.bin", "x", server.Path("body.bin"));
    EXPECT_TRUE(reply.Header("error").contains("must not contain")) << reply.Headers.toStdString();
    EXPECT_FALSE(QFile::exists(server.Path("escape.bin")));
    // The second action would have written this file, so its absence shows that the script ended
    // at the refused save.
    EXPECT_FALSE(QFile::exists(server.Path("values.txt")));
}

TEST_F(ClientFileTransferTest, SendFileAnswersWithAFileOnlyWhenItExists)
{
    // A missing file is no error for the client: the reply is still ok, with an empty body.
    const CurlExchange ordinary = curl({}, QStringLiteral("SendMissing/x"));
    EXPECT_EQ(ordinary.Header("status"), "ok") << ordinary.Headers.toStdString();
    EXPECT_EQ(ordinary.Body, "");

    const QByteArray pdf = "%PDF-1.4\n" + binaryBody() + "\n%%EOF\n";
    WriteBytes(server.Path("answer.pdf"), pdf);
    const CurlExchange sent = curl({}, QStringLiteral("SendExisting/x"));
    EXPECT_EQ(sent.Body, pdf);
    EXPECT_EQ(sent.Header("content-type"), "application/pdf") << sent.Headers.toStdString();
}
