/*
 * Cuts a connection string into items in one pass from left to right: ItemEnd finds where an item
 * stops, SplitConnectionString parts it at its first "=", and EnclosedValue strips the braces or
 * quotes around the value.
 */
#include "connections/ConnectionItems.h"

namespace {

// The text a raw value encloses.
QString EnclosedValue(const QString &raw)
{
    const QString trimmed = raw.trimmed();
    // A lone quote or brace cannot enclose anything and is returned as written.
    if (trimmed.size() >= 2) {
        const QChar first = trimmed.front();
        const QChar last = trimmed.back();
        if (first == u'{' && last == u'}')
            return trimmed.mid(1, trimmed.size() - 2).replace(QStringLiteral("}}"), QStringLiteral("}"));
        if ((first == u'"' || first == u'\'') && last == first) {
            const QString quote(first);
            return trimmed.mid(1, trimmed.size() - 2).replace(quote + quote, quote);
        }
    }
    // A value that is not enclosed keeps its outer spaces; an enclosed one loses those outside the
    // quotes.
    return raw;
}

// Where the item that starts at from ends: the next ";" that is neither
// inside braces nor inside quotes that begin the value.
qsizetype ItemEnd(const QString &text, qsizetype from)
{
    QChar open;
    bool inValue = false;
    bool valueStarted = false;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!open.isNull()) {
            const QChar close = open == u'{' ? QChar(u'}') : open;
            if (c == close) {
                // A doubled closing character is part of the value.
                if (i + 1 < text.size() && text.at(i + 1) == close)
                    ++i;
                else
                    open = QChar();
            }
            continue;
        }
        if (c == u';')
            return i;
        if (!inValue) {
            inValue = c == u'=';
            continue;
        }
        // Only the first non-space character of a value can open an enclosure: a=b{c;d} ends at
        // the ";" and leaves "d}" as the next item. An enclosure that is never closed takes the
        // rest of the string.
        if (!valueStarted && !c.isSpace()) {
            valueStarted = true;
            if (c == u'{' || c == u'"' || c == u'\'')
                open = c;
        }
    }
    return text.size();
}

} // namespace

QList<ConnectionItem> SplitConnectionString(const QString &ConnectionString)
{
    QList<ConnectionItem> items;
    qsizetype from = 0;
    while (from <= ConnectionString.size()) {
        const qsizetype end = ItemEnd(ConnectionString, from);
        const QString part = ConnectionString.mid(from, end - from);
        from = end + 1;
        if (part.trimmed().isEmpty())
            continue;
        // Later "=" signs stay in the value: "A=b=c" gives the name A and the value "b=c".
        const qsizetype equals = part.indexOf(u'=');
        ConnectionItem item;
        item.Name = (equals < 0 ? part : part.left(equals)).trimmed();
        if (equals >= 0) {
            item.HasValue = true;
            item.Raw = part.mid(equals + 1);
            item.Value = EnclosedValue(item.Raw);
        }
        items.append(item);
    }
    return items;
}

QString ConnectionItemValue(const QList<ConnectionItem> &Items, const QString &Name)
{
    for (const ConnectionItem &item : Items)
        if (item.Name.compare(Name, Qt::CaseInsensitive) == 0)
            return item.Value;
    return QString();
}
