/*
 * Splits a line of expression text into keywords, identifiers, quoted texts, blanks and single
 * unknown characters. SetLine resets the scanner and reads the first token; Next then picks a
 * branch by the character at m_run. Except at the end, each branch moves m_run forward by at least
 * one, so a scan always finishes. Words are looked up in a hash table with one keyword per bucket.
 */
#include "core/gui/TSynExprSyn.h"

#include <array>

namespace {

// Each keyword sits in the bucket its hash names.
using Buckets = std::array<QString, TSynExprSyn::BucketCount>;

// A second word with the same bucket would silently replace the first, so after a change to the
// keywords, the hash or BucketCount each word must still get a bucket of its own.
Buckets makeBuckets()
{
    Buckets buckets;
    for (const QString &word : TSynExprSyn::Keywords())
        buckets[TSynExprSyn::KeywordHash(word) % TSynExprSyn::BucketCount] = word;
    return buckets;
}

bool isIdentStart(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
}

// Digits count only after the first character, which lets "utf8decode" be read as one word.
bool isIdentChar(QChar c)
{
    return isIdentStart(c) || (c.unicode() >= u'0' && c.unicode() <= u'9');
}

bool isSpaceCode(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

} // namespace

const QStringList &TSynExprSyn::Keywords()
{
    static const QStringList words{
        "abs",        "average",    "capitalize", "ceil",        "checkdigit", "chr",
        "copy",       "count",      "csvcol",     "date",        "datetostr",  "day",
        "dayofweek",  "daysinmonth", "div",       "encodedate",  "encodetime", "envvar",
        "false",      "floor",      "format",     "guard",       "guid",       "if",
        "incmonth",   "incstring",  "isdate",     "isnull",      "isnum",      "istime",
        "lastweekday", "len",       "lower",      "max",         "min",        "mod",
        "month",      "newline",    "not",        "now",         "numtostr",   "pad",
        "pos",        "quote",      "random",     "replace",     "round",      "roundto",
        "sqlencode",  "stringofchar", "strtodate", "strtonum",   "strtotime",  "sum",
        "time",       "timetostr",  "trim",       "true",        "trunc",      "upper",
        "urlencode",  "utf8decode", "week",       "year"};
    return words;
}

// Letter case is dropped and overflow wraps at 32 bits. For "if" or "IF": 105 * 96 = 10080, then
// 10080 * 961 + 102 * 96 = 9696672.
quint32 TSynExprSyn::KeywordHash(const QString &identifier)
{
    quint32 h = 0;
    for (const QChar c : identifier)
        h = h * 961u + quint32(c.toLower().unicode()) * 96u;
    return h;
}

bool TSynExprSyn::IsKeyword(const QString &identifier)
{
    static const Buckets buckets = makeBuckets();
    const QString &word = buckets[KeywordHash(identifier) % BucketCount];
    // Other words can share the bucket, so the text itself decides; an empty identifier is never a
    // keyword.
    return !word.isEmpty() && word.size() == identifier.size()
        && word.compare(identifier, Qt::CaseInsensitive) == 0;
}

void TSynExprSyn::SetLine(const QString &line)
{
    m_line = line;
    m_run = 0;
    m_tokenPos = 0;
    m_kind = tkNull;
    Next();
}

QChar TSynExprSyn::at(int index) const
{
    // Past the end reads as the line's terminating zero.
    return index < m_line.size() ? m_line.at(index) : QChar(0);
}

void TSynExprSyn::Next()
{
    m_tokenPos = m_run;
    const QChar c = at(m_run);
    // A zero character inside the line is not the end: it falls through to the last branch as an
    // unknown token.
    if (c.unicode() == 0 && m_run >= m_line.size()) {
        m_kind = tkNull;
    } else if (c == u'\n') {
        m_kind = tkSpace;
        ++m_run;
    } else if (c == u'\r') {
        m_kind = tkSpace;
        ++m_run;
        // A carriage return and the line feed after it form one token.
        if (at(m_run) == u'\n')
            ++m_run;
    } else if (isSpaceCode(c)) {
        spaceProc();
    } else if (c == u'\'') {
        stringProc();
    } else if (isIdentStart(c)) {
        identProc();
    } else {
        m_kind = tkUnknown;
        ++m_run;
    }
}

// Line breaks count as blanks here, so a break after a space joins that token, whereas a break
// that comes first is a token of its own.
void TSynExprSyn::spaceProc()
{
    m_kind = tkSpace;
    do
        ++m_run;
    while (m_run < m_line.size() && isSpaceCode(at(m_run)));
}

// A doubled apostrophe is not treated specially: 'it''s' gives two adjacent string tokens, of 4
// and 3 characters.
void TSynExprSyn::stringProc()
{
    // Up to the closing apostrophe; an open text ends with its line.
    m_kind = tkString;
    ++m_run;
    while (m_run < m_line.size()) {
        const QChar c = at(m_run);
        if (c == u'\n' || c == u'\r')
            return;
        ++m_run;
        if (c == u'\'')
            return;
    }
}

void TSynExprSyn::identProc()
{
    // No length test is needed, because at() gives zero past the end and zero is no identifier
    // character.
    while (isIdentChar(at(m_run)))
        ++m_run;
    m_kind = IsKeyword(GetToken()) ? tkKey : tkIdentifier;
}

QList<TSynExprSyn::Token> TSynExprSyn::Tokens(const QString &line)
{
    QList<Token> tokens;
    TSynExprSyn scanner;
    // The end token stops the loop and is not added, so an empty line gives an empty list.
    for (scanner.SetLine(line); !scanner.GetEol(); scanner.Next())
        tokens.append({scanner.GetTokenKind(), scanner.GetTokenPos(),
                       int(scanner.GetToken().size())});
    return tokens;
}
