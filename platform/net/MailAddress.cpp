/*
 * Reads address lists typed as text and writes them back as text. ParseMailAddressList cuts the
 * text into entries, splits each into name and address, and drops those without an address. Quotes
 * and backslashes survive the cutting, because unquoted needs them later.
 */
#include "platform/net/MailAddress.h"

namespace {

// Splits at commas outside quotes and angle brackets.
QStringList splitEntries(const QString &text)
{
    QStringList entries;
    QString current;
    bool quoted = false;
    bool escaped = false;
    int angle = 0;
    for (const QChar c : text) {
        if (escaped) {
            escaped = false;
        } else if (quoted && c == u'\\') {
            escaped = true;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && c == u'<') {
            // An unclosed "<" keeps the depth above 0, so "a <b, c" stays one entry.
            ++angle;
        } else if (!quoted && c == u'>' && angle > 0) {
            // A stray ">" must not take the depth below 0, or no later comma would split.
            --angle;
        } else if (!quoted && angle == 0 && c == u',') {
            entries.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    entries.append(current);
    return entries;
}

QString unquoted(QString name)
{
    name = name.trimmed();
    // A lone quote both starts and ends with one; the size test leaves it as it is.
    if (name.size() < 2 || !name.startsWith(u'"') || !name.endsWith(u'"'))
        return name;
    QString plain;
    bool escaped = false;
    for (const QChar c : QStringView(name).mid(1, name.size() - 2)) {
        if (!escaped && c == u'\\') {
            escaped = true;
            continue;
        }
        escaped = false;
        plain += c;
    }
    return plain;
}

MailAddress parseEntry(const QString &entry)
{
    MailAddress mailbox;
    // The last brackets count, so "\"a <b>\" <c>" gives the address "c".
    const qsizetype open = entry.lastIndexOf(u'<');
    const qsizetype close = entry.lastIndexOf(u'>');
    if (open >= 0 && close > open) {
        mailbox.Name = unquoted(entry.left(open));
        mailbox.Address = entry.mid(open + 1, close - open - 1).trimmed();
    } else {
        mailbox.Address = entry.trimmed();
    }
    return mailbox;
}

} // namespace

QString MailAddress::Text() const
{
    return Name.isEmpty() ? Address : Name + QStringLiteral(" <") + Address + u'>';
}

QList<MailAddress> ParseMailAddressList(const QString &Text)
{
    QList<MailAddress> list;
    for (const QString &entry : splitEntries(Text)) {
        const MailAddress mailbox = parseEntry(entry);
        // This drops the blank entry in "a,,b", and "Name <>" too, although it has a name.
        if (!mailbox.IsEmpty())
            list.append(mailbox);
    }
    return list;
}

QString MailAddressListText(const QList<MailAddress> &List)
{
    QStringList texts;
    for (const MailAddress &mailbox : List)
        texts.append(mailbox.Text());
    return texts.join(QStringLiteral(", "));
}
