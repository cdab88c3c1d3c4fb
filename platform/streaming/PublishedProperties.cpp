#include "platform/streaming/PublishedProperties.h"

#include "core/support/CaseBlind.h"
#include "platform/streaming/Collection.h"
#include "platform/streaming/Component.h"
#include "platform/streaming/PropertyValues.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

namespace {

// A property's name and its place in the class's list.
struct NamedProperty
{
    QLatin1StringView name; // the meta-object's own text
    qsizetype index;
};

bool lessWithoutCase(const NamedProperty &a, const NamedProperty &b)
{
    const int order = a.name.compare(b.name, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a.index < b.index;
}

// What a class publishes, worked out once per class: every read and write
// of a stored object asks for it, often many times per object.
struct ClassProperties
{
    QList<QMetaProperty> properties;
    // Sorted by name without regard to case, so that a name is found
    // without making a lower-case copy of it.
    std::vector<NamedProperty> byName;
    // The same names in ASCII lower case, each with the place byName finds
    // for it: a stored text names every property it sets, and a hash look-up
    // costs less than a binary search comparing without regard to case.
    QHash<QByteArray, qsizetype> byLowerName;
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
    for (qsizetype i = 0; i < entry->properties.size(); ++i)
        entry->byName.push_back({QLatin1StringView(entry->properties[i].name()), i});
    std::sort(entry->byName.begin(), entry->byName.end(), lessWithoutCase);
    const auto sameName = [](const NamedProperty &a, const NamedProperty &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) == 0;
    };
    entry->byName.erase(std::unique(entry->byName.begin(), entry->byName.end(), sameName), entry->byName.end());
    for (const NamedProperty &named : entry->byName) {
        if (std::all_of(named.name.begin(), named.name.end(), [](char c) { return uchar(c) < 0x80; }))
            entry->byLowerName.insert(QByteArray(named.name.data(), named.name.size()).toLower(), named.index);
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
// only to find it, and each thread remembers the entries it found: the
// threads that build scripts at once do not meet at the lock.
const ClassProperties &propertiesOf(const QMetaObject *metaObject)
{
    thread_local std::unordered_map<const QMetaObject *, const ClassProperties *> found;
    if (const auto known = found.find(metaObject); known != found.end())
        return *known->second;
    static std::shared_mutex lock;
    static std::unordered_map<const QMetaObject *, std::unique_ptr<ClassProperties>> classes;
    const ClassProperties *entry = nullptr;
    {
        const std::shared_lock reading(lock);
        const auto it = classes.find(metaObject);
        if (it != classes.end())
            entry = it->second.get();
    }
    if (!entry) {
        std::unique_ptr<ClassProperties> made = workOut(metaObject);
        const std::unique_lock writing(lock);
        // Another thread may have worked it out meanwhile: the first one stays.
        entry = classes.try_emplace(metaObject, std::move(made)).first->second.get();
    }
    found.emplace(metaObject, entry);
    return *entry;
}

} // namespace

QList<QMetaProperty> PublishedProperties::of(const QMetaObject *metaObject)
{
    return propertiesOf(metaObject).properties;
}

std::optional<QMetaProperty> PublishedProperties::find(const QMetaObject *metaObject, QStringView name)
{
    const ClassProperties &entry = propertiesOf(metaObject);
    // An ASCII name of common length is looked up in lower case, written
    // into a buffer on the stack; any other name takes the binary search.
    char lower[64];
    if (name.size() <= qsizetype(sizeof lower)
        && std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char c = char(name[i].unicode());
            lower[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        }
        const auto hit = entry.byLowerName.constFind(QByteArray::fromRawData(lower, name.size()));
        if (hit != entry.byLowerName.cend())
            return entry.properties[*hit];
    }
    const auto found = std::lower_bound(entry.byName.begin(), entry.byName.end(), name,
                                        [](const NamedProperty &known, QStringView wanted) {
                                            return CaseBlind::Compare(wanted, known.name) > 0;
                                        });
    if (found == entry.byName.end() || CaseBlind::Compare(name, found->name) != 0)
        return std::nullopt;
    return entry.properties[found->index];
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
