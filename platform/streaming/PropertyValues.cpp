/*
 * Converts single property values between QVariant and the stored form. write() and read() choose
 * the conversion by the property's declared type and in the same order: a registered handler, then
 * enumerations and sets, then variants, then the plain built-in types. isScalar() tells callers
 * which properties this covers. The two directions fail differently: write() raises on a value the
 * form cannot hold, while read() returns nullopt for a stored value that does not fit. The handler
 * table is shared by the whole program, so a type has to be registered before its properties are
 * handled.
 */
#include "platform/streaming/PropertyValues.h"

#include "core/support/Exception.h"

#include <QHash>
#include <QMetaEnum>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

StreamValue writeChar(const QVariant &value)
{
    return StreamValue::fromString(QString(value.value<QChar>()));
}

std::optional<QVariant> readChar(const StreamValue &value)
{
    // Exactly one UTF-16 unit is accepted: "A" fits, while "" and "AB" are refused.
    if (value.kind != StreamValue::String || value.text.size() != 1)
        return std::nullopt;
    return QVariant::fromValue(value.text.at(0));
}

QHash<int, PropertyValues::TypeHandler> &handlers()
{
    // Built on first use, so registerType() can be called during static initialization. The table
    // has no lock, so registration must not overlap with use on another thread.
    static QHash<int, PropertyValues::TypeHandler> map{
        {QMetaType::QChar, {writeChar, readChar}},
    };
    return map;
}

const PropertyValues::TypeHandler *handlerOf(QMetaType type)
{
    const auto &map = handlers();
    const auto found = map.constFind(type.id());
    // The pointer leads into the hash and may dangle after a later registerType(), so it is to be
    // used at once and not kept.
    return found == map.cend() ? nullptr : &*found;
}

bool isEnumeration(const QMetaProperty &property)
{
    // The value's own type must be an enumeration too, because enumBits() and enumVariant() work
    // on its raw storage. A property that fails this goes on to the checks for the other types.
    return property.isEnumType() && property.enumerator().isValid()
           && (property.metaType().flags() & QMetaType::IsEnumeration);
}

// The bits of an enumeration or set value, whatever the width of its type.
qint64 enumBits(const QVariant &value)
{
    // Reading through signed types extends the sign, so -1 stays -1 at each of the four widths.
    const void *data = value.constData();
    switch (value.metaType().sizeOf()) {
    case 1: return *static_cast<const qint8 *>(data);
    case 2: return *static_cast<const qint16 *>(data);
    case 4: return *static_cast<const qint32 *>(data);
    case 8: return *static_cast<const qint64 *>(data);
    }
    return value.toLongLong();
}

QVariant enumVariant(QMetaType type, qint64 bits)
{
    // Created with the property's exact type, then filled in place with as many bytes as that type
    // has; enumBits() is the inverse.
    QVariant result(type);
    void *data = result.data();
    switch (type.sizeOf()) {
    case 1: *static_cast<qint8 *>(data) = qint8(bits); break;
    case 2: *static_cast<qint16 *>(data) = qint16(bits); break;
    case 4: *static_cast<qint32 *>(data) = qint32(bits); break;
    case 8: *static_cast<qint64 *>(data) = bits; break;
    }
    return result;
}

bool isSingleBit(int value)
{
    // value & (value - 1) clears the lowest set bit: 4 & 3 gives 0, so 4 passes, while 6 & 5 gives
    // 4, so 6 fails.
    return value != 0 && (value & (value - 1)) == 0;
}

QString typeName(const QMetaProperty &property)
{
    return QString::fromLatin1(property.typeName());
}

StreamValue writeEnumeration(const QMetaProperty &property, const QVariant &value)
{
    const QMetaEnum enumerator = property.enumerator();
    const qint64 bits = enumBits(value);
    if (!property.isFlagType()) {
        // A value without a key raises, since a bare number would be refused by readEnumeration().
        // Where several keys share a value, any of them reads back as the same value.
        if (const char *key = enumerator.valueToKey(int(bits)))
            return StreamValue::fromIdentifier(QString::fromLatin1(key));
        throw Exception(QStringLiteral("The value %1 of %2 has no name").arg(bits).arg(typeName(property)));
    }
    QStringList names;
    qint64 covered = 0;
    // Only keys of one bit are written; zero and combined keys are passed over. With A=1, B=2 and
    // AB=3, the value 3 becomes the set of A and B, and 0 becomes the empty set.
    for (int i = 0; i < enumerator.keyCount(); ++i) {
        const int element = enumerator.value(i);
        if (isSingleBit(element) && (bits & element)) {
            names += QString::fromLatin1(enumerator.key(i));
            covered |= element;
        }
    }
    // Bits that no key covers would be lost. With only A=1 and B=2 named, the value 5 leaves
    // covered at 1 and raises.
    if (covered != bits)
        throw Exception(QStringLiteral("The value %1 of %2 has no name").arg(bits).arg(typeName(property)));
    return StreamValue::fromSet(names);
}

// Compares without regard to case; the first match wins. The optional keeps "no such key" apart
// from keys whose value is 0 or -1.
std::optional<int> keyValue(const QMetaEnum &enumerator, const QString &name)
{
    for (int i = 0; i < enumerator.keyCount(); ++i) {
        if (name.compare(QLatin1StringView(enumerator.key(i)), Qt::CaseInsensitive) == 0)
            return enumerator.value(i);
    }
    return std::nullopt;
}

std::optional<QVariant> readEnumeration(const QMetaProperty &property, const StreamValue &value)
{
    const QMetaEnum enumerator = property.enumerator();
    if (!property.isFlagType()) {
        if (value.kind != StreamValue::Identifier)
            return std::nullopt;
        const std::optional<int> element = keyValue(enumerator, value.text);
        if (!element)
            return std::nullopt;
        return enumVariant(property.metaType(), *element);
    }
    if (value.kind != StreamValue::Set)
        return std::nullopt;
    qint64 bits = 0;
    for (const QString &name : value.names) {
        const std::optional<int> element = keyValue(enumerator, name);
        // One unknown or combined name refuses the whole set, so no partial value is set. Repeated
        // names do no harm, and an empty set gives 0.
        if (!element || !isSingleBit(*element))
            return std::nullopt;
        bits |= *element;
    }
    return enumVariant(property.metaType(), bits);
}

bool isIntegerType(int id)
{
    switch (id) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Char:
        return true;
    }
    return false;
}

// The range of an integer type, within what a stored integer can hold.
std::pair<qint64, qint64> integerRange(int id)
{
    switch (id) {
    case QMetaType::Int: return {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    case QMetaType::UInt: return {0, std::numeric_limits<uint>::max()};
    case QMetaType::Short: return {std::numeric_limits<short>::min(), std::numeric_limits<short>::max()};
    case QMetaType::UShort: return {0, std::numeric_limits<ushort>::max()};
    case QMetaType::SChar: return {std::numeric_limits<signed char>::min(), std::numeric_limits<signed char>::max()};
    case QMetaType::Char: return {std::numeric_limits<char>::min(), std::numeric_limits<char>::max()};
    case QMetaType::UChar: return {0, std::numeric_limits<uchar>::max()};
    case QMetaType::Long: return {std::numeric_limits<long>::min(), std::numeric_limits<long>::max()};
    case QMetaType::ULong:
    // Capped at the largest qint64, because a stored integer is signed; writeInteger() refuses
    // larger values for the same reason.
    case QMetaType::ULongLong: return {0, std::numeric_limits<qint64>::max()};
    }
    return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
}

StreamValue writeInteger(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::ULongLong || value.metaType().id() == QMetaType::ULong) {
        // Checked while still unsigned: 9223372036854775808 does not fit a qint64 and must not
        // reach the signed conversion below.
        const qulonglong unsignedValue = value.toULongLong();
        if (unsignedValue > qulonglong(std::numeric_limits<qint64>::max()))
            throw Exception(QStringLiteral("The integer %1 cannot be stored").arg(unsignedValue));
    }
    return StreamValue::fromInteger(value.toLongLong());
}

std::optional<QVariant> readInteger(QMetaType type, const StreamValue &value)
{
    if (value.kind != StreamValue::Integer)
        return std::nullopt;
    // For an Int, $FFFFFFFF arrives as 4294967295 and becomes 4294967295 - 4294967296 = -1. The
    // same number in decimal is left alone and fails the range check.
    qint64 integer = value.integer;
    // A 32-bit pattern written in hexadecimal ($80000000 and up) reads as the
    // negative number of the same bits.
    if (value.hex && type.id() == QMetaType::Int && integer > std::numeric_limits<int>::max()
        && integer <= qint64(std::numeric_limits<uint>::max()))
        integer -= qint64(1) << 32;
    const auto [low, high] = integerRange(type.id());
    // Tested before the conversion to the narrower type, so 300 for a UChar is refused whatever
    // that conversion would make of it.
    if (integer < low || integer > high)
        return std::nullopt;
    QVariant result = QVariant::fromValue(qlonglong(integer));
    if (!result.convert(type))
        return std::nullopt;
    return result;
}

StreamValue writeFloat(double value)
{
    // Infinities and NaN are refused here, before they can get into a text.
    if (!std::isfinite(value))
        throw Exception(QStringLiteral("The value %1 cannot be stored").arg(value));
    return StreamValue::fromFloat(value);
}

std::optional<double> floatOf(const StreamValue &value)
{
    if (value.kind == StreamValue::Float)
        return value.real;
    // A whole number is accepted for a floating-point property, so 3 reads as 3.0.
    if (value.kind == StreamValue::Integer)
        return double(value.integer);
    return std::nullopt;
}

StreamValue writeBoolean(bool value)
{
    return StreamValue::fromIdentifier(value ? QStringLiteral("True") : QStringLiteral("False"));
}

std::optional<bool> booleanOf(const StreamValue &value)
{
    if (value.isIdentifier(u"True"))
        return true;
    if (value.isIdentifier(u"False"))
        return false;
    // Neither word: nullopt keeps this apart from a stored False.
    return std::nullopt;
}

// A variant is written by the kind of the value it holds: nothing
// (unassigned) as nil, Null as Null.
StreamValue writeVariant(const QVariant &value)
{
    if (!value.isValid())
        return StreamValue::fromIdentifier(QStringLiteral("nil"));
    const int id = value.metaType().id();
    if (id == QMetaType::Nullptr)
        return StreamValue::fromIdentifier(QStringLiteral("Null"));
    if (id == QMetaType::Bool)
        return writeBoolean(value.toBool());
    // The width of the integer is not stored: a short 5 comes back from readVariant() as an int 5.
    // In the same way a float comes back as a double.
    if (isIntegerType(id))
        return writeInteger(value);
    if (id == QMetaType::Double || id == QMetaType::Float)
        return writeFloat(value.toDouble());
    if (id == QMetaType::QString)
        return StreamValue::fromString(value.toString());
    throw Exception(QStringLiteral("A variant of type %1 cannot be stored")
                        .arg(QString::fromLatin1(value.metaType().name())));
}

std::optional<QVariant> readVariant(const StreamValue &value)
{
    switch (value.kind) {
    case StreamValue::Integer:
        // The smallest fitting type is chosen: 2147483647 becomes an int, 2147483648 a qlonglong.
        if (value.integer >= std::numeric_limits<int>::min() && value.integer <= std::numeric_limits<int>::max())
            return QVariant(int(value.integer));
        return QVariant(qlonglong(value.integer));
    case StreamValue::Float:
        return QVariant(value.real);
    case StreamValue::String:
        return QVariant(value.text);
    case StreamValue::Identifier:
        if (const std::optional<bool> boolean = booleanOf(value))
            return QVariant(*boolean);
        if (value.isIdentifier(u"Null"))
            return QVariant::fromValue(nullptr);
        // An invalid QVariant is a successful result here, meaning unassigned; it must not be
        // confused with the nullopt that refuses other identifiers.
        if (value.isIdentifier(u"nil"))
            return QVariant();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

void PropertyValues::registerType(QMetaType type, TypeHandler handler)
{
    // Replaces a handler already there for the type, including the built-in one for QChar.
    handlers().insert(type.id(), std::move(handler));
}

bool PropertyValues::isScalar(const QMetaProperty &property)
{
    const QMetaType type = property.metaType();
    const int id = type.id();
    // Has to name the same types as write() and read(). A type accepted only here would raise when
    // written and be refused when read.
    return handlerOf(type) || isEnumeration(property) || isIntegerType(id) || id == QMetaType::Bool
           || id == QMetaType::Double || id == QMetaType::Float || id == QMetaType::QString
           || id == QMetaType::QByteArray || id == QMetaType::QVariant;
}

StreamValue PropertyValues::write(const QMetaProperty &property, const QVariant &value)
{
    const QMetaType type = property.metaType();
    const int id = type.id();
    // Handlers come first, so a registered one also overrides the treatment of enumerations and
    // built-in types.
    if (const TypeHandler *handler = handlerOf(type))
        return handler->write(value);
    if (isEnumeration(property))
        return writeEnumeration(property, value);
    // Decided by the declared type: for a QVariant property the value passed in already is the
    // inner one, and its type varies.
    if (id == QMetaType::QVariant)
        return writeVariant(value);
    if (id == QMetaType::Bool)
        return writeBoolean(value.toBool());
    if (isIntegerType(id))
        return writeInteger(value);
    if (id == QMetaType::Double || id == QMetaType::Float)
        return writeFloat(value.toDouble());
    if (id == QMetaType::QString)
        return StreamValue::fromString(value.toString());
    if (id == QMetaType::QByteArray)
        return StreamValue::fromBinary(value.toByteArray());
    throw Exception(QStringLiteral("Properties of type %1 cannot be stored").arg(typeName(property)));
}

std::optional<QVariant> PropertyValues::read(const QMetaProperty &property, const StreamValue &value)
{
    const QMetaType type = property.metaType();
    const int id = type.id();
    // The order of checks must match write(), or a value would be read by other rules than it was
    // written by.
    if (const TypeHandler *handler = handlerOf(type))
        return handler->read(value);
    if (isEnumeration(property))
        return readEnumeration(property, value);
    if (id == QMetaType::QVariant)
        return readVariant(value);
    if (id == QMetaType::Bool) {
        if (const std::optional<bool> boolean = booleanOf(value))
            return QVariant(*boolean);
        return std::nullopt;
    }
    if (isIntegerType(id))
        return readInteger(type, value);
    if (id == QMetaType::Double || id == QMetaType::Float) {
        const std::optional<double> real = floatOf(value);
        if (!real)
            return std::nullopt;
        QVariant result(*real);
        // Brings the double to the declared type, so a float property gets a float.
        result.convert(type);
        return result;
    }
    if (id == QMetaType::QString) {
        // No conversion from other kinds: a stored number or identifier is refused for a string
        // property.
        if (value.kind != StreamValue::String)
            return std::nullopt;
        return QVariant(value.text);
    }
    if (id == QMetaType::QByteArray) {
        if (value.kind != StreamValue::Binary)
            return std::nullopt;
        return QVariant(value.binary);
    }
    return std::nullopt;
}
