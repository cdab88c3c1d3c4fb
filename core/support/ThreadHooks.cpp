/*
 * Passes calls to the main thread through one program-wide hook and lets a gate's owner call off
 * the waiting. Synchronize lists a shared pending call, gives the hook work that runs it, and
 * blocks until that work finishes or Release intervenes. hookMutex guards the hook, the gate's
 * mutex its list and flag, and each pending call's own mutex its outcome.
 */
#include "core/support/ThreadHooks.h"

#include <algorithm>
#include <condition_variable>
#include <exception>

namespace {

std::mutex hookMutex;
std::shared_ptr<const SynchronizeHook> synchronizeHook;

// Callers get a shared copy, so a hook replaced meanwhile lives until their call through it ends,
// and hookMutex is not held while it runs.
std::shared_ptr<const SynchronizeHook> installedHook()
{
    std::lock_guard lock(hookMutex);
    return synchronizeHook;
}

} // namespace

// One call handed to the main thread, and what its caller waits for.
struct SynchronizeGate::PendingCall
{
    explicit PendingCall(const std::function<void()> &work)
        : call(work)
    {
    }

    // On the main thread: runs the call unless it was released first. What
    // the call throws goes back to the caller.
    void RunOnMainThread()
    {
        {
            std::lock_guard lock(mutex);
            if (released)
                return;
        }
        std::exception_ptr failure;
        try {
            // The mutex is free while the call runs, so Release can get through from inside it.
            call();
        } catch (...) {
            failure = std::current_exception();
        }
        {
            std::lock_guard lock(mutex);
            finished = true;
            error = failure;
        }
        changed.notify_all();
    }

    // On the caller's thread: true once the call has run, false when it was
    // released first.
    bool Wait()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return finished || released; });
        // released wins over finished, so what a call throws after its release is not rethrown.
        if (released)
            return false;
        if (error)
            std::rethrow_exception(error);
        return true;
    }

    void Release()
    {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        changed.notify_all();
    }

    const std::function<void()> call;
    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;
    bool released = false;
    std::exception_ptr error;
};

void InstallSynchronizeHook(SynchronizeHook hook)
{
    auto installed = hook ? std::make_shared<const SynchronizeHook>(std::move(hook)) : nullptr;
    std::lock_guard lock(hookMutex);
    synchronizeHook = std::move(installed);
}

void SynchronizeWithMainThread(const std::function<void()> &call)
{
    SynchronizeGate gate;
    gate.Synchronize(call);
}

bool HasSynchronizeHook()
{
    return installedHook() != nullptr;
}

bool SynchronizeGate::Synchronize(const std::function<void()> &call)
{
    const std::shared_ptr<const SynchronizeHook> hook = installedHook();
    if (!hook) {
        call();
        return true;
    }
    auto pending = std::make_shared<PendingCall>(call);
    {
        // Checking the flag and joining the list under one lock means that Release either finds
        // this call listed or has already set the flag.
        std::lock_guard lock(m_mutex);
        if (m_released)
            return false;
        m_waiting.push_back(pending);
    }
    bool ran = false;
    try {
        (*hook)([pending] { pending->RunOnMainThread(); });
        ran = pending->Wait();
    } catch (...) {
        Unlist(pending);
        throw;
    }
    Unlist(pending);
    return ran;
}

void SynchronizeGate::Unlist(const std::shared_ptr<PendingCall> &pending)
{
    std::lock_guard lock(m_mutex);
    // Release copies the list without emptying it, so the entry is still there; erasing end()
    // would be undefined.
    m_waiting.erase(std::find(m_waiting.begin(), m_waiting.end(), pending));
}

void SynchronizeGate::Release()
{
    std::vector<std::shared_ptr<PendingCall>> waiting;
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        waiting = m_waiting;
    }
    // Woken callers still lock m_mutex in Unlist, so the gate has to outlive their Synchronize
    // calls.
    for (const std::shared_ptr<PendingCall> &pending : waiting)
        pending->Release();
}

void InitThreadCom()
{
}

void ReleaseThreadCom()
{
}
