/*
 * Converts one text at a time by the field's data type: Read settles empty text, then hands
 * numbers, Booleans, dates and times to a converter each, passes strings through and leaves
 * integers to the conversion by field type. Numbers carry state from call to call, because the
 * first one read regionally fixes m_swaps for the rest of the object's life, so the order of calls
 * can change results. The table is held by reference and has to outlive the object.
 */
#include "connections/XmlColumnValue.h"

#include "core/support/Exception.h"
#include "core/values/Currency.h"
#include "core/values/DateUtils.h"
#include "core/values/NumberFormat.h"
#include "platform/data/TFieldType.h"

namespace {

bool IsSetEmptyText(const QString &Empty, const QString &Text)
{
    return !Empty.isEmpty() && Text == Empty;
}

Variant AsNumber(TXmlDataType Type, const QString &Text, const RegionalSettings &Settings)
{
    if (Type == xdtCurrency)
        return Variant(Currency::fromText(Text, Settings));
    return Variant(NumberFormat::textToFloat(Text, Settings));
}

} // namespace

XmlColumnValue::XmlColumnValue(const TXmlTable &Table, const RegionalSettings &Settings)
    : m_table(Table)
    , m_settings(Settings)
{
}

Variant XmlColumnValue::Read(const TXmlField &Field, const QString &Text)
{
    // Tested before the type, so the converters below get no empty text from here, and an empty
    // Boolean is Null instead of an error.
    if (Text.isEmpty())
        return Variant::null();
    switch (Field.DataType) {
    case xdtFloat:
    case xdtCurrency:
        return Number(Field, Text);
    case xdtBool:
        return Boolean(Text);
    case xdtDate:
        return Date(Text);
    case xdtTime:
        return Time(Text);
    case xdtDateTime:
        return DateTime(Text);
    case xdtString:
    case xdtMemo:
        return Variant(Text);
    // Integers leave the switch and are converted from text by the type of the field itself.
    case xdtInteger:
        break;
    }
    return ValueForFieldType(Field.FieldType(), Variant(Text));
}

Variant XmlColumnValue::Number(const TXmlField &Field, const QString &Text)
{
    // One separator alone is not enough: the table's setting is then ignored. This branch neither
    // uses nor makes the swap decision.
    if (!m_table.ThousandSeparator.isNull() && !m_table.DecimalSeparator.isNull()) {
        QString text = Text;
        // The order matters. With "." for thousands and "," for decimals, "1.234,5" becomes
        // "1234,5" and then "1234.5"; replacing first would let the removal delete the new decimal
        // point as well.
        text.remove(m_table.ThousandSeparator);
        text.replace(m_table.DecimalSeparator, u'.');
        RegionalSettings point = m_settings;
        point.DecimalSeparator = u'.';
        point.ThousandSeparator = u',';
        return AsNumber(Field.DataType, text, point);
    }
    // Decided once. With "," as regional decimal and "." as thousands separator, a first "12.5"
    // means swapped; a first "1000" holds neither and settles on not swapped, also for a later
    // "12.5".
    if (!m_swapDecided) {
        m_swapDecided = true;
        m_swaps = !Text.contains(m_settings.DecimalSeparator) && Text.contains(m_settings.ThousandSeparator);
    }
    if (!m_swaps)
        return AsNumber(Field.DataType, Text, m_settings);
    QString text = Text;
    const qsizetype thousands = text.indexOf(m_settings.ThousandSeparator);
    // Under those settings "12.5" becomes "12,5"; a text without a thousands separator is read as
    // it stands.
    if (thousands >= 0)
        text[thousands] = m_settings.DecimalSeparator;
    return AsNumber(Field.DataType, text, m_settings);
}

Variant XmlColumnValue::Boolean(const QString &Text) const
{
    // Each word has its own default: with just BoolTrue set, "False" still counts as false.
    const QString yes = m_table.BoolTrue.isEmpty() ? QStringLiteral("True") : m_table.BoolTrue;
    const QString no = m_table.BoolFalse.isEmpty() ? QStringLiteral("False") : m_table.BoolFalse;
    if (Text.compare(yes, Qt::CaseInsensitive) == 0)
        return Variant(true);
    if (Text.compare(no, Qt::CaseInsensitive) == 0)
        return Variant(false);
    throw EConvertError(QStringLiteral("The text \"%1\" cannot be converted to Boolean.").arg(Text));
}

Variant XmlColumnValue::Date(const QString &Text) const
{
    // Compared exactly and before parsing, so the marker need not be a readable date.
    if (IsSetEmptyText(m_table.EmptyDate, Text))
        return Variant::null();
    if (m_table.DateFormat.isEmpty())
        return Variant::fromDateTime(GuessStrToDate(Text, QString(), m_settings));
    return Variant::fromDateTime(StrToDateByMask(Text, m_table.DateFormat));
}

Variant XmlColumnValue::Time(const QString &Text) const
{
    if (IsSetEmptyText(m_table.EmptyTime, Text))
        return Variant::null();
    if (m_table.TimeFormat.isEmpty())
        return Variant::fromDateTime(GuessStrToTime(Text));
    return Variant::fromDateTime(StrToTimeByMask(Text, m_table.TimeFormat));
}

Variant XmlColumnValue::DateTime(const QString &Text) const
{
    if (IsSetEmptyText(m_table.EmptyDateTime, Text))
        return Variant::null();
    if (m_table.DateTimeFormat.isEmpty())
        return Variant::fromDateTime(GuessStrToDateTime(Text, m_settings));
    // Both parsers get the whole text and the whole mask, and their results are added into one
    // date-time.
    return Variant::fromDateTime(StrToDateByMask(Text, m_table.DateTimeFormat)
                                 + StrToTimeByMask(Text, m_table.DateTimeFormat));
}
