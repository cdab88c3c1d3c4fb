/*
 * Reads the text in one pass, by recursive descent and without a separate token list, into a tree
 * of StreamObject. An object reads its properties and then its child blocks; a property reads a
 * dotted name and a value, and the value's first character picks the method that reads it. The
 * methods share the reading position and the line number, which skipBlanks() moves on together, so
 * line breaks must be passed through it. The first error ends the reading with EParserError, and
 * no partial tree is returned.
 */
#include "platform/streaming/TextFormParser.h"

#include "platform/streaming/StreamError.h"

#include <cmath>
#include <limits>

namespace {

// Only ASCII letters count, so an accented letter ends an identifier or cannot start one.
bool isIdentStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isIdentChar(QChar c)
{
    return isIdentStart(c) || (c >= u'0' && c <= u'9');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Gives -1 for anything else, including the null character peek() returns at the end, so loops
// over hexadecimal digits stop there by themselves.
int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - '0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - 'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - 'a' + 10;
    return -1;
}

class Parser
{
public:
    // Keeps a view, not a copy: the text must outlive the parser. What goes into the tree is
    // copied out of it.
    explicit Parser(QStringView text) : m_text(text) {}

    StreamObject parseRoot()
    {
        StreamObject root = parseObject(0);
        skipBlanks();
        if (!atEnd())
            fail(QStringLiteral("End of text expected but %1 found").arg(describeNext()));
        return root;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_lineBeforeBlanks = 1;

    // A text that ends too early is reported at its last line that holds
    // something, not at the blank lines after it.
    [[noreturn]] void fail(const QString &message) const
    {
        throw EParserError(atEnd() ? m_lineBeforeBlanks : m_line, message);
    }

    [[noreturn]] void expected(const QString &what) const
    {
        fail(QStringLiteral("%1 expected but %2 found").arg(what, describeNext()));
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    // The null character returned at the end matches no bracket, quote, digit or letter, so most
    // callers need no end test of their own. It does compare as a blank, which is why skipBlanks()
    // asks atEnd() first.
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }

    void skipBlanks()
    {
        if (!atEnd() && m_text[m_pos] <= u' ')
            m_lineBeforeBlanks = m_line;
        while (!atEnd() && m_text[m_pos] <= u' ') {
            const QChar c = m_text[m_pos++];
            // CR LF counts once, at its LF; a CR or LF on its own counts as one line. The position
            // has already moved on, so peek() sees the character after c.
            if (c == u'\n' || (c == u'\r' && peek() != u'\n'))
                ++m_line;
        }
    }

    // What stands at the reading position, for messages.
    QString describeNext() const
    {
        if (atEnd())
            return QStringLiteral("end of text");
        qsizetype end = m_pos;
        while (end < m_text.size() && end - m_pos < 20 && m_text[end] > u' ')
            ++end;
        return u'\'' + m_text.mid(m_pos, end - m_pos).toString() + u'\'';
    }

    // Objects and values call each other recursively, so this limit bounds the use of the stack as
    // well as the depth of the tree.
    void checkDepth(int depth) const
    {
        if (depth > TextFormParser::maxDepth)
            fail(QStringLiteral("Nesting deeper than %1 levels").arg(TextFormParser::maxDepth));
    }

    void expectChar(QChar c)
    {
        skipBlanks();
        if (peek() != c)
            expected(u'\'' + QString(c) + u'\'');
        ++m_pos;
    }

    // Skips blanks but leaves the identifier itself unread, so a caller can test for a keyword
    // first and then move on by its size. The view is empty when no identifier starts here.
    QStringView peekIdent()
    {
        skipBlanks();
        qsizetype end = m_pos;
        if (end < m_text.size() && isIdentStart(m_text[end])) {
            while (end < m_text.size() && isIdentChar(m_text[end]))
                ++end;
        }
        return m_text.mid(m_pos, end - m_pos);
    }

    QString readIdent(const QString &what)
    {
        const QStringView ident = peekIdent();
        if (ident.isEmpty())
            expected(what);
        m_pos += ident.size();
        return ident.toString();
    }

    // Blanks around the dots are dropped: "Font . Style" gives "Font.Style".
    QString readDottedIdent(const QString &what)
    {
        QString result = readIdent(what);
        for (;;) {
            skipBlanks();
            if (peek() != u'.')
                return result;
            ++m_pos;
            result += u'.' + readIdent(QStringLiteral("Identifier"));
        }
    }

    static bool is(QStringView ident, QStringView keyword)
    {
        return ident.compare(keyword, Qt::CaseInsensitive) == 0;
    }

    static bool isObjectKeyword(QStringView ident)
    {
        return is(ident, u"object") || is(ident, u"inherited") || is(ident, u"inline");
    }

    StreamObject parseObject(int depth)
    {
        checkDepth(depth);
        StreamObject object;
        skipBlanks();
        object.line = m_line;
        const QStringView keyword = peekIdent();
        if (!isObjectKeyword(keyword))
            expected(QStringLiteral("'object'"));
        object.kind = is(keyword, u"object")      ? StreamObject::Object
                      : is(keyword, u"inherited") ? StreamObject::Inherited
                                                  : StreamObject::Inline;
        m_pos += keyword.size();

        // Whether this is the name or the class shows only after it: "object Button1: TButton" has
        // a colon, "object TButton" has none.
        const QString first = readIdent(QStringLiteral("Class name"));
        skipBlanks();
        if (peek() == u':') {
            ++m_pos;
            object.name = first;
            object.className = readIdent(QStringLiteral("Class name"));
        } else {
            object.className = first;
        }
        skipBlanks();
        if (peek() == u'[') {
            ++m_pos;
            const StreamValue position = parseNumber();
            // Checked before the cast to int, which could not hold a larger number. Negative ones
            // are refused because -1 stands for an absent position; $FFFFFFFFFFFFFFFF reads as -1
            // and fails too.
            if (position.kind != StreamValue::Integer || position.integer < 0
                || position.integer > std::numeric_limits<int>::max())
                fail(QStringLiteral("Invalid child position"));
            object.position = int(position.integer);
            expectChar(u']');
        }

        // Properties come first, then the nested blocks, then "end".
        for (;;) {
            const QStringView ident = peekIdent();
            // Keywords are tested before a property is read, so the first part of a property name
            // cannot be "end", "object", "inherited" or "inline". The word stays unread for the
            // next loop.
            if (is(ident, u"end") || isObjectKeyword(ident))
                break;
            if (ident.isEmpty())
                expected(QStringLiteral("'end'"));
            object.properties.push_back(parseProperty(depth + 1));
        }
        for (;;) {
            const QStringView ident = peekIdent();
            if (is(ident, u"end")) {
                m_pos += ident.size();
                break;
            }
            // After the first child block only further blocks or "end" may come; a property here
            // is an error.
            if (!isObjectKeyword(ident))
                expected(QStringLiteral("'end'"));
            object.children.push_back(parseObject(depth + 1));
        }
        return object;
    }

    StreamProperty parseProperty(int depth)
    {
        StreamProperty property;
        skipBlanks();
        property.line = m_line;
        property.name = readDottedIdent(QStringLiteral("Property name"));
        expectChar(u'=');
        property.value = parseValue(depth);
        return property;
    }

    StreamValue parseValue(int depth)
    {
        checkDepth(depth);
        skipBlanks();
        // Taken before the value is read, since a list or a long string can end many lines further
        // down.
        const int line = m_line;
        const QChar c = peek();
        StreamValue value;
        // Words such as True stay identifiers here. A number may begin with a minus but not with a
        // plus, which only joins strings.
        if (c == u'\'' || c == u'#')
            value = parseString();
        else if (c == u'-' || c == u'$' || isDigit(c))
            value = parseNumber();
        else if (isIdentStart(c))
            value = StreamValue::fromIdentifier(readDottedIdent(QStringLiteral("Identifier")));
        else if (c == u'[')
            value = parseSet();
        else if (c == u'(')
            value = parseList(depth);
        else if (c == u'<')
            value = parseCollection(depth);
        else if (c == u'{')
            value = parseBinary();
        else
            expected(QStringLiteral("Value"));
        value.line = line;
        return value;
    }

    // 'quoted' runs and #nnn codes written together form one string; '+'
    // joins such strings across blanks and lines.
    StreamValue parseString()
    {
        QString text;
        for (;;) {
            readStringRun(text);
            // The look-ahead for '+' may cross line breaks. Position and line are put back
            // together: with the position alone restored, the next skipBlanks() would count the
            // same lines twice.
            const qsizetype pos = m_pos;
            const int line = m_line;
            skipBlanks();
            if (peek() != u'+') {
                m_pos = pos;
                m_line = line;
                return StreamValue::fromString(text);
            }
            ++m_pos;
            skipBlanks();
            if (peek() != u'\'' && peek() != u'#')
                expected(QStringLiteral("String"));
        }
    }

    // Appends quoted parts and codes until something else follows, so 'it'#39's' gives it's. No
    // blanks are skipped in between: 'a' 'b' in a list are two strings.
    void readStringRun(QString &text)
    {
        for (;;) {
            const QChar c = peek();
            if (c == u'\'') {
                ++m_pos;
                for (;;) {
                    // A quoted part must close on its own line. A missing quote is thus reported
                    // where it is, and the line number needs no care in this loop.
                    if (atEnd() || peek() == u'\n' || peek() == u'\r')
                        fail(QStringLiteral("Unterminated string"));
                    const QChar d = m_text[m_pos++];
                    // The position is already past d, so peek() shows what follows a quote: a
                    // second quote stands for one in the text ('it''s' gives it's), anything else
                    // closes the part.
                    if (d != u'\'') {
                        text += d;
                    } else if (peek() == u'\'') {
                        text += d;
                        ++m_pos;
                    } else {
                        break;
                    }
                }
            } else if (c == u'#') {
                ++m_pos;
                text += readCharCode();
            } else {
                return;
            }
        }
    }

    // Reads what follows the '#', which the caller has passed: 65 and $41 both give A. A code is
    // one UTF-16 unit, so a character beyond that range needs two codes in a row.
    QChar readCharCode()
    {
        const bool hex = peek() == u'$';
        if (hex)
            ++m_pos;
        const int base = hex ? 16 : 10;
        uint code = 0;
        qsizetype digits = 0;
        for (;;) {
            const int digit = hex ? hexDigit(peek()) : (isDigit(peek()) ? peek().unicode() - '0' : -1);
            if (atEnd() || digit < 0)
                break;
            code = code * base + uint(digit);
            // Tested after each digit, so code never grows past 0xFFFFF and a long row of digits
            // cannot overflow it.
            if (code > 0xFFFF)
                fail(QStringLiteral("Invalid character code"));
            ++m_pos;
            ++digits;
        }
        if (digits == 0)
            fail(QStringLiteral("Invalid character code"));
        return QChar(char16_t(code));
    }

    // The spelling decides the kind: 3 is an Integer, while 3.0, 3e2 and 3s are Floats. A number
    // after '$' is always an Integer.
    StreamValue parseNumber()
    {
        skipBlanks();
        const qsizetype start = m_pos;
        const bool negative = peek() == u'-';
        if (negative)
            ++m_pos;
        StreamValue value;
        if (peek() == u'$') {
            ++m_pos;
            quint64 bits = 0;
            int digits = 0;
            while (hexDigit(peek()) >= 0) {
                // Sixteen digits fill 64 bits; one more would push the highest bits out. Leading
                // zeros count as digits too.
                if (++digits > 16)
                    fail(QStringLiteral("Integer out of range"));
                bits = bits * 16 + quint64(hexDigit(peek()));
                ++m_pos;
            }
            if (digits == 0)
                expected(QStringLiteral("Hexadecimal digit"));
            // The bits are taken as a signed pattern, so $FFFFFFFFFFFFFFFF gives -1. The minus is
            // applied while they are unsigned, where wrapping round is well defined: -$10 gives
            // -16.
            value = StreamValue::fromInteger(negative ? qint64(0 - bits) : qint64(bits));
            value.hex = true;
        } else {
            if (!isDigit(peek()))
                expected(QStringLiteral("Number"));
            bool isFloat = false;
            while (isDigit(peek()))
                ++m_pos;
            if (peek() == u'.') {
                isFloat = true;
                ++m_pos;
                while (isDigit(peek()))
                    ++m_pos;
            }
            if (peek() == u'e' || peek() == u'E') {
                isFloat = true;
                ++m_pos;
                if (peek() == u'+' || peek() == u'-')
                    ++m_pos;
                if (!isDigit(peek()))
                    fail(QStringLiteral("Invalid number"));
                while (isDigit(peek()))
                    ++m_pos;
            }
            // Holds the minus but not the suffix. Converting sign and digits together lets the
            // smallest 64-bit integer be read, whose digits alone would be out of range.
            const QString digits = m_text.mid(start, m_pos - start).toString();
            QChar suffix;
            // A suffix makes the number a Float even without a point: 12C gives 12 with the suffix
            // c, in lower case.
            const QChar s = peek().toLower();
            if (s == u's' || s == u'c' || s == u'd' || s == u'f') {
                isFloat = true;
                suffix = s;
                ++m_pos;
            }
            bool ok = false;
            if (isFloat) {
                value = StreamValue::fromFloat(digits.toDouble(&ok));
                value.floatSuffix = suffix;
                // Too large a number such as 1e999 is refused here; the formatter could not write
                // it back.
                if (!ok || !std::isfinite(value.real))
                    fail(QStringLiteral("Invalid floating point value %1").arg(digits));
            } else {
                value = StreamValue::fromInteger(digits.toLongLong(&ok));
                if (!ok)
                    fail(QStringLiteral("Integer out of range: %1").arg(digits));
            }
        }
        // The number must end here. Otherwise 12abc in a list, whose items need no separator,
        // would pass as the two items 12 and abc.
        if (isIdentChar(peek()) || peek() == u'.' || peek() == u'$')
            fail(QStringLiteral("Invalid number"));
        return value;
    }

    StreamValue parseSet()
    {
        ++m_pos;
        QStringList names;
        skipBlanks();
        if (peek() == u']') {
            ++m_pos;
            return StreamValue::fromSet(names);
        }
        for (;;) {
            // A name must follow each comma, so "[a, ]" is an error. Order and repeated names are
            // kept as written.
            names += readIdent(QStringLiteral("Identifier"));
            skipBlanks();
            if (peek() == u']') {
                ++m_pos;
                return StreamValue::fromSet(names);
            }
            if (peek() != u',')
                expected(QStringLiteral("',' or ']'"));
            ++m_pos;
        }
    }

    StreamValue parseList(int depth)
    {
        // Passes the bracket that parseValue() only looked at.
        ++m_pos;
        StreamValue list;
        list.kind = StreamValue::List;
        for (;;) {
            skipBlanks();
            if (peek() == u')') {
                ++m_pos;
                return list;
            }
            // Without this test parseValue() would report a missing value instead of the missing
            // bracket.
            if (atEnd())
                expected(QStringLiteral("')'"));
            list.items.push_back(parseValue(depth + 1));
        }
    }

    StreamValue parseCollection(int depth)
    {
        ++m_pos;
        StreamValue collection = StreamValue::emptyCollection();
        for (;;) {
            skipBlanks();
            if (peek() == u'>') {
                ++m_pos;
                return collection;
            }
            StreamItem item;
            item.line = m_line;
            if (!is(peekIdent(), u"item"))
                expected(QStringLiteral("'item'"));
            // The length of "item", which peekIdent() left unread. The whole word was compared, so
            // "items" does not get this far.
            m_pos += 4;
            skipBlanks();
            if (peek() == u'[') {
                ++m_pos;
                const StreamValue index = parseNumber();
                if (index.kind != StreamValue::Integer)
                    fail(QStringLiteral("Invalid item index"));
                item.hasIndex = true;
                // Only recorded: the items stay in the order of the text, whatever their indexes
                // say.
                item.index = index.integer;
                expectChar(u']');
            }
            for (;;) {
                const QStringView ident = peekIdent();
                if (is(ident, u"end")) {
                    m_pos += ident.size();
                    break;
                }
                if (ident.isEmpty())
                    expected(QStringLiteral("'end'"));
                item.properties.push_back(parseProperty(depth + 1));
            }
            collection.collection.push_back(std::move(item));
        }
    }

    StreamValue parseBinary()
    {
        ++m_pos;
        QByteArray data;
        for (;;) {
            skipBlanks();
            if (peek() == u'}') {
                ++m_pos;
                return StreamValue::fromBinary(data);
            }
            const int high = hexDigit(peek());
            // The bounds test keeps a lone digit at the very end from being read past. The two
            // digits of a byte must touch: "0A FF" gives two bytes, "0 A" is an error.
            const int low = m_pos + 1 < m_text.size() ? hexDigit(m_text[m_pos + 1]) : -1;
            if (high < 0 || low < 0)
                expected(QStringLiteral("Hexadecimal byte"));
            data += char(high * 16 + low);
            m_pos += 2;
        }
    }
};

} // namespace

StreamObject TextFormParser::parse(const QString &text)
{
    return Parser(text).parseRoot();
}

StreamObject TextFormParser::parse(const QStringList &lines)
{
    // Each entry becomes one line, so the line number in an error is the entry's place in the list
    // plus one, as long as no entry holds a line break itself.
    return parse(lines.join(u'\n'));
}
