#pragma once

#include "core/TExecuteStatus.h"

#include <QString>

#include <memory>

class TJuxtornTrigger;

// One run of a trigger. Made by the trigger's PrepareThread, then either
// started on a thread of its own (TJuxtornTrigger::Run), which frees the
// object when the run ends, or carried out in the caller's thread
// (TJuxtornTrigger::RunAndWait).
//
// The thread holds its trigger shared, so a reload of the trigger file
// never frees a trigger whose run is still going on; the destruction of a
// started thread lowers its trigger's count of running threads.
class TTriggerThread
{
public:
    explicit TTriggerThread(std::shared_ptr<TJuxtornTrigger> ATrigger);
    virtual ~TTriggerThread();
    TTriggerThread(const TTriggerThread &) = delete;
    TTriggerThread &operator=(const TTriggerThread &) = delete;

    // The trigger of the run; null after RunToFree.
    const std::shared_ptr<TJuxtornTrigger> &Trigger() const { return m_trigger; }

    TExecuteStatus Status = esNone;
    QString ErrorMessage;
    double Started = 0;

    // Runs Execute on a new thread; the thread frees the object when the run
    // ends. A thread that cannot be started is freed at once.
    static void Start(std::unique_ptr<TTriggerThread> Thread);
    // Carries out Execute in the calling thread.
    void RunAndWait();
    // Disposes of a thread whose work ran with RunAndWait: the trigger is
    // forgotten first, so the destruction does not lower its count again.
    static void RunToFree(std::unique_ptr<TTriggerThread> Thread);

protected:
    // One run of the trigger: the run layer overrides it (load the script,
    // run it, write the history row). The base does nothing.
    virtual void Execute();

private:
    std::shared_ptr<TJuxtornTrigger> m_trigger;
};
