/*
 * Builds, converts and compares tagged script values. The kind in m_type decides which union
 * member may be read: m_int serves the integer kinds and the scaled Currency, m_double both Double
 * and DateTime, while text lies apart in m_text. The conversion methods mostly switch on the kind
 * held; convertedTo switches on the kind wanted, calls them and adds the range checks of the
 * narrower kinds. Null is refused through throwCannotConvert, except when text is asked for, and
 * compare settles it before any number is read.
 */
#include "core/values/Variant.h"

#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "core/values/DateTimeFormat.h"
#include "core/values/NumberFormat.h"

#include <QDateTime>

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>

namespace {

// Rounded to the nearest whole number, halves to even; raises when the
// result does not fit into 64 bits.
qint64 roundToInt64(double value, const QString &source)
{
    const double rounded = std::nearbyint(value); // the default mode rounds halves to even
    // The upper bound is strict because 2^63 is a double but no qint64, while -2^63 is both.
    // Written as a negated test so that a NaN, which fails every comparison, raises too instead of
    // reaching the cast.
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
        throw EConvertError(
            QStringLiteral("The value %1 does not fit into an integer.").arg(source));
    return qint64(rounded);
}

// An integer written plainly is read exactly; anything else as a regional
// number that is then rounded.
qint64 textToInt64(const QString &text, const RegionalSettings &settings)
{
    const QString trimmed = text.trimmed();
    const QByteArray latin = trimmed.toLatin1();
    const char *first = latin.constData();
    const char *last = first + latin.size();
    // std::from_chars takes a leading minus but no plus, so the plus is stepped over by hand.
    const bool plus = first != last && *first == '+';
    if (plus)
        ++first;
    qint64 value = 0;
    // Read without a detour through double, which has 53 bits of precision: "9007199254740993"
    // would otherwise come back as 9007199254740992.
    const auto result = std::from_chars(first, last, value);
    // The whole text must be used up: "12.5" stops at the point and goes on to the regional
    // reading below. The last test keeps "+-5" from passing as -5 once its plus is skipped. A
    // number too long for 64 bits also falls through, and roundToInt64 then refuses it.
    if (result.ec == std::errc() && result.ptr == last && !(plus && first != last && *first == '-'))
        return value;
    double number = 0;
    if (!NumberFormat::tryTextToFloat(trimmed, settings, &number))
        throw EConvertError(
            QStringLiteral("The text \"%1\" cannot be converted to an integer.").arg(text));
    return roundToInt64(number, QStringLiteral("\"%1\"").arg(text));
}

// Both bounds belong to the range.
struct IntegerRange
{
    qint64 low;
    qint64 high;
};

// The default branch serves Int64, whose range can refuse nothing. The one caller, convertedTo,
// gets here with integer kinds only.
IntegerRange rangeOf(Variant::Type type)
{
    switch (type) {
    case Variant::Type::Int8:
        return {-128, 127};
    case Variant::Type::Int16:
        return {-32768, 32767};
    case Variant::Type::Int32:
        return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    case Variant::Type::UInt8:
        return {0, 255};
    case Variant::Type::UInt16:
        return {0, 65535};
    case Variant::Type::UInt32:
        return {0, std::numeric_limits<quint32>::max()};
    default:
        return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    }
}

// Integers and Booleans give a strong ordering that widens to the partial one; for doubles a NaN
// on either side gives unordered.
template<typename T>
std::partial_ordering compareValues(T a, T b)
{
    return a <=> b;
}

} // namespace

// Sets m_bool alone and leaves the other payload bytes unspecified, so m_int must not be read for
// a Boolean. That is why the switches below give Boolean a case of its own.
Variant::Variant(bool value)
    : m_type(Type::Boolean)
    , m_bool(value)
{}

Variant::Variant(int value)
    : m_type(Type::Int32)
    , m_int(value)
{}

Variant::Variant(long value)
    : m_type(Type::Int64)
    , m_int(value)
{}

Variant::Variant(long long value)
    : m_type(Type::Int64)
    , m_int(value)
{}

// Held in 64 bits, so 4294967295 stays positive.
Variant::Variant(unsigned value)
    : m_type(Type::UInt32)
    , m_int(value)
{}

Variant::Variant(float value)
    : m_type(Type::Single)
    , m_single(value)
{}

// m_int holds the amount times Currency::Scale here, so code that reads m_int as a whole number
// has to rule out Currency first.
Variant::Variant(::Currency value)
    : m_type(Type::Currency)
    , m_int(value.scaled())
{}

Variant::Variant(const QString &value)
    : m_type(Type::Text)
    , m_text(value)
{}

Variant::Variant(QString &&value)
    : m_type(Type::Text)
    , m_text(std::move(value))
{}

// Without this overload a string literal would pick the bool constructor, since pointer to bool is
// a built-in conversion and beats the one to QString.
Variant::Variant(const char *value)
    : m_type(Type::Text)
    , m_text(QString::fromUtf8(value))
{}

Variant Variant::null()
{
    Variant v;
    v.m_type = Type::Null;
    return v;
}

// Goes through the int constructor so that m_int is filled with the sign-extended value, then
// narrows only the kind. The three factories below work the same way.
Variant Variant::fromInt8(qint8 value)
{
    Variant v{int(value)};
    v.m_type = Type::Int8;
    return v;
}

Variant Variant::fromInt16(qint16 value)
{
    Variant v{int(value)};
    v.m_type = Type::Int16;
    return v;
}

Variant Variant::fromUInt8(quint8 value)
{
    Variant v{int(value)};
    v.m_type = Type::UInt8;
    return v;
}

Variant Variant::fromUInt16(quint16 value)
{
    Variant v{int(value)};
    v.m_type = Type::UInt16;
    return v;
}

// Shares the double payload with Double; the kind alone makes it a date-time. The range is not
// checked here, only in toDateTime.
Variant Variant::fromDateTime(double days)
{
    Variant v{days};
    v.m_type = Type::DateTime;
    return v;
}

// Has no default branch, so a compiler can warn when a new kind lacks a name. The names appear in
// error messages and in PrintTo.
QString Variant::typeName(Type type)
{
    switch (type) {
    case Type::Empty: return QStringLiteral("Empty");
    case Type::Null: return QStringLiteral("Null");
    case Type::Boolean: return QStringLiteral("Boolean");
    case Type::Int8: return QStringLiteral("Int8");
    case Type::Int16: return QStringLiteral("Int16");
    case Type::Int32: return QStringLiteral("Int32");
    case Type::Int64: return QStringLiteral("Int64");
    case Type::UInt8: return QStringLiteral("UInt8");
    case Type::UInt16: return QStringLiteral("UInt16");
    case Type::UInt32: return QStringLiteral("UInt32");
    case Type::Single: return QStringLiteral("Single");
    case Type::Double: return QStringLiteral("Double");
    case Type::Currency: return QStringLiteral("Currency");
    case Type::DateTime: return QStringLiteral("DateTime");
    case Type::Text: return QStringLiteral("Text");
    }
    return QString();
}

// Never returns, so the Null cases that call it do not fall into the case below them. Text is
// quoted in the message; of other values only the kind is named.
void Variant::throwCannotConvert(Type target) const
{
    if (m_type == Type::Text)
        throw EConvertError(QStringLiteral("The text \"%1\" cannot be converted to %2.")
                                .arg(m_text, typeName(target)));
    throw EConvertError(
        QStringLiteral("A %1 value cannot be converted to %2.").arg(typeName(), typeName(target)));
}

// Numbers and Booleans as a double; Null raises, text is read.
double Variant::numberValue(const RegionalSettings &settings) const
{
    switch (m_type) {
    case Type::Empty:
        return 0;
    case Type::Null:
        throwCannotConvert(Type::Double);
    case Type::Boolean:
        // True is -1 here, in toInt64 and in compare; the three must agree.
        return m_bool ? -1 : 0;
    case Type::Single:
        return m_single;
    case Type::Double:
    case Type::DateTime:
        return m_double;
    case Type::Currency:
        return ::Currency::fromScaled(m_int).toDouble();
    case Type::Text:
        return NumberFormat::textToFloat(m_text, settings);
    default:
        // Only integer kinds get here. Beyond 2^53 the double may be a neighbour of the integer,
        // which is why toInt64, toCurrency and compare treat integers apart.
        return double(m_int);
    }
}

QString Variant::toText(const RegionalSettings &settings) const
{
    switch (m_type) {
    case Type::Empty:
    case Type::Null:
        return QString();
    case Type::Boolean:
        return m_bool ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Single:
        return NumberFormat::singleToText(m_single, settings);
    case Type::Double:
        return NumberFormat::floatToText(m_double, settings);
    case Type::Currency:
        return NumberFormat::currencyToText(::Currency::fromScaled(m_int), settings);
    case Type::DateTime:
        return DateTimeFormat::dateTimeToText(m_double, settings);
    case Type::Text:
        return m_text;
    // The integer kinds. A new kind that keeps something other than a plain integer in m_int needs
    // its own case, as Currency has.
    default:
        return QString::number(m_int);
    }
}

qint64 Variant::toInt64(const RegionalSettings &settings) const
{
    switch (m_type) {
    case Type::Empty:
        return 0;
    case Type::Null:
        throwCannotConvert(Type::Int64);
    case Type::Boolean:
        return m_bool ? -1 : 0;
    case Type::Single:
        // The regional text is passed along only for the error message.
        return roundToInt64(m_single, toText(settings));
    case Type::Double:
    case Type::DateTime:
        return roundToInt64(m_double, toText(settings));
    case Type::Currency:
        return ::Currency::fromScaled(m_int).toInt64();
    case Type::Text:
        return textToInt64(m_text, settings);
    default:
        return m_int;
    }
}

// Goes through convertedTo for its range check, so the cast cannot lose anything: a UInt32 of
// 4000000000 raises instead of turning negative.
int Variant::toInt(const RegionalSettings &settings) const
{
    return int(convertedTo(Type::Int32, settings).m_int);
}

bool Variant::toBool(const RegionalSettings &settings) const
{
    switch (m_type) {
    case Type::Empty:
        return false;
    case Type::Null:
        throwCannotConvert(Type::Boolean);
    case Type::Boolean:
        return m_bool;
    case Type::Single:
        // A NaN differs from 0 and so counts as True, here and for Double.
        return m_single != 0;
    case Type::Double:
    case Type::DateTime:
        return m_double != 0;
    case Type::Text: {
        const QString trimmed = m_text.trimmed();
        if (trimmed.compare(QLatin1StringView("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (trimmed.compare(QLatin1StringView("False"), Qt::CaseInsensitive) == 0)
            return false;
        double number = 0;
        if (!NumberFormat::tryTextToFloat(trimmed, settings, &number))
            throwCannotConvert(Type::Boolean);
        return number != 0;
    }
    default:
        // Integers and Currency. The scale does not matter, as a scaled amount is 0 exactly when
        // the amount is.
        return m_int != 0;
    }
}

double Variant::toDateTime(const RegionalSettings &settings) const
{
    double value = 0;
    if (m_type == Type::Null)
        throwCannotConvert(Type::DateTime);
    // Text is read as a date-time, not as a number, so it must not reach numberValue.
    if (m_type == Type::Text)
        return DateTimeFormat::textToDateTime(m_text, settings);
    value = numberValue(settings);
    // Both bounds are open and lie a day outside the limits, so a time of day on the last date
    // passes: MaxDate + 0.75 is taken, MaxDate + 1 is not. The negated form also refuses a NaN.
    if (!(value > DateTimeCodec::MinDate - 1 && value < DateTimeCodec::MaxDate + 1))
        throw EConvertError(QStringLiteral("The value %1 is out of the range of date-times.")
                                .arg(toText(settings)));
    return value;
}

::Currency Variant::toCurrency(const RegionalSettings &settings) const
{
    // Integers go straight to fromInt64 and keep every digit; only the kinds without an exact path
    // pass through a double.
    switch (m_type) {
    case Type::Null:
        throwCannotConvert(Type::Currency);
    case Type::Currency:
        return ::Currency::fromScaled(m_int);
    case Type::Text:
        return ::Currency::fromText(m_text, settings);
    case Type::Empty:
    case Type::Boolean:
    case Type::Single:
    case Type::Double:
    case Type::DateTime:
        return ::Currency::fromDouble(numberValue(settings));
    default:
        return ::Currency::fromInt64(m_int);
    }
}

Variant Variant::convertedTo(Type type, const RegionalSettings &settings) const
{
    // Returns a plain copy, with no reading or rounding. It also lets Null be converted to Null.
    if (type == m_type)
        return *this;
    switch (type) {
    case Type::Empty:
        return Variant();
    case Type::Null:
        return null();
    case Type::Boolean:
        return Variant(toBool(settings));
    case Type::Single: {
        const double value = toDouble(settings);
        // Only finite values are refused, such as 1e39 against a float limit of about 3.4e38,
        // because casting them would be undefined. Infinities and NaN exist as floats and pass.
        if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
            throw EConvertError(
                QStringLiteral("The value %1 does not fit into a Single.").arg(toText(settings)));
        return Variant(float(value));
    }
    case Type::Double:
        return Variant(toDouble(settings));
    case Type::Currency:
        return Variant(toCurrency(settings));
    case Type::DateTime:
        return fromDateTime(toDateTime(settings));
    case Type::Text:
        return Variant(toText(settings));
    // The integer kinds. The range is checked after rounding: for Int8, 127.4 becomes 127 and
    // fits, while 127.5 becomes 128 and raises. True is -1 and therefore raises for the unsigned
    // kinds.
    default: {
        const qint64 value = toInt64(settings);
        const IntegerRange range = rangeOf(type);
        if (value < range.low || value > range.high)
            throw EConvertError(QStringLiteral("The value %1 does not fit into %2.")
                                    .arg(toText(settings), typeName(type)));
        // Built as Int64 to fill m_int, then given the kind asked for.
        Variant result(static_cast<long long>(value));
        result.m_type = type;
        return result;
    }
    }
}

// The order of the tests matters: Null first, then text, then two Booleans, then the exact integer
// paths, and doubles last.
std::partial_ordering Variant::compare(const Variant &left, const Variant &right,
                                       const RegionalSettings &settings)
{
    // Compares "is not Null" as Booleans: false orders before true, so Null comes lowest, and two
    // Nulls are equal.
    if (left.isNull() || right.isNull())
        return compareValues(!left.isNull(), !right.isNull());
    // One text is enough to compare both as text, so the number 10 orders before the text "9".
    // Empty turns into "" and equals an empty text.
    if (left.isText() || right.isText()) {
        const int c = QString::compare(left.toText(settings), right.toText(settings),
                                       Qt::CaseSensitive);
        return compareValues(c, 0);
    }
    // Must come before the whole numbers, where True is -1 and would order before False.
    if (left.isBoolean() && right.isBoolean())
        return compareValues(left.m_bool, right.m_bool);

    auto isWhole = [](const Variant &v) {
        return v.isInteger() || v.isEmpty() || v.isBoolean();
    };
    // Not for Currency, whose m_int is scaled. Callers test isWhole or the kind first.
    auto whole = [](const Variant &v) -> qint64 {
        return v.isBoolean() ? (v.m_bool ? -1 : 0) : v.isEmpty() ? 0 : v.m_int;
    };
    // Compared as 64-bit integers, so neighbours above 2^53 stay distinct.
    if (isWhole(left) && isWhole(right))
        return compareValues(whole(left), whole(right));
    // Currency against Currency or whole numbers stays exact.
    const bool leftExact = isWhole(left) || left.m_type == Type::Currency;
    const bool rightExact = isWhole(right) || right.m_type == Type::Currency;
    if (leftExact && rightExact) {
        // Brings both sides to the Currency scale. An Int64 near its limit times the scale
        // overflows 64 bits, hence the 128-bit type.
        auto scaled = [&](const Variant &v) -> __int128 {
            return v.m_type == Type::Currency ? __int128(v.m_int)
                                              : __int128(whole(v)) * ::Currency::Scale;
        };
        return compareValues(scaled(left), scaled(right));
    }
    // At least one side is a Single, Double or DateTime here, so Currency and large integers are
    // rounded to double as well.
    return compareValues(left.numberValue(settings), right.numberValue(settings));
}

Variant Variant::fromQVariant(const QVariant &value)
{
    // Must come before the isNull test, as an invalid QVariant also reports itself as null and
    // Empty would turn into Null.
    if (!value.isValid())
        return Variant();
    if (value.isNull())
        return null();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Variant(value.toBool());
    case QMetaType::Char:
    case QMetaType::SChar:
        return fromInt8(qint8(value.toInt()));
    case QMetaType::UChar:
        return fromUInt8(quint8(value.toUInt()));
    case QMetaType::Short:
        return fromInt16(qint16(value.toInt()));
    case QMetaType::UShort:
        return fromUInt16(quint16(value.toUInt()));
    case QMetaType::Int:
        return Variant(value.toInt());
    case QMetaType::UInt:
        return Variant(value.toUInt());
    case QMetaType::Long:
    case QMetaType::LongLong:
        return Variant(static_cast<long long>(value.toLongLong()));
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong v = value.toULongLong();
        // There is no unsigned 64-bit kind, so values from 2^63 up are refused rather than wrapped
        // to negative.
        if (v > qulonglong(std::numeric_limits<qint64>::max()))
            throw EConvertError(
                QStringLiteral("The value %1 does not fit into an integer.").arg(v));
        return Variant(static_cast<long long>(v));
    }
    case QMetaType::Float:
        return Variant(value.toFloat());
    case QMetaType::Double:
        return Variant(value.toDouble());
    case QMetaType::QString:
        return Variant(value.toString());
    case QMetaType::QChar:
        return Variant(QString(value.toChar()));
    case QMetaType::QByteArray:
        return Variant(QString::fromLatin1(value.toByteArray()));
    case QMetaType::QDate:
        return fromDateTime(DateTimeCodec::fromQDate(value.toDate()));
    case QMetaType::QTime:
        return fromDateTime(DateTimeCodec::fromQTime(value.toTime()));
    case QMetaType::QDateTime:
        return fromDateTime(DateTimeCodec::fromQDateTime(value.toDateTime()));
    case QMetaType::Nullptr:
        return null();
    default:
        throw EConvertError(QStringLiteral("A value of type %1 cannot be held as a script value.")
                                .arg(QString::fromLatin1(value.typeName())));
    }
}

// The trip to Qt and back does not keep every kind: Int8 returns as Int32, UInt32 as Int64, and
// Single and Currency as Double.
QVariant Variant::toQVariant() const
{
    switch (m_type) {
    case Type::Empty:
        return QVariant();
    case Type::Null:
        return QVariant::fromValue(nullptr);
    case Type::Boolean:
        return QVariant(m_bool);
    case Type::Int8:
    case Type::Int16:
    case Type::Int32:
    case Type::UInt8:
    case Type::UInt16:
        return QVariant(int(m_int));
    // UInt32 shares the 64-bit form because its upper half does not fit into an int.
    case Type::UInt32:
    case Type::Int64:
        return QVariant(qlonglong(m_int));
    case Type::Single:
        return QVariant(double(m_single));
    case Type::Double:
        return QVariant(m_double);
    case Type::Currency:
        return QVariant(::Currency::fromScaled(m_int).toDouble());
    case Type::DateTime:
        return QVariant(DateTimeCodec::toQDateTime(m_double));
    case Type::Text:
        return QVariant(m_text);
    }
    return QVariant();
}

// Int32 1 and Int64 1 differ here although compare finds them equal. A NaN is unequal even to
// itself.
bool operator==(const Variant &left, const Variant &right)
{
    if (left.m_type != right.m_type)
        return false;
    switch (left.m_type) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
        return true;
    case Variant::Type::Boolean:
        return left.m_bool == right.m_bool;
    case Variant::Type::Single:
        return left.m_single == right.m_single;
    case Variant::Type::Double:
    case Variant::Type::DateTime:
        return left.m_double == right.m_double;
    case Variant::Type::Text:
        return left.m_text == right.m_text;
    // The kinds are already known to match, so two Currency amounts have the same scale and their
    // m_int can be compared directly.
    default:
        return left.m_int == right.m_int;
    }
}

// Uses default settings instead of the program's, so the output does not vary with the region.
// Empty and Null print as "Empty()" and "Null()".
void PrintTo(const Variant &value, std::ostream *os)
{
    *os << value.typeName().toStdString() << "(" << value.toText(RegionalSettings()).toStdString()
        << ")";
}
