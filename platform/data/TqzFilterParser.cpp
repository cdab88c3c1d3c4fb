/*
 * Splits a filter text into tokens, one for each call of NextToken, which passes over ignored
 * characters and picks a reader by the first character left. The readers start at m_pos, leave it
 * just past what they took and fill m_token. Token and type hold until the next call. Grammar is
 * not checked here; a caller reads on until ttEnd.
 */
#include "platform/data/TqzFilterParser.h"

#include "core/support/Exception.h"
#include "platform/data/DataTexts.h"

namespace {

bool isSkipped(QChar c)
{
    return (c.unicode() >= 1 && c.unicode() <= 32) || c.unicode() > 255;
}

bool isWordStart(QChar c)
{
    return c == u'$' || c == u'.' || c == u'_' || c.isLetter();
}

// Once a word has begun, + and - belong to it, so A-1 is one ttField token.
bool isWordChar(QChar c)
{
    return c.unicode() <= 255
           && (c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'.' || c == u'+'
               || c == u'-');
}

bool isCompareChar(QChar c)
{
    return c == u'&' || c == u'<' || c == u'=' || c == u'>';
}

// Numbers are written with "." whatever the regional settings, so that a
// filter means the same on every machine.
bool isNumberChar(QChar c)
{
    return c == u'+' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9');
}

} // namespace

TqzFilterParser::TqzFilterParser(const QString &Text)
    : m_text(Text)
{
}

quint16 TqzFilterParser::CompareCode(const QString &Token)
{
    static const struct { const char16_t *text; quint16 code; } codes[] = {
        {u"=", 1}, {u">", 2}, {u"<", 3}, {u"<>", 4}, {u">=", 5}, {u"<=", 6}, {u"&&", 10},
    };
    for (const auto &entry : codes) {
        if (Token == QStringView(entry.text))
            return entry.code;
    }
    return 0;
}

void TqzFilterParser::NextToken()
{
    while (m_pos < m_text.size() && isSkipped(m_text.at(m_pos)))
        ++m_pos;
    m_token.clear();
    // Calling again at the end gives ttEnd again, with an empty token.
    if (m_pos >= m_text.size()) {
        m_tokenType = ttEnd;
        return;
    }
    const QChar c = m_text.at(m_pos);
    if (isWordStart(c)) {
        ReadWord();
    } else if (isCompareChar(c)) {
        // The whole run is one token, so <>= is a single ttCompare, for which CompareCode gives 0.
        ReadRun(isCompareChar);
        m_tokenType = ttCompare;
    } else if (c == u'\'') {
        ReadQuoted(c, DataTexts::FilterStringNotTerminated);
        m_tokenType = ttString;
    } else if (c == u'"') {
        ReadQuoted(c, DataTexts::FilterDateNotTerminated);
        m_tokenType = ttDate;
    } else if (isNumberChar(c)) {
        // The run is collected but not checked as a number: 1-2 comes out as one ttNumber.
        ReadRun(isNumberChar);
        m_tokenType = ttNumber;
    } else {
        m_token = c;
        ++m_pos;
        m_tokenType = c == u'(' ? ttOpen : (c == u')' ? ttClose : ttUnknown);
    }
}

void TqzFilterParser::ReadWord()
{
    ReadRun(isWordChar);
    const QString upper = m_token.toUpper();
    if (upper == u"AND" || upper == u"OR" || upper == u"NOT") {
        m_tokenType = ttWordOperator;
    } else if (upper == u"TRUE" || upper == u"FALSE") {
        m_tokenType = ttBoolean;
        // Only these two words are rewritten; the operators and NULL keep the letters as typed.
        m_token = upper;
    } else if (upper == u"NULL") {
        m_tokenType = ttNull;
    } else {
        m_tokenType = ttField;
    }
}

void TqzFilterParser::ReadRun(bool (*member)(QChar))
{
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && member(m_text.at(m_pos)))
        ++m_pos;
    m_token = m_text.mid(start, m_pos - start);
}

void TqzFilterParser::ReadQuoted(QChar Quote, const QString &NotTerminated)
{
    // m_pos is on the opening quote. For 'abc' at position 0 the closing quote is at 4, the token
    // is the 3 characters from 1, and reading goes on at 5.
    const qsizetype close = m_text.indexOf(Quote, m_pos + 1);
    if (close < 0)
        throw Exception(NotTerminated);
    m_token = m_text.mid(m_pos + 1, close - m_pos - 1);
    m_pos = close + 1;
}
