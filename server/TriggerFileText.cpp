#include "server/TriggerFileText.h"

#include "core/script/SecretText.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/ComponentText.h"
#include "platform/streaming/ComponentWriter.h"
#include "platform/streaming/StreamError.h"
#include "server/ServerTexts.h"
#include "server/TJuxtornServerFile.h"
#include "server/TJuxtornTrigger.h"
#include "server/TJuxtornTriggerGroup.h"

#include <QMetaClassInfo>
#include <QRegularExpression>

#include <functional>

namespace {

QStringList secretProperties(const QString &className)
{
    const ClassRegistry::Entry *entry = ClassRegistry::getClass(className);
    if (!entry)
        return {};
    QStringList names;
    // Every class of the hierarchy may name its own secrets.
    for (const QMetaObject *meta = entry->metaObject; meta; meta = meta->superClass()) {
        for (int i = meta->classInfoOffset(); i < meta->classInfoCount(); ++i) {
            if (qstrcmp(meta->classInfo(i).name(), "SecretProperties") == 0) {
                names += QString::fromLatin1(meta->classInfo(i).value())
                             .split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
            }
        }
    }
    return names;
}

void forEachSecret(StreamObject &object, const std::function<void(StreamProperty &)> &action)
{
    const QStringList secrets = secretProperties(object.className);
    for (StreamProperty &property : object.properties) {
        if (property.value.kind == StreamValue::String && secrets.contains(property.name, Qt::CaseInsensitive))
            action(property);
    }
    for (StreamObject &child : object.children)
        forEachSecret(child, action);
}

// Groups and triggers (which go to the default group) sit in the trigger
// file object, triggers in groups, nothing in triggers.
bool fitsUnder(const QMetaObject *parent, const QMetaObject *child)
{
    const bool isTrigger = child->inherits(&TJuxtornTrigger::staticMetaObject);
    if (parent->inherits(&TJuxtornServerFile::staticMetaObject))
        return isTrigger || child->inherits(&TJuxtornTriggerGroup::staticMetaObject);
    if (parent->inherits(&TJuxtornTriggerGroup::staticMetaObject))
        return isTrigger;
    return false;
}

void dropForeignBlocks(StreamObject &object, const QMetaObject *meta)
{
    std::vector<StreamObject> kept;
    for (StreamObject &child : object.children) {
        const ClassRegistry::Entry *entry = ClassRegistry::getClass(child.className);
        if (!entry) {
            ShowReadError(EClassNotFound(child.line, child.className).message());
            continue;
        }
        if (!fitsUnder(meta, entry->metaObject)) {
            ShowReadError(ServerTexts::UnexpectedClass.arg(child.line).arg(child.className,
                                                                                     object.className));
            continue;
        }
        dropForeignBlocks(child, entry->metaObject);
        kept.push_back(std::move(child));
    }
    object.children = std::move(kept);
}

} // namespace

StreamObject TriggerFileText::write(const TJuxtornServerFile &file)
{
    StreamObject tree = ComponentWriter().write(&file);
    forEachSecret(tree, [](StreamProperty &property) {
        property.value.text = ProtectSecret(property.value.text);
    });
    return tree;
}

void TriggerFileText::prepareForReading(StreamObject &tree)
{
    dropForeignBlocks(tree, &TJuxtornServerFile::staticMetaObject);
    std::function<void(StreamObject &)> readSecrets = [&readSecrets](StreamObject &object) {
        for (StreamProperty &property : object.properties) {
            if (property.value.kind != StreamValue::String
                || !secretProperties(object.className).contains(property.name, Qt::CaseInsensitive))
                continue;
            if (const std::optional<QString> secret = UnprotectSecret(property.value.text)) {
                property.value.text = *secret;
            } else {
                const QString path = (object.name.isEmpty() ? object.className : object.name) + u'.'
                    + property.name;
                ShowReadError(ServerTexts::UnreadableSecret.arg(property.line).arg(path));
                property.value.text.clear();
            }
        }
        for (StreamObject &child : object.children)
            readSecrets(child);
    };
    readSecrets(tree);
}
