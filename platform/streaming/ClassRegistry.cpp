#include "platform/streaming/ClassRegistry.h"

#include "core/support/Exception.h"

#include <QObject>

#include <memory>
#include <vector>

namespace {

// Entries stay at one address for the life of the program.
std::vector<std::unique_ptr<ClassRegistry::Entry>> &entries()
{
    static std::vector<std::unique_ptr<ClassRegistry::Entry>> list;
    return list;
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
}

const ClassRegistry::Entry *ClassRegistry::getClass(const QString &name)
{
    for (const auto &entry : entries()) {
        if (entry->name.compare(name, Qt::CaseInsensitive) == 0)
            return entry.get();
    }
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
    for (const auto &entry : entries()) {
        if (entry->metaObject == metaObject)
            return entry.get();
    }
    return nullptr;
}

QObject *ClassRegistry::create(const QString &name)
{
    return findClass(name).create();
}
