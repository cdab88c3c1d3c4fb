/*
 * Checks the error mail at three levels: delivered to a plain SMTP sink, built as text without any
 * sending, and sent to listeners with different TLS support. Delivery failures are looked for in
 * errors.log in the guarded data folder, so an empty log stands for success. The tests that need
 * outside helpers skip themselves when those are not available.
 */
#include "ServerProcess.h"

#include "platform/net/NetSettings.h"
#include "server/ErrorMail.h"

#include "tests/support/DataFolderGuard.h"
#include "tests/support/SmtpTestListeners.h"

#include <QJsonArray>

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The error mail through a small SMTP sink on loopback (Python's debugging
// server prints every message it receives).
TEST(ErrorMail, ReachesAnSmtpServerWithSubjectAndBody)
{
    DataFolderGuard data;
    // Listening on port 0 makes the system choose a free port. The holder has to let go of it
    // before the sink can bind it.
    QTcpServer holder;
    holder.listen(QHostAddress::LocalHost, 0);
    const quint16 port = holder.serverPort();
    holder.close();
    QProcess sink;
    sink.setProcessChannelMode(QProcess::MergedChannels);
    sink.start("python3", {"-W", "ignore", "-u", "-m", "smtpd", "-n", "-c", "DebuggingServer",
                           QStringLiteral("127.0.0.1:%1").arg(port)});
    // A started process is not yet a listening one, so the port is tried as well. A Python without
    // the smtpd module starts but does not listen, and the test is skipped.
    if (!sink.waitForStarted(30000) || !WaitFor([port] { return Accepts(port); }, 30000))
        GTEST_SKIP() << "no SMTP sink (python3 smtpd)";

    ErrorMailSettings settings;
    settings.Host = "127.0.0.1";
    settings.Port = port;
    settings.UserName = "server@example.org";
    settings.SendTo = "admin@example.org; ops@example.org";
    SendErrorMail(settings, "Cannot open file \"/srv/x.jux\".", "Nightly");

    QByteArray received;
    // The sink's output can arrive in pieces, so it is gathered until the closing line of the
    // message has been printed.
    WaitFor([&] {
        sink.waitForReadyRead(100);
        received += sink.readAll();
        return received.contains("END MESSAGE");
    }, 30000);
    sink.kill();
    sink.waitForFinished(30000);
    const QString text = QString::fromUtf8(received);
    EXPECT_TRUE(text.contains("Subject: Error in trigger Nightly")) << text.toStdString();
    EXPECT_TRUE(text.contains("From: \"JuxScript server\" <server@example.org>")) << text.toStdString();
    EXPECT_TRUE(text.contains("To: <admin@example.org>, <ops@example.org>")) << text.toStdString();
    EXPECT_TRUE(text.contains("X-Mailer: Juxtorn mailer"));
    EXPECT_TRUE(text.contains("Cannot open file \"/srv/x.jux\".")) << text.toStdString();
    EXPECT_TRUE(FileLines(data.path() + "errors.log").isEmpty());
}

TEST(ErrorMail, HeaderValuesCannotStartAnotherHeader)
{
    ErrorMailSettings settings;
    // Both the sender and the trigger name carry a line break followed by a Bcc header. Either one
    // copied unchanged into the message would put Bcc at the start of a line.
    settings.UserName = "a@example.org\r\nBcc: evil@example.org";
    settings.SendTo = "b@example.org";
    const QString message = QString::fromUtf8(ErrorMailMessage(settings, "body", "T\r\nBcc: x"));
    EXPECT_FALSE(message.contains("\r\nBcc:")) << message.toStdString();
}

// Whenever TLS is asked for, the error mail waits for STARTTLS: a server
// that does not offer it gets no password and no mail (the failure goes to
// the error log).
TEST(ErrorMail, AnyTlsModeButImplicitRequiresStartTls)
{
    namespace L = SmtpTestListeners;
    if (!L::Available())
        GTEST_SKIP() << "no SMTP listeners (scripts/servers)";
    DataFolderGuard data;
    const NetSettings saved = NetSettings::program();
    // The listeners' certificates are checked against the test's own CA file. These settings hold
    // for the whole program, hence the copy of the earlier ones.
    NetSettings withTestRoots = saved;
    withTestRoots.CaFile = L::CaFile();
    withTestRoots.Install();
    const struct
    {
        const char *listener;
        TJuxtornTrigger::TUseTLS tls;
        bool sent;
    } cases[] = {
        {"STARTTLS", TJuxtornTrigger::utUseExplicitTLS, true},
        {"STARTTLS", TJuxtornTrigger::utUseRequireTLS, true},
        {"SMTPS", TJuxtornTrigger::utUseImplicitTLS, true},
        {"PLAIN", TJuxtornTrigger::utUseExplicitTLS, false},
        {"PLAIN", TJuxtornTrigger::utUseRequireTLS, false},
    };
    // The log is not emptied between cases, so its expected length grows with each unsent mail: 0,
    // 0, 0, 1, 2 over the five cases.
    int failures = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.listener) + " " + std::to_string(int(c.tls)));
        ErrorMailSettings settings;
        settings.Host = "localhost";
        settings.Port = L::Port(c.listener);
        // The user name is also the sender.
        settings.UserName = L::User();
        settings.Password = L::Password();
        // An address of its own per case keeps the mails of earlier cases out of the count below.
        settings.SendTo = L::UniqueAddress("admin");
        settings.TLS = c.tls;
        SendErrorMail(settings, "body", "Nightly");
        const QList<L::SavedMessage> saved = L::MessagesTo(settings.SendTo);
        ASSERT_EQ(saved.size(), c.sent ? 1 : 0) << FileLines(data.path() + "errors.log").join(u'\n').toStdString();
        if (c.sent) {
            EXPECT_TRUE(saved.first().Envelope.value("tls").toBool());
            EXPECT_EQ(saved.first().Envelope.value("login").toString(), L::User());
        }
        else
            ++failures;
        EXPECT_EQ(FileLines(data.path() + "errors.log").size(), failures);
    }
    // Outside the loop this name means the earlier network settings again, not the list of
    // messages that hides it inside.
    saved.Install();
}
