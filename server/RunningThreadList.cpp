/*
 * Keeps plain pointers to the runs in one list for the whole process, and each function holds the
 * list's lock for all of its work. Kill and CancelAll call into a run while holding it, so a run
 * that wants to leave waits in Remove until they are done with it. Items copies the values out, so
 * its result stays usable after the runs have ended.
 */
#include "server/RunningThreadList.h"

#include "core/script/TJuxtornScript.h"
#include "server/TTriggerThread.h"

#include <QMutex>

namespace {

// Made once and never destroyed, like the list of spawned run threads: a
// run still going on when the program ends removes itself from here.
struct List
{
    QMutex Lock;
    QList<TTriggerThread *> Threads;
};

List &list()
{
    static List *const instance = new List;
    return *instance;
}

} // namespace

void RunningThreadList::Add(TTriggerThread *Thread)
{
    QMutexLocker lock(&list().Lock);
    list().Threads.append(Thread);
}

void RunningThreadList::Remove(TTriggerThread *Thread)
{
    QMutexLocker lock(&list().Lock);
    // A pointer that is not in the list changes nothing here.
    list().Threads.removeOne(Thread);
}

QList<RunningThreadList::Item> RunningThreadList::Items()
{
    QMutexLocker lock(&list().Lock);
    QList<Item> items;
    for (const TTriggerThread *thread : std::as_const(list().Threads))
        items.append({thread->TriggerName, thread->Started, thread->ThreadHandle});
    return items;
}

bool RunningThreadList::Kill(qint64 Id)
{
    QMutexLocker lock(&list().Lock);
    for (TTriggerThread *thread : std::as_const(list().Threads)) {
        if (thread->ThreadHandle == Id) {
            thread->Project()->SetExitScript(true);
            return true;
        }
    }
    return false;
}

void RunningThreadList::CancelAll()
{
    QMutexLocker lock(&list().Lock);
    for (TTriggerThread *thread : std::as_const(list().Threads))
        thread->Project()->SetCancel(true);
}
