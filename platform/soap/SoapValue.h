#pragma once

#include "core/values/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <memory>

class SoapRecord;

// The kinds of values a SOAP message carries: the XML Schema scalars the
// services use, records and arrays.
enum class SoapKind {
    None,     // no value ("no object": an absent date, decimal or record)
    Text,     // xsd:string
    Int,      // xsd:int, 32-bit signed
    Double,   // xsd:double
    Float,    // xsd:float
    Boolean,  // xsd:boolean
    Date,     // xsd:date, a QDate
    Time,     // xsd:time, a QTime
    DateTime, // xsd:dateTime, a QDateTime (see FromDateTime)
    Decimal,  // xsd:decimal, kept as its exact text
    Record,   // a SoapRecord of a registered record type
    Array     // a list of values of one kind
};

// One value of a SOAP message. Values copy deeply: a record holding
// records in its arrays owns them all, and they go when it goes.
class SoapValue
{
public:
    SoapValue() = default; // None
    SoapValue(const SoapValue &other);
    SoapValue(SoapValue &&other) noexcept = default;
    SoapValue &operator=(const SoapValue &other);
    SoapValue &operator=(SoapValue &&other) noexcept = default;
    ~SoapValue();

    static SoapValue FromText(const QString &value);
    static SoapValue FromInt(qint32 value);
    static SoapValue FromDouble(double value);
    static SoapValue FromFloat(float value);
    static SoapValue FromBoolean(bool value);
    // An invalid QDate, QTime or QDateTime gives None.
    static SoapValue FromDate(const QDate &value);
    static SoapValue FromTime(const QTime &value);
    // The time spec is written as it is: Qt::UTC as "Z", an offset from
    // UTC as "+hh:mm", local time without any zone.
    static SoapValue FromDateTime(const QDateTime &value);
    // Raises for a text that is no XML Schema decimal ("-12.50", "3").
    static SoapValue FromDecimal(const QString &value);
    static SoapValue FromRecord(const SoapRecord &value);
    static SoapValue FromArray(const QList<SoapValue> &items);
    // The empty value of a kind: empty text, zero, False, an empty array;
    // None for the kinds held as objects (dates, times, decimals, records).
    static SoapValue Default(SoapKind kind);

    SoapKind Kind() const { return m_kind; }
    bool IsNone() const { return m_kind == SoapKind::None; }

    // Text and decimal text; raises for the other kinds.
    QString ToText() const;
    qint32 ToInt() const;
    // Int, Double, Float and Decimal.
    double ToDouble() const;
    float ToFloat() const { return float(ToDouble()); }
    bool ToBoolean() const;
    QDate ToDate() const;
    QTime ToTime() const;
    QDateTime ToDateTime() const;
    const SoapRecord &Record() const;
    SoapRecord &Record();
    const QList<SoapValue> &Items() const;
    QList<SoapValue> &Items();

    // The value as the core's Variant: texts, numbers and Booleans as they
    // are, a decimal as a Double, dates and times as date-time days taken
    // from their calendar fields as written (no zone conversion), None as
    // Empty. Raises for records and arrays.
    Variant ToVariant() const;

    static QString KindName(SoapKind kind);

private:
    [[noreturn]] void ThrowWrongKind(SoapKind wanted) const;

    SoapKind m_kind = SoapKind::None;
    QString m_text;
    double m_number = 0;
    bool m_boolean = false;
    QDateTime m_dateTime;
    QDate m_date;
    QTime m_time;
    std::unique_ptr<SoapRecord> m_record;
    QList<SoapValue> m_items;
};
