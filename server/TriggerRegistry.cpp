#include "server/TriggerRegistry.h"

#include "server/TJuxtornTrigger.h"

#include <QMutex>

#include <algorithm>
#include <deque>

namespace {

// Entries never move once made, so FindRegisteredTrigger can hand them out.
struct Registry
{
    QMutex mutex;
    std::deque<TRegisteredJuxScriptTrigger> entries;
    QList<const TRegisteredJuxScriptTrigger *> order;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

} // namespace

QList<TRegisteredJuxScriptTrigger> TriggerRegistry::entries()
{
    Registry &held = registry();
    QMutexLocker lock(&held.mutex);
    QList<TRegisteredJuxScriptTrigger> list;
    for (const TRegisteredJuxScriptTrigger *entry : std::as_const(held.order))
        list += *entry;
    return list;
}

void TriggerRegistry::insert(const TRegisteredJuxScriptTrigger &entry)
{
    Registry &held = registry();
    QMutexLocker lock(&held.mutex);
    for (TRegisteredJuxScriptTrigger &existing : held.entries) {
        if (existing.TriggerClass == entry.TriggerClass) {
            existing.EditorClass = entry.EditorClass;
            return;
        }
    }
    held.entries.push_back(entry);
    const TRegisteredJuxScriptTrigger *added = &held.entries.back();
    const auto position = std::upper_bound(held.order.begin(), held.order.end(), added,
                                           [](const auto *a, const auto *b) {
                                               return a->Description.compare(b->Description, Qt::CaseInsensitive) < 0;
                                           });
    held.order.insert(position, added);
}

const TRegisteredJuxScriptTrigger *FindRegisteredTrigger(const TJuxtornTrigger *Trigger)
{
    if (!Trigger)
        return nullptr;
    Registry &held = registry();
    QMutexLocker lock(&held.mutex);
    for (const TRegisteredJuxScriptTrigger *entry : std::as_const(held.order)) {
        if (Trigger->metaObject()->inherits(entry->TriggerClass))
            return entry;
    }
    return nullptr;
}
