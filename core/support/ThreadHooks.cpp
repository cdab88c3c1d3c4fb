#include "core/support/ThreadHooks.h"

#include <memory>
#include <mutex>

namespace {

std::mutex hookMutex;
std::shared_ptr<const SynchronizeHook> synchronizeHook;

} // namespace

void InstallSynchronizeHook(SynchronizeHook hook)
{
    auto installed = hook ? std::make_shared<const SynchronizeHook>(std::move(hook)) : nullptr;
    std::lock_guard lock(hookMutex);
    synchronizeHook = std::move(installed);
}

void SynchronizeWithMainThread(const std::function<void()> &call)
{
    std::shared_ptr<const SynchronizeHook> hook;
    {
        std::lock_guard lock(hookMutex);
        hook = synchronizeHook;
    }
    if (hook)
        (*hook)(call);
    else
        call();
}

bool HasSynchronizeHook()
{
    std::lock_guard lock(hookMutex);
    return synchronizeHook != nullptr;
}

void InitThreadCom()
{
}

void ReleaseThreadCom()
{
}
