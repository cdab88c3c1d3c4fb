/*
 * Walks a component tree and rewrites its secret properties in place, one way for writing and the
 * other way after parsing.
 */
#include "core/script/ScriptSecrets.h"

#include "core/script/StorePassword.h"
#include "core/support/Exception.h"
#include "platform/streaming/ComponentText.h"
#include "platform/streaming/SecretProperties.h"

namespace {

const QString UnreadableScriptSecret
    = QStringLiteral("Line %1: The stored value of %2 is damaged and cannot be read back; it is left empty");

} // namespace

void StoreScriptSecrets(StreamObject &Tree)
{
    ForEachSecretProperty(Tree, [](StreamObject &, StreamProperty &property) {
        property.value.text = StorePassword(property.value.text);
    });
}

void RestoreScriptSecrets(StreamObject &Tree)
{
    ForEachSecretProperty(Tree, [](StreamObject &object, StreamProperty &property) {
        // The catch sits inside the visit, so a damaged value is dealt with on its own.
        try {
            property.value.text = RestorePassword(property.value.text);
        } catch (const EConvertError &) {
            // An object without a name is reported by its class; the stored text stays out of the
            // message.
            const QString path = (object.name.isEmpty() ? object.className : object.name) + u'.' + property.name;
            ShowReadError(UnreadableScriptSecret.arg(property.line).arg(path));
            property.value.text.clear();
        }
    });
}
