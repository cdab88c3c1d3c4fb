/*
 * Converts between a QObject's properties and script values, choosing the script form from the
 * property's meta type. Reading and writing both begin by turning the name into a QMetaProperty,
 * which raises for an unknown name, and then test the property kinds in the same order. Nothing is
 * kept between calls, so each access looks the property up again.
 */
#include "ScriptPropertyAccess.h"

#include "platform/streaming/PublishedProperties.h"
#include "ReportScriptTexts.h"
#include "ScriptError.h"

#include <QMetaProperty>

namespace T = ReportScriptTexts;

namespace ScriptPropertyAccess {

namespace {

// Needs a non-null object, unlike has(), which answers false for null.
QMetaProperty propertyOf(const QObject *object, const QString &name)
{
    const std::optional<QMetaProperty> property
        = PublishedProperties::find(object->metaObject(), name);
    if (!property)
        throw EScriptError(T::UnknownMember.arg(name));
    return *property;
}

// Qt sets this flag for pointers to QObject and to classes derived from it, so one branch serves
// them all.
bool isObjectPointer(const QMetaType &type)
{
    return type.flags().testFlag(QMetaType::PointerToQObject);
}

} // namespace

bool has(const QObject *object, const QString &name)
{
    return object && PublishedProperties::find(object->metaObject(), name).has_value();
}

ScriptValue read(const QObject *object, const QString &name)
{
    const QMetaProperty property = propertyOf(object, name);
    const QVariant value = property.read(object);
    // Must come before the enumeration test, because Qt answers true to isEnumType() for flags as
    // well. A value of 5 (binary 101) becomes the set of ordinals 0 and 2.
    if (property.isFlagType()) {
        const quint64 bits = value.toULongLong();
        ScriptValue::Ordinals ordinals;
        for (size_t i = 0; i < 64; ++i)
            ordinals.set(i, (bits >> i) & 1);
        return ScriptValue::fromSet(ordinals);
    }
    if (property.isEnumType())
        return Variant(value.toLongLong());
    if (isObjectPointer(property.metaType()))
        return ScriptValue::fromObject(value.value<QObject *>());
    // An empty list and a list holding one empty line both read as empty text.
    if (value.metaType().id() == QMetaType::QStringList)
        return Variant(value.toStringList().join(QStringLiteral("\r\n")));
    try {
        return Variant::fromQVariant(value);
    } catch (const EConvertError &) {
        throw EScriptError(T::TypeMismatch);
    }
}

void write(QObject *object, const QString &name, const ScriptValue &value)
{
    const QMetaProperty property = propertyOf(object, name);
    // Tested before the value is looked at, so a read-only property is reported as such even when
    // the value would not fit. The message uses the property's own spelling, not the script's.
    if (!property.isWritable())
        throw EScriptError(T::ReadOnlyProperty.arg(QString::fromLatin1(property.name())));
    QVariant written;
    if (property.isFlagType()) {
        if (value.kind != ScriptValue::Set)
            throw EScriptError(T::TypeMismatch);
        quint64 bits = 0;
        for (size_t i = 0; i < 64; ++i)
            if (value.set.test(i))
                bits |= quint64(1) << i;
        written = QVariant(int(bits));
    } else if (property.isEnumType()) {
        if (value.kind != ScriptValue::Scalar || !value.scalar.isInteger())
            throw EScriptError(T::TypeMismatch);
        written = QVariant(int(value.scalar.toInt64()));
    } else if (isObjectPointer(property.metaType())) {
        if (value.kind != ScriptValue::Object)
            throw EScriptError(T::TypeMismatch);
        written = QVariant::fromValue(value.objectOrNull());
    } else if (property.metaType().id() == QMetaType::QStringList) {
        written = value.scalar.toText().split(QStringLiteral("\r\n"));
    } else {
        if (value.kind != ScriptValue::Scalar)
            throw EScriptError(T::TypeMismatch);
        written = value.scalar.toQVariant();
        // Converts in place to the property's exact type, so a scalar that has no such form is
        // refused before the object is touched.
        if (!written.convert(property.metaType()))
            throw EScriptError(T::TypeMismatch);
    }
    // Qt answers false when the property cannot take the value, and that must not pass silently in
    // a script.
    if (!property.write(object, written))
        throw EScriptError(T::TypeMismatch);
}

} // namespace ScriptPropertyAccess
