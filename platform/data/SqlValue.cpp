/*
 * Converts values between the dataset's Variant and Qt's QVariant, and defines the text form in
 * which SQLite holds date-times. Binding writes that text for SQLite only and leaves other drivers
 * their native types. The writer gives a fixed layout of 23 characters, while the reader also
 * accepts shortened forms and checks each position strictly. Reading a result does not recognise
 * dates in text by itself; a caller who knows the column type calls the date reader. Column types
 * of a result are mapped separately, from the Qt type alone.
 */
#include "platform/data/SqlValue.h"

#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"

#include <QDateTime>

QVariant SqlBindValue(const Variant &value, TSqlDialect dialect)
{
    // An invalid QVariant is what the drivers bind as NULL.
    if (value.isNull() || value.isEmpty())
        return QVariant();
    if (value.isDateTime() && dialect == sdSQLite)
        return SqliteDateTimeText(value.toDateTime());
    // The SQL drivers bind a null QString as NULL; a text without
    // characters is a value.
    if (value.isText() && value.toText().isEmpty())
        return QVariant(QStringLiteral(""));
    return value.toQVariant();
}

QString SqliteDateTimeText(double dateTime)
{
    // One decode supplies all the fields, so date and time of day come from the same rounding.
    const DateTimeCodec::DateTimeParts p = DateTimeCodec::decode(dateTime);
    // Written in place: every date bound for SQLite passes here.
    QString text(23, u'0');
    QChar *out = text.data();
    // Fills the digits from right to left and leaves leading zeros: 7 with two digits writes "07".
    // The pointer then moves past the field.
    const auto put = [&out](int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            out[i] = QChar(u'0' + value % 10);
        out += digits;
    };
    const auto separator = [&out](char16_t c) { *out++ = QChar(c); };
    // The widths must add up to the 23 characters allocated above: 10 for the date, 1 for the
    // space, 8 for the time and 4 for the fraction.
    put(p.year, 4);
    separator(u'-');
    put(p.month, 2);
    separator(u'-');
    put(p.day, 2);
    separator(u' ');
    put(p.hour, 2);
    separator(u':');
    put(p.minute, 2);
    separator(u':');
    put(p.second, 2);
    separator(u'.');
    put(p.msec, 3);
    return text;
}

namespace {

// Digits at text[at, at + count); -1 when any is not a digit.
int digitsAt(QStringView text, qsizetype at, qsizetype count)
{
    // Returning -1 for a text that is too short lets callers ask for any position without checking
    // the length first.
    if (at + count > text.size())
        return -1;
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        // isDigit also accepts digits of other scripts; the second test leaves only 0 to 9.
        if (!text[i].isDigit() || text[i].unicode() > '9')
            return -1;
        value = value * 10 + (text[i].unicode() - '0');
    }
    return value;
}

// "hh:nn", "hh:nn:ss" or "hh:nn:ss.zzz" (one to three fraction digits).
bool readTimeText(QStringView text, double *time)
{
    const int hour = digitsAt(text, 0, 2);
    const int minute = digitsAt(text, 3, 2);
    // Valid minutes already prove five characters, so reading text[2] at the end of this condition
    // stays in range.
    if (hour < 0 || minute < 0 || text.size() < 5 || text[2] != u':')
        return false;
    int second = 0;
    int msec = 0;
    if (text.size() > 5) {
        // Six or seven characters give -1 here, so incomplete seconds are refused.
        second = digitsAt(text, 6, 2);
        if (text[5] != u':' || second < 0)
            return false;
        if (text.size() > 8) {
            // Eight characters of time and the point come before the fraction: 12:30:45.5 has ten
            // characters, which leaves one digit. A point without digits gives 0 and is refused.
            const qsizetype fraction = text.size() - 9;
            if (text[8] != u'.' || fraction < 1 || fraction > 3)
                return false;
            msec = digitsAt(text, 9, fraction);
            if (msec < 0)
                return false;
            // Scales a short fraction to milliseconds: .5 reads as 5 and becomes 500, .25 becomes
            // 250.
            for (qsizetype i = fraction; i < 3; ++i)
                msec *= 10;
        }
    }
    return DateTimeCodec::tryEncodeTime(hour, minute, second, msec, time);
}

} // namespace

bool ReadSqliteDateTimeText(QStringView text, double *dateTime)
{
    // A colon in the third place marks a time of day alone; a date has a digit of its year there.
    if (text.size() >= 5 && text[2] == u':')
        return readTimeText(text, dateTime);
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    // A valid day proves ten characters, so both separators can be read once the number tests have
    // passed.
    if (year < 0 || month < 0 || day < 0 || text[4] != u'-' || text[7] != u'-')
        return false;
    double date = 0;
    if (!DateTimeCodec::tryEncodeDate(year, month, day, &date))
        return false;
    double time = 0;
    // Ten characters are a date at midnight. Anything longer needs a space and a valid time after
    // it, so a "T" as separator or a trailing space is refused.
    if (text.size() > 10 && (text[10] != u' ' || !readTimeText(text.mid(11), &time)))
        return false;
    *dateTime = DateTimeCodec::combine(date, time);
    return true;
}

Variant SqlResultValue(const QVariant &value)
{
    if (value.isNull()) // also an invalid one
        return Variant::null();
    // The types drivers answer most, read in place.
    switch (value.typeId()) {
    case QMetaType::Int:
        return Variant(*static_cast<const int *>(value.constData()));
    case QMetaType::LongLong:
        // The cast picks the long long constructor whatever type qlonglong stands for on the
        // platform.
        return Variant(static_cast<long long>(*static_cast<const qlonglong *>(value.constData())));
    case QMetaType::Double:
        return Variant(*static_cast<const double *>(value.constData()));
    case QMetaType::QString:
        return Variant(*static_cast<const QString *>(value.constData()));
    default:
        break;
    }
    try {
        return Variant::fromQVariant(value);
    } catch (const EConvertError &) {
        // A type that the Variant cannot take is given as Qt's own text for it.
        return Variant(value.toString());
    }
}

TFieldType FieldTypeForMetaType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Bool:
        return ftBoolean;
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Char:
        return ftSmallint;
    case QMetaType::UShort:
    case QMetaType::UChar:
        return ftWord;
    case QMetaType::Int:
        return ftInteger;
    // Unsigned 32-bit values can exceed the range of a signed integer, so they share the large
    // integer type.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return ftLargeint;
    case QMetaType::Float:
    case QMetaType::Double:
        return ftFloat;
    case QMetaType::QDate:
        return ftDate;
    case QMetaType::QTime:
        return ftTime;
    case QMetaType::QDateTime:
        return ftDateTime;
    case QMetaType::QByteArray:
        return ftBlob;
    case QMetaType::QString:
        return ftWideString;
    // Types not listed stay unknown, and the caller has to decide what to do with such a column.
    default:
        return ftUnknown;
    }
}
