#include "platform/streaming/PublishedProperties.h"

#include "platform/streaming/Collection.h"
#include "platform/streaming/Component.h"
#include "platform/streaming/PropertyValues.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace {

// What a class publishes, worked out once per class: every read and write
// of a stored object asks for it, often many times per object.
struct ClassProperties
{
    QList<QMetaProperty> properties;
    QHash<QString, qsizetype> indexByLowerName;
    QSet<QByteArray> alwaysStored;
    // Property name -> index of its "<Name>Stored()" method, for the
    // properties that have one.
    QHash<QByteArray, int> storedMethods;
};

QList<QMetaProperty> listProperties(const QMetaObject *metaObject)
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

QSet<QByteArray> listAlwaysStored(const QMetaObject *metaObject)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    QSet<QByteArray> names;
    for (int i = 0; i < metaObject->classInfoCount(); ++i) {
        const QMetaClassInfo info = metaObject->classInfo(i);
        if (qstrcmp(info.name(), "AlwaysStored") != 0)
            continue;
        const QStringList listed = QString::fromLatin1(info.value()).split(separators, Qt::SkipEmptyParts);
        for (const QString &name : listed)
            names.insert(name.toLatin1());
    }
    return names;
}

std::unique_ptr<ClassProperties> workOut(const QMetaObject *metaObject)
{
    auto entry = std::make_unique<ClassProperties>();
    entry->properties = listProperties(metaObject);
    // Names differing in case only: the first declared wins, as a reader
    // going down the list would find it.
    for (qsizetype i = 0; i < entry->properties.size(); ++i) {
        const QString lowerName = QString::fromLatin1(entry->properties[i].name()).toLower();
        if (!entry->indexByLowerName.contains(lowerName))
            entry->indexByLowerName.insert(lowerName, i);
    }
    entry->alwaysStored = listAlwaysStored(metaObject);
    for (const QMetaProperty &property : std::as_const(entry->properties)) {
        const int method = metaObject->indexOfMethod(QByteArray(property.name()) + "Stored()");
        if (method >= 0)
            entry->storedMethods.insert(QByteArray(property.name()), method);
    }
    return entry;
}

// Meta-objects live as long as the program, so their entries are never
// dropped; an entry once made is never changed, so a reader needs the lock
// only to find it.
const ClassProperties &propertiesOf(const QMetaObject *metaObject)
{
    static std::shared_mutex lock;
    static std::unordered_map<const QMetaObject *, std::unique_ptr<ClassProperties>> classes;
    {
        const std::shared_lock reading(lock);
        const auto found = classes.find(metaObject);
        if (found != classes.end())
            return *found->second;
    }
    std::unique_ptr<ClassProperties> entry = workOut(metaObject);
    const std::unique_lock writing(lock);
    // Another thread may have worked it out meanwhile: the first one stays.
    return *classes.try_emplace(metaObject, std::move(entry)).first->second;
}

} // namespace

QList<QMetaProperty> PublishedProperties::of(const QMetaObject *metaObject)
{
    return propertiesOf(metaObject).properties;
}

std::optional<QMetaProperty> PublishedProperties::find(const QMetaObject *metaObject, QStringView name)
{
    const ClassProperties &entry = propertiesOf(metaObject);
    const auto found = entry.indexByLowerName.constFind(name.toString().toLower());
    if (found == entry.indexByLowerName.cend())
        return std::nullopt;
    return entry.properties[*found];
}

bool PublishedProperties::isAlwaysStored(const QMetaObject *metaObject, const QMetaProperty &property)
{
    return propertiesOf(metaObject).alwaysStored.contains(QByteArray(property.name()));
}

bool PublishedProperties::isStoredIn(const QObject *object, const QMetaProperty &property)
{
    const QMetaObject *metaObject = object->metaObject();
    const ClassProperties &entry = propertiesOf(metaObject);
    if (entry.storedMethods.isEmpty())
        return true;
    const auto found = entry.storedMethods.constFind(QByteArray(property.name()));
    if (found == entry.storedMethods.cend())
        return true;
    const int index = *found;
    bool stored = true;
    metaObject->method(index).invoke(const_cast<QObject *>(object), Qt::DirectConnection,
                                     Q_RETURN_ARG(bool, stored));
    return stored;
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
