/*
 * Keeps one atomic flag; relaxed access makes no promise about the order of other data.
 */
#include "core/support/DesignMode.h"

#include <atomic>

namespace {
std::atomic<bool> designMode{false};
}

bool IsDesignMode()
{
    return designMode.load(std::memory_order_relaxed);
}

void SetDesignMode(bool on)
{
    designMode.store(on, std::memory_order_relaxed);
}
