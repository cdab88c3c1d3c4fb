/*
 * Reads a control's sort keys and enumeration value names by property name through Qt's
 * meta-object system.
 */
#include "report/BandOrder.h"

#include <QMetaEnum>
#include <QMetaProperty>

int BandOrder::IntegerProperty(const QObject *Control, const char *Name)
{
    return Control->property(Name).toInt();
}

QByteArray BandOrder::EnumerationName(const QObject *Control, const char *Name)
{
    const QMetaObject *meta = Control->metaObject();
    const int index = meta->indexOfProperty(Name);
    if (index < 0)
        return {};
    const QMetaProperty property = meta->property(index);
    const QVariant value = property.read(Control);
    if (!property.isEnumType())
        return {};
    QVariant number = value;
    if (!number.convert(QMetaType::fromType<int>()))
        return {};
    // valueToKey gives null for a value without a name, which becomes an empty array, the same
    // result as for a missing property.
    return QByteArray(property.enumerator().valueToKey(number.toInt()));
}
