#include "server/TriggerClock.h"

#include "core/values/DateTimeCodec.h"

#include <mutex>

namespace {

std::mutex clockMutex;
std::function<double()> installedClock;

} // namespace

double TriggerClock::now()
{
    std::function<double()> clock;
    {
        std::lock_guard lock(clockMutex);
        clock = installedClock;
    }
    return clock ? clock() : DateTimeCodec::now();
}

void TriggerClock::install(std::function<double()> clock)
{
    std::lock_guard lock(clockMutex);
    installedClock = std::move(clock);
}
