/*
 * Keeps registered classes in one owning list and two indexes over it: a vector sorted by name,
 * blind to case, and a hash keyed by meta-object. registerClass fills all three; the lookups only
 * read them, and create goes through findClass, so an unknown name raises. Nothing here takes a
 * lock, so registration must be over before other threads look classes up.
 */
#include "platform/streaming/ClassRegistry.h"

#include "core/support/CaseBlind.h"
#include "core/support/Exception.h"

#include <QHash>
#include <QObject>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Entries stay at one address for the life of the program.
std::vector<std::unique_ptr<ClassRegistry::Entry>> &entries()
{
    // The unique_ptr keeps an entry in place when the vector grows, so the pointers in both
    // indexes stay valid.
    static std::vector<std::unique_ptr<ClassRegistry::Entry>> list;
    return list;
}

// The entries ordered by name without regard to case: every script a run
// builds looks its classes up by name, among a few hundred.
std::vector<const ClassRegistry::Entry *> &byName()
{
    static std::vector<const ClassRegistry::Entry *> index;
    return index;
}

QHash<const QMetaObject *, const ClassRegistry::Entry *> &byMetaObject()
{
    static QHash<const QMetaObject *, const ClassRegistry::Entry *> index;
    return index;
}

bool nameBefore(const ClassRegistry::Entry *entry, QStringView name)
{
    return CaseBlind::Compare(entry->name, name) < 0;
}

} // namespace

void ClassRegistry::registerClass(const QMetaObject *metaObject, Factory create)
{
    const QString name = QString::fromLatin1(metaObject->className());
    if (const Entry *existing = getClass(name)) {
        if (existing->metaObject == metaObject)
            return;
        throw Exception(QStringLiteral("A class named %1 already exists").arg(name));
    }
    entries().push_back(std::make_unique<Entry>(Entry{name, metaObject, create}));
    const Entry *entry = entries().back().get();
    auto &index = byName();
    // Inserting at the lower bound keeps the index sorted, which the binary search in getClass
    // needs.
    index.insert(std::lower_bound(index.begin(), index.end(), QStringView(name), nameBefore), entry);
    byMetaObject().insert(metaObject, entry);
}

const ClassRegistry::Entry *ClassRegistry::getClass(const QString &name)
{
    const auto &index = byName();
    // This finds the first name not before the wanted one, which may be a different name, hence
    // the second comparison.
    const auto found = std::lower_bound(index.begin(), index.end(), QStringView(name), nameBefore);
    if (found != index.end() && CaseBlind::Same((*found)->name, QStringView(name)))
        return *found;
    return nullptr;
}

const ClassRegistry::Entry &ClassRegistry::findClass(const QString &name)
{
    if (const Entry *entry = getClass(name))
        return *entry;
    throw Exception(QStringLiteral("Class %1 not found").arg(name));
}

const ClassRegistry::Entry *ClassRegistry::entryOf(const QMetaObject *metaObject)
{
    return byMetaObject().value(metaObject, nullptr);
}

QObject *ClassRegistry::create(const QString &name)
{
    return findClass(name).create();
}
