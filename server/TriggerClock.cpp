#include "server/TriggerClock.h"

#include "core/values/DateTimeCodec.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <mutex>

namespace {

std::mutex clockMutex;
std::function<double()> installedClock;
// Read without the lock on every reading: only tests install a clock.
std::atomic<bool> clockInstalled{false};

// When the time-zone rules were last read (seconds of the system clock).
std::atomic<time_t> zoneRead{0};

// The local date-time of the system clock, as DateTimeCodec::now gives it,
// without reading the time-zone rules again at every call (each run reads
// the clock twice or more): a changed zone is taken up within a minute.
double systemNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    time_t last = zoneRead.load(std::memory_order_relaxed);
    if ((now.tv_sec - last >= 60 || now.tv_sec < last)
        && zoneRead.compare_exchange_strong(last, now.tv_sec, std::memory_order_relaxed))
        ::tzset();
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    // A leap second counts as the last second of its minute.
    const int second = std::min(local.tm_sec, 59);
    return DateTimeCodec::combine(DateTimeCodec::encodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                                  DateTimeCodec::encodeTime(local.tm_hour, local.tm_min, second,
                                                            int(now.tv_nsec / 1000000)));
}

} // namespace

double TriggerClock::now()
{
    if (clockInstalled.load(std::memory_order_acquire)) {
        std::function<double()> clock;
        {
            std::lock_guard lock(clockMutex);
            clock = installedClock;
        }
        if (clock)
            return clock();
    }
    return systemNow();
}

void TriggerClock::install(std::function<double()> clock)
{
    std::lock_guard lock(clockMutex);
    clockInstalled.store(bool(clock), std::memory_order_release);
    installedClock = std::move(clock);
}
