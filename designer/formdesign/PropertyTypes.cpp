/*
 * Translates Qt meta-properties into kinds, type names and integer bounds, and moves ordinal
 * values to and from qint64. Two program-wide tables, for ordinal types and for method types, are
 * consulted ahead of Qt's own description, so types must be registered before properties using
 * them are queried. OrdinalOf and OrdinalValue are counterparts: both handle enumerations, sets
 * and registered types as raw bytes and leave the other types to QVariant.
 */
#include "designer/formdesign/PropertyTypes.h"

#include <QHash>
#include <QMetaEnum>
#include <QMetaObject>
#include <QStringList>
#include <QVariant>

#include <cstring>
#include <limits>

namespace {

// The sign of Low matters beyond the range: OrdinalOf uses it to choose how one- and two-byte
// values are read.
struct OrdinalType
{
    qint64 Low;
    qint64 High;
};

QHash<int, OrdinalType> &ordinalTypes()
{
    static QHash<int, OrdinalType> types;
    return types;
}

// Keyed by the declared name and not by a meta type id, because aliases share the id of the type
// they stand for.
QHash<QByteArray, QString> &methodTypes()
{
    static QHash<QByteArray, QString> types;
    return types;
}

// The type name a property was declared with: Qt's meta types resolve
// aliases (TModalResult is an int), so a class names such types in its
// class info "PropertyTypes", "Name: Type" pairs separated by commas.
QByteArray declaredTypeName(const QMetaProperty &Property)
{
    const QMetaObject *meta = Property.enclosingMetaObject();
    // Class infos of base classes come first in the index, so counting down lets the most derived
    // class decide. Without a meta-object the loop does not run.
    for (int i = meta ? meta->classInfoCount() - 1 : -1; i >= 0; --i) {
        const QMetaClassInfo info = meta->classInfo(i);
        if (qstrcmp(info.name(), "PropertyTypes") != 0)
            continue;
        for (const QByteArray &pair : QByteArray(info.value()).split(',')) {
            // Only the first colon separates, so "Style: Graphics::TBrushStyle" yields the whole
            // qualified name. A pair with no colon or nothing before it is skipped.
            const qsizetype colon = pair.indexOf(':');
            if (colon > 0 && pair.left(colon).trimmed() == Property.name())
                return pair.mid(colon + 1).trimmed();
        }
    }
    return QByteArray(Property.typeName());
}

bool isObjectPointer(const QMetaType &type)
{
    // The meta-object must be known as well, since PropertyTypeOf passes it on to OfClass, which
    // reads the class name from it.
    return (type.flags() & QMetaType::PointerToQObject) && type.metaObject();
}

// Enumerations, sets and registered ordinal types are held as plain
// integers of their size.
bool isRawOrdinal(const QMetaProperty &Property)
{
    return Property.isEnumType() || ordinalTypes().contains(Property.metaType().id());
}

// Types whose bounds are not negative read their bytes unsigned.
qint64 rawOrdinal(const QVariant &Value, bool Unsigned)
{
    const qsizetype size = Value.metaType().sizeOf();
    const void *data = Value.constData();
    switch (size) {
    case 1: {
        qint8 v;
        std::memcpy(&v, data, 1);
        // The byte FF gives 255 when read unsigned and -1 when read signed.
        return Unsigned ? qint64(quint8(v)) : qint64(v);
    }
    case 2: {
        qint16 v;
        std::memcpy(&v, data, 2);
        return Unsigned ? qint64(quint16(v)) : qint64(v);
    }
    case 4: {
        qint32 v;
        std::memcpy(&v, data, 4);
        return v;
    }
    default: {
        qint64 v = 0;
        std::memcpy(&v, data, std::min<qsizetype>(size, 8));
        return v;
    }
    }
}

QVariant rawValue(QMetaType Type, qint64 Ordinal)
{
    const qsizetype size = Type.sizeOf();
    // QVariant copies as many bytes as the type's size from this buffer, so the type must fit in
    // eight. An ordinal too large for the type loses its high bytes: 300 stored in one byte
    // becomes 44.
    unsigned char buffer[8] = {};
    // Little-endian: the low bytes carry the value.
    std::memcpy(buffer, &Ordinal, std::min<qsizetype>(size, 8));
    return QVariant(Type, buffer);
}

template<typename T>
TOrdinalBounds boundsOf()
{
    return {qint64(std::numeric_limits<T>::min()), qint64(std::numeric_limits<T>::max())};
}

} // namespace

TPropertyType TPropertyType::OfClass(const QMetaObject *Class)
{
    // Class must not be null, as its name is read at once.
    return {QByteArray(Class->className()), Class};
}

bool TPropertyType::operator==(const TPropertyType &Other) const
{
    // With a class on either side the names are ignored, and a class type never equals a merely
    // named one.
    if (Class || Other.Class)
        return Class == Other.Class;
    return Name == Other.Name;
}

void RegisterOrdinalType(QMetaType Type, qint64 Low, qint64 High)
{
    ordinalTypes().insert(Type.id(), {Low, High});
}

void RegisterMethodType(const QByteArray &TypeName, const QString &Parameters)
{
    methodTypes().insert(TypeName, Parameters);
}

std::optional<QString> MethodTypeParameters(const QByteArray &TypeName)
{
    // An empty optional means the type is not registered, which differs from a registered method
    // type whose parameter text is empty.
    const auto found = methodTypes().constFind(TypeName);
    if (found == methodTypes().cend())
        return std::nullopt;
    return *found;
}

TTypeKind TypeKindOf(const QMetaProperty &Property)
{
    // Comes first because the declared name alone marks a method, whatever type Qt reports for the
    // property.
    if (methodTypes().contains(declaredTypeName(Property)))
        return tkMethod;
    // Qt reports flag types as enumeration types too, so sets would be taken for enumerations if
    // this test came later.
    if (Property.isFlagType())
        return tkSet;
    if (Property.isEnumType())
        return tkEnumeration;
    const QMetaType type = Property.metaType();
    // Must precede the tests below, or a registered gadget would be classed as a record and get no
    // editor.
    if (ordinalTypes().contains(type.id()))
        return tkInteger;
    switch (type.id()) {
    case QMetaType::Bool:
        return tkEnumeration;
    case QMetaType::Char:
        return tkChar;
    case QMetaType::QChar:
        return tkWChar;
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
        return tkInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return tkInt64;
    case QMetaType::Float:
    case QMetaType::Double:
        return tkFloat;
    case QMetaType::QString:
        return tkUString;
    case QMetaType::QByteArray:
        return tkLString;
    case QMetaType::QVariant:
        return tkVariant;
    case QMetaType::QStringList:
        return tkClass;
    default:
        break;
    }
    // Pointers to objects also carry the general pointer flag, so they are singled out before that
    // test.
    if (isObjectPointer(type))
        return tkClass;
    if (type.flags() & QMetaType::IsGadget)
        return tkRecord;
    if (type.flags() & QMetaType::IsPointer)
        return tkPointer;
    return tkUnknown;
}

TPropertyType PropertyTypeOf(const QMetaProperty &Property)
{
    // A component's objectName is its stored name.
    if (Property.enclosingMetaObject() == &QObject::staticMetaObject && qstrcmp(Property.name(), "objectName") == 0)
        return TPropertyType::Named("TComponentName");
    const QMetaType type = Property.metaType();
    // For object pointers the class decides, even if the class info declares another name for the
    // property.
    if (isObjectPointer(type))
        return TPropertyType::OfClass(type.metaObject());
    return TPropertyType::Named(declaredTypeName(Property));
}

TOrdinalBounds OrdinalBoundsOf(const QMetaProperty &Property)
{
    const QMetaType type = Property.metaType();
    // Registered bounds take priority, even over the values of an enumeration.
    if (const auto found = ordinalTypes().constFind(type.id()); found != ordinalTypes().cend())
        return {found->Low, found->High};
    if (Property.isEnumType()) {
        const QMetaEnum enumerator = Property.enumerator();
        // Without keys there is no first value to start from, so the bounds stay 0 and 0.
        if (enumerator.keyCount() == 0)
            return {};
        if (Property.isFlagType()) {
            // The elements are combined bit by bit: 1, 2 and 4 give the bounds 0 to 7.
            qint64 all = 0;
            for (int i = 0; i < enumerator.keyCount(); ++i)
                all |= enumerator.value(i);
            return {0, all};
        }
        // Keys need not be in ascending order, so all are compared: 5, -1 and 3 give -1 to 5.
        TOrdinalBounds bounds{enumerator.value(0), enumerator.value(0)};
        for (int i = 1; i < enumerator.keyCount(); ++i) {
            bounds.Low = std::min<qint64>(bounds.Low, enumerator.value(i));
            bounds.High = std::max<qint64>(bounds.High, enumerator.value(i));
        }
        return bounds;
    }
    switch (type.id()) {
    case QMetaType::Bool:
        return {0, 1};
    // Plain char may be signed on some platforms; the range 0 to 255 agrees with the unsigned cast
    // in OrdinalOf.
    case QMetaType::Char:
    case QMetaType::UChar:
        return boundsOf<quint8>();
    case QMetaType::QChar:
    case QMetaType::UShort:
        return boundsOf<quint16>();
    case QMetaType::SChar:
        return boundsOf<qint8>();
    case QMetaType::Short:
        return boundsOf<qint16>();
    case QMetaType::UInt:
        return boundsOf<quint32>();
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return boundsOf<qint64>();
    default:
        return boundsOf<qint32>();
    }
}

bool IsUnsignedType(const QMetaProperty &Property)
{
    return Property.metaType().id() == QMetaType::UInt;
}

qint64 OrdinalOf(const QMetaProperty &Property, const QVariant &Value)
{
    // The bytes are read directly only when the value really has the property's type; a plain
    // integer passed for an enumeration takes the conversions below.
    if (isRawOrdinal(Property) && Value.metaType() == Property.metaType())
        return rawOrdinal(Value, OrdinalBoundsOf(Property).Low >= 0);
    if (Value.metaType().id() == QMetaType::QChar)
        return Value.toChar().unicode();
    if (Value.metaType().id() == QMetaType::Char)
        return quint8(Value.value<char>());
    if (Value.metaType().id() == QMetaType::UInt || Value.metaType().id() == QMetaType::ULongLong)
        return qint64(Value.toULongLong());
    // A value that cannot be converted gives 0.
    return Value.toLongLong();
}

QVariant OrdinalValue(const QMetaProperty &Property, qint64 Ordinal)
{
    const QMetaType type = Property.metaType();
    // Built from bytes, so the type needs no registered conversion from an integer.
    if (isRawOrdinal(Property))
        return rawValue(type, Ordinal);
    switch (type.id()) {
    case QMetaType::Bool:
        return QVariant(Ordinal != 0);
    case QMetaType::QChar:
        return QVariant(QChar(char16_t(Ordinal)));
    case QMetaType::Char:
        return QVariant::fromValue(char(Ordinal));
    default: {
        // Converted so that the result carries the property's own type instead of a 64-bit
        // integer.
        QVariant value(Ordinal);
        value.convert(type);
        return value;
    }
    }
}
