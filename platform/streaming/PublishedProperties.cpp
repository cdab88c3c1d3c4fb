#include "platform/streaming/PublishedProperties.h"

#include "platform/streaming/Collection.h"
#include "platform/streaming/Component.h"
#include "platform/streaming/PropertyValues.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

QList<QMetaProperty> PublishedProperties::of(const QMetaObject *metaObject)
{
    const bool isObject = metaObject->inherits(&QObject::staticMetaObject);
    const int first = isObject ? QObject::staticMetaObject.propertyCount() : 0;
    QList<QMetaProperty> result;
    QSet<QByteArray> seen;
    for (int i = first; i < metaObject->propertyCount(); ++i) {
        const QByteArray name = metaObject->property(i).name();
        if (seen.contains(name))
            continue;
        seen.insert(name);
        result += metaObject->property(metaObject->indexOfProperty(name.constData()));
    }
    return result;
}

std::optional<QMetaProperty> PublishedProperties::find(const QMetaObject *metaObject, QStringView name)
{
    for (const QMetaProperty &property : of(metaObject)) {
        if (name.compare(QLatin1StringView(property.name()), Qt::CaseInsensitive) == 0)
            return property;
    }
    return std::nullopt;
}

bool PublishedProperties::isAlwaysStored(const QMetaObject *metaObject, const QMetaProperty &property)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    const QLatin1StringView name(property.name());
    for (int i = 0; i < metaObject->classInfoCount(); ++i) {
        const QMetaClassInfo info = metaObject->classInfo(i);
        if (qstrcmp(info.name(), "AlwaysStored") != 0)
            continue;
        const QStringList names = QString::fromLatin1(info.value()).split(separators, Qt::SkipEmptyParts);
        if (names.contains(name))
            return true;
    }
    return false;
}

PublishedProperties::Kind PublishedProperties::kindOf(const QMetaProperty &property)
{
    const QMetaType type = property.metaType();
    if (type == QMetaType::fromType<QStringList>())
        return Strings;
    if (type.flags() & QMetaType::PointerToQObject) {
        const QMetaObject *pointee = type.metaObject();
        if (!pointee)
            return Unsupported;
        if (pointee->inherits(&TComponent::staticMetaObject))
            return Reference;
        if (pointee->inherits(&TCollection::staticMetaObject))
            return Collection;
        return Nested;
    }
    if ((type.flags() & QMetaType::IsGadget) && type.metaObject())
        return Record;
    if (PropertyValues::isScalar(property))
        return Scalar;
    return Unsupported;
}
