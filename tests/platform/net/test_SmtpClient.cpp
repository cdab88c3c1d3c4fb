#include "core/support/Exception.h"
#include "platform/net/NetTexts.h"
#include "platform/net/SmtpClient.h"
#include "tests/support/SmtpTestListeners.h"

#include <QJsonArray>

#include <gtest/gtest.h>

// The SMTP client against the listeners of scripts/servers: plain, STARTTLS,
// SMTPS and one that requires a login in clear.
namespace {

namespace L = SmtpTestListeners;

class SmtpClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!L::Available())
            GTEST_SKIP() << "no SMTP listeners (scripts/servers)";
        from = L::UniqueAddress("from");
        to = L::UniqueAddress("to");
    }

    SmtpOptions Options(const char *listener, SmtpOptions::Tls tls) const
    {
        SmtpOptions options;
        // The certificate names "localhost".
        options.Host = QStringLiteral("localhost");
        options.Port = L::Port(listener);
        options.UseTls = tls;
        options.CaFile = L::CaFile();
        return options;
    }

    QByteArray Message() const
    {
        return "From: " + from.toUtf8() + "\r\nTo: " + to.toUtf8() + "\r\nSubject: test\r\n\r\nHello\r\n.\r\n..\r\n";
    }

    void Send(const SmtpOptions &options) { SmtpClient::Send(options, from, {to}, Message()); }

    QString from;
    QString to;
};

} // namespace

TEST_F(SmtpClientTest, TlsModesAgainstEachListener)
{
    using Tls = SmtpOptions::Tls;
    const struct
    {
        const char *listener;
        Tls tls;
        bool login;
        bool sent;
        bool underTls;
    } cases[] = {
        {"PLAIN", Tls::None, false, true, false},
        {"STARTTLS", Tls::None, false, true, false},
        {"SMTPS", Tls::Implicit, false, true, true},
        {"SMTPS", Tls::Implicit, true, true, true},
        {"STARTTLS", Tls::Require, true, true, true},
        {"PLAIN", Tls::Require, false, false, false},
        {"STARTTLS", Tls::Explicit, false, true, true},
        {"STARTTLS", Tls::Explicit, true, true, true},
        // No STARTTLS offered: in clear only while no password would go.
        {"PLAIN", Tls::Explicit, false, true, false},
        {"AUTH", Tls::Explicit, true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.listener) + (c.login ? " with login" : "") + " mode "
                     + std::to_string(int(c.tls)));
        SetUp();
        SmtpOptions options = Options(c.listener, c.tls);
        if (c.login) {
            options.UserName = L::User();
            options.Password = L::Password();
        }
        if (c.sent) {
            EXPECT_NO_THROW(Send(options));
        } else {
            EXPECT_THROW(Send(options), ESmtpError);
        }
        const QList<L::SavedMessage> saved = L::MessagesTo(to);
        ASSERT_EQ(saved.size(), c.sent ? 1 : 0);
        EXPECT_EQ(L::SawMailFrom(from), c.sent);
        if (!c.sent)
            continue;
        const QJsonObject envelope = saved.first().Envelope;
        EXPECT_EQ(envelope.value("tls").toBool(), c.underTls);
        EXPECT_EQ(envelope.value("mail_from").toString(), from);
        EXPECT_EQ(envelope.value("login").toString(), c.login ? L::User() : QString());
    }
}

TEST_F(SmtpClientTest, LogsInWhereALoginIsRequiredAndSendsDotsIntact)
{
    SmtpOptions options = Options("AUTH", SmtpOptions::Tls::None);
    options.UserName = L::User();
    options.Password = L::Password();
    Send(options);
    const QList<L::SavedMessage> saved = L::MessagesTo(to);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().Envelope.value("login").toString(), L::User());
    QFile eml(saved.first().MessageFile);
    ASSERT_TRUE(eml.open(QIODevice::ReadOnly));
    EXPECT_TRUE(eml.readAll().endsWith("Hello\r\n.\r\n..\r\n"));
}

TEST_F(SmtpClientTest, AWrongPasswordFailsWithTheServersReplyButNotThePassword)
{
    SmtpOptions options = Options("AUTH", SmtpOptions::Tls::None);
    options.UserName = L::User();
    options.Password = QStringLiteral("Wrong-secret-41");
    try {
        Send(options);
        FAIL() << "sent";
    } catch (const ESmtpError &e) {
        EXPECT_TRUE(e.message().contains("535")) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("Wrong-secret-41")) << e.message().toStdString();
    }
    EXPECT_FALSE(L::SawMailFrom(from));
}

TEST_F(SmtpClientTest, AServerCertificateOutsideTheTrustedRootsFails)
{
    // The system's roots do not hold the test authority.
    SmtpOptions options = Options("SMTPS", SmtpOptions::Tls::Implicit);
    options.CaFile = QStringLiteral("/etc/ssl/certs/ca-certificates.crt");
    EXPECT_THROW(Send(options), ESmtpError);
    options = Options("STARTTLS", SmtpOptions::Tls::Require);
    options.CaFile = QStringLiteral("/etc/ssl/certs/ca-certificates.crt");
    EXPECT_THROW(Send(options), ESmtpError);
    EXPECT_FALSE(L::SawMailFrom(from));
}

TEST_F(SmtpClientTest, RefusesWhatWouldInjectCommands)
{
    SmtpOptions options = Options("PLAIN", SmtpOptions::Tls::None);
    const struct
    {
        QString from;
        QStringList recipients;
        QString text;
    } cases[] = {
        {"a@example.org\r\nRCPT TO:<x@example.org>", {to}, NetTexts::SmtpLineBreak},
        {from, {"b@example.org\nDATA"}, NetTexts::SmtpLineBreak},
        {from, {}, NetTexts::SmtpNoRecipient},
    };
    for (const auto &c : cases) {
        try {
            SmtpClient::Send(options, c.from, c.recipients, Message());
            ADD_FAILURE() << "sent";
        } catch (const ESmtpError &e) {
            EXPECT_EQ(e.message(), c.text);
        }
    }
    options.Host = QStringLiteral("bad/host");
    EXPECT_THROW(Send(options), ESmtpError);
    EXPECT_FALSE(L::SawMailFrom(from));
}
