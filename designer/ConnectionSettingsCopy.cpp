/*
 * Copies settings between two connections by trying a list of known kinds against the target and
 * using the Assign of the first that fits. Other kinds fall back to copying published properties
 * one by one.
 */
#include "designer/ConnectionSettingsCopy.h"

#include "connections/TConnectionABS.h"
#include "connections/TConnectionADO.h"
#include "connections/TConnectionDBF.h"
#include "connections/TConnectionLocal.h"
#include "connections/TConnectionMDBXLS.h"
#include "connections/TConnectionTXT.h"
#include "connections/TConnectionUni.h"
#include "connections/TConnectionXML.h"
#include "platform/streaming/PublishedProperties.h"

namespace {

template<class TKind>
bool copyAs(TConnection &target, const TConnection &source)
{
    // Only the target's class picks the kind; the source goes to Assign unchecked. The cast also
    // accepts classes derived from TKind, so a derived kind must be tried before its base.
    auto *kind = qobject_cast<TKind *>(&target);
    if (!kind)
        return false;
    kind->Assign(&source);
    return true;
}

} // namespace

void CopyConnectionSettings(TConnection &target, const TConnection &source)
{
    if (copyAs<TConnectionUni>(target, source) || copyAs<TConnectionABS>(target, source)
        || copyAs<TConnectionADO>(target, source) || copyAs<TConnectionMDBXLS>(target, source)
        || copyAs<TConnectionDBF>(target, source) || copyAs<TConnectionLocal>(target, source)
        || copyAs<TConnectionTXT>(target, source) || copyAs<TConnectionXML>(target, source))
        return;
    // A kind without a copy of its own: its plain stored settings.
    if (source.metaObject() != target.metaObject())
        return;
    // Both objects have the same class here, so a property found on the source can be written to
    // the target. Read-only properties and those not marked as stored are skipped.
    for (const QMetaProperty &property : PublishedProperties::of(source.metaObject())) {
        if (property.isWritable() && property.isStored())
            property.write(&target, property.read(&source));
    }
}
