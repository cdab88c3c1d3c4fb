#include "actions/SetFieldValue.h"

#include "actions/ActionTexts.h"
#include "core/support/Exception.h"
#include "core/values/DateUtils.h"
#include "core/values/StrToNum.h"
#include "platform/data/TField.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// How a text is read for a column.
enum class TextReading { WholeNumber, Number, Date, Time, DateTime, AsIs };

TextReading readingFor(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
        return TextReading::WholeNumber;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        return TextReading::Number;
    case ftDate:
        return TextReading::Date;
    case ftTime:
        return TextReading::Time;
    case ftDateTime:
    case ftTimeStamp:
        return TextReading::DateTime;
    default:
        return TextReading::AsIs;
    }
}

// The whole number of a text, cut toward zero. Plain digits are read
// exactly, so a 64-bit key keeps every digit; anything else goes through
// the lenient number reading. The field then checks its own width.
Variant wholeNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (digits.match(text).hasMatch()) {
        bool ok = false;
        const qlonglong exact = text.trimmed().toLongLong(&ok);
        if (ok)
            return Variant(static_cast<long long>(exact));
    }
    const double whole = std::trunc(StrToNumLocal(text));
    // 2^63 is the first double outside the 64-bit range.
    if (!(std::fabs(whole) < 9223372036854775808.0))
        return Variant(whole); // the field refuses it as out of its range
    return Variant(static_cast<long long>(whole));
}

Variant valueOfText(const QString &text, TextReading reading)
{
    switch (reading) {
    case TextReading::WholeNumber:
        return wholeNumber(text);
    case TextReading::Number:
        return Variant(StrToNumLocal(text));
    case TextReading::Date:
        return Variant::fromDateTime(GuessStrToDate(text, QString()));
    case TextReading::Time:
        return Variant::fromDateTime(GuessStrToTime(text));
    case TextReading::DateTime:
        return Variant::fromDateTime(GuessStrToDateTime(text));
    case TextReading::AsIs:
        break;
    }
    return Variant(text);
}

bool store(TField *Field, const Variant &Value, bool NullIfEmptyString)
{
    if (Value.isNull()) {
        Field->Clear();
        return true;
    }
    const TextReading reading = readingFor(Field->DataType());
    if (!Value.isText() || reading == TextReading::AsIs) {
        Field->SetValue(Value);
        return true;
    }
    const QString text = Value.toText();
    if (text.isEmpty()) {
        if (!NullIfEmptyString)
            return false;
        Field->Clear();
        return true;
    }
    Field->SetValue(valueOfText(text, reading));
    return true;
}

} // namespace

bool SetFieldValue(TField *Field, const Variant &Value, bool NullIfEmptyString)
{
    try {
        return store(Field, Value, NullIfEmptyString);
    } catch (const std::exception &error) {
        const auto *known = dynamic_cast<const Exception *>(&error);
        const QString message = known ? known->message() : QString::fromUtf8(error.what());
        throw Exception(message + ActionTexts::AtSetFieldValue + Field->FieldName()
                        + ActionTexts::SetFieldValueTo + Value.toText());
    }
}
