/*
 * Implements a tagged value: the kind says which of the data members counts, and the others keep
 * their defaults. The factories start from None and set the kind together with its member. The
 * accessors check the kind first and throw through ThrowWrongKind on a mismatch, apart from a few
 * conversions such as Int to double or Date to date-time. Copies duplicate the held record, so no
 * two values share one.
 */
#include "platform/soap/SoapValue.h"

#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "platform/soap/SoapRecord.h"
#include "platform/soap/SoapTexts.h"

#include <QRegularExpression>

// Written by hand because a unique_ptr cannot be copied. A new data member must be added to this
// list too, or copies silently lose it. The list of items needs no special care, as each item is
// itself copied through this constructor when the shared list detaches.
SoapValue::SoapValue(const SoapValue &other)
    : m_kind(other.m_kind)
    , m_text(other.m_text)
    , m_number(other.m_number)
    , m_boolean(other.m_boolean)
    , m_dateTime(other.m_dateTime)
    , m_date(other.m_date)
    , m_time(other.m_time)
    , m_record(other.m_record ? std::make_unique<SoapRecord>(*other.m_record) : nullptr)
    , m_items(other.m_items)
{
}

SoapValue &SoapValue::operator=(const SoapValue &other)
{
    if (this != &other) {
        // The full copy is made before the old content goes. This keeps the value intact if
        // copying throws, and allows assigning a part of a value to the value itself, as in v =
        // v.Items().at(0). The std::move picks the move assignment; without it this operator would
        // call itself.
        SoapValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Defined here because destroying the unique_ptr needs the complete SoapRecord, which the header
// only declares.
SoapValue::~SoapValue() = default;

SoapValue SoapValue::FromText(const QString &value)
{
    SoapValue result;
    result.m_kind = SoapKind::Text;
    result.m_text = value;
    return result;
}

SoapValue SoapValue::FromInt(qint32 value)
{
    SoapValue result;
    result.m_kind = SoapKind::Int;
    // Int, Double and Float share one double member. It holds every 32-bit integer and every float
    // exactly, so reading them back loses nothing.
    result.m_number = value;
    return result;
}

SoapValue SoapValue::FromDouble(double value)
{
    SoapValue result;
    result.m_kind = SoapKind::Double;
    result.m_number = value;
    return result;
}

SoapValue SoapValue::FromFloat(float value)
{
    SoapValue result;
    result.m_kind = SoapKind::Float;
    result.m_number = value;
    return result;
}

SoapValue SoapValue::FromBoolean(bool value)
{
    SoapValue result;
    result.m_kind = SoapKind::Boolean;
    result.m_boolean = value;
    return result;
}

SoapValue SoapValue::FromDate(const QDate &value)
{
    SoapValue result;
    if (value.isValid()) {
        result.m_kind = SoapKind::Date;
        result.m_date = value;
    }
    return result;
}

SoapValue SoapValue::FromTime(const QTime &value)
{
    SoapValue result;
    if (value.isValid()) {
        result.m_kind = SoapKind::Time;
        result.m_time = value;
    }
    return result;
}

SoapValue SoapValue::FromDateTime(const QDateTime &value)
{
    SoapValue result;
    if (value.isValid()) {
        result.m_kind = SoapKind::DateTime;
        result.m_dateTime = value;
    }
    return result;
}

SoapValue SoapValue::FromDecimal(const QString &value)
{
    // Takes "-12.50", "+3", "3." and ".5"; refuses an empty text, a lone ".", "1e5" and "1,5". The
    // expression is static so that it is compiled only once.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString text = value.trimmed();
    if (!decimal.match(text).hasMatch())
        throw Exception(SoapTexts::InvalidValue.arg(KindName(SoapKind::Decimal), value));
    SoapValue result;
    result.m_kind = SoapKind::Decimal;
    // Keeps the digits as written, less the outer spaces: "12.50" does not become "12.5". The
    // error above quotes the text untrimmed.
    result.m_text = text;
    return result;
}

SoapValue SoapValue::FromRecord(const SoapRecord &value)
{
    SoapValue result;
    result.m_kind = SoapKind::Record;
    result.m_record = std::make_unique<SoapRecord>(value);
    return result;
}

SoapValue SoapValue::FromArray(const QList<SoapValue> &items)
{
    SoapValue result;
    result.m_kind = SoapKind::Array;
    result.m_items = items;
    return result;
}

SoapValue SoapValue::Default(SoapKind kind)
{
    switch (kind) {
    case SoapKind::Text:
        return FromText(QString());
    case SoapKind::Int:
        return FromInt(0);
    case SoapKind::Double:
        return FromDouble(0);
    case SoapKind::Float:
        return FromFloat(0);
    case SoapKind::Boolean:
        return FromBoolean(false);
    case SoapKind::Array:
        return FromArray({});
    // Here the kind of the answer differs from the kind asked for: Default(SoapKind::Date) is
    // None, and ToDate on it throws. Test IsNone before reading such a value.
    default:
        return SoapValue();
    }
}

QString SoapValue::ToText() const
{
    if (m_kind != SoapKind::Text && m_kind != SoapKind::Decimal)
        ThrowWrongKind(SoapKind::Text);
    return m_text;
}

qint32 SoapValue::ToInt() const
{
    if (m_kind != SoapKind::Int)
        ThrowWrongKind(SoapKind::Int);
    // Lossless, since FromInt is what sets this kind and it takes a qint32.
    return qint32(m_number);
}

double SoapValue::ToDouble() const
{
    switch (m_kind) {
    case SoapKind::Int:
    case SoapKind::Double:
    case SoapKind::Float:
        return m_number;
    case SoapKind::Decimal:
        // The exact text is parsed only now, so digits beyond a double's precision are lost here
        // and not in the stored value.
        return m_text.toDouble();
    default:
        ThrowWrongKind(SoapKind::Double);
    }
}

bool SoapValue::ToBoolean() const
{
    if (m_kind != SoapKind::Boolean)
        ThrowWrongKind(SoapKind::Boolean);
    return m_boolean;
}

QDate SoapValue::ToDate() const
{
    if (m_kind == SoapKind::DateTime)
        return m_dateTime.date();
    if (m_kind != SoapKind::Date)
        ThrowWrongKind(SoapKind::Date);
    return m_date;
}

QTime SoapValue::ToTime() const
{
    if (m_kind == SoapKind::DateTime)
        return m_dateTime.time();
    if (m_kind != SoapKind::Time)
        ThrowWrongKind(SoapKind::Time);
    return m_time;
}

QDateTime SoapValue::ToDateTime() const
{
    // A plain date becomes midnight in local time: 2024-03-05 gives 2024-03-05 00:00. A plain time
    // has no date to go with it and throws.
    if (m_kind == SoapKind::Date)
        return QDateTime(m_date, QTime(0, 0));
    if (m_kind != SoapKind::DateTime)
        ThrowWrongKind(SoapKind::DateTime);
    return m_dateTime;
}

// The reference points into this value, so it lasts only until the value is assigned, moved from
// or destroyed. A moved-from value keeps its kind but no longer its record, and must be assigned
// anew before it is read.
const SoapRecord &SoapValue::Record() const
{
    if (m_kind != SoapKind::Record)
        ThrowWrongKind(SoapKind::Record);
    return *m_record;
}

SoapRecord &SoapValue::Record()
{
    if (m_kind != SoapKind::Record)
        ThrowWrongKind(SoapKind::Record);
    return *m_record;
}

const QList<SoapValue> &SoapValue::Items() const
{
    if (m_kind != SoapKind::Array)
        ThrowWrongKind(SoapKind::Array);
    return m_items;
}

QList<SoapValue> &SoapValue::Items()
{
    if (m_kind != SoapKind::Array)
        ThrowWrongKind(SoapKind::Array);
    return m_items;
}

Variant SoapValue::ToVariant() const
{
    switch (m_kind) {
    case SoapKind::None:
        return Variant();
    case SoapKind::Text:
        return Variant(m_text);
    case SoapKind::Int:
        return Variant(int(m_number));
    case SoapKind::Double:
    case SoapKind::Decimal:
        return Variant(ToDouble());
    case SoapKind::Float:
        return Variant(float(m_number));
    case SoapKind::Boolean:
        return Variant(m_boolean);
    case SoapKind::Date:
        return Variant::fromDateTime(DateTimeCodec::fromQDate(m_date));
    case SoapKind::Time:
        return Variant::fromDateTime(DateTimeCodec::fromQTime(m_time));
    case SoapKind::DateTime:
        // Date and time are taken apart and joined again so that no zone shifts them: 14:30 at
        // +02:00 stays 14:30.
        return Variant::fromDateTime(
            DateTimeCodec::combine(DateTimeCodec::fromQDate(m_dateTime.date()), DateTimeCodec::fromQTime(m_dateTime.time())));
    // Records and arrays end here. The message names string as the expected kind, standing for any
    // scalar.
    default:
        ThrowWrongKind(SoapKind::Text);
    }
}

QString SoapValue::KindName(SoapKind kind)
{
    // Indexed by the enum's number, so the names must keep the order of SoapKind: Decimal is 9 and
    // finds "decimal". A new kind needs its name at the same place.
    static const char *const names[] = {"none", "string", "int", "double", "float", "boolean",
                                        "date", "time", "dateTime", "decimal", "record", "array"};
    return QString::fromLatin1(names[int(kind)]);
}

void SoapValue::ThrowWrongKind(SoapKind wanted) const
{
    throw Exception(SoapTexts::WrongValueKind.arg(KindName(m_kind), KindName(wanted)));
}
