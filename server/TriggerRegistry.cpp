/*
 * Keeps the trigger kinds in two structures under one mutex: a deque that owns the entries and a
 * list of pointers that gives their sorted order. Listing and lookup go through the order, so a
 * removed kind is invisible to them while its entry lives on.
 */
#include "server/TriggerRegistry.h"

#include "server/TJuxtornTrigger.h"

#include <QMutex>

#include <algorithm>
#include <deque>

namespace {

// Entries never move or go once made, so FindRegisteredTrigger can hand
// them out; a removed kind only leaves the order.
struct Registry
{
    QMutex mutex;
    std::deque<TRegisteredJuxScriptTrigger> entries;
    QList<const TRegisteredJuxScriptTrigger *> order;

    void addToOrder(const TRegisteredJuxScriptTrigger *entry)
    {
        if (order.contains(entry))
            return;
        // With upper_bound, a kind whose description equals an existing one, ignoring case, goes
        // after it.
        const auto position = std::upper_bound(order.begin(), order.end(), entry, [](const auto *a, const auto *b) {
            return a->Description.compare(b->Description, Qt::CaseInsensitive) < 0;
        });
        order.insert(position, entry);
    }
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
    // Searches the entries, not the order, so a kind removed before gets its old entry back. Only
    // the editor class is replaced; the description, on which the sorting rests, stays.
    for (TRegisteredJuxScriptTrigger &existing : held.entries) {
        if (existing.TriggerClass == entry.TriggerClass) {
            existing.EditorClass = entry.EditorClass;
            held.addToOrder(&existing);
            return;
        }
    }
    // Appending to a deque leaves references to its elements valid, which the pointers in the
    // order rely on.
    held.entries.push_back(entry);
    held.addToOrder(&held.entries.back());
}

void TriggerRegistry::remove(const QMetaObject *TriggerClass)
{
    Registry &held = registry();
    QMutexLocker lock(&held.mutex);
    held.order.removeIf([TriggerClass](const auto *entry) { return entry->TriggerClass == TriggerClass; });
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
