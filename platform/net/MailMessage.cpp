#include "platform/net/MailMessage.h"

#include "core/support/Exception.h"
#include "platform/net/NetTexts.h"

#include <QMimeDatabase>
#include <QUrl>
#include <QUuid>

namespace {

const QByteArray CrLf = QByteArrayLiteral("\r\n");
// An encoded word may have 75 characters; words of 36 bytes (60
// characters: "=?UTF-8?B?", 48 Base64 characters and "?=") leave room for
// the header's name on its first line within 78 characters.
constexpr qsizetype EncodedWordBytes = 36;
// Longer header texts are written as encoded words, which fold.
constexpr qsizetype LongestPlainHeaderText = 900;
constexpr qsizetype QuotedPrintableLine = 76;
constexpr qsizetype Base64Line = 76;

void refuseLineBreak(const char *header, const QString &value)
{
    if (value.contains(u'\r') || value.contains(u'\n'))
        throw Exception(NetTexts::MailHeaderLineBreak.arg(QLatin1String(header)));
}

bool isPlainAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

// Text that a reader would take as it is: printable ASCII, not too long and
// without anything that looks like an encoded word.
bool needsNoEncoding(const QString &text)
{
    return isPlainAscii(text) && text.size() <= LongestPlainHeaderText && !text.contains(QLatin1String("=?"));
}

// RFC 2047 encoded words in Base64, cut between characters, folded onto
// continuation lines.
QByteArray encodedWords(const QString &text)
{
    QList<QByteArray> words;
    QByteArray chunk;
    for (const char32_t c : text.toUcs4()) {
        const QByteArray bytes = QString::fromUcs4(&c, 1).toUtf8();
        if (chunk.size() + bytes.size() > EncodedWordBytes) {
            words.append(chunk);
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty() || words.isEmpty())
        words.append(chunk);
    QList<QByteArray> encoded;
    for (const QByteArray &word : std::as_const(words))
        encoded.append("=?UTF-8?B?" + word.toBase64() + "?=");
    return encoded.join(CrLf + ' ');
}

QByteArray unstructured(const QString &text)
{
    return needsNoEncoding(text) ? text.toLatin1() : encodedWords(text);
}

QByteArray displayName(const QString &name)
{
    if (!needsNoEncoding(name))
        return encodedWords(name);
    QString quoted = name;
    quoted.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
    return '"' + quoted.toLatin1() + '"';
}

QByteArray mailbox(const char *header, const MailAddress &address)
{
    refuseLineBreak(header, address.Name);
    refuseLineBreak(header, address.Address);
    if (address.Name.isEmpty())
        return address.Address.toUtf8();
    return displayName(address.Name) + " <" + address.Address.toUtf8() + '>';
}

QByteArray mailboxList(const char *header, const QList<MailAddress> &list)
{
    QList<QByteArray> boxes;
    for (const MailAddress &address : list)
        boxes.append(mailbox(header, address));
    return boxes.join("," + CrLf + ' ');
}

QByteArray headerLine(const char *name, const QByteArray &value)
{
    return QByteArray(name) + ": " + value + CrLf;
}

// The domain of the sender's address, for the message id; "localhost" when
// it has none that could stand there.
QByteArray messageIdDomain(const MailAddress &from)
{
    const QString domain = from.Address.section(u'@', -1);
    if (!from.Address.contains(u'@') || domain.isEmpty())
        return QByteArrayLiteral("localhost");
    for (const QChar c : domain) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'.' && c != u'-')
            return QByteArrayLiteral("localhost");
    }
    return domain.toLatin1();
}

QByteArray quotedPrintableLine(const QByteArray &line)
{
    QByteArray out;
    qsizetype column = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto byte = uchar(line.at(i));
        const bool last = i == line.size() - 1;
        const bool literal = (byte >= 33 && byte <= 126 && byte != '=') || ((byte == ' ' || byte == '\t') && !last);
        const QByteArray token = literal ? QByteArray(1, char(byte))
                                         : '=' + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
        // Room for the "=" of a soft line break.
        if (column + token.size() > QuotedPrintableLine - 1) {
            out += '=' + CrLf;
            column = 0;
        }
        out += token;
        column += token.size();
    }
    return out;
}

// The text with its line ends as CR LF, quoted-printable. A text that ends
// without a line break ends so here too.
QByteArray quotedPrintable(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    QList<QByteArray> lines;
    for (const QString &line : text.split(u'\n'))
        lines.append(quotedPrintableLine(line.toUtf8()));
    return lines.join(CrLf);
}

QByteArray base64Lines(const QByteArray &bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QList<QByteArray> lines;
    for (qsizetype at = 0; at < encoded.size(); at += Base64Line)
        lines.append(encoded.mid(at, Base64Line));
    return lines.join(CrLf);
}

// A parameter of a MIME header: quoted when it is plain ASCII, else in the
// extended form of RFC 2231.
QByteArray parameter(const char *name, const QString &value)
{
    if (isPlainAscii(value) && !value.contains(u'"') && !value.contains(u'\\'))
        return QByteArray(name) + "=\"" + value.toLatin1() + '"';
    return QByteArray(name) + "*=UTF-8''" + QUrl::toPercentEncoding(value);
}

QByteArray textPartHeaders(const QString &bodyType)
{
    refuseLineBreak("Content-Type", bodyType);
    return headerLine("Content-Type", bodyType.toLatin1() + "; charset=UTF-8")
           + headerLine("Content-Transfer-Encoding", "quoted-printable");
}

QByteArray attachmentPart(const MailAttachment &attachment)
{
    refuseLineBreak("Content-Disposition", attachment.FileName);
    refuseLineBreak("Content-ID", attachment.ContentId);
    static const QMimeDatabase mimeTypes;
    const QString type = mimeTypes.mimeTypeForFile(attachment.FileName, QMimeDatabase::MatchExtension).name();
    return headerLine("Content-Type", type.toLatin1() + "; " + parameter("name", attachment.FileName))
           + headerLine("Content-Transfer-Encoding", "base64")
           + headerLine("Content-ID", attachment.ContentId.toUtf8())
           + headerLine("Content-Disposition", "attachment; " + parameter("filename", attachment.FileName)) + CrLf
           + base64Lines(attachment.Content);
}

} // namespace

QStringList MailMessage::Recipients() const
{
    QStringList addresses;
    for (const QList<MailAddress> *list : {&To, &Cc, &Bcc}) {
        for (const MailAddress &address : *list)
            addresses.append(address.Address);
    }
    return addresses;
}

QByteArray MailMessage::Write() const
{
    const QDateTime date = Date.isValid() ? Date : QDateTime::currentDateTime();
    QByteArray text = headerLine("Date", date.toString(Qt::RFC2822Date).toLatin1());
    text += headerLine("From", mailbox("From", From));
    if (!Sender.IsEmpty())
        text += headerLine("Sender", mailbox("Sender", Sender));
    if (!To.isEmpty())
        text += headerLine("To", mailboxList("To", To));
    if (!Cc.isEmpty())
        text += headerLine("Cc", mailboxList("Cc", Cc));
    refuseLineBreak("Subject", Subject);
    text += headerLine("Subject", unstructured(Subject));
    text += headerLine("Message-ID", '<' + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@'
                                         + messageIdDomain(From) + '>');
    if (!Mailer.isEmpty()) {
        refuseLineBreak("X-Mailer", Mailer);
        text += headerLine("X-Mailer", unstructured(Mailer));
    }
    text += headerLine("MIME-Version", "1.0");
    if (Attachments.isEmpty())
        return text + textPartHeaders(BodyType) + CrLf + quotedPrintable(Body);

    const QByteArray boundary = "=_Part_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    text += headerLine("Content-Type", "multipart/mixed;" + CrLf + " boundary=\"" + boundary + '"') + CrLf;
    // The line break before a delimiter belongs to the delimiter.
    text += "--" + boundary + CrLf + textPartHeaders(BodyType) + CrLf + quotedPrintable(Body) + CrLf;
    for (const MailAttachment &attachment : Attachments)
        text += "--" + boundary + CrLf + attachmentPart(attachment) + CrLf;
    return text + "--" + boundary + "--" + CrLf;
}
