#pragma once

#include <QList>
#include <QString>

class TTriggerThread;

// The trigger threads whose run is in progress, under a lock of its own:
// runs enter it when they begin and leave it when they end, whichever thread
// carries them out. The server lists them and stops them through it.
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
