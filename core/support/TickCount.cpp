/*
 * Reads milliseconds from a replaceable clock whose pointer is atomic, so it can be swapped during
 * reads; the 32-bit system tick wraps after about 49.7 days.
 */
#include "core/support/TickCount.h"

#include <atomic>
#include <chrono>

namespace {

quint32 systemTickCount()
{
    using namespace std::chrono;
    return quint32(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::atomic<TickCountSource> tickSource{&systemTickCount};

} // namespace

quint32 GetTickCount()
{
    return tickSource.load()();
}

TickCountSource SetTickCountSource(TickCountSource source)
{
    return tickSource.exchange(source ? source : &systemTickCount);
}
