#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// The hooks through which a thread that runs a script reaches the rest of
// the program.

// Hands a call to the program's main thread. The designer installs a hook
// that runs the call at once when the caller is its UI thread and otherwise
// queues it to that thread without waiting; the waiting is done here, so
// that a wait can be released (SynchronizeGate). A hook may also run the
// call at once on any thread. Without a hook (server, console, tests) calls
// run directly on the calling thread.
using SynchronizeHook = std::function<void(const std::function<void()> &call)>;
void InstallSynchronizeHook(SynchronizeHook hook);
// Runs the call synchronised with the main thread: through the hook, waiting
// until the main thread has run it, or directly without a hook.
void SynchronizeWithMainThread(const std::function<void()> &call);
// Whether a hook is installed, that is, whether synchronised calls may be
// handed to another thread.
bool HasSynchronizeHook();

// The synchronised calls of one caller (a script's runs), which the caller's
// owner can release together when it goes: a released call that the main
// thread has not started yet never runs (its queued work does nothing when
// it arrives), and its caller stops waiting for it and goes on as if it had
// run. A call the main thread is running already (the owner goes from inside
// it) runs to its end, but its caller no longer waits for it. Once released,
// every later call through a hook is dropped at once. Without a hook calls
// run directly on the calling thread, released or not: nobody waits for
// another thread then.
class SynchronizeGate
{
public:
    SynchronizeGate() = default;
    SynchronizeGate(const SynchronizeGate &) = delete;
    SynchronizeGate &operator=(const SynchronizeGate &) = delete;

    // Runs the call synchronised with the main thread unless the gate is
    // released first; false when the call was dropped.
    bool Synchronize(const std::function<void()> &call);
    // Releases the waiting calls and every later one.
    void Release();

private:
    struct PendingCall;

    void Unlist(const std::shared_ptr<PendingCall> &pending);

    std::mutex m_mutex;
    bool m_released = false;
    std::vector<std::shared_ptr<PendingCall>> m_waiting;
};

// Every thread that runs a script initialises the component object model
// first and releases it at the end. Linux has no such model: both do nothing,
// and stay as the one place where a per-thread library setup would go.
void InitThreadCom();
void ReleaseThreadCom();
