/*
 * Chooses the spelling by the type of the Variant: text and floats go through helpers that throw
 * EConvertError for what they cannot write, Currency and date-times through the core formatters
 * with the filter's own settings. Types the switch does not list are written as 64-bit integers.
 */
#include "platform/data/FilterLiteral.h"

#include "core/support/Exception.h"
#include "core/values/DateTimeFormat.h"
#include "core/values/NumberFormat.h"
#include "platform/data/DataTexts.h"
#include "platform/data/TqzDBFilter.h"

#include <QLocale>

#include <cmath>

namespace {

QString textLiteral(const QString &text)
{
    // In a text such as O'Neil the quote would end the literal after the O.
    if (text.contains(u'\''))
        throw EConvertError(DataTexts::FilterTextWithQuote.arg(text));
    return u'\'' + text + u'\'';
}

// The shortest digits that read back as the same double; the filter's
// number tokens know no exponent.
QString floatLiteral(double value)
{
    if (!std::isfinite(value))
        throw EConvertError(DataTexts::FilterValueNotWritable.arg(value));
    // The format 'f' writes all digits out: 1.5e10 becomes 15000000000.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace

QString FilterLiteral(const Variant &value)
{
    const RegionalSettings &settings = TqzDBFilter::LiteralSettings();
    switch (value.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
        return textLiteral(QString());
    case Variant::Type::Text:
        return textLiteral(value.toText());
    case Variant::Type::Boolean:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Variant::Type::Single:
    case Variant::Type::Double:
        return floatLiteral(value.toDouble());
    case Variant::Type::Currency:
        return NumberFormat::currencyToText(value.toCurrency(), settings);
    case Variant::Type::DateTime:
        return u'"' + DateTimeFormat::dateTimeToText(value.toDateTime(), settings) + u'"';
    default:
        return QString::number(value.toInt64());
    }
}
