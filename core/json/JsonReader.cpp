/*
 * Parses JSON text into a JsonValue tree by recursive descent. Each entry point makes a one-use
 * Parser and calls document(), which reads one value and then requires the end of the text.
 * value() picks a reader by the next character, and object() and array() call it again one level
 * deeper. The methods share one position, which moves on as text is read and which fail() reports.
 * In source-text mode the same readers check the syntax, but scalars come back as strings of what
 * was written.
 */
#include "core/json/JsonReader.h"

#include "core/json/JsonParseError.h"

#include <algorithm>
#include <charconv>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The exponent written after "e", held within bounds far beyond any double.
qint64 writtenExponent(const QByteArray &text, qsizetype at)
{
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    qint64 exponent = 0;
    // The cap keeps a long run of digits from overflowing: ten times the cap still fits in 64
    // bits, and "99999999999" is held at 1000000000.
    for (; at < text.size() && isDigit(text[at]); ++at)
        exponent = std::min<qint64>(exponent * 10 + (text[at] - '0'), 1'000'000'000);
    return negative ? -exponent : exponent;
}

// Whether a number text in JSON form is 1 or more in magnitude: the power of
// ten of its first significant digit plus the written exponent is not negative.
bool isOneOrMore(const QByteArray &text)
{
    // "250" ends with power 2. "0.004" ends with -3, so "0.004e3" comes to 0 and counts as 1 or
    // more.
    qsizetype at = text.startsWith('-') ? 1 : 0;
    qint64 power = 0;
    bool significant = false;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        if (text[at] != '0' || significant) {
            power += significant ? 1 : 0;
            significant = true;
        }
    }
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && isDigit(text[at]); ++at) {
            // Decimals after the first significant digit do not change the power, so they are only
            // skipped.
            if (!significant) {
                --power;
                significant = text[at] != '0';
            }
        }
    }
    // A number with nothing but zeros is zero whatever its exponent.
    if (!significant)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E'))
        power += writtenExponent(text, at + 1);
    return power >= 0;
}

// Reads one text once. It holds a view, not a copy, so the characters must outlive the parser.
class Parser
{
public:
    Parser(QStringView text, bool sourceText)
        : m_text(text)
        , m_sourceText(sourceText)
    {
    }

    JsonValue document()
    {
        skipBlanks();
        JsonValue root = value(0);
        skipBlanks();
        if (m_at < m_text.size())
            fail(QStringLiteral("Unexpected text after the JSON value"));
        return root;
    }

private:
    [[noreturn]] void fail(const QString &what) const { throw JsonParseError(what, m_at); }

    bool atEnd() const { return m_at >= m_text.size(); }
    // At the end this gives a null character, which matches no JSON token, so callers can compare
    // without testing for the end first.
    QChar peek() const { return atEnd() ? QChar() : m_text[m_at]; }

    void skipBlanks()
    {
        while (!atEnd()) {
            const QChar c = m_text[m_at];
            // The byte order mark is skipped wherever a blank may stand, not just at the start.
            if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r' && c != QChar(0xFEFF))
                break;
            ++m_at;
        }
    }

    void expect(QChar c)
    {
        if (peek() != c)
            fail(QStringLiteral("Expected \"%1\"").arg(c));
        ++m_at;
    }

    void keyword(QStringView word)
    {
        // Only the prefix is compared: "nullx" passes here and fails in the caller, which finds
        // "x" where a separator or the end must be.
        if (m_text.sliced(m_at).startsWith(word))
            m_at += word.size();
        else
            fail(QStringLiteral("Unknown word"));
    }

    JsonValue value(int depth)
    {
        // The root has depth 0, so a value inside 512 containers is accepted and one inside 513 is
        // not. The limit bounds the recursion and with it the stack use.
        if (depth > JsonReader::MaxDepth)
            fail(QStringLiteral("JSON nested too deeply"));
        switch (peek().unicode()) {
        case '{': return object(depth);
        case '[': return array(depth);
        case '"': return stringValue();
        case 't': return word(u"true", JsonValue::boolean(true));
        case 'f': return word(u"false", JsonValue::boolean(false));
        case 'n': return word(u"null", JsonValue());
        default: break;
        }
        if (peek() == u'-' || (peek() >= u'0' && peek() <= u'9'))
            return number();
        fail(atEnd() ? QStringLiteral("Unexpected end of text") : QStringLiteral("Unexpected character"));
    }

    JsonValue stringValue()
    {
        const qsizetype start = m_at;
        // Runs in source-text mode too, because it checks the escapes and moves past the closing
        // quote. For the five characters "a\n" with their quotes, the slice then starts at 1 and
        // takes the 3 between the quotes.
        QString text = string();
        if (m_sourceText)
            return JsonValue::string(m_text.sliced(start + 1, m_at - start - 2).toString());
        return JsonValue::string(std::move(text));
    }

    JsonValue word(QStringView written, JsonValue value)
    {
        keyword(written);
        return m_sourceText ? JsonValue::string(written.toString()) : value;
    }

    JsonValue object(int depth)
    {
        JsonValue result = JsonValue::object();
        expect(u'{');
        skipBlanks();
        // The empty object is handled here so that the loop can insist on a name after each comma;
        // "{"a":1,}" therefore fails at the brace.
        if (peek() == u'}') {
            ++m_at;
            return result;
        }
        for (;;) {
            skipBlanks();
            if (peek() != u'"')
                fail(QStringLiteral("Expected a name in double quotes"));
            // Names are unescaped in both modes.
            const QString name = string();
            skipBlanks();
            expect(u':');
            skipBlanks();
            // Repeated names are all kept, in the order written.
            result.add(name, value(depth + 1));
            skipBlanks();
            if (peek() == u',') {
                ++m_at;
                continue;
            }
            expect(u'}');
            return result;
        }
    }

    JsonValue array(int depth)
    {
        JsonValue result = JsonValue::array();
        expect(u'[');
        skipBlanks();
        if (peek() == u']') {
            ++m_at;
            return result;
        }
        for (;;) {
            skipBlanks();
            // value() accepts no "]", so a comma before the closing bracket is an error.
            result.append(value(depth + 1));
            skipBlanks();
            if (peek() == u',') {
                ++m_at;
                continue;
            }
            expect(u']');
            return result;
        }
    }

    char16_t hexCode()
    {
        // The position is already past the "u", so exactly the four digits must remain.
        if (m_at + 4 > m_text.size())
            fail(QStringLiteral("Incomplete \\u escape"));
        uint code = 0;
        for (int i = 0; i < 4; ++i) {
            const char16_t c = m_text[m_at].unicode();
            uint value = 0;
            if (c >= u'0' && c <= u'9')
                value = c - u'0';
            else if (c >= u'a' && c <= u'f')
                value = c - u'a' + 10;
            else if (c >= u'A' && c <= u'F')
                value = c - u'A' + 10;
            else
                fail(QStringLiteral("Invalid \\u escape"));
            // For "00e9" the code goes 0, 0, 14, 233.
            code = code * 16 + value;
            ++m_at;
        }
        return char16_t(code);
    }

    QString string()
    {
        expect(u'"');
        QString result;
        for (;;) {
            if (atEnd())
                fail(QStringLiteral("Unterminated string"));
            const QChar c = m_text[m_at++];
            if (c == u'"')
                return result;
            if (c != u'\\') {
                result += c;
                continue;
            }
            if (atEnd())
                fail(QStringLiteral("Unterminated string"));
            const QChar escaped = m_text[m_at++];
            switch (escaped.unicode()) {
            case '"': result += u'"'; break;
            case '\\': result += u'\\'; break;
            case '/': result += u'/'; break;
            case 'b': result += u'\b'; break;
            case 'f': result += u'\f'; break;
            case 'n': result += u'\n'; break;
            case 'r': result += u'\r'; break;
            case 't': result += u'\t'; break;
            // Each escape adds one UTF-16 unit, so a surrogate pair written as two escapes joins
            // up in the result. A lone half is accepted as it stands.
            case 'u': result += QChar(hexCode()); break;
            // Steps back so that the error points at the character after the backslash.
            default: --m_at; fail(QStringLiteral("Invalid escape"));
            }
        }
    }

    JsonValue number()
    {
        const qsizetype start = m_at;
        // Tells how the number was written, not its value: "1.0" and "1e3" become floats.
        bool integral = true;
        if (peek() == u'-')
            ++m_at;
        // Nothing more is read after a leading zero, so "012" ends as 0 and the caller fails on
        // the "1".
        if (peek() == u'0') {
            ++m_at;
        } else if (peek() >= u'1' && peek() <= u'9') {
            digits();
        } else {
            fail(QStringLiteral("Invalid number"));
        }
        if (peek() == u'.') {
            integral = false;
            ++m_at;
            if (digits() == 0)
                fail(QStringLiteral("Invalid number"));
        }
        if (peek() == u'e' || peek() == u'E') {
            integral = false;
            ++m_at;
            if (peek() == u'+' || peek() == u'-')
                ++m_at;
            if (digits() == 0)
                fail(QStringLiteral("Invalid number"));
        }
        // Only ASCII characters were matched, so the conversion loses nothing.
        const QByteArray text = m_text.sliced(start, m_at - start).toLatin1();
        if (m_sourceText)
            return JsonValue::string(QString::fromLatin1(text));
        const char *first = text.constData();
        const char *last = first + text.size();
        // "-0" has no integer form: it stays the float it was written from.
        if (integral && !(text.startsWith('-') && text.count('0') == text.size() - 1)) {
            qint64 value = 0;
            // An integer beyond 64 bits, such as 9223372036854775808, fails here and is read as a
            // float below.
            if (std::from_chars(first, last, value).ec == std::errc())
                return JsonValue::integer(value);
        }
        return floatNumber(text, start);
    }

    JsonValue floatNumber(const QByteArray &text, qsizetype start) const
    {
        double value = 0;
        const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
        // from_chars reports the same error for too large and too small, so the text itself has to
        // tell them apart.
        if (error == std::errc::result_out_of_range) {
            // Too small a number rounds to zero; too large a one has no
            // double at all, and reading it as anything would change the data.
            if (isOneOrMore(text))
                throw JsonParseError(QStringLiteral("Number out of range"), start);
            // The sign is kept, so a tiny negative number becomes negative zero.
            return JsonValue::number(text.startsWith('-') ? -0.0 : 0.0);
        }
        if (end != text.end() || error != std::errc())
            fail(QStringLiteral("Invalid number"));
        return JsonValue::number(value);
    }

    // Returns how many digits were passed, so that callers can demand at least one.
    int digits()
    {
        int count = 0;
        while (peek() >= u'0' && peek() <= u'9') {
            ++m_at;
            ++count;
        }
        return count;
    }

    QStringView m_text;
    bool m_sourceText = false;
    // Index of the next unread character. It never exceeds the text's size, which the slicing in
    // keyword() relies on.
    qsizetype m_at = 0;
};

} // namespace

JsonValue JsonReader::parse(QStringView text)
{
    return Parser(text, false).document();
}

JsonValue JsonReader::parseSourceText(QStringView text)
{
    return Parser(text, true).document();
}
