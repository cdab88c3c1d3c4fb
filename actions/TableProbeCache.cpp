/*
 * Keeps table probes in a process-wide store, by connection address and then by case-folded table
 * name. Probe looks there first and asks the database only on a miss; Forget and ForgetScript
 * empty the entries so that the next Probe asks again. Each access to the map holds the store's
 * one mutex.
 */
#include "actions/TableProbeCache.h"

#include "connections/TConnection.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/script/TJuxtornScript.h"

#include <QHash>

#include <mutex>
#include <unordered_map>

namespace {

using Probes = QHash<QString, std::shared_ptr<const TableProbe>>;

struct Store
{
    std::mutex mutex;
    // An entry lives as long as its connection; forgetting empties it.
    std::unordered_map<const TConnection *, Probes> byConnection;
};

Store &store()
{
    static Store instance;
    return instance;
}

// The shared pointer is copied out under the lock, so a caller's probe outlives a Forget that runs
// meanwhile. An unknown table gives a null pointer.
std::shared_ptr<const TableProbe> find(const TConnection *connection, const QString &key)
{
    Store &s = store();
    std::lock_guard lock(s.mutex);
    const auto entry = s.byConnection.find(connection);
    return entry == s.byConnection.end() ? nullptr : entry->second.value(key);
}

void keep(TConnection *connection, const QString &key, std::shared_ptr<const TableProbe> probe)
{
    Store &s = store();
    std::lock_guard lock(s.mutex);
    // The added flag is true only for the connection's first table, so the destroyed handler is
    // connected once. Forget clears an entry rather than erasing it, which keeps that true.
    const auto [entry, added] = s.byConnection.try_emplace(connection);
    entry->second.insert(key, std::move(probe));
    if (!added)
        return;
    // A later connection may get the same address: its entry goes with it.
    QObject::connect(connection, &QObject::destroyed, [connection] {
        Store &owner = store();
        std::lock_guard erase(owner.mutex);
        owner.byConnection.erase(connection);
    });
}

} // namespace

namespace TableProbeCache {

std::shared_ptr<const TableProbe> Probe(TConnection *connection, const QString &tableName)
{
    const QString key = tableName.toCaseFolded();
    if (std::shared_ptr<const TableProbe> known = find(connection, key))
        return known;
    // Made outside the lock, so a slow database holds up no other thread. If Make throws, nothing
    // is stored.
    auto made = std::make_shared<const TableProbe>(TableProbe::Make(connection, tableName));
    keep(connection, key, made);
    return made;
}

void Forget(const TConnection *connection)
{
    Store &s = store();
    std::lock_guard lock(s.mutex);
    const auto entry = s.byConnection.find(connection);
    if (entry != s.byConnection.end())
        entry->second.clear();
}

void ForgetScript(TJuxtornScript *project)
{
    TJuxScriptDatabases *databases = project->Databases();
    for (int i = 0; i < databases->count(); ++i) {
        if (auto *connection = qobject_cast<TConnection *>(databases->GetItem(i)->Connection()))
            Forget(connection);
    }
}

} // namespace TableProbeCache
