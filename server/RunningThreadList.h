#pragma once

#include <QList>
#include <QString>

class TTriggerThread;

// The runs in progress: the TTriggerThread objects between the begin and
// the end of their Execute, whichever thread carries them out (a thread of
// their own or the caller's, RunAndWait). It owns neither the runs nor any
// thread; SpawnedRunThreads owns and joins the threads started for runs.
// The "RunningThreads" and "KillThread" commands list and stop runs through
// it, and the server's stop cancels them; it has a lock of its own.
namespace RunningThreadList {

struct Item
{
    QString Name; // the trigger's name
    double Started = 0; // date-time
    qint64 Id = 0; // the operating-system id of the thread that runs it
};

void Add(TTriggerThread *Thread);
void Remove(TTriggerThread *Thread);

// The runs in progress, in the order they began.
QList<Item> Items();

// Asks the run whose thread has the id to end at its next action; false
// when no run in progress has that id.
bool Kill(qint64 Id);

// Asks every run in progress to stop (their scripts' cancel flag).
void CancelAll();

} // namespace RunningThreadList
