/*
 * Checks the mail action against SMTP listeners and the SMS action against a local HTTPS peer by
 * reading back what arrived there. The mail fixture sends to a unique address and looks up the
 * message saved for it; the SMS fixture points the gateway addresses at the peer and then asks the
 * peer for the requests it recorded. Program-wide settings are changed through guard objects that
 * put the former ones back when destroyed. Tests of a fixture are skipped when its listeners or
 * test certificates are not available. Defaults, renames and references are checked on bare
 * actions without a script.
 */
#include "ActionTestSupport.h"

#include "actions/SmsGatewaySettings.h"
#include "actions/TSendMailAction.h"
#include "actions/TSendSmsAction.h"
#include "core/support/Exception.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetSettings.h"
#include "platform/net/NetTexts.h"
#include "tests/support/HttpTestPeer.h"
#include "tests/support/SmtpTestListeners.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

namespace {

namespace L = SmtpTestListeners;
using L::Header;

// Makes the test authority's root the program's bundle for the test.
class ProgramCaFile
{
public:
    ProgramCaFile()
    {
        NetSettings settings = m_saved;
        settings.CaFile = L::CaFile();
        settings.Install();
    }
    ~ProgramCaFile() { m_saved.Install(); }

private:
    // Initialised before the constructor body runs, so it holds the settings from before the
    // change. The constructor copies it and replaces the CA file alone, which leaves the other
    // network settings as they were.
    NetSettings m_saved = NetSettings::program();
};

// Installs the two gateway addresses for its lifetime, where an empty address leaves that gateway
// unconfigured. Guards that overlap must end in reverse order, because each one restores what it
// found when it was built.
class ProgramSmsGateways
{
public:
    ProgramSmsGateways(const QString &arctur, const QString &infobip)
    {
        SmsGatewaySettings settings;
        settings.ArcturUrl = arctur;
        settings.InfobipUrl = infobip;
        settings.Install();
    }
    ~ProgramSmsGateways() { m_saved.Install(); }

private:
    SmsGatewaySettings m_saved = SmsGatewaySettings::program();
};

// The assertion leaves this helper, not the calling test, and needs a void function. The file is
// closed when the QFile goes out of scope, so its bytes are written by the time the caller
// attaches it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The mail action against the SMTP listeners of scripts/servers.
class SendMail : public ActionRunTest
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so no test meets the null mail
        // pointer.
        if (!L::Available())
            GTEST_SKIP() << "no SMTP listeners (scripts/servers)";
        // Unique for each test, because messages are later looked up by these addresses and must
        // not be mixed with those of other tests.
        from = L::UniqueAddress("from");
        to = L::UniqueAddress("to");
        mail = Add<TSendMailAction>(script, "Mail");
        mail->Host = QStringLiteral("localhost");
        mail->Port = L::Port("PLAIN");
        mail->Sender = QStringLiteral("Sales <%1>").arg(from);
        mail->SendTo = to;
        mail->Subject = QStringLiteral("Orders");
        mail->Body = QStringList{QStringLiteral("Hello")};
    }

    // Runs the script and reads the one message that reached the listener.
    QJsonObject SendAndRead()
    {
        // Expects exactly one message for the current address in to, so a test that runs this more
        // than once has to change both to and SendTo in between. The envelope and the file name
        // stay in the fixture for further checks. Since a value is returned, the checks are
        // EXPECTs, and an empty object comes back when nothing arrived.
        RunScript();
        EXPECT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
        const QList<L::SavedMessage> saved = L::MessagesTo(to);
        EXPECT_EQ(saved.size(), 1);
        if (saved.isEmpty())
            return {};
        envelope = saved.first().Envelope;
        messageFile = saved.first().MessageFile;
        return L::Summary(messageFile);
    }

    // A value action ahead of the mail action, whose Value templates name
    // as %V.Value%.
    void AddValue(const QString &text)
    {
        auto *value = AddAction<TRunTestValue>(script, script, "V");
        // SetUp has already added the mail action, so the new action would run after it. Moving it
        // to index 0 makes its value ready before the mail's templates are expanded.
        script.Remove(value);
        script.Insert(0, value);
        value->Value = Variant(text);
    }

    // Built with the fixture and destroyed after the test body, so the test root applies to every
    // connection the test makes.
    ProgramCaFile caFile;
    TSendMailAction *mail = nullptr;
    QString from;
    QString to;
    QJsonObject envelope;
    QString messageFile;
};

} // namespace

TEST(SendMailAndSms, NewActionsHaveTheirDefaults)
{
    TSendMailAction mail;
    EXPECT_EQ(mail.Port, 25);
    EXPECT_EQ(mail.TLS, TSendMailAction::utNoTLSSupport);
    EXPECT_FALSE(mail.Authenticate);
    TSendSmsAction sms;
    EXPECT_EQ(sms.Sender, "VazaVIV");
    EXPECT_EQ(sms.Provider, TSendSmsAction::spArctur);
    EXPECT_EQ(TSendMailAction::GetGroup(), "Internet");
    EXPECT_EQ(TSendSmsAction::GetActionDescription(), "Send SMS");
}

TEST_F(SendMail, BodyIsHtmlOnlyWhenItStartsWithTheExactTag)
{
    // The check is on the first characters as written: a leading space, capitals or a tag on the
    // second line all leave the mail as plain text.
    const struct
    {
        QStringList body;
        QString type;
    } cases[] = {
        {{"<html><body>Hi</body></html>"}, "text/html"},
        {{" <html><body>Hi</body></html>"}, "text/plain"},
        {{"<HTML><BODY>Hi</BODY></HTML>"}, "text/plain"},
        {{"Dear customer,", "<html> comes later"}, "text/plain"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body.first().toStdString());
        // A new address for each row; with the old one the lookup would also return the earlier
        // rows' messages.
        to = L::UniqueAddress("to");
        mail->SendTo = to;
        mail->Body = c.body;
        const QJsonObject summary = SendAndRead();
        EXPECT_EQ(summary.value("content_type").toString(), c.type);
        const QJsonObject part = summary.value("parts").toArray().first().toObject();
        EXPECT_EQ(part.value("charset").toString(), "utf-8");
        // Every body line ends in a line break, the last one included, so two lines arrive as two
        // lines plus a final break. The CRLF of the wire is reduced to a plain line feed before
        // comparing.
        EXPECT_EQ(part.value("text").toString().replace("\r\n", "\n"), c.body.join("\n") + "\n");
        EXPECT_EQ(Header(summary, "x-mailer"), "Brim vale");
        EXPECT_EQ(Trace().last(), "Mail: mail sent to " + to);
    }
}

TEST_F(SendMail, TwoAttachmentsCarryTheirNamesAsContentIds)
{
    QTemporaryDir folder;
    writeFile(folder.filePath("orders.csv"), "id;qty\r\n1;5\r\n");
    QByteArray pdf("%PDF-1.4\n");
    // A run of 0xE9 bytes is not valid UTF-8, so an attachment treated as text along the way would
    // come back changed.
    pdf.append(QByteArray(300, '\xE9'));
    writeFile(folder.filePath("invoice 7.pdf"), pdf);
    // The semicolon at the end must not count as a third, empty file name: one body and two files
    // make the three parts.
    mail->Attach = folder.filePath("orders.csv") + ";" + folder.filePath("invoice 7.pdf") + ";";
    const QJsonObject summary = SendAndRead();
    EXPECT_EQ(summary.value("content_type").toString(), "multipart/mixed");
    const QJsonArray parts = summary.value("parts").toArray();
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts.at(0).toObject().value("content_type").toString(), "text/plain");
    const struct
    {
        QString name;
        QByteArray bytes;
    } files[] = {{"orders.csv", "id;qty\r\n1;5\r\n"}, {"invoice 7.pdf", pdf}};
    for (int i = 0; i < 2; ++i) {
        // Part 0 is the body, so file i is found at i + 1.
        const QJsonObject part = parts.at(i + 1).toObject();
        EXPECT_EQ(part.value("filename").toString(), files[i].name);
        EXPECT_EQ(part.value("content_id").toString(), "<" + files[i].name + ">");
        EXPECT_EQ(part.value("disposition").toString(), "attachment");
        // A part may be summarised as hex or as text; both are turned back into bytes so that one
        // comparison serves both files.
        const QByteArray bytes = part.contains("bytes_hex")
                                     ? QByteArray::fromHex(part.value("bytes_hex").toString().toLatin1())
                                     : part.value("text").toString().toUtf8();
        EXPECT_EQ(bytes, files[i].bytes) << files[i].name.toStdString();
    }
}

TEST_F(SendMail, AMissingSecondFileFailsBeforeAnythingIsSent)
{
    QTemporaryDir folder;
    writeFile(folder.filePath("first.txt"), "one");
    const QString missing = folder.filePath("second.txt");
    // The first file exists, so the error can come from the second entry alone. It has to come
    // before the transaction starts, or the listener would have seen the sender.
    mail->Attach = folder.filePath("first.txt") + ";" + missing;
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(log.Texts(mtActionError), QStringList{"Mail: Cannot find " + missing});
    EXPECT_FALSE(L::SawMailFrom(from));
    EXPECT_TRUE(L::MessagesTo(to).isEmpty());
}

TEST_F(SendMail, BlindCopiesAreOnlyInTheEnvelope)
{
    const QString copy = L::UniqueAddress("cc");
    const QString blind = L::UniqueAddress("bcc");
    // The comma inside the quoted name must not split the entry. The envelope then holds three
    // recipients, in the order To, Cc, Bcc.
    mail->SendTo = QStringLiteral("\"Doe, John\" <%1>").arg(to);
    mail->Cc = copy;
    mail->Bcc = QStringLiteral("Hidden <%1>").arg(blind);
    const QJsonObject summary = SendAndRead();
    EXPECT_EQ(envelope.value("rcpt_tos").toArray(), QJsonArray({to, copy, blind}));
    EXPECT_EQ(envelope.value("mail_from").toString(), from);
    EXPECT_EQ(Header(summary, "to"), QStringLiteral("\"Doe, John\" <%1>").arg(to));
    EXPECT_EQ(Header(summary, "cc"), copy);
    EXPECT_EQ(Header(summary, "bcc"), "<none>");
    QFile raw(messageFile);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // Searches the raw message, so the blind address may not turn up in another header or in the
    // body either.
    EXPECT_FALSE(raw.readAll().contains(blind.toUtf8()));
    EXPECT_EQ(Trace().last(), QStringLiteral("Mail: mail sent to Doe, John <%1>").arg(to));
}

TEST_F(SendMail, TemplatesAndNonAsciiTextsDecodeRight)
{
    // The dash, the number sign and the tick lie outside Latin-1, so a conversion to that
    // character set anywhere on the way would lose them.
    AddValue(QStringLiteral("Grüße aus Zürich – № 5 ✓"));
    mail->Subject = QStringLiteral("%V.Value%");
    mail->Sender = QStringLiteral("Jürgen Weiß <%1>").arg(from);
    mail->Body = QStringList{QStringLiteral("Menge: 5 Stück"), QStringLiteral("%V.Value%")};
    const QJsonObject summary = SendAndRead();
    EXPECT_EQ(Header(summary, "subject"), "Grüße aus Zürich – № 5 ✓");
    EXPECT_EQ(Header(summary, "from"), QStringLiteral("Jürgen Weiß <%1>").arg(from));
    // The one Sender property fills both the From and the Sender header.
    EXPECT_EQ(Header(summary, "sender"), QStringLiteral("Jürgen Weiß <%1>").arg(from));
    EXPECT_EQ(summary.value("parts").toArray().first().toObject().value("text").toString().replace("\r\n", "\n"),
              "Menge: 5 Stück\nGrüße aus Zürich – № 5 ✓\n");
    EXPECT_EQ(summary.value("defects").toArray().size(), 0);
}

TEST_F(SendMail, ALineBreakInAnExpandedHeaderFailsTheAction)
{
    // The line break comes from the value and not from the template, so it can be found only after
    // expansion. Put into a header as it is, the text would end that line and begin a Bcc line of
    // its own.
    AddValue(QStringLiteral("x\r\nBcc: %1").arg(L::UniqueAddress("evil")));
    const struct
    {
        QString subject;
        QString sender;
        QString sendTo;
        const char *header;
    } cases[] = {
        {"Hi %V.Value%", "Sales <" + from + ">", to, "Subject"},
        {"Hi", "%V.Value% <" + from + ">", to, "From"},
        {"Hi", "Sales <" + from + ">", to + ", %V.Value%", "To"},
    };
    for (const auto &c : cases) {
        // All three properties are set in every pass, so the value is in one header at a time and
        // the error must name that one. A break in the Sender property is reported as From.
        mail->Subject = c.subject;
        mail->Sender = c.sender;
        mail->SendTo = c.sendTo;
        RunScript();
        EXPECT_EQ(script.Status(), esException);
        EXPECT_EQ(log.Texts(mtActionError).last(), "Mail: " + NetTexts::MailHeaderLineBreak.arg(c.header));
    }
    EXPECT_FALSE(L::SawMailFrom(from));
    EXPECT_TRUE(L::MessagesTo(to).isEmpty());
}

TEST_F(SendMail, TlsModes)
{
    // The PLAIN listener separates the two STARTTLS modes: required TLS fails there even without a
    // login, while explicit TLS sends in clear. The same explicit mode refuses the AUTH listener,
    // because that row has a password.
    const struct
    {
        TSendMailAction::TIdUseTLS tls;
        const char *listener;
        bool login;
        bool sent;
        bool underTls;
    } cases[] = {
        {TSendMailAction::utNoTLSSupport, "PLAIN", false, true, false},
        {TSendMailAction::utUseImplicitTLS, "SMTPS", true, true, true},
        {TSendMailAction::utUseRequireTLS, "STARTTLS", true, true, true},
        {TSendMailAction::utUseRequireTLS, "PLAIN", false, false, false},
        {TSendMailAction::utUseExplicitTLS, "STARTTLS", true, true, true},
        // The server offers no STARTTLS: the mail goes in clear only while
        // no password would.
        {TSendMailAction::utUseExplicitTLS, "PLAIN", false, true, false},
        {TSendMailAction::utUseExplicitTLS, "AUTH", true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.listener) + " " + std::to_string(int(c.tls)));
        // Both addresses are renewed, since the sender lookup and the message lookup must each
        // speak for this row alone.
        from = L::UniqueAddress("from");
        to = L::UniqueAddress("to");
        mail->Sender = from;
        mail->SendTo = to;
        mail->TLS = c.tls;
        mail->Port = L::Port(c.listener);
        // Authenticate is not set here, yet the rows with a user name are expected to log in.
        mail->UserName = c.login ? L::User() : QString();
        mail->Password = c.login ? L::Password() : QString();
        RunScript();
        EXPECT_EQ(script.Status(), c.sent ? esSuccess : esException) << script.ErrorMessage().toStdString();
        EXPECT_EQ(L::SawMailFrom(from), c.sent);
        const QList<L::SavedMessage> saved = L::MessagesTo(to);
        // Stops the test on a wrong count, so first() below is not reached with an empty list.
        ASSERT_EQ(saved.size(), c.sent ? 1 : 0);
        if (c.sent) {
            EXPECT_EQ(saved.first().Envelope.value("tls").toBool(), c.underTls);
            EXPECT_EQ(saved.first().Envelope.value("login").toString(), c.login ? L::User() : QString());
        }
    }
}

TEST_F(SendMail, ThePasswordIsInNeitherTheDebugLinesNorTheRunLog)
{
    const QString secret = QStringLiteral("Wrong-pw-8812");
    AddValue(secret);
    mail->Port = L::Port("AUTH");
    mail->UserName = L::User();
    // Given as a template, so what must stay out of the log is the expanded text as well as the
    // property.
    mail->Password = QStringLiteral("%V.Value%");
    mail->Cc = QStringLiteral("cc@example.org");
    mail->Body = QStringList{QStringLiteral("Line 1"), QStringLiteral("Line 2")};
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    QStringList all;
    // Goes through messages of every type, not just the errors.
    for (const MessageLog::Message &message : log.All())
        all.append(message.text);
    EXPECT_FALSE(all.join(u'\n').contains(secret)) << all.join(u'\n').toStdString();
    // 535 is the SMTP reply to rejected credentials. It shows that the login was really tried, so
    // the password's absence from the log is not due to an earlier failure.
    EXPECT_TRUE(log.Texts(mtActionError).join(u'\n').contains("535")) << log.Texts(mtActionError).join(u'\n').toStdString();
    EXPECT_FALSE(L::SawMailFrom(from));

    QStringList base;
    // The qualified call runs the base class's version instead of the override. Its line count
    // tells mid() below how many shared lines to pass over before the mail's own begin.
    static_cast<TJuxScriptAction *>(mail)->TJuxScriptAction::DebugInfo(base);
    QStringList lines;
    mail->DebugInfo(lines);
    // The body is a single entry, with each of its lines closed by CRLF.
    EXPECT_EQ(lines.mid(base.size()), QStringList({"Sender: Sales <" + from + ">", "SendTo: " + to,
                                                   "Cc: cc@example.org", "Subject: Orders", "Msg:",
                                                   "Line 1\r\nLine 2\r\n"}));
    EXPECT_FALSE(lines.join(u'\n').contains(secret));
}

namespace {

// The SMS action against the test peer standing in for the two gateways.
class SendSms : public ActionRunTest
{
protected:
    void SetUp() override
    {
        if (!HttpTestPeer::HasTls())
            GTEST_SKIP() << "no test certificate authority (scripts/servers)";
        ASSERT_TRUE(peer.Started());
        // No gateway address is set here. Each test chooses its addresses before it runs the
        // script.
        sms = Add<TSendSmsAction>(script, "Sms");
        sms->UserName = QStringLiteral("shop");
        sms->Password = QStringLiteral("Sms-pw-5");
        sms->Number = QStringLiteral("+4712345678");
        sms->Body = QStringLiteral("Your order ships today");
    }

    // The gateways' base addresses: the first folder picks the peer's answer.
    void UseGateways(const QString &arctur, const QString &infobip)
    {
        // For example, arctur-ok gives the base address ending in /arctur-ok, to which the action
        // adds /gateway/receiver.php. An empty name stays an empty address instead of becoming the
        // peer's root.
        gateways = std::make_unique<ProgramSmsGateways>(arctur.isEmpty() ? QString() : peer.Url("/" + arctur),
                                                        infobip.isEmpty() ? QString() : peer.Url("/" + infobip));
    }

    // Fetches the requests the peer has kept so far. The tests compare exact counts, so they rely
    // on this fetch not being in the list itself.
    QJsonArray Recorded()
    {
        HttpRequest request;
        request.Url = peer.Url("/recorded");
        request.CaFile = HttpTestPeer::CaFile();
        return QJsonDocument::fromJson(HttpClient::Perform(request).Body).array();
    }

    static QString RecordedHeader(const QJsonObject &request, const QString &name)
    {
        for (const QJsonValue &pair : request.value("headers").toArray()) {
            if (pair.toArray().at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
                return pair.toArray().at(1).toString();
        }
        return QStringLiteral("<none>");
    }

    // Members are destroyed in reverse order: the gateway addresses go back first, then the peer
    // ends, and the CA file is restored last.
    ProgramCaFile caFile;
    HttpTestPeer peer{HttpTestPeer::Https};
    std::unique_ptr<ProgramSmsGateways> gateways;
    TSendSmsAction *sms = nullptr;
};

// Python's json reads the body; its members in order, as [name, value].
QJsonArray PythonJsonMembers(const QByteArray &body)
{
    // A second JSON reader judges the body, so a mistake shared by the program's writer and Qt's
    // parser would not go unseen. The pairs are returned as lists because a Qt JSON object does
    // not keep the order of its members.
    QProcess python;
    // The body travels as hex, so its quotes, line breaks and non-ASCII bytes pass the command
    // line unchanged. If Python cannot parse it, nothing is printed to standard output and the
    // result is an empty array.
    python.start("python3", {"-c", "import json,sys; d=json.loads(bytes.fromhex(sys.argv[1]).decode('utf-8'));"
                                   "print(json.dumps([[k, v] for k, v in d.items()]))",
                             QString::fromLatin1(body.toHex())});
    python.waitForFinished(60000);
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

} // namespace

TEST_F(SendSms, FirstGatewayPacketSwapsQuotesAndHasAFreshGuidEachTime)
{
    UseGateways("arctur-ok", QString());
    // Arrives as Say 'hi' &amp; &lt;bye&gt;to Zoë: double quotes become single ones, the markup
    // characters are escaped, and the line break is dropped without a space in its place.
    sms->Body = QStringLiteral("Say \"hi\" & <bye>\r\nto Zoë");
    RunScript();
    // The second run supplies another item_guid to compare with the first.
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
    EXPECT_EQ(Trace().last(), "Sms: SMS sent to +4712345678");
    const QJsonArray recorded = Recorded();
    ASSERT_EQ(recorded.size(), 2);
    QStringList guids;
    for (const QJsonValue &entry : recorded) {
        const QJsonObject request = entry.toObject();
        EXPECT_EQ(request.value("path").toString(), "/arctur-ok/gateway/receiver.php");
        EXPECT_EQ(RecordedHeader(request, "Accept"), "application/xml");
        EXPECT_EQ(RecordedHeader(request, "User-Agent"), ActionTexts::HttpUserAgent);
        const QJsonArray form = request.value("form").toArray();
        ASSERT_EQ(form.size(), 1);
        const QJsonObject field = form.first().toObject();
        EXPECT_EQ(field.value("name").toString(), "xml_input");
        // The form field can carry several headers, so the flag is gathered over all of them.
        bool eightBit = false;
        for (const QJsonValue &pair : field.value("headers").toArray())
            eightBit |= pair.toArray().at(0).toString().compare("Content-Transfer-Encoding", Qt::CaseInsensitive) == 0
                        && pair.toArray().at(1).toString() == "8bit";
        EXPECT_TRUE(eightBit);
        const QString packet = field.value("content").toString();
        // Holds for the whole packet, so the XML declaration has single quotes too.
        EXPECT_FALSE(packet.contains(u'"')) << packet.toStdString();
        EXPECT_FALSE(packet.contains("\r\n")) << packet.toStdString();
        // Anchored at both ends, so an added, missing or reordered element fails the match. The
        // packet_guid is a fixed 0; the group captures the item_guid, which has to be upper case
        // and without braces.
        const QRegularExpression shape(
            "^<\\?xml version='1\\.0' encoding='UTF-8'\\?><sms_packet><packet_header><packet_guid>0</packet_guid>"
            "<use_guid_check>0</use_guid_check><use_md5_check>0</use_md5_check>"
            "<service_requester_user>shop</service_requester_user>"
            "<service_requester_pass>Sms-pw-5</service_requester_pass></packet_header><packet_body><sms_item>"
            "<item_guid>([0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12})</item_guid>"
            "<phone_number>\\+4712345678</phone_number><receiver_desc>Juxtorn</receiver_desc>"
            "<content>Say 'hi' &amp; &lt;bye&gt;to Zoë</content></sms_item></packet_body></sms_packet>$");
        const QRegularExpressionMatch match = shape.match(packet);
        ASSERT_TRUE(match.hasMatch()) << packet.toStdString();
        guids.append(match.captured(1));
    }
    EXPECT_NE(guids.at(0), guids.at(1));
}

TEST_F(SendSms, FirstGatewayAnswers)
{
    QTcpServer holder;
    // Port 0 lets the system choose a free port. Closing the server again leaves an address where
    // nothing listens, which gives the last row its refused connection.
    holder.listen(QHostAddress::LocalHost, 0);
    const QString closed = QStringLiteral("https://localhost:%1").arg(holder.serverPort());
    holder.close();
    // The error text is a fixed phrase followed by the answer's body, whether the peer reports an
    // error in its XML or with status 500. Without a connection there is no body, so nothing
    // follows the colon.
    const struct
    {
        QString base;
        TExecuteStatus status;
        QString error;
    } cases[] = {
        {peer.Url("/arctur-ok"), esSuccess, QString()},
        {peer.Url("/arctur-error"), esException,
         "Unknown error sending sms: <response><status>error</status><message>Invalid \"login\"</message></response>"},
        {peer.Url("/arctur-500"), esException,
         "Unknown error sending sms: <response><status>failed</status></response>"},
        {closed, esException, "Unknown error sending sms: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.base.toStdString());
        // Lives for one pass, so the former addresses are back before the next row installs its
        // own.
        ProgramSmsGateways settings(c.base, QString());
        RunScript();
        EXPECT_EQ(script.Status(), c.status);
        if (c.status == esSuccess)
            EXPECT_EQ(Trace().last(), "Sms: SMS sent to +4712345678");
        else
            EXPECT_EQ(log.Texts(mtActionError).last(), "Sms: " + c.error);
    }
}

TEST_F(SendSms, SecondGatewayBodyIsValidJsonWithBasicAuthorization)
{
    UseGateways(QString(), "infobip-ok");
    sms->Provider = TSendSmsAction::spInfobip;
    sms->Sender = QStringLiteral("Shop \"A\"");
    // The outer spaces are trimmed, while the inner CRLF and tab are kept, unlike in the first
    // gateway's packet. The backslash, quotes and control characters must each be escaped for the
    // JSON to be valid.
    sms->Body = QStringLiteral("  Path C:\\orders\\\"new\"\r\n\tdone ✓  ");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
    EXPECT_EQ(Trace().last(), "Sms: SMS sent to +4712345678");
    const QJsonArray recorded = Recorded();
    ASSERT_EQ(recorded.size(), 1);
    const QJsonObject request = recorded.first().toObject();
    EXPECT_EQ(request.value("path").toString(), "/infobip-ok/sms/1/text/single");
    // Basic authorization is the base64 form of user name, colon and password.
    EXPECT_EQ(RecordedHeader(request, "Authorization"), "Basic " + QByteArray("shop:Sms-pw-5").toBase64());
    EXPECT_EQ(RecordedHeader(request, "Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(RecordedHeader(request, "Accept"), "application/json");
    // The port belongs in the Host header because it is not the default one for HTTPS.
    EXPECT_EQ(RecordedHeader(request, "Host"), QStringLiteral("localhost:%1").arg(peer.Port()));
    const QJsonArray members = PythonJsonMembers(QByteArray::fromHex(request.value("body").toString().toLatin1()));
    // Compared as an ordered list, so from, to and text must also be written in this order.
    EXPECT_EQ(members, QJsonArray({QJsonArray({"from", "Shop \"A\""}), QJsonArray({"to", "+4712345678"}),
                                   QJsonArray({"text", "Path C:\\orders\\\"new\"\r\n\tdone ✓"})}));
}

TEST_F(SendSms, SecondGatewayRefusalIsLoggedAndFails)
{
    UseGateways(QString(), "infobip-deny");
    sms->Provider = TSendSmsAction::spInfobip;
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    // A refusal gives two lines: first the status code with the answer's body, then the HTTP
    // status line as the error that ends the action.
    EXPECT_EQ(log.Texts(mtActionError),
              QStringList({"Sms: error code 401 with message "
                           "{\"requestError\":{\"serviceException\":{\"messageId\":\"UNAUTHORIZED\"}}}",
                           "Sms: HTTP/1.1 401 Unauthorized"}));
}

TEST_F(SendSms, AnUnconfiguredGatewayFails)
{
    UseGateways(QString(), QString());
    for (const auto provider : {TSendSmsAction::spArctur, TSendSmsAction::spInfobip}) {
        sms->Provider = provider;
        RunScript();
        EXPECT_EQ(script.Status(), esException);
        EXPECT_EQ(log.Texts(mtActionError).last(),
                  "Sms: " + QStringLiteral("SMS gateway address is not configured"));
    }
    // The action has to fail before any request goes out, so the peer has recorded nothing for
    // either provider.
    EXPECT_TRUE(Recorded().isEmpty());
}

TEST(SendMailAndSms, RenamesReachEveryTextButParameterRenamesSkipTheCopyLists)
{
    TSendMailAction mail;
    mail.Subject = QStringLiteral("%Order.Id% for %Who%");
    mail.Cc = QStringLiteral("%Order.Mail%, %Who%");
    mail.Body = QStringList{QStringLiteral("Dear %Who%"), QStringLiteral("%Order.Text%")};
    mail.RenameAction(QStringLiteral("Order"), QStringLiteral("Sale"));
    mail.RenameParameter(QStringLiteral("Who"), QStringLiteral("Customer"));
    EXPECT_EQ(mail.Subject, "%Sale.Id% for %Customer%");
    // The action rename reached Cc, but the parameter rename left %Who% there, while Subject and
    // Body were changed by both.
    EXPECT_EQ(mail.Cc, "%Sale.Mail%, %Who%");
    EXPECT_EQ(mail.Body, QStringList({"Dear %Customer%", "%Sale.Text%"}));
    mail.Subject.clear();
    mail.Body.clear();
    // Cc still holds %Sale.Mail% at this point, so References does not look at Cc. A name in
    // Attach does count.
    EXPECT_FALSE(mail.References(QStringLiteral("Sale")));
    mail.Attach = QStringLiteral("%Sale.File%");
    EXPECT_TRUE(mail.References(QStringLiteral("Sale")));

    TSendSmsAction sms;
    sms.Number = QStringLiteral("%Customer.Phone%");
    sms.Sender = QStringLiteral("%Shop.Name%");
    sms.RenameAction(QStringLiteral("Shop"), QStringLiteral("Store"));
    // The SMS sender takes no part in renames or references: its text stays as it was, and Shop is
    // not reported below, while the template in Number is.
    EXPECT_EQ(sms.Sender, "%Shop.Name%");
    EXPECT_TRUE(sms.References(QStringLiteral("Customer")));
    EXPECT_FALSE(sms.References(QStringLiteral("Shop")));
}
