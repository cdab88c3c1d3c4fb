/*
 * Converts between the trigger file object and its text tree. Writing streams the object first and
 * then protects the secrets in the tree; reading goes the other way on a parsed tree, pruning
 * blocks before it unprotects what remains. Both directions change only the tree, so the object
 * written keeps its plain values.
 */
#include "server/TriggerFileText.h"

#include "core/script/SecretText.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/ComponentText.h"
#include "platform/streaming/ComponentWriter.h"
#include "platform/streaming/SecretProperties.h"
#include "platform/streaming/StreamError.h"
#include "server/ServerTexts.h"
#include "server/TJuxtornServerFile.h"
#include "server/TJuxtornTrigger.h"
#include "server/TJuxtornTriggerGroup.h"

namespace {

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

// Rebuilds the list of children from those that fit under meta and repeats this below each of
// them. A dropped block takes its whole subtree with it, so one message stands for everything
// inside.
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
        // Must come before the move below, which empties child.
        dropForeignBlocks(child, entry->metaObject);
        kept.push_back(std::move(child));
    }
    object.children = std::move(kept);
}

} // namespace

StreamObject TriggerFileText::write(const TJuxtornServerFile &file)
{
    StreamObject tree = ComponentWriter().write(&file);
    ForEachSecretProperty(tree, [](StreamObject &, StreamProperty &property) {
        property.value.text = ProtectSecret(property.value.text);
    });
    return tree;
}

void TriggerFileText::prepareForReading(StreamObject &tree)
{
    // Pruning comes first, so secrets inside dropped blocks are neither decoded nor reported.
    dropForeignBlocks(tree, &TJuxtornServerFile::staticMetaObject);
    ForEachSecretProperty(tree, [](StreamObject &object, StreamProperty &property) {
        if (const std::optional<QString> secret = UnprotectSecret(property.value.text)) {
            property.value.text = *secret;
            return;
        }
        // The message names the object, or its class when it has no name.
        const QString path = (object.name.isEmpty() ? object.className : object.name) + u'.' + property.name;
        ShowReadError(ServerTexts::UnreadableSecret.arg(property.line).arg(path));
        // Cleared so that the stored form is not taken for the secret itself.
        property.value.text.clear();
    });
}
