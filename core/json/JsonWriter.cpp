/*
 * Turns a JsonValue tree into compact JSON text. appendValue walks the tree depth first and calls
 * itself for elements and member values, so its recursion goes as deep as the nesting. The helpers
 * append to one shared output string, and the text comes out in the order of the walk. Member
 * names and string values both pass through appendEscaped, which quoted also uses for a single
 * string.
 */
#include "core/json/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace {

void appendUnicodeEscape(QString &out, char16_t c)
{
    out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
}

void appendEscaped(QString &out, QStringView text, JsonValue::StringStyle style)
{
    // plain is the start of the run not yet copied. For a/b the slash at index 1 first copies "a",
    // sets plain to 2 and adds its escape; the "b" follows after the loop.
    const bool standard = style == JsonValue::StringStyle::Standard;
    // Characters that need no escape go in as runs, not one by one.
    qsizetype plain = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t code = c.unicode();
        if (code >= 0x20 && code != u'"' && code != u'\\' && code != u'/')
            continue;
        out += text.mid(plain, i - plain);
        plain = i + 1;
        switch (code) {
        case '"': out += u"\\\""; break;
        case '\\': out += u"\\\\"; break;
        case '/': out += u"\\/"; break;
        case '\r': out += u"\\r"; break;
        case '\n': out += u"\\n"; break;
        case '\t': out += u"\\t"; break;
        case '\b':
            if (standard)
                out += u"\\b";
            else
                appendUnicodeEscape(out, c.unicode());
            break;
        case '\f':
            if (standard)
                out += u"\\f";
            else
                appendUnicodeEscape(out, c.unicode());
            break;
        default:
            appendUnicodeEscape(out, c.unicode());
        }
    }
    // Copies what follows the last escape, or the whole text if nothing was escaped.
    out += text.mid(plain);
}

void appendNumber(QString &out, double value)
{
    // JSON has no notation for infinity or NaN, so null stands in for them.
    if (!std::isfinite(value)) {
        out += u"null";
        return;
    }
    // to_chars without a precision gives the shortest text that reads back as the same double,
    // whatever the locale. That is at most 24 characters, so the buffer suffices. A whole value
    // such as 2.0 comes out as 2.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out += QLatin1String(buffer, int(result.ptr - buffer));
}

void appendValue(QString &out, const JsonValue &value)
{
    switch (value.kind()) {
    case JsonValue::Kind::Null: out += u"null"; return;
    case JsonValue::Kind::Boolean: out += value.toBool() ? u"true" : u"false"; return;
    case JsonValue::Kind::Integer: out += QString::number(value.toInteger()); return;
    case JsonValue::Kind::Float: appendNumber(out, value.toDouble()); return;
    case JsonValue::Kind::String:
        out += u'"';
        appendEscaped(out, value.toString(), value.stringStyle());
        out += u'"';
        return;
    case JsonValue::Kind::Array: {
        out += u'[';
        bool first = true;
        for (const JsonValue &element : value.elements()) {
            // exchange returns true for the first element alone, so a comma goes before the later
            // ones and an empty array stays [].
            if (!std::exchange(first, false))
                out += u',';
            appendValue(out, element);
        }
        out += u']';
        return;
    }
    case JsonValue::Kind::Object: {
        out += u'{';
        bool first = true;
        for (const JsonMember &member : value.members()) {
            if (!std::exchange(first, false))
                out += u',';
            out += u'"';
            // Names use the Standard style even if the member's value is a Minimal string.
            appendEscaped(out, member.name, JsonValue::StringStyle::Standard);
            out += u"\":";
            appendValue(out, member.value);
        }
        out += u'}';
        return;
    }
    }
}

} // namespace

QString JsonWriter::write(const JsonValue &value)
{
    QString out;
    appendValue(out, value);
    return out;
}

QString JsonWriter::quoted(QStringView text, JsonValue::StringStyle style)
{
    QString out = QStringLiteral("\"");
    appendEscaped(out, text, style);
    out += u'"';
    return out;
}
