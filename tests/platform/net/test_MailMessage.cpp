#include "core/support/Exception.h"
#include "platform/net/MailAddress.h"
#include "platform/net/MailMessage.h"
#include "platform/net/NetTexts.h"
#include "tests/support/SmtpTestListeners.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using SmtpTestListeners::Header;

// Python's email package reads the written message back.
QJsonObject readBack(const MailMessage &message)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("message.eml"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(message.Write());
    file.close();
    const QJsonObject summary = SmtpTestListeners::Summary(path);
    EXPECT_FALSE(summary.isEmpty()) << "python3 could not read the message";
    return summary;
}

MailMessage simpleMessage()
{
    MailMessage message;
    message.From = message.Sender = {QStringLiteral("Sales"), QStringLiteral("sales@example.org")};
    message.To = {{QString(), QStringLiteral("a@example.org")}};
    message.Subject = QStringLiteral("Orders");
    message.Body = QStringLiteral("Hello\r\n");
    message.Mailer = QStringLiteral("Brim vale");
    return message;
}

} // namespace

TEST(MailAddressList, SplitsAtCommasOutsideQuotesAndBrackets)
{
    const struct
    {
        QString text;
        QStringList names;
        QStringList addresses;
    } cases[] = {
        {"a@x.org", {""}, {"a@x.org"}},
        {" a@x.org , b@x.org ", {"", ""}, {"a@x.org", "b@x.org"}},
        {"\"Doe, John\" <j@x.org>, Ann <a@x.org>", {"Doe, John", "Ann"}, {"j@x.org", "a@x.org"}},
        {"\"Say \\\"hi\\\"\" <h@x.org>", {"Say \"hi\""}, {"h@x.org"}},
        {"a@x.org,, ,b@x.org,", {"", ""}, {"a@x.org", "b@x.org"}},
        {"", {}, {}},
        {"Zoë Ünal <z@x.org>", {"Zoë Ünal"}, {"z@x.org"}},
    };
    for (const auto &c : cases) {
        const QList<MailAddress> list = ParseMailAddressList(c.text);
        QStringList names, addresses;
        for (const MailAddress &address : list) {
            names.append(address.Name);
            addresses.append(address.Address);
        }
        EXPECT_EQ(names, c.names) << c.text.toStdString();
        EXPECT_EQ(addresses, c.addresses) << c.text.toStdString();
    }
    EXPECT_EQ(MailAddressListText(ParseMailAddressList("\"Doe, John\" <j@x.org>, a@x.org")),
              "Doe, John <j@x.org>, a@x.org");
}

TEST(MailMessage, HeadersReadBackAsWritten)
{
    MailMessage message = simpleMessage();
    message.Cc = {{QStringLiteral("Copy, Dept"), QStringLiteral("c@example.org")}};
    message.Bcc = {{QString(), QStringLiteral("hidden@example.org")}};
    const QJsonObject summary = readBack(message);
    EXPECT_EQ(Header(summary, "from"), "Sales <sales@example.org>");
    EXPECT_EQ(Header(summary, "sender"), "Sales <sales@example.org>");
    EXPECT_EQ(Header(summary, "to"), "a@example.org");
    EXPECT_EQ(Header(summary, "cc"), "\"Copy, Dept\" <c@example.org>");
    EXPECT_EQ(Header(summary, "bcc"), "<none>");
    EXPECT_EQ(Header(summary, "subject"), "Orders");
    EXPECT_EQ(Header(summary, "x-mailer"), "Brim vale");
    EXPECT_EQ(Header(summary, "mime-version"), "1.0");
    EXPECT_TRUE(Header(summary, "message-id").endsWith("@example.org>")) << Header(summary, "message-id").toStdString();
    EXPECT_NE(Header(summary, "date"), "<none>");
    EXPECT_FALSE(message.Write().contains("hidden@example.org"));
    EXPECT_EQ(message.Recipients(), QStringList({"a@example.org", "c@example.org", "hidden@example.org"}));
    EXPECT_EQ(summary.value("defects").toArray().size(), 0) << QJsonDocument(summary).toJson().toStdString();
}

TEST(MailMessage, NonAsciiAndLongHeaderTextsAreEncodedWords)
{
    MailMessage message = simpleMessage();
    message.From = message.Sender = {QStringLiteral("Jürgen Weiß"), QStringLiteral("jw@example.org")};
    message.To = {{QStringLiteral("Zoë"), QStringLiteral("z@example.org")}};
    const QString longSubject = QStringLiteral("Ordre ").repeated(200);
    const struct
    {
        QString subject;
    } cases[] = {{"Bestellung für Müller – 10 € ✓"}, {QStringLiteral("日本語の件名").repeated(20)},
                 {longSubject}, {"looks like =?UTF-8?B?eA==?= but is not"}};
    for (const auto &c : cases) {
        message.Subject = c.subject;
        const QByteArray written = message.Write();
        for (const char byte : written.left(written.indexOf("\r\n\r\n")))
            ASSERT_LT(uchar(byte), 0x80) << "header bytes stay ASCII";
        const QJsonObject summary = readBack(message);
        EXPECT_EQ(Header(summary, "subject"), c.subject);
        EXPECT_EQ(Header(summary, "from"), "Jürgen Weiß <jw@example.org>");
        EXPECT_EQ(Header(summary, "to"), "Zoë <z@example.org>");
        EXPECT_LE(summary.value("longest_line").toInt(), 78);
    }
}

TEST(MailMessage, ALineBreakInAHeaderValueRaisesInsteadOfAddingAHeader)
{
    const struct
    {
        const char *header;
        std::function<void(MailMessage &)> set;
    } cases[] = {
        {"Subject", [](MailMessage &m) { m.Subject = "Hi\r\nBcc: evil@example.org"; }},
        {"Subject", [](MailMessage &m) { m.Subject = "Hi\nthere"; }},
        {"From", [](MailMessage &m) { m.From.Address = "a@example.org\r\nBcc: evil@example.org"; }},
        {"Sender", [](MailMessage &m) { m.Sender.Name = "Sales\rX"; }},
        {"To", [](MailMessage &m) { m.To.append({QString(), "b@example.org\nBcc: e@example.org"}); }},
        {"Cc", [](MailMessage &m) { m.Cc = {{"Name\r\n", "c@example.org"}}; }},
    };
    for (const auto &c : cases) {
        MailMessage message = simpleMessage();
        c.set(message);
        try {
            message.Write();
            ADD_FAILURE() << c.header << " was written";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), NetTexts::MailHeaderLineBreak.arg(c.header));
        }
    }
}

TEST(MailMessage, BodyAndAttachmentsReadBackByteForByte)
{
    MailMessage message = simpleMessage();
    const QString body = QStringLiteral("Grüße,\r\n") + QStringLiteral("x").repeated(200)
                         + QStringLiteral("\r\n.\r\ntrailing blanks   \r\n=3D stays\tas written\r\nlast line without end");
    message.Body = body;
    message.BodyType = QStringLiteral("text/html");
    QByteArray binary;
    for (int i = 0; i < 1000; ++i)
        binary.append(char(i * 7 % 256));
    message.Attachments = {{QStringLiteral("data.bin"), QStringLiteral("<data.bin>"), binary},
                           {QStringLiteral("Übersicht 1.txt"), QStringLiteral("<Übersicht 1.txt>"), "text\n"}};
    const QJsonObject summary = readBack(message);
    EXPECT_EQ(summary.value("content_type").toString(), "multipart/mixed");
    const QJsonArray parts = summary.value("parts").toArray();
    ASSERT_EQ(parts.size(), 3);
    const QJsonObject text = parts.at(0).toObject();
    EXPECT_EQ(text.value("content_type").toString(), "text/html");
    EXPECT_EQ(text.value("charset").toString(), "utf-8");
    // Line ends come back as Python writes them; the text is the same.
    EXPECT_EQ(text.value("text").toString().replace("\r\n", "\n").toStdString(),
              QString(body).replace("\r\n", "\n").toStdString());
    EXPECT_EQ(parts.at(1).toObject().value("filename").toString(), "data.bin");
    EXPECT_EQ(parts.at(1).toObject().value("content_id").toString(), "<data.bin>");
    EXPECT_EQ(parts.at(1).toObject().value("bytes_hex").toString(), QString::fromLatin1(binary.toHex()));
    EXPECT_EQ(parts.at(2).toObject().value("filename").toString(), "Übersicht 1.txt");
    EXPECT_EQ(parts.at(2).toObject().value("content_type").toString(), "text/plain");
    EXPECT_LE(summary.value("longest_line").toInt(), 78);
    EXPECT_EQ(summary.value("defects").toArray().size(), 0) << QJsonDocument(summary).toJson().toStdString();
}
