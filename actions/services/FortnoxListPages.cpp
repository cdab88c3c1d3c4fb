#include "actions/services/FortnoxListPages.h"

#include "actions/services/ServiceTexts.h"
#include "core/support/Exception.h"

namespace {

// Where a page's root element lies in its text.
struct RootSpan
{
    QString name;              // as the page spells it
    qsizetype tagEnd = -1;     // index of the ">" that ends the opening tag
    bool empty = false;        // written as "<Name .../>"
    qsizetype contentStart = 0;
    qsizetype contentEnd = 0;  // where the closing tag begins
};

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

qsizetype skipBlanks(const QString &text, qsizetype at)
{
    while (at < text.size() && isBlank(text.at(at)))
        ++at;
    return at;
}

// The index behind the end marker found from at, or -1.
qsizetype behind(const QString &text, qsizetype at, QLatin1StringView end)
{
    const qsizetype found = text.indexOf(end, at);
    return found < 0 ? -1 : found + end.size();
}

// The index of the first element's "<", past the declaration, comments,
// processing instructions and a document type declaration; -1 when none.
qsizetype firstElement(const QString &text)
{
    qsizetype at = skipBlanks(text, 0);
    if (at < text.size() && text.at(at) == QChar(0xFEFF))
        at = skipBlanks(text, at + 1);
    while (at >= 0 && at < text.size()) {
        const QStringView rest = QStringView(text).mid(at);
        if (rest.startsWith(u"<?"))
            at = behind(text, at, QLatin1StringView("?>"));
        else if (rest.startsWith(u"<!--"))
            at = behind(text, at, QLatin1StringView("-->"));
        else if (rest.startsWith(u"<!")) {
            // A document type declaration may hold an internal subset.
            const qsizetype close = text.indexOf(u'>', at);
            const qsizetype subset = text.indexOf(u'[', at);
            at = subset >= 0 && subset < close ? behind(text, subset, QLatin1StringView("]")) : at;
            at = at < 0 ? -1 : behind(text, at, QLatin1StringView(">"));
        } else
            return rest.startsWith(u'<') ? at : -1;
        if (at >= 0)
            at = skipBlanks(text, at);
    }
    return -1;
}

// The ">" that ends the tag opened at start, outside quoted attribute
// values; -1 when the text ends first.
qsizetype tagEnd(const QString &text, qsizetype start)
{
    QChar quote;
    for (qsizetype at = start; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return at;
        }
    }
    return -1;
}

// Whether the text ends with the closing tag of name ("</name>", blanks
// allowed before ">"); gives where that tag begins.
bool endsWithClosingTag(const QString &text, const QString &name, qsizetype from, qsizetype &closeStart)
{
    closeStart = text.lastIndexOf(QLatin1StringView("</"));
    if (closeStart < from || !text.endsWith(u'>'))
        return false;
    const QStringView inside = QStringView(text).mid(closeStart + 2, text.size() - closeStart - 3);
    return !inside.isEmpty() && !isBlank(inside.front())
        && inside.trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

RootSpan locateRoot(const QString &text, const QString &rootName, int number)
{
    const auto notList = [&] { return Exception(ServiceTexts::FortnoxPageNotList.arg(number).arg(rootName)); };
    RootSpan span;
    const qsizetype start = firstElement(text);
    if (start < 0)
        throw notList();
    const qsizetype nameEnd = start + 1 + rootName.size();
    const QStringView name = QStringView(text).mid(start + 1, rootName.size());
    if (name.compare(rootName, Qt::CaseInsensitive) != 0 || nameEnd >= text.size()
        || !(isBlank(text.at(nameEnd)) || text.at(nameEnd) == u'>' || text.at(nameEnd) == u'/'))
        throw notList();
    span.name = name.toString();
    span.tagEnd = tagEnd(text, nameEnd);
    if (span.tagEnd < 0)
        throw notList();
    span.empty = text.at(span.tagEnd - 1) == u'/';
    span.contentStart = span.tagEnd + 1;
    span.contentEnd = span.contentStart;
    if (!span.empty && !endsWithClosingTag(text, span.name, span.contentStart, span.contentEnd))
        throw notList();
    return span;
}

} // namespace

FortnoxListPages::FortnoxListPages(const QString &rootName, const QString &firstPage)
{
    const RootSpan span = locateRoot(firstPage, rootName, 1);
    m_rootName = span.name;
    if (span.empty)
        m_text = firstPage.left(span.tagEnd - 1) + u'>';
    else
        m_text = firstPage.left(span.contentEnd);
}

void FortnoxListPages::Append(const QString &page, int number)
{
    const RootSpan span = locateRoot(page, m_rootName, number);
    m_text += QStringView(page).mid(span.contentStart, span.contentEnd - span.contentStart);
}

QString FortnoxListPages::Text() const
{
    return m_text + QLatin1StringView("</") + m_rootName + u'>';
}
