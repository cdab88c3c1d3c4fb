/*
 * Turns numbers into text and text into numbers under given regional settings. Doubles and
 * currency values first become a Decimal, digits with a power of ten, so rounding and layout work
 * on decimal digits and not on binary fractions. For output, a pattern is split into sections and
 * parsed into items, the sign and the rounded value pick the section, and the digits fill its
 * placeholders; an empty pattern takes the general layout. Reading cuts off a section's
 * surrounding texts and hands the rest to one strict number reader. Parsed output patterns are
 * kept per thread, so formatting needs no lock.
 */
#include "core/values/NumberFormat.h"

#include "core/support/Exception.h"
#include "core/support/TextBuffer.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A finite number as decimal digits: value = 0.d1d2d3... * 10^exponent.
// No leading or trailing zeros among the digits; zero has none.
struct Decimal
{
    bool negative = false;
    int count = 0;
    // The point stands before the first digit: 123.45 is 12345 with exponent 3, and 0.05 is 5 with
    // exponent -1.
    int exponent = 0;
    // Only the first count entries are valid; rounding shrinks count and leaves old characters
    // behind it.
    char digits[32] = {};

    // Positions outside the stored digits read as zero on both sides, so callers get their padding
    // from here: for 0.05, digit(-1) is the 0 right after the point.
    char digit(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }

    // Restores the rule that no trailing zero is stored. The sign flag stays even when no digit is
    // left, so whoever writes a minus has to test isZero() too.
    void trimZeros()
    {
        while (count > 0 && digits[count - 1] == '0')
            --count;
        if (count == 0)
            exponent = 0;
    }
    bool isZero() const { return count == 0; }

    // Keep `decimals` digits after the point, halves away from zero.
    void roundAt(int decimals)
    {
        // The number of stored digits that survive. For 2.345 at two decimals it is 1 + 2 = 3; the
        // digit at index 3 is 5, so 234 becomes 235 and the value 2.35.
        const int keep = exponent + decimals;
        if (keep >= count)
            return;
        // The value is below a tenth of the last place kept and cannot round up, as 0.04 at no
        // decimals. With keep at 0 it still can: 0.5 becomes 1.
        if (keep < 0) {
            count = 0;
            exponent = 0;
            return;
        }
        const bool up = digits[keep] >= '5';
        count = keep;
        if (up) {
            // The carry runs through nines; an index of -1 means it went past the first digit.
            int i = count - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else { // 9.99 -> 10.0: one more integer digit
                digits[0] = '1';
                // When no digit was kept, as for 0.5 at no decimals, the carried 1 is the only
                // digit.
                count = count > 0 ? count : 1;
                for (int j = 1; j < count; ++j)
                    digits[j] = '0';
                ++exponent;
            }
        }
        // Cutting can expose zeros and a carry leaves them behind: 1.203 at two decimals keeps
        // 120, stored as 12.
        trimZeros();
    }
};

// Reads the scientific text of std::to_chars ("-1.2345e+02").
Decimal decimalFromChars(const char *first, const char *last)
{
    Decimal d;
    const char *p = first;
    if (p < last && *p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < last && *p != 'e'; ++p) {
        if (*p != '.' && d.count < int(sizeof d.digits))
            d.digits[d.count++] = *p;
    }
    int exp = 0;
    if (p < last) {
        ++p;
        // std::from_chars accepts a minus but refuses a plus, so the plus is stepped over.
        if (p < last && *p == '+')
            ++p;
        std::from_chars(p, last, exp);
    }
    // Scientific text has one digit before the point and Decimal has none, hence the extra one:
    // 1.2345e+02 is 12345 with exponent 3.
    d.exponent = exp + 1;
    // A zero arrives as zeros alone and is reduced to no digits and exponent 0; a negative zero
    // keeps its sign flag.
    int lead = 0;
    while (lead < d.count && d.digits[lead] == '0')
        ++lead;
    if (lead == d.count) {
        d.count = 0;
        d.exponent = 0;
        return d;
    }
    d.trimZeros();
    return d;
}

// The shortest digits that read back as the same double.
Decimal shortestDecimal(double value)
{
    // Later rounding starts from these digits and not from the binary value: the double nearest to
    // 1.005 lies slightly below it, yet gives 1.01 at two decimals.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific);
    return decimalFromChars(buffer, result.ptr);
}

// The value correctly rounded to `significant` digits.
Decimal preciseDecimal(double value, int significant)
{
    // The precision std::to_chars takes counts digits after the point, so it is one less than the
    // significant digits, which must be at least 1.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, significant - 1);
    return decimalFromChars(buffer, result.ptr);
}

// Takes the digits straight from the scaled integer, so no step passes through floating point.
Decimal currencyDecimal(Currency value)
{
    Decimal d;
    d.negative = value.scaled() < 0;
    // Negated as unsigned, because the smallest signed value has no positive counterpart.
    quint64 magnitude = d.negative ? 0 - quint64(value.scaled()) : quint64(value.scaled());
    char buffer[24] = {};
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    d.count = int(result.ptr - buffer);
    std::copy(buffer, result.ptr, d.digits);
    // The integer counts ten-thousandths: 12.5 is 125000, six digits, which gives exponent 2 and,
    // after trimming, the digits 125.
    d.exponent = d.count - 4;
    if (magnitude == 0)
        d.count = 0;
    d.trimZeros();
    return d;
}

QString nonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// ---- number patterns ----

struct PatternItem
{
    enum Kind : quint8 { Zero, Hash, Point, Literal } kind;
    // A view into the pattern's characters, so an item is usable only as long as they live.
    QStringView text; // of a literal
};

// The items in written order, with the counts that rendering must know before it writes the first
// digit.
struct Section
{
    // A standard vector: Qt 6.4's QVarLengthArray loses its heap buffer
    // when a section of more than its inline items is moved or assigned.
    std::vector<PatternItem> items;
    int intPlaceholders = 0;
    // Counts from the leftmost 0 to the point; a # after that 0 counts as well, so 0# asks for two
    // digits.
    int minInt = 0;
    int maxDec = 0;
    // Decimals up to the rightmost 0, which are written even when they are zeros.
    int minDec = 0;
    bool grouping = false;
    bool hasPlaceholders() const { return intPlaceholders > 0 || maxDec > 0; }
};

// Splits a pattern at the ";" outside quotes; at most three sections.
int splitSections(QStringView pattern, QStringView sections[3])
{
    int n = 0;
    qsizetype start = 0;
    // Holds the character that opened the current quoted text and is null outside one; the other
    // kind of quote within it is plain text.
    QChar quote;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            if (n < 2)
                sections[n++] = pattern.mid(start, i - start);
            else
                return 3;
            start = i + 1;
        }
    }
    sections[n++] = pattern.mid(start);
    return n;
}

// For #0.00## the two integer placeholders, with the first 0 at index 1, give minInt 1; the four
// decimals, with the last 0 in second place, give maxDec 4 and minDec 2.
Section parseSection(QStringView text)
{
    Section s;
    bool afterPoint = false;
    int firstZero = -1;
    int lastDecZero = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            qsizetype end = text.indexOf(c, i + 1);
            // An unclosed quote takes the rest of the section as its text.
            if (end < 0)
                end = text.size();
            s.items.push_back({PatternItem::Literal, text.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == u'0' || c == u'#') {
            const auto kind = c == u'0' ? PatternItem::Zero : PatternItem::Hash;
            s.items.push_back({kind, {}});
            if (afterPoint) {
                ++s.maxDec;
                if (kind == PatternItem::Zero)
                    lastDecZero = s.maxDec;
            } else {
                if (kind == PatternItem::Zero && firstZero < 0)
                    firstZero = s.intPlaceholders;
                ++s.intPlaceholders;
            }
        } else if (c == u'.') {
            // Only the first point counts; further ones are dropped and not written.
            if (!afterPoint) {
                afterPoint = true;
                s.items.push_back({PatternItem::Point, {}});
            }
        } else if (c == u',') {
            // The comma itself becomes no item. Anywhere before the point it switches on grouping
            // for the whole integer part.
            if (!afterPoint)
                s.grouping = true;
        } else {
            s.items.push_back({PatternItem::Literal, text.mid(i, 1)});
        }
    }
    s.minInt = firstZero < 0 ? 0 : s.intPlaceholders - firstZero;
    s.minDec = lastDecZero;
    return s;
}

// Writes a rounded, non-negative decimal by a section.
void renderSection(const Section &s, const Decimal &d, bool minus, const RegionalSettings &rs,
                   TextBuffer &out)
{
    // Integer digits, padded to the least count the pattern asks for.
    char intBuffer[400];
    int intLen = 0;
    // At most 336 digits here plus 64 padding zeros fit intBuffer exactly; the largest double has
    // 309 integer digits.
    const int intDigits = qMin(qMax(d.exponent, 0), int(sizeof intBuffer) - 64);
    for (int i = 0; i < s.minInt - intDigits && intLen < 64; ++i)
        intBuffer[intLen++] = '0';
    for (int i = 0; i < intDigits; ++i)
        intBuffer[intLen++] = d.digit(i);

    // Fraction digits: as many as the pattern shows, trailing zeros dropped
    // down to the least count.
    char fracBuffer[400];
    const int maxDec = qMin(s.maxDec, int(sizeof fracBuffer));
    int fracLen = 0;
    // Negative positions read as zeros, which supplies those after the point: 0.05 gives 0, then
    // 5.
    for (int i = 0; i < maxDec; ++i)
        fracBuffer[fracLen++] = d.digit(d.exponent + i);
    // With 0.00## the value 1.5 first gives 5000 and is then cut back to 50.
    while (fracLen > s.minDec && fracBuffer[fracLen - 1] == '0')
        --fracLen;

    if (!s.hasPlaceholders()) { // a pattern without digits is a constant text
        for (const PatternItem &item : s.items)
            out += item.text;
        return;
    }
    if (minus)
        out += u'-';
    auto writeDigit = [&](int k) {
        out += QLatin1Char(intBuffer[k]);
        // Counted from the right end of the integer, so the place of the comma in the pattern
        // makes no difference: 1234567 becomes 1,234,567.
        const int right = intLen - 1 - k;
        if (s.grouping && right > 0 && right % 3 == 0)
            out += rs.ThousandSeparator;
    };
    auto writeAllInt = [&] {
        for (int k = 0; k < intLen; ++k)
            writeDigit(k);
    };

    // Integer digits beyond the placeholders. For 1234567 in #,##0 it is 7 - 4 = 3: the first
    // placeholder writes four digits and the others one each. For 5 in #0 it is -1: the first
    // placeholder writes nothing and the second writes the 5.
    const int offset = intLen - s.intPlaceholders;
    int intIndex = 0;
    int fracIndex = 0;
    bool pointSeen = false;
    for (const PatternItem &item : s.items) {
        switch (item.kind) {
        case PatternItem::Literal:
            out += item.text;
            break;
        case PatternItem::Point:
            pointSeen = true;
            // Without integer placeholders, as in .00, the whole integer part goes in front of the
            // point; 0.5 has none and gives .50.
            if (s.intPlaceholders == 0)
                writeAllInt();
            // The separator goes when the decimals do: 3 in 0.## is written as 3.
            if (fracLen > 0)
                out += rs.DecimalSeparator;
            break;
        case PatternItem::Zero:
        case PatternItem::Hash:
            if (pointSeen) {
                if (fracIndex < fracLen)
                    out += QLatin1Char(fracBuffer[fracIndex]);
                ++fracIndex;
            } else {
                if (intIndex == 0) {
                    for (int k = 0; k <= offset; ++k)
                        writeDigit(k);
                } else if (intIndex + offset >= 0) {
                    writeDigit(intIndex + offset);
                }
                ++intIndex;
            }
            break;
        }
    }
    if (!pointSeen && s.intPlaceholders == 0)
        writeAllInt();
}

struct CompiledPattern
{
    int count = 0;
    // formatDecimal tests these for emptiness, since an empty second or third section counts as
    // absent.
    QStringView sections[3];
    Section parsed[3];
};

// Programs use few patterns, over and over: the parsed sections of the last
// few are kept per thread (they point into the kept copy of their pattern).
const CompiledPattern &compiled(QStringView pattern)
{
    struct Entry
    {
        QString pattern;
        CompiledPattern compiled;
        bool filled = false;
    };
    // Four slots, replaced in turn. The returned reference may be overwritten once this thread
    // compiles other patterns, so use it at once and do not keep it.
    thread_local Entry cache[4];
    thread_local int next = 0;
    for (Entry &entry : cache) {
        if (entry.filled && entry.pattern == pattern)
            return entry.compiled;
    }
    Entry &entry = cache[next];
    next = (next + 1) % 4;
    // The copy has to come first: the sections are cut from it and not from the caller's view,
    // whose characters may be gone by the next hit.
    entry.pattern = pattern.toString();
    CompiledPattern &c = entry.compiled;
    c = CompiledPattern();
    c.count = splitSections(entry.pattern, c.sections);
    for (int i = 0; i < c.count; ++i)
        c.parsed[i] = parseSection(c.sections[i]);
    entry.filled = true;
    return c;
}

QString formatDecimal(Decimal d, QStringView pattern, const RegionalSettings &rs,
                      QString (*general)(const Decimal &, const RegionalSettings &))
{
    if (pattern.isEmpty())
        return general(d, rs);
    const CompiledPattern &p = compiled(pattern);

    int index = 0;
    if (d.negative && p.count >= 2 && !p.sections[1].isEmpty())
        index = 1;
    d.roundAt(p.parsed[index].maxDec);
    if (d.isZero() && p.count >= 3 && !p.sections[2].isEmpty()) {
        index = 2;
        d.roundAt(p.parsed[2].maxDec);
    }
    // A negative section carries its own marks, so a minus is added only to the first section.
    const bool minus = index == 0 && d.negative && !d.isZero();
    TextBuffer out;
    renderSection(p.parsed[index], d, minus, rs, out);
    return out.toString();
}

// Here precision only chooses between plain and scientific layout; the digits are written as the
// caller supplies them.
QString generalText(const Decimal &d, const RegionalSettings &rs, int precision)
{
    if (d.isZero())
        return QStringLiteral("0");
    TextBuffer out;
    if (d.negative)
        out += u'-';
    // At precision 15, 1.5E20 has exponent 21 and turns scientific. 0.00001 has exponent -4 and
    // stays plain, while 0.000001 has -5 and becomes 1E-6.
    if (d.exponent > precision || d.exponent < -4) {
        out += QLatin1Char(d.digits[0]);
        if (d.count > 1) {
            out += rs.DecimalSeparator;
            out += QLatin1StringView(d.digits + 1, d.count - 1);
        }
        out += u'E';
        // One less, because one digit moves in front of the separator.
        out += QString::number(d.exponent - 1);
        return out.toString();
    }
    if (d.exponent <= 0) {
        out += u'0';
        out += rs.DecimalSeparator;
        for (int i = d.exponent; i < 0; ++i)
            out += u'0';
        out += QLatin1StringView(d.digits, d.count);
        return out.toString();
    }
    // digit() supplies the zeros when the integer part is longer than the stored digits: 1200 is
    // 12 with exponent 4.
    for (int i = 0; i < d.exponent; ++i)
        out += QLatin1Char(d.digit(i));
    if (d.count > d.exponent) {
        out += rs.DecimalSeparator;
        out += QLatin1StringView(d.digits + d.exponent, d.count - d.exponent);
    }
    return out.toString();
}

QString generalDouble(const Decimal &d, const RegionalSettings &rs)
{
    return generalText(d, rs, 15);
}

// A currency Decimal has an exponent between -3 and 16, so with 19 as the limit it is never
// written in scientific notation.
QString generalCurrency(const Decimal &d, const RegionalSettings &rs)
{
    return generalText(d, rs, 19);
}

[[noreturn]] void throwNotANumber(QStringView text)
{
    throw EConvertError(QStringLiteral("The text \"%1\" is not a valid number.").arg(text));
}

struct Affixes
{
    QString prefix;
    QString suffix;
};

// The literal texts before the first and after the last placeholder.
Affixes sectionAffixes(const Section &s)
{
    Affixes a;
    bool seenPlaceholder = false;
    for (const PatternItem &item : s.items) {
        if (item.kind == PatternItem::Literal) {
            (seenPlaceholder ? a.suffix : a.prefix) += item.text;
        } else {
            seenPlaceholder = true;
            // Each placeholder, the point included, discards the text gathered since the one
            // before, so only what follows the last remains: (0.00) gives the two brackets.
            a.suffix.clear();
        }
    }
    return a;
}

// On a mismatch the inner view keeps its old value, which the last attempt in parseFloat relies
// on. The length test stops one character from serving as both prefix and suffix.
bool matchAffixes(QStringView text, const Affixes &a, QStringView *inner)
{
    if (!text.startsWith(a.prefix) || !text.endsWith(a.suffix)
        || text.size() < a.prefix.size() + a.suffix.size())
        return false;
    *inner = text.mid(a.prefix.size(), text.size() - a.prefix.size() - a.suffix.size());
    return true;
}

} // namespace

QString NumberFormat::formatFloat(double value, QStringView pattern, const RegionalSettings &settings)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    return formatDecimal(shortestDecimal(value), pattern, settings, generalDouble);
}

QString NumberFormat::formatCurrency(Currency value, QStringView pattern,
                                     const RegionalSettings &settings)
{
    return formatDecimal(currencyDecimal(value), pattern, settings, generalCurrency);
}

// With 0.00;(0.00) the text (1.50) fits the second section, loses its brackets and reads as -1.5.
// The text -1.50 falls through to the first section and takes its sign along into tryTextToFloat.
double NumberFormat::parseFloat(QStringView text, QStringView pattern,
                                const RegionalSettings &settings)
{
    const QStringView trimmed = text.trimmed();
    if (pattern.isEmpty())
        return textToFloat(trimmed, settings);
    QStringView sections[3];
    const int count = splitSections(pattern, sections);
    bool negative = false;
    QStringView inner;
    Section section;
    bool matched = false;
    // The negative section first: its texts tell a negative value apart.
    for (int index : {1, 2, 0}) {
        if (index >= count || sections[index].isEmpty())
            continue;
        section = parseSection(sections[index]);
        const Affixes affixes = sectionAffixes(section);
        // A second or third section without texts around its digits would fit any input, so it
        // says nothing about the sign and is passed over.
        if (index != 0 && affixes.prefix.isEmpty() && affixes.suffix.isEmpty())
            continue;
        if (matchAffixes(trimmed, affixes, &inner)) {
            negative = index == 1;
            matched = true;
            break;
        }
    }
    if (!matched) { // the positive section, with the sign written before it
        section = parseSection(sections[0]);
        inner = trimmed;
        if (inner.startsWith(u'-')) {
            negative = true;
            inner = inner.mid(1);
        }
        // If the section's texts are absent, inner stays as it is, so a bare number is still
        // accepted.
        matchAffixes(inner, sectionAffixes(section), &inner);
    }
    QString digits = inner.toString();
    // Were both separators the same character, removing it would take out the decimal separator as
    // well.
    if (section.grouping && settings.ThousandSeparator != settings.DecimalSeparator)
        digits.remove(settings.ThousandSeparator);
    double value = 0;
    if (!tryTextToFloat(digits, settings, &value))
        throwNotANumber(text);
    return negative ? -value : value;
}

QString NumberFormat::floatToText(double value, const RegionalSettings &settings, int precision)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    // Within 1 to 17 the digits fit a Decimal and the precision handed to std::to_chars is not
    // negative. At 15 digits the sum of 0.1 and 0.2 comes out as 0.3.
    precision = qBound(1, precision, 17);
    return generalText(preciseDecimal(value, precision), settings, precision);
}

QString NumberFormat::singleToText(float value, const RegionalSettings &settings)
{
    // Widened to double, 0.1f is about 0.10000000149; rounding to seven digits brings back 0.1.
    return floatToText(double(value), settings, 7);
}

QString NumberFormat::currencyToText(Currency value, const RegionalSettings &settings)
{
    return generalText(currencyDecimal(value), settings, 19);
}

// Rewrites the regional text as an ASCII number for std::from_chars, which knows only the point as
// separator. The whole text has to be used up, and the result is written only on success.
bool NumberFormat::tryTextToFloat(QStringView text, const RegionalSettings &settings, double *result)
{
    qsizetype i = 0;
    qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    while (n > i && text[n - 1].isSpace())
        --n;
    if (n - i > 400) // no number is written that long
        return false;
    // Each character read adds at most one to the buffer, so the 400 allowed above fit.
    char buffer[408];
    int length = 0;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        // A leading plus is left out because std::from_chars refuses it.
        if (text[i] == u'-')
            buffer[length++] = '-';
        ++i;
    }
    const char16_t decimal = settings.DecimalSeparator.unicode();
    int mantissaDigits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            buffer[length++] = char(c);
            ++mantissaDigits;
        } else if (c == decimal && !point) {
            buffer[length++] = '.';
            point = true;
        } else {
            break;
        }
    }
    // Refuses an empty text, a lone sign and a lone separator; .5 and 5. have a digit and pass.
    if (mantissaDigits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        buffer[length++] = 'e';
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            buffer[length++] = char(text[i++].unicode());
        int expDigits = 0;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, ++expDigits)
            buffer[length++] = char(text[i].unicode());
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    double value = 0;
    const auto parsed = std::from_chars(buffer, buffer + length, value);
    // A magnitude outside the range of double, such as 1E999, comes back as an error and is
    // refused.
    if (parsed.ec != std::errc() || parsed.ptr != buffer + length)
        return false;
    *result = value;
    return true;
}

double NumberFormat::textToFloat(QStringView text, const RegionalSettings &settings)
{
    double value = 0;
    if (!tryTextToFloat(text, settings, &value))
        throwNotANumber(text);
    return value;
}

// Follows the grammar of tryTextToFloat but converts nothing, so no digit is lost to rounding. The
// exponent is only reported, not applied: with a comma as separator, 1,5E3 gives 1, 5 and 3. When
// it returns false, the parts may be partly filled.
bool NumberFormat::scan(QStringView text, QChar decimalSeparator, ScannedNumber *number)
{
    text = text.trimmed();
    *number = ScannedNumber();
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        number->negative = text[i++] == u'-';
    bool point = false;
    // Counted apart from the stored digits, because 0 is a valid number that leaves the integer
    // part empty.
    int digits = 0;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            ++digits;
            if (point)
                number->fraction.append(char(c.unicode()));
            else if (!number->integer.isEmpty() || c != u'0')
                number->integer.append(char(c.unicode()));
        } else if (c == decimalSeparator && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        const qsizetype start = i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        const qsizetype digitsStart = i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        if (i == digitsStart)
            return false;
        bool ok = false;
        // Only a sign and digits reach this conversion, so it fails just when the exponent
        // overflows an int.
        number->exponent = text.mid(start, i - start).toInt(&ok);
        if (!ok)
            number->exponent = 99999; // out of every range; read as a float
    }
    return i == n;
}
