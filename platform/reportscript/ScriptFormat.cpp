/*
 * Expands a format pattern in one pass from left to right, copying plain characters and replacing
 * each "%" specifier with the text of one argument. A running argument index moves on by one per
 * specifier and can be reset by an explicit "index:" prefix. Float types go through the two
 * helpers or NumberFormat, which work with the program's regional settings. A bad pattern or an
 * unsuitable argument ends the pass with an EScriptError that names the whole pattern.
 */
#include "ScriptFormat.h"

#include "core/values/NumberFormat.h"
#include "ReportScriptTexts.h"
#include "ScriptError.h"

#include <cmath>

namespace ScriptFormat {

namespace {

// Works on the digits of the absolute value and puts the sign back last, so the grouping loop
// never counts a minus sign as a digit.
QString fixed(double value, int decimals, bool thousands)
{
    const RegionalSettings &settings = RegionalSettings::program();
    if (!std::isfinite(value))
        return NumberFormat::floatToText(value, settings);
    QString digits = QString::number(std::abs(value), 'f', decimals);
    const qsizetype point = digits.indexOf(u'.');
    QString integer = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    // Inserting from the right keeps the positions still to visit valid: 1234567 gets a separator
    // at 4, then at 1, which gives 1,234,567 if the separator is a comma.
    if (thousands)
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
            integer.insert(at, settings.ThousandSeparator);
    QString text = fraction.isEmpty() ? integer : integer + settings.DecimalSeparator + fraction;
    // True when rounding left nothing but zeros, so -0.001 with two decimals gives 0.00 without a
    // minus sign.
    const bool zero = digits.count(u'0') + (point < 0 ? 0 : 1) == digits.size();
    return value < 0 && !zero ? u'-' + text : text;
}

// The precision counts significant digits, so one fewer goes after the point: 1234.5 with
// precision 3 becomes 1.23E+003 (with a point as separator).
QString scientific(double value, int precision)
{
    const RegionalSettings &settings = RegionalSettings::program();
    QString text = QString::number(value, 'E', qBound(1, precision, 18) - 1);
    // The exponent has at least three digits and the separator is regional.
    const qsizetype e = text.indexOf(u'E');
    QString exponent = text.mid(e + 2);
    while (exponent.size() < 3)
        exponent.prepend(u'0');
    text = text.left(e + 2) + exponent;
    text.replace(u'.', settings.DecimalSeparator);
    return text;
}

} // namespace

QString format(const QString &pattern, const std::vector<ScriptValue> &args)
{
    // Throws on each call, and the code after a call relies on that: args[next++] below is in
    // range only because the check before it does not return.
    const auto fail = [&]() { throw EScriptError(ReportScriptTexts::FormatError.arg(pattern)); };
    QString result;
    size_t next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) != u'%') {
            result += pattern.at(i);
            continue;
        }
        if (++i >= pattern.size())
            fail();
        if (pattern.at(i) == u'%') {
            result += u'%';
            continue;
        }
        // Returns -1 when there is no digit at i, which keeps a missing number apart from 0. The
        // limit of 1000 is tested per digit, so the value cannot overflow.
        const auto number = [&]() {
            qint64 value = -1;
            while (i < pattern.size() && pattern.at(i).isDigit()) {
                value = qMax<qint64>(value, 0) * 10 + pattern.at(i).digitValue();
                if (value > 1000)
                    fail();
                ++i;
            }
            return int(value);
        };
        // The first number is an index or a width, and only a colon after it tells which. In
        // "%1:5d" the 1 becomes the index and 5 is read as the width further down; in "%5d" the 5
        // is already the width.
        int width = number();
        if (i < pattern.size() && pattern.at(i) == u':') {
            if (width < 0)
                fail();
            next = size_t(width);
            ++i;
            width = -1;
        }
        const bool left = i < pattern.size() && pattern.at(i) == u'-';
        if (left)
            ++i;
        if (width < 0)
            width = number();
        int precision = -1;
        if (i < pattern.size() && pattern.at(i) == u'.') {
            ++i;
            precision = qMax(number(), 0);
        }
        if (i >= pattern.size() || next >= args.size())
            fail();
        // Counting goes on from an explicit index, so "%1:s %s" takes arguments 1 and 2, counted
        // from 0.
        const ScriptValue &arg = args[next++];
        if (arg.kind != ScriptValue::Scalar)
            fail();
        const Variant &value = arg.scalar;
        QString text;
        switch (pattern.at(i).toLower().unicode()) {
        case 'd':
        case 'u':
        case 'p':
            if (!value.isInteger())
                fail();
            text = QString::number(value.toInt64());
            // Precision is a minimum number of digits without the sign: -5 with "%.3d" gives -005.
            if (precision > 0) {
                const bool negative = text.startsWith(u'-');
                QString digits = negative ? text.mid(1) : text;
                while (digits.size() < precision)
                    digits.prepend(u'0');
                text = negative ? u'-' + digits : digits;
            }
            break;
        case 'x':
            if (!value.isInteger())
                fail();
            // The unsigned cast shows a negative number in two's complement, so -1 becomes sixteen
            // F digits.
            text = QString::number(quint64(value.toInt64()), 16).toUpper();
            while (precision > 0 && text.size() < precision)
                text.prepend(u'0');
            break;
        case 'f':
        case 'n':
        case 'm':
        case 'e':
        case 'g': {
            if (!value.isNumber())
                fail();
            const double number = value.toDouble();
            const QChar type = pattern.at(i).toLower();
            if (type == u'e')
                text = scientific(number, precision < 0 ? 15 : precision);
            else if (type == u'g')
                text = NumberFormat::floatToText(number, RegionalSettings::program(),
                                                 precision < 0 ? 15 : qBound(1, precision, 18));
            else
                text = fixed(number, precision < 0 ? 2 : qMin(precision, 18), type != u'f');
            break;
        }
        case 's':
            text = value.toText();
            if (precision >= 0)
                text = text.left(precision);
            break;
        default:
            fail();
        }
        // Width only pads and never cuts a longer text; for "s" it is the precision that shortens.
        if (width > text.size())
            text = left ? text.leftJustified(width) : text.rightJustified(width);
        result += text;
    }
    return result;
}

} // namespace ScriptFormat
