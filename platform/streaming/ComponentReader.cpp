/*
 * Applies a parsed tree of stored objects to a live component tree. readRoot sets the root's
 * properties; readChildren then creates a child and hands it to its parent, or finds an inherited
 * one, reads its properties and descends. assign follows a dotted property name and assignValue
 * stores the value at its end. References are collected in m_fixups and resolved when the whole
 * tree stands. A property that cannot be read travels as a PropertyError up to readProperties,
 * which reports it and goes on; a block that cannot be placed raises and ends the read.
 */
#include "platform/streaming/ComponentReader.h"

#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/Collection.h"
#include "platform/streaming/Component.h"
#include "platform/streaming/ERefusedValue.h"
#include "platform/streaming/PropertyValues.h"
#include "platform/streaming/PublishedProperties.h"
#include "platform/streaming/StreamError.h"

#include <QHash>

#include <memory>

namespace {

// One property that cannot be read; reported and skipped.
struct PropertyError
{
    QString message;
};

[[noreturn]] void invalidValue()
{
    throw PropertyError{QStringLiteral("Invalid property value")};
}

QString pathOf(const QObject *object)
{
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

} // namespace

QString StreamReadError::text() const
{
    // The two texts go in with one call, so a percent sign and digit inside property are not taken
    // for a placeholder.
    return QStringLiteral("Line %1: Error reading %2: %3").arg(line).arg(property, message);
}

// The object or record whose property is set.
struct ComponentReader::Target
{
    // Either object or gadget is set, never both; object decides how read and write reach the
    // property.
    QObject *object = nullptr;
    void *gadget = nullptr;
    const QMetaObject *metaObject = nullptr;

    QVariant read(const QMetaProperty &property) const
    {
        return object ? property.read(object) : property.readOnGadget(gadget);
    }

    bool write(const QMetaProperty &property, const QVariant &value) const
    {
        return object ? property.write(object, value) : property.writeOnGadget(gadget, value);
    }
};

ComponentReader::ComponentReader(ErrorHook hook)
    : m_hook(std::move(hook))
{
}

void ComponentReader::readRoot(TComponent *root, const StreamObject &tree)
{
    // An earlier read that raised may have left entries behind.
    m_fixups.clear();
    if (!tree.name.isEmpty())
        root->setObjectName(tree.name);
    readProperties(root, tree.properties, pathOf(root));
    readChildren(root, root, tree.children);
    // Comes last, because a reference may name a component that stands later in the text.
    resolveReferences(root);
}

void ComponentReader::readChildren(TComponent *parent, TComponent *root, const std::vector<StreamObject> &children)
{
    for (const StreamObject &child : children) {
        TComponent *component = nullptr;
        if (child.kind == StreamObject::Inherited) {
            // The block changes a child that the parent already holds.
            for (TComponent *existing : parent->streamedChildren()) {
                if (existing->objectName().compare(child.name, Qt::CaseInsensitive) == 0) {
                    component = existing;
                    break;
                }
            }
            if (!component)
                throw EReadError(child.line, QStringLiteral("Inherited component %1 not found").arg(child.name));
        } else {
            const ClassRegistry::Entry *entry = ClassRegistry::getClass(child.className);
            if (!entry)
                throw EClassNotFound(child.line, child.className);
            // The unique_ptr frees the instance if it proves not to be a component; from setParent
            // on, the root owns it.
            std::unique_ptr<QObject> created(entry->create());
            component = qobject_cast<TComponent *>(created.get());
            if (!component)
                throw EReadError(child.line, QStringLiteral("Class %1 is not a component").arg(child.className));
            created.release()->setParent(root);
            component->setObjectName(child.name);
            try {
                parent->readChild(component);
            } catch (const EStreamError &) {
                throw;
            } catch (const Exception &error) {
                throw EReadError(child.line, error.message());
            }
        }
        readProperties(component, child.properties, pathOf(component));
        readChildren(component, root, child.children);
    }
}

void ComponentReader::readProperties(QObject *object, const std::vector<StreamProperty> &properties,
                                     const QString &path)
{
    const Target target{object, nullptr, object->metaObject()};
    for (const StreamProperty &property : properties) {
        // The try stands inside the loop, so one bad property costs only itself and those after it
        // are still read.
        try {
            NameParts parts;
            for (const QStringView part : QStringView(property.name).tokenize(u'.'))
                parts.append(part);
            assign(target, parts, 0, property, path);
        } catch (const PropertyError &error) {
            report(property.line, path + u'.' + property.name, error.message);
        }
    }
}

// Follows the dotted name from target to the property it names.
void ComponentReader::assign(const Target &target, const NameParts &parts, int index,
                             const StreamProperty &property, const QString &path)
{
    const std::optional<QMetaProperty> meta = PublishedProperties::find(target.metaObject, parts[index]);
    if (!meta)
        throw PropertyError{QStringLiteral("Property %1 does not exist").arg(parts[index])};
    if (index == parts.size() - 1) {
        assignValue(target, *meta, property, path);
        return;
    }

    switch (PublishedProperties::kindOf(*meta)) {
    case PublishedProperties::Strings:
        // The name must end right after this part: Lines.Strings is taken, while
        // Lines.Strings.Count goes on to the error below.
        if (index + 2 == parts.size() && parts[index + 1].compare(u"Strings", Qt::CaseInsensitive) == 0) {
            const StreamValue &value = property.value;
            if (value.kind != StreamValue::List)
                invalidValue();
            // The lines are gathered before the write, so a wrong item leaves the property as it
            // was.
            QStringList lines;
            for (const StreamValue &item : value.items) {
                if (item.kind != StreamValue::String)
                    invalidValue();
                lines += item.text;
            }
            if (!meta->isWritable() || !target.write(*meta, lines))
                invalidValue();
            return;
        }
        break;
    case PublishedProperties::Nested: {
        // The nested object is changed in place through its pointer, so nothing is written back.
        QObject *nested = target.read(*meta).value<QObject *>();
        if (!nested)
            throw PropertyError{QStringLiteral("Property %1 holds no object").arg(parts[index])};
        assign(Target{nested, nullptr, nested->metaObject()}, parts, index + 1, property, path);
        return;
    }
    case PublishedProperties::Record: {
        // A record is read as a copy. The rest of the name changes that copy, and the write after
        // it puts the whole record back; if the inner step throws, the stored record stays as it
        // was. For A.B.C, with A and B both records, B is written into A's copy before A is
        // written to its holder.
        QVariant record = target.read(*meta);
        assign(Target{nullptr, record.data(), record.metaType().metaObject()}, parts, index + 1, property, path);
        if (!meta->isWritable() || !target.write(*meta, record))
            invalidValue();
        return;
    }
    default:
        break;
    }
    // Names the part where the path stopped and what follows: in Grid.Size.Foo, with Size a plain
    // value, the message speaks of Size.Foo.
    QString rest = parts[index].toString();
    for (qsizetype i = index + 1; i < parts.size(); ++i) {
        rest += u'.';
        rest += parts[i];
    }
    throw PropertyError{QStringLiteral("Property %1 does not exist").arg(rest)};
}

void ComponentReader::assignValue(const Target &target, const QMetaProperty &meta, const StreamProperty &property,
                                  const QString &path)
{
    const StreamValue &value = property.value;
    switch (PublishedProperties::kindOf(meta)) {
    case PublishedProperties::Scalar: {
        if (!meta.isWritable())
            throw PropertyError{QStringLiteral("Property %1 is read-only").arg(QLatin1StringView(meta.name()))};
        const std::optional<QVariant> converted = PropertyValues::read(meta, value);
        if (!converted)
            invalidValue();
        try {
            if (!target.write(meta, *converted))
                invalidValue();
        } catch (const ERefusedValue &refused) {
            // A refusal raised during the write becomes a reported property error and keeps its
            // own words.
            throw PropertyError{refused.message()};
        }
        return;
    }
    case PublishedProperties::Reference:
        if (value.kind != StreamValue::Identifier || !meta.isWritable())
            invalidValue();
        if (value.isIdentifier(u"nil")) {
            // A QVariant built from the type alone holds a null pointer, which clears the
            // reference.
            if (!target.write(meta, QVariant(meta.metaType())))
                invalidValue();
        } else if (target.object) {
            // The named component may not exist yet, so the name is kept with its line and path
            // for resolveReferences.
            m_fixups.push_back({target.object, meta, value.text, property.line, path + u'.' + property.name});
        } else {
            invalidValue(); // records hold no references
        }
        return;
    case PublishedProperties::Collection: {
        QObject *collection = target.read(meta).value<QObject *>();
        if (value.kind != StreamValue::Collection || !collection)
            invalidValue();
        readCollection(collection, value, path + u'.' + property.name);
        return;
    }
    default:
        invalidValue();
    }
}

void ComponentReader::readCollection(QObject *object, const StreamValue &value, const QString &path)
{
    auto *collection = qobject_cast<TCollection *>(object);
    if (!collection)
        invalidValue();
    // Stored items replace those present; the two are not merged.
    collection->clear();
    for (const StreamItem &stored : value.collection) {
        TCollectionItem *item = collection->add();
        // The item is already counted, so count() - 1 is its index: properties of the first item
        // are reported under a path such as Main.Columns[0].
        readProperties(item, stored.properties, QStringLiteral("%1[%2]").arg(path).arg(collection->count() - 1));
    }
}

void ComponentReader::resolveReferences(TComponent *root)
{
    if (m_fixups.empty())
        return;
    // Names of the whole stored tree; the first of a depth-first walk wins.
    QHash<QString, TComponent *> byName;
    // An explicit stack walks the tree depth first. Children are pushed in reverse: for A and B, B
    // goes on first, so A and what lies below it are visited before B. When two components share a
    // name, the one visited earlier keeps it.
    std::vector<TComponent *> pending{root};
    while (!pending.empty()) {
        TComponent *component = pending.back();
        pending.pop_back();
        if (!component->objectName().isEmpty() && !byName.contains(component->objectName().toLower()))
            byName.insert(component->objectName().toLower(), component);
        const QList<TComponent *> children = component->streamedChildren();
        for (auto child = children.crbegin(); child != children.crend(); ++child)
            pending.push_back(*child);
    }
    // Takes the list out of the member, so nothing from this read is left for the next.
    for (const Fixup &fixup : std::exchange(m_fixups, {})) {
        if (!fixup.object)
            continue; // its holder was replaced while reading
        // The stored tree comes first; the resolver is asked only for a name not found there.
        TComponent *component = byName.value(fixup.name.toLower());
        if (!component && m_resolver)
            component = m_resolver(fixup.name);
        if (!component) {
            report(fixup.line, fixup.path, QStringLiteral("Component %1 not found").arg(fixup.name));
            continue;
        }
        const QMetaObject *wanted = fixup.property.metaType().metaObject();
        // The pointer is passed as a plain QObject, so the class is checked here before the write.
        if (!component->metaObject()->inherits(wanted)
            || !fixup.property.write(fixup.object, QVariant::fromValue(static_cast<QObject *>(component))))
            report(fixup.line, fixup.path, QStringLiteral("Invalid property value"));
    }
}

void ComponentReader::report(int line, const QString &path, const QString &message)
{
    // Without a hook the message is dropped and reading goes on all the same.
    if (m_hook)
        m_hook(StreamReadError{line, path, message});
}
