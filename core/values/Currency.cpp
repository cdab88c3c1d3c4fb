/*
 * Converts doubles, integers and text to a count of ten-thousandths and back, raising
 * EConvertError where an incoming value does not fit. Text is read digit by digit in integers when
 * it has no exponent and at most four decimals, and by way of a double otherwise.
 */
#include "core/values/Currency.h"

#include "core/support/Exception.h"
#include "core/values/NumberFormat.h"

#include <cmath>
#include <limits>

namespace {
[[noreturn]] void throwOverflow(const QString &what)
{
    throw EConvertError(QStringLiteral("The value %1 does not fit into a Currency.").arg(what));
}
} // namespace

Currency Currency::fromDouble(double value)
{
    // nearbyint follows the current rounding mode, by default halves to even. The negated range
    // test below also catches NaN, for which both comparisons are false.
    const double scaled = std::nearbyint(value * double(Scale));
    // 2^63 is exactly representable; everything below it fits.
    if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0))
        throwOverflow(QString::number(value, 'g', 17));
    return Currency(qint64(scaled));
}

Currency Currency::fromInt64(qint64 value)
{
    qint64 scaled = 0;
    if (__builtin_mul_overflow(value, Scale, &scaled))
        throwOverflow(QString::number(value));
    return Currency(scaled);
}

Currency Currency::fromText(QStringView text, const RegionalSettings &settings)
{
    NumberFormat::ScannedNumber number;
    if (!NumberFormat::scan(text, settings.DecimalSeparator, &number))
        throw EConvertError(
            QStringLiteral("The text \"%1\" is not a valid number.").arg(text.toString()));
    if (number.exponent != 0 || number.fraction.size() > 4) // not exact in four decimals
        return fromDouble(NumberFormat::textToFloat(text, settings));

    // "12.5" gives the digits 125000, which are already scaled.
    const QByteArray digits = number.integer + number.fraction.leftJustified(4, '0');
    // The magnitude may reach 2^63 for the most negative amount.
    const quint64 limit = number.negative ? quint64(1) << 63 : (quint64(1) << 63) - 1;
    quint64 magnitude = 0;
    for (char d : digits) {
        if (__builtin_mul_overflow(magnitude, quint64(10), &magnitude)
            || __builtin_add_overflow(magnitude, quint64(d - '0'), &magnitude)
            || magnitude > limit)
            throwOverflow(text.toString());
    }
    // Negating as unsigned also works for 2^63, which a positive qint64 cannot hold.
    return Currency(number.negative ? qint64(0 - magnitude) : qint64(magnitude));
}

qint64 Currency::toInt64() const
{
    qint64 whole = m_scaled / Scale;
    const qint64 rest = m_scaled % Scale; // carries the sign of the value
    const qint64 twice = 2 * (rest < 0 ? -rest : rest);
    // 2.5 is held as 25000: whole is 2, twice is 10000, and the even 2 stays; 3.5 goes to 4. The
    // sign comes from m_scaled because whole is 0 for -0.6.
    if (twice > Scale || (twice == Scale && (whole % 2) != 0))
        whole += m_scaled < 0 ? -1 : 1;
    return whole;
}

QString Currency::toText(const RegionalSettings &settings) const
{
    return NumberFormat::currencyToText(*this, settings);
}
