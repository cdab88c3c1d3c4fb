#pragma once

#include "core/values/RegionalSettings.h"

#include <functional>

// What evaluation takes from the world outside the expression: the regional
// settings for number and date texts and the clock of the date functions.
// Hosts fill it before they share an environment; tests inject a clock.
struct ExprContext
{
    RegionalSettings Settings;
    // The current date-time (days since 1899-12-30); the system clock when
    // empty.
    std::function<double()> Clock;

    double Now() const;
};
