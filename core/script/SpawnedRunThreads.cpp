#include "core/script/SpawnedRunThreads.h"

#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace {

struct Entry
{
    std::thread Thread;
    std::function<void()> Cancel;
    bool Done = false;
};

struct List
{
    std::mutex Mutex;
    std::condition_variable Ended;
    std::list<Entry> Entries;

    // Joins the ended threads; the caller holds the lock. Their jobs are
    // over, so the joins do not wait.
    void Reap()
    {
        for (auto it = Entries.begin(); it != Entries.end();) {
            if (it->Done) {
                it->Thread.join();
                it = Entries.erase(it);
            } else {
                ++it;
            }
        }
    }
};

// Made once and never destroyed, on purpose: a job may still be going on
// when the program ends (the server's stop gives runs a bounded time, then
// ends the process without its clean-up), and its thread takes the lock
// when it finishes. A list destroyed at exit would leave that thread a
// destroyed mutex; joining at exit could hang the exit on a run that does
// not end. The memory stays reachable, and the process's end frees it.
List &list()
{
    static List *const instance = new List;
    return *instance;
}

} // namespace

void SpawnedRunThreads::Start(std::function<void()> Job, std::function<void()> Cancel)
{
    List &runs = list();
    std::lock_guard lock(runs.Mutex);
    runs.Reap();
    runs.Entries.emplace_back();
    Entry *entry = &runs.Entries.back();
    entry->Cancel = std::move(Cancel);
    try {
        entry->Thread = std::thread([&runs, entry, job = std::move(Job)]() mutable {
            job();
            {
                // The cancel refers to what the job holds: it is dropped
                // under the lock before that is freed, so CancelAll never
                // reaches freed memory.
                std::lock_guard lock(runs.Mutex);
                entry->Cancel = nullptr;
            }
            job = nullptr; // frees what the job holds on its own thread
            {
                std::lock_guard lock(runs.Mutex);
                entry->Done = true;
            }
            runs.Ended.notify_all();
        });
    } catch (...) {
        runs.Entries.pop_back();
        throw;
    }
}

void SpawnedRunThreads::CancelAll()
{
    List &runs = list();
    std::lock_guard lock(runs.Mutex);
    for (const Entry &entry : runs.Entries) {
        if (!entry.Done && entry.Cancel)
            entry.Cancel();
    }
}

int SpawnedRunThreads::Count()
{
    List &runs = list();
    std::lock_guard lock(runs.Mutex);
    int count = 0;
    for (const Entry &entry : runs.Entries)
        count += entry.Done ? 0 : 1;
    return count;
}

bool SpawnedRunThreads::WaitAll(int TimeoutMs)
{
    List &runs = list();
    std::unique_lock lock(runs.Mutex);
    const bool allEnded = runs.Ended.wait_for(lock, std::chrono::milliseconds(TimeoutMs), [&runs] {
        for (const Entry &entry : runs.Entries) {
            if (!entry.Done)
                return false;
        }
        return true;
    });
    runs.Reap();
    return allEnded;
}
