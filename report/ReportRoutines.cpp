/*
 * Turns values into display text through a mask and takes dotted or bracketed names apart.
 * FormatValue sorts a value by type; what is neither a number nor a date-time goes to formatOther,
 * which tries its text as a number first and as a date-time second. The functions keep no state
 * between calls.
 */
#include "report/ReportRoutines.h"

#include "core/support/Exception.h"
#include "core/values/DateTimeFormat.h"
#include "core/values/NumberFormat.h"
#include "core/values/StrToNum.h"

void ReportError(const QString &Message, bool Abort)
{
    Q_UNUSED(Abort);
    throw Exception(Message);
}

namespace {

bool isNumber(const Variant &value)
{
    return value.isInteger() || value.isFloat() || value.type() == Variant::Type::Currency;
}

QString formatOther(const QString &mask, const Variant &value, const RegionalSettings &settings)
{
    const QString text = value.toText(settings);
    if (mask.isEmpty())
        return text;
    // An EConvertError from the reading or from the formatting moves on to the next attempt; other
    // exceptions reach the caller. Text that reads as a number never gets to the date-time
    // attempt.
    try {
        return NumberFormat::formatFloat(StrToNumLocal(text, settings), mask, settings);
    } catch (const EConvertError &) {
        // not a number: perhaps a date-time
    }
    try {
        return DateTimeFormat::format(DateTimeFormat::textToDateTime(text, settings), mask, settings);
    } catch (const EConvertError &) {
        // neither: the text as it is
    }
    return text;
}

} // namespace

QString FormatValue(const QString &Mask, const Variant &Value, const RegionalSettings &Settings)
{
    // Replacing Null here sends it down the number branch, so an empty mask gives "0" and not an
    // empty text.
    const Variant value = Value.isNull() ? Variant(0) : Value;
    if (isNumber(value)) {
        if (Mask.isEmpty())
            return value.toText(Settings);
        if (value.type() == Variant::Type::Currency)
            return NumberFormat::formatCurrency(value.toCurrency(Settings), Mask, Settings);
        return NumberFormat::formatFloat(value.toDouble(Settings), Mask, Settings);
    }
    if (value.isDateTime()) {
        if (Mask.isEmpty())
            return DateTimeFormat::dateToText(value.toDateTime(Settings), Settings);
        return DateTimeFormat::format(value.toDateTime(Settings), Mask, Settings);
    }
    return formatOther(Mask, value, Settings);
}

QString ExtractDatasetName(const QString &Text)
{
    const qsizetype point = Text.indexOf(u'.');
    return point < 0 ? Text : Text.left(point);
}

QString ExtractFieldName(const QString &Text)
{
    const qsizetype point = Text.indexOf(u'.');
    // Only the first point cuts: "A.B.C" gives "B.C", and "A." gives an empty text.
    return point < 0 ? Text : Text.mid(point + 1, 1000);
}

QString StripBrackets(const QString &Text)
{
    // One pair is removed per call: "[[a]]" becomes "[a]", and "[]" becomes an empty text.
    if (Text.size() >= 2 && Text.startsWith(u'[') && Text.endsWith(u']'))
        return Text.mid(1, Text.size() - 2);
    return Text;
}
