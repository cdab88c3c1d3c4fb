/*
 * Keeps one process-wide hook under a mutex; each scope calls it on entry and exit.
 */
#include "actions/WaitCursorHook.h"

#include <mutex>

namespace {

std::mutex hookMutex;

WaitCursorHook &installedHook()
{
    static WaitCursorHook hook;
    return hook;
}

} // namespace

void InstallWaitCursorHook(WaitCursorHook Hook)
{
    const std::lock_guard lock(hookMutex);
    installedHook() = std::move(Hook);
}

WaitCursorScope::WaitCursorScope()
{
    {
        const std::lock_guard lock(hookMutex);
        // The copy ensures both calls reach the same hook, whatever is installed meanwhile.
        m_hook = installedHook();
    }
    if (m_hook)
        m_hook(true);
}

WaitCursorScope::~WaitCursorScope()
{
    if (m_hook)
        m_hook(false);
}
