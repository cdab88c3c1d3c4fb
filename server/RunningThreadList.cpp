#include "server/RunningThreadList.h"

#include "core/script/TJuxtornScript.h"
#include "server/TTriggerThread.h"

#include <QMutex>

namespace {

QMutex listLock;

QList<TTriggerThread *> &threads()
{
    static QList<TTriggerThread *> list;
    return list;
}

} // namespace

void RunningThreadList::Add(TTriggerThread *Thread)
{
    QMutexLocker lock(&listLock);
    threads().append(Thread);
}

void RunningThreadList::Remove(TTriggerThread *Thread)
{
    QMutexLocker lock(&listLock);
    threads().removeOne(Thread);
}

QList<RunningThreadList::Item> RunningThreadList::Items()
{
    QMutexLocker lock(&listLock);
    QList<Item> items;
    for (const TTriggerThread *thread : std::as_const(threads()))
        items.append({thread->TriggerName, thread->Started, thread->ThreadHandle});
    return items;
}

bool RunningThreadList::Kill(qint64 Id)
{
    QMutexLocker lock(&listLock);
    for (TTriggerThread *thread : std::as_const(threads())) {
        if (thread->ThreadHandle == Id) {
            thread->Project()->SetExitScript(true);
            return true;
        }
    }
    return false;
}

void RunningThreadList::CancelAll()
{
    QMutexLocker lock(&listLock);
    for (TTriggerThread *thread : std::as_const(threads()))
        thread->Project()->SetCancel(true);
}
