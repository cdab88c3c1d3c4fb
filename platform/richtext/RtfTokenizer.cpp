/*
 * Cuts the input into tokens one call at a time, with a single position that only moves forward. A
 * backslash passes control to readControl, which advances the same position; the rest is braces,
 * dropped line breaks and text runs. Tokens hold views of the input rather than copies, so its
 * buffer must outlive them. After a \bin word the caller has to call takeBinary before next, or
 * the raw bytes would be split up as RTF.
 */
#include "platform/richtext/RtfTokenizer.h"

#include <algorithm>
#include <limits>

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool endsText(char c)
{
    return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n';
}

} // namespace

RtfTokenizer::RtfTokenizer(QByteArrayView input)
    : m_input(input)
{
}

RtfToken RtfTokenizer::next()
{
    RtfToken token;
    while (m_position < m_input.size()) {
        const char c = m_input[m_position];
        if (c == '\r' || c == '\n') {
            ++m_position;
            continue;
        }
        if (c == '{' || c == '}') {
            ++m_position;
            token.kind = c == '{' ? RtfToken::GroupStart : RtfToken::GroupEnd;
            return token;
        }
        if (c == '\\')
            return readControl();
        const qsizetype start = m_position;
        while (m_position < m_input.size() && !endsText(m_input[m_position]))
            ++m_position;
        token.kind = RtfToken::Text;
        token.word = m_input.sliced(start, m_position - start);
        return token;
    }
    // Reached only at the end of the input: the token still has its default kind End, and further
    // calls return the same.
    return token;
}

RtfToken RtfTokenizer::readControl()
{
    RtfToken token;
    ++m_position; // the backslash
    if (m_position >= m_input.size())
        return token;
    const char first = m_input[m_position];
    if (!isLetter(first)) {
        ++m_position;
        if (first == '\r' || first == '\n') {
            token.kind = RtfToken::ControlWord;
            token.word = "par";
            return token;
        }
        if (first == '\'') {
            int value = 0;
            int digits = 0;
            // Takes one or two digits: \'e9 gives 14 * 16 + 9 = 233, while \'4 before a character
            // that is no hex digit gives 4 and leaves that character for the next token.
            while (digits < 2 && m_position < m_input.size()) {
                const int digit = hexValue(m_input[m_position]);
                if (digit < 0)
                    break;
                value = value * 16 + digit;
                ++digits;
                ++m_position;
            }
            token.kind = RtfToken::ControlSymbol; // a broken escape stands for nothing
            token.symbol = first;
            if (digits == 0)
                return token;
            token.kind = RtfToken::HexByte;
            token.byte = static_cast<unsigned char>(value);
            return token;
        }
        token.kind = RtfToken::ControlSymbol;
        token.symbol = first;
        return token;
    }
    const qsizetype start = m_position;
    while (m_position < m_input.size() && isLetter(m_input[m_position]))
        ++m_position;
    token.kind = RtfToken::ControlWord;
    token.word = m_input.sliced(start, m_position - start);
    bool negative = false;
    // A minus sign counts only with a digit behind it; otherwise it stays in the input and becomes
    // text.
    if (m_position + 1 < m_input.size() && m_input[m_position] == '-' && isDigit(m_input[m_position + 1])) {
        negative = true;
        ++m_position;
    }
    if (m_position < m_input.size() && isDigit(m_input[m_position])) {
        long long value = 0;
        while (m_position < m_input.size() && isDigit(m_input[m_position])) {
            // Clamping at each step, not once at the end, keeps the multiplication by ten from
            // overflowing however many digits follow.
            value = std::min<long long>(value * 10 + (m_input[m_position] - '0'),
                                        std::numeric_limits<int>::max());
            ++m_position;
        }
        token.hasParameter = true;
        token.parameter = int(negative ? -value : value);
    }
    // Just one space is taken; a second one is text.
    if (m_position < m_input.size() && m_input[m_position] == ' ')
        ++m_position; // the delimiter belongs to the word
    return token;
}

QByteArrayView RtfTokenizer::takeBinary(qsizetype count)
{
    // A negative count takes nothing, and a count past the end takes what is left.
    const qsizetype length = std::clamp<qsizetype>(count, 0, m_input.size() - m_position);
    const QByteArrayView bytes = m_input.sliced(m_position, length);
    m_position += length;
    return bytes;
}
