/*
 * Converts floating-point properties to text and back, as plain numbers or as dates and times. The
 * conversions are left to NumberFormat and DateTimeFormat; the date and time editors add the rule
 * that 0 and blank text stand for each other.
 */
#include "designer/formdesign/TFloatProperty.h"

#include "core/values/DateTimeFormat.h"
#include "core/values/NumberFormat.h"

bool TFloatProperty::AllEqual() const
{
    // The comparison is exact, so values that differ only beyond the displayed digits count as
    // different. With fewer than two objects the result is true.
    for (int i = 1; i < PropCount(); ++i)
        if (GetFloatValueAt(i) != GetFloatValue())
            return false;
    return true;
}

QString TFloatProperty::GetValue() const
{
    // A single must be formatted as one: 0.1 held as a single and widened to double would show as
    // 0.100000001490116 with 15 digits.
    if (GetPropInfo().metaType().id() == QMetaType::Float)
        return NumberFormat::singleToText(float(GetFloatValue()));
    return NumberFormat::floatToText(GetFloatValue());
}

void TFloatProperty::SetValue(const QString &Value)
{
    SetFloatValue(NumberFormat::textToFloat(Value));
}

QString TDateProperty::GetValue() const
{
    const double value = GetFloatValue();
    return value == 0 ? QString() : DateTimeFormat::dateToText(value);
}

void TDateProperty::SetValue(const QString &Value)
{
    // Text of spaces alone also counts as empty and never reaches the parser.
    SetFloatValue(Value.trimmed().isEmpty() ? 0.0 : DateTimeFormat::textToDate(Value));
}

QString TDateTimeProperty::GetValue() const
{
    const double value = GetFloatValue();
    return value == 0 ? QString() : DateTimeFormat::dateTimeToText(value);
}

void TDateTimeProperty::SetValue(const QString &Value)
{
    SetFloatValue(Value.trimmed().isEmpty() ? 0.0 : DateTimeFormat::textToDateTime(Value));
}

QString TTimeProperty::GetValue() const
{
    const double value = GetFloatValue();
    return value == 0 ? QString() : DateTimeFormat::timeToText(value);
}

void TTimeProperty::SetValue(const QString &Value)
{
    SetFloatValue(Value.trimmed().isEmpty() ? 0.0 : DateTimeFormat::textToTime(Value));
}
