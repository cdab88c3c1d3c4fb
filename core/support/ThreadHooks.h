#pragma once

#include <functional>

// The hooks through which a thread that runs a script reaches the rest of
// the program.

// Runs a call synchronised with the program's main thread. The designer
// installs a hook that hands the call to its UI thread and waits for it (and
// runs it directly when the caller is the UI thread already); without a hook
// (server, console, tests) the call runs directly on the calling thread.
using SynchronizeHook = std::function<void(const std::function<void()> &call)>;
void InstallSynchronizeHook(SynchronizeHook hook);
void SynchronizeWithMainThread(const std::function<void()> &call);
// Whether a hook is installed, that is, whether synchronised calls may be
// handed to another thread.
bool HasSynchronizeHook();

// Every thread that runs a script initialises the component object model
// first and releases it at the end. Linux has no such model: both do nothing,
// and stay as the one place where a per-thread library setup would go.
void InitThreadCom();
void ReleaseThreadCom();
