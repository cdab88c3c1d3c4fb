#pragma once

#include "core/values/Currency.h"
#include "core/values/RegionalSettings.h"

#include <QString>
#include <QVariant>

#include <compare>
#include <cstring>
#include <iosfwd>

// A value of the script engine: what expressions compute, actions yield and
// data fields hold. QVariant appears only at Qt boundaries (SQL, models,
// properties), through fromQVariant and toQVariant.
//
// Conversions (each raises EConvertError when it cannot be made):
// - to text: Null and Empty give "", Booleans "True" and "False", numbers
//   in the regional general format, date-times as the regional short date
//   followed by the long time unless it is midnight;
// - to integer: rounded to the nearest integer, halves to even; Empty is 0,
//   True is -1; text is read as a regional number; Null cannot be converted;
// - to float, Currency and date-time: the number (a date-time is its day
//   count); Empty is 0; text is read as a regional number, or as a regional
//   date-time for a date-time; Null cannot be converted;
// - to Boolean: a number is True when it is not 0; text is "True" or
//   "False" in any letter case, or a number; Empty is False.
class Variant
{
public:
    enum class Type : quint8 {
        Empty,
        Null,
        Boolean,
        Int8,
        Int16,
        Int32,
        Int64,
        UInt8,
        UInt16,
        UInt32,
        Single,
        Double,
        Currency,
        DateTime,
        Text,
    };

    Variant() = default; // Empty
    Variant(const Variant &other) = default;
    Variant(Variant &&other) noexcept = default;
    Variant &operator=(Variant &&other) noexcept = default;
    // Values without text are copied without touching the text, which is
    // what evaluating expressions does most.
    Variant &operator=(const Variant &other)
    {
        m_type = other.m_type;
        std::memcpy(&m_int, &other.m_int, sizeof m_int); // the whole payload, whatever kind
        if (!m_text.isNull() || !other.m_text.isNull())
            m_text = other.m_text;
        return *this;
    }
    Variant(bool value);
    Variant(int value);
    Variant(long value);
    Variant(long long value);
    Variant(unsigned value);
    Variant(float value);
    Variant(double value)
        : m_type(Type::Double)
        , m_double(value)
    {}
    Variant(::Currency value);
    Variant(const QString &value);
    Variant(QString &&value);
    Variant(const char *value); // text, never a Boolean

    static Variant null();
    static Variant fromInt8(qint8 value);
    static Variant fromInt16(qint16 value);
    static Variant fromUInt8(quint8 value);
    static Variant fromUInt16(quint16 value);
    static Variant fromDateTime(double days);

    Type type() const { return m_type; }
    static QString typeName(Type type);
    QString typeName() const { return typeName(m_type); }

    bool isEmpty() const { return m_type == Type::Empty; }
    bool isNull() const { return m_type == Type::Null; }
    bool isBoolean() const { return m_type == Type::Boolean; }
    bool isText() const { return m_type == Type::Text; }
    bool isDateTime() const { return m_type == Type::DateTime; }
    bool isInteger() const { return m_type >= Type::Int8 && m_type <= Type::UInt32; }
    bool isFloat() const { return m_type == Type::Single || m_type == Type::Double; }
    // Any integer kind, Float, Currency or DateTime.
    bool isNumber() const { return m_type >= Type::Int8 && m_type <= Type::DateTime; }

    QString toText(const RegionalSettings &settings = RegionalSettings::program()) const;
    qint64 toInt64(const RegionalSettings &settings = RegionalSettings::program()) const;
    int toInt(const RegionalSettings &settings = RegionalSettings::program()) const;
    double toDouble(const RegionalSettings &settings = RegionalSettings::program()) const
    {
        // Doubles are what expressions compute most: no call for them.
        return m_type == Type::Double ? m_double : numberValue(settings);
    }
    bool toBool(const RegionalSettings &settings = RegionalSettings::program()) const;
    double toDateTime(const RegionalSettings &settings = RegionalSettings::program()) const;
    ::Currency toCurrency(const RegionalSettings &settings = RegionalSettings::program()) const;

    // The value as another kind by the rules above; integer kinds check
    // their range. Anything becomes Empty or Null when asked; Null becomes
    // nothing else.
    Variant convertedTo(Type type,
                        const RegionalSettings &settings = RegionalSettings::program()) const;

    // Null equals only Null and orders below every other value; when either
    // value is text both compare as text by UTF-16 code unit, case-sensitive;
    // two Booleans order False before True; all else compares by number
    // (Empty as 0, Booleans as 0 and -1, date-times as their day count).
    // Unordered only when a float is not a number.
    static std::partial_ordering compare(const Variant &left, const Variant &right,
                                         const RegionalSettings &settings
                                         = RegionalSettings::program());

    // Qt boundary. Empty is an invalid QVariant, Null a null one; a
    // date-time is a local QDateTime with the same fields; Currency a
    // double. Reading, an invalid QVariant is Empty, a null one of any type
    // Null; byte arrays become text one character per byte; types without a
    // place here raise EConvertError.
    static Variant fromQVariant(const QVariant &value);
    QVariant toQVariant() const;

    // Same kind and same value (not the value comparison above).
    friend bool operator==(const Variant &left, const Variant &right);

private:
    [[noreturn]] void throwCannotConvert(Type target) const;
    double numberValue(const RegionalSettings &settings) const;

    Type m_type = Type::Empty;
    union {
        bool m_bool;
        qint64 m_int = 0; // every integer kind, and the scaled Currency
        float m_single;
        double m_double; // Double and DateTime
    };
    QString m_text;
};

// For test failure messages.
void PrintTo(const Variant &value, std::ostream *os);
