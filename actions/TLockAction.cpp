/*
 * Takes a numbered or a named lock, runs the children and gives the lock back through a
 * destructor, so an exception from a child releases it too. Both waits try again until they
 * succeed or the run is cancelled, which ends them with EAbort.
 */
#include "actions/TLockAction.h"

#include "actions/ActionLocks.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

#include <QThread>

#include <mutex>

namespace {

constexpr int PollMs = 200;

} // namespace

void TLockAction::Execute()
{
    if (Lock >= 1 && Lock <= 5)
        RunInNumberedLock();
    else
        RunInNamedLock();
}

void TLockAction::RunInNumberedLock()
{
    QRecursiveMutex &mutex = ActionLocks::instance().NumberedLock(Lock);
    TJuxtornScript *project = GetProject();
    while (!mutex.tryLock(PollMs)) {
        if (project->Cancel())
            throw EAbort();
    }
    // tryLock has locked the mutex already; adopt_lock takes over that lock and unlocks it at the
    // end of the scope.
    std::unique_lock held(mutex, std::adopt_lock);
    LogExecuted(ActionTexts::LockOn.arg(Lock));
    ExecuteChildren();
}

void TLockAction::RunInNamedLock()
{
    const QString name = GetProject()->GetVarText(LockId, nfaException);
    WaitForNamedLock(name);
    // Set up only after the wait has succeeded, so a wait that throws releases nothing.
    struct Release
    {
        QString Name;
        ~Release() { ActionLocks::instance().ReleaseNamedLock(Name); }
    } release{name};
    LogExecuted(ActionTexts::LockOn.arg(name));
    ExecuteChildren();
}

void TLockAction::WaitForNamedLock(const QString &name)
{
    TJuxtornScript *project = GetProject();
    ActionLocks &locks = ActionLocks::instance();
    while (!locks.AcquireNamedLock(name, project)) {
        if (locks.HoldsNamedLock(name, project))
            throw Exception(ActionTexts::LockAlreadyHeld.arg(name));
        if (project->Cancel())
            throw EAbort();
        QThread::msleep(PollMs);
    }
}
