#pragma once

#include <functional>

// Shows the busy cursor while a routine that the designer calls from its
// editors waits for an outside answer. Only the designer installs a hook
// (it sets and restores the application's override cursor); without one,
// as in the server and in tests, nothing is shown.
using WaitCursorHook = std::function<void(bool Waiting)>;
void InstallWaitCursorHook(WaitCursorHook Hook);

// Calls the hook with true when made and with false when it goes, also when
// the routine fails.
class WaitCursorScope
{
public:
    WaitCursorScope();
    ~WaitCursorScope();
    WaitCursorScope(const WaitCursorScope &) = delete;
    WaitCursorScope &operator=(const WaitCursorScope &) = delete;

private:
    WaitCursorHook m_hook;
};
