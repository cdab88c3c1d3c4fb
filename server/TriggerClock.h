#pragma once

#include <functional>

// The clock of the trigger schedules: the current date-time (days since
// 1899-12-30). The system clock unless a test installs another.
namespace TriggerClock {

double now();

// Installs a clock for the whole program; an empty function restores the
// system clock.
void install(std::function<double()> clock);

} // namespace TriggerClock

// Installs a clock for the lifetime of this object (tests).
class ScopedTriggerClock
{
public:
    explicit ScopedTriggerClock(std::function<double()> clock) { TriggerClock::install(std::move(clock)); }
    ~ScopedTriggerClock() { TriggerClock::install({}); }
    ScopedTriggerClock(const ScopedTriggerClock &) = delete;
    ScopedTriggerClock &operator=(const ScopedTriggerClock &) = delete;
};
