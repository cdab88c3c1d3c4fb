/*
 * Answers the current time from the installed clock or, without one, from DateTimeCodec; the flag
 * lets ordinary readings skip the mutex.
 */
#include "server/TriggerClock.h"

#include "core/values/DateTimeCodec.h"

#include <atomic>
#include <mutex>

namespace {

std::mutex clockMutex;
std::function<double()> installedClock;
// Read without the lock on every reading: only tests install a clock.
std::atomic<bool> clockInstalled{false};

} // namespace

double TriggerClock::now()
{
    if (clockInstalled.load(std::memory_order_acquire)) {
        std::function<double()> clock;
        {
            std::lock_guard lock(clockMutex);
            clock = installedClock;
        }
        // Called outside the lock: the mutex is not recursive, and a clock may itself call now or
        // install.
        if (clock)
            return clock();
    }
    return DateTimeCodec::now();
}

void TriggerClock::install(std::function<double()> clock)
{
    std::lock_guard lock(clockMutex);
    clockInstalled.store(bool(clock), std::memory_order_release);
    installedClock = std::move(clock);
}
