/*
 * Turns a live component into a tree of names and values by walking its published properties and
 * leaving out those that match a fresh instance. writeComponent() recurses over child components,
 * while writeProperties() recurses over nested objects and records and flattens them into one list
 * of dotted names. A collection becomes a single value whose items are again filled by
 * writeProperties(). The fresh instances are cached in m_fresh for the writer's lifetime, and a
 * depth count passed down every recursion stops at the parser's own limit.
 */
#include "platform/streaming/ComponentWriter.h"

#include "core/support/Exception.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/Collection.h"
#include "platform/streaming/Component.h"
#include "platform/streaming/PropertyValues.h"
#include "platform/streaming/PublishedProperties.h"
#include "platform/streaming/TextFormParser.h"

#include <QRegularExpression>

// The object or record whose properties are written, and the matching one of
// a fresh instance that holds the defaults.
struct ComponentWriter::Target
{
    // of() sets object and ofRecord() sets gadget, never both, and read() chooses the access by
    // that. Neither pointer is owned.
    const QObject *object = nullptr;
    const void *gadget = nullptr;
    const QMetaObject *metaObject = nullptr;

    static Target of(const QObject *object) { return {object, nullptr, object->metaObject()}; }

    static Target ofRecord(const QVariant &record)
    {
        // The pointer leads into the variant's own storage, so the variant passed in must outlive
        // the Target.
        return {nullptr, record.constData(), record.metaType().metaObject()};
    }

    QVariant read(const QMetaProperty &property) const
    {
        return object ? property.read(object) : property.readOnGadget(gadget);
    }
};

namespace {

bool isIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

QString className(const QObject *object)
{
    return QString::fromLatin1(object->metaObject()->className());
}

StreamValue referenceValue(const QVariant &value, const QString &property)
{
    // References are stored by name, so a null pointer becomes nil, and a component whose name is
    // empty or no identifier raises: the reader would have nothing to look up.
    const QObject *component = value.value<QObject *>();
    if (!component)
        return StreamValue::fromIdentifier(QStringLiteral("nil"));
    if (!isIdentifier(component->objectName()))
        throw Exception(QStringLiteral("%1 refers to a component without a valid name").arg(property));
    return StreamValue::fromIdentifier(component->objectName());
}

} // namespace

// Defined here because destroying m_fresh deletes QObjects, a class the header only declares.
ComponentWriter::ComponentWriter() = default;
ComponentWriter::~ComponentWriter() = default;

StreamObject ComponentWriter::write(const TComponent *root)
{
    return writeComponent(root, 0);
}

StreamObject ComponentWriter::writeComponent(const TComponent *component, int depth)
{
    if (depth > TextFormParser::maxDepth)
        throw Exception(QStringLiteral("Components nest too deeply to be stored"));
    const QMetaObject *metaObject = component->metaObject();
    if (!ClassRegistry::entryOf(metaObject))
        throw Exception(QStringLiteral("Class %1 is not registered").arg(className(component)));
    // An empty name is allowed and leaves the block unnamed; such a component can be stored as
    // long as no written property refers to it.
    if (!component->objectName().isEmpty() && !isIdentifier(component->objectName()))
        throw Exception(QStringLiteral("'%1' is not a valid component name").arg(component->objectName()));

    StreamObject object;
    object.name = component->objectName();
    object.className = className(component);
    // Target::of() dereferences its argument; the registration check above ensures that there is a
    // factory to make this instance.
    const Target fresh = Target::of(freshInstance(metaObject));
    writeProperties(Target::of(component), &fresh, QString(), object.properties, depth + 1);
    for (const TComponent *child : component->streamedChildren())
        object.children.push_back(writeComponent(child, depth + 1));
    return object;
}

// Appends to out, which nested calls share: a Size inside Font arrives as "Font.Size" through the
// prefix "Font.". Without a fresh target nothing is compared, and every storable value is written.
void ComponentWriter::writeProperties(const Target &holder, const Target *fresh, const QString &prefix,
                                      std::vector<StreamProperty> &out, int depth)
{
    if (depth > TextFormParser::maxDepth)
        throw Exception(QStringLiteral("Objects nest too deeply to be stored"));
    for (const QMetaProperty &property : PublishedProperties::of(holder.metaObject)) {
        if (!property.isStored() || (holder.object && !PublishedProperties::isStoredIn(holder.object, property)))
            continue;
        const QString name = prefix + QLatin1StringView(property.name());
        const bool always = PublishedProperties::isAlwaysStored(holder.metaObject, property);

        // Writes a value unless it equals the fresh instance's.
        auto store = [&](const QString &storedName, const StreamValue &value, auto &&freshValue) {
            // The default comes as a callable because the callers' lambdas dereference fresh
            // unchecked; it runs only after this test has shown that fresh is there.
            if (!always && fresh) {
                try {
                    // The stored forms are compared, not the property values, so a property is
                    // left out exactly when its text form would be the default's.
                    if (freshValue() == value)
                        return;
                } catch (const Exception &) {
                    // a default the form cannot hold differs from any stored value
                }
            }
            out.push_back({storedName, value, 0});
        };

        switch (PublishedProperties::kindOf(property)) {
        case PublishedProperties::Scalar:
            // The value is converted before store() compares it, so one that the form cannot hold
            // raises even if the default is the same.
            if (property.isWritable())
                store(name, PropertyValues::write(property, holder.read(property)),
                      [&] { return PropertyValues::write(property, fresh->read(property)); });
            break;
        case PublishedProperties::Strings:
            if (property.isWritable())
                store(name + QStringLiteral(".Strings"),
                      StreamValue::fromStrings(holder.read(property).toStringList()),
                      [&] { return StreamValue::fromStrings(fresh->read(property).toStringList()); });
            break;
        case PublishedProperties::Reference:
            if (property.isWritable())
                store(name, referenceValue(holder.read(property), name),
                      [&] { return referenceValue(fresh->read(property), name); });
            break;
        case PublishedProperties::Collection: {
            const QObject *collection = holder.read(property).value<QObject *>();
            if (!collection)
                break;
            // The collection is compared and stored as a whole: if one item of three differs from
            // the default list, all three are written.
            store(name, collectionValue(collection, depth + 1), [&] {
                const QObject *freshCollection = fresh->read(property).value<QObject *>();
                return freshCollection ? collectionValue(freshCollection, depth + 1)
                                       : StreamValue::fromIdentifier(QStringLiteral("nil"));
            });
            break;
        }
        case PublishedProperties::Nested: {
            const QObject *nested = holder.read(property).value<QObject *>();
            if (!nested)
                break;
            // The owner's own default comes first, since an owner may set up its nested object
            // differently from the class. If a fresh owner has Font.Size 10, a 10 is left out and
            // an 8 is written, whatever a bare font starts with. Only when the owner has no such
            // object, or one of another class, does a fresh instance of the nested class serve.
            const QObject *freshNested = fresh ? fresh->read(property).value<QObject *>() : nullptr;
            if (!freshNested || freshNested->metaObject() != nested->metaObject())
                freshNested = freshInstance(nested->metaObject());
            // An unregistered nested class has no fresh instance; the null passed on then turns
            // comparison off.
            const Target freshTarget = freshNested ? Target::of(freshNested) : Target{};
            writeProperties(Target::of(nested), freshNested ? &freshTarget : nullptr,
                            name + u'.', out, depth + 1);
            break;
        }
        case PublishedProperties::Record: {
            const QVariant record = holder.read(property);
            QVariant freshRecord = fresh ? fresh->read(property) : QVariant();
            // Without a default of the same type, a default-constructed record takes its place, so
            // the fields below always have something to be compared with.
            if (freshRecord.metaType() != record.metaType())
                freshRecord = QVariant(record.metaType());
            const Target freshTarget = Target::ofRecord(freshRecord);
            writeProperties(Target::ofRecord(record), &freshTarget, name + u'.', out, depth + 1);
            break;
        }
        case PublishedProperties::Unsupported:
            // Raises instead of skipping, so that no value is lost unnoticed. Properties marked as
            // not stored have been passed over above and may have any type.
            throw Exception(QStringLiteral("Property %1 of %2 has the type %3, which cannot be stored")
                                .arg(name, QString::fromLatin1(holder.metaObject->className()),
                                     QString::fromLatin1(property.typeName())));
        }
    }
}

StreamValue ComponentWriter::collectionValue(const QObject *object, int depth)
{
    StreamValue value = StreamValue::emptyCollection();
    const auto *collection = qobject_cast<const TCollection *>(object);
    if (!collection)
        return value;
    // One detached item supplies the defaults for all items and is deleted on return.
    const std::unique_ptr<TCollectionItem> freshItem(collection->createDetachedItem());
    const Target fresh = Target::of(freshItem.get());
    for (const TCollectionItem *item : collection->items()) {
        StreamItem stored;
        writeProperties(Target::of(item), &fresh, QString(), stored.properties, depth + 1);
        // An item is added even if all its values are defaults and its property list is empty;
        // otherwise the collection would come back shorter.
        value.collection.push_back(std::move(stored));
    }
    return value;
}

// A fresh instance of a registered class, made once per writer; nullptr for
// a class that is not registered (its values are then all written).
const QObject *ComponentWriter::freshInstance(const QMetaObject *metaObject)
{
    auto found = m_fresh.find(metaObject);
    if (found == m_fresh.end()) {
        const ClassRegistry::Entry *entry = ClassRegistry::entryOf(metaObject);
        // A null result is cached too, so an unregistered class is looked up once. The map owns
        // the instances and never erases them, so the returned pointers stay valid as long as the
        // writer.
        found = m_fresh.emplace(metaObject, entry ? std::unique_ptr<QObject>(entry->create()) : nullptr).first;
    }
    return found->second.get();
}
