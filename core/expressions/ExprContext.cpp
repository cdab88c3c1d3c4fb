/*
 * Gives the date functions their current time, from the injected clock if one is set.
 */
#include "core/expressions/ExprContext.h"

#include "core/values/DateTimeCodec.h"

double ExprContext::Now() const
{
    return Clock ? Clock() : DateTimeCodec::now();
}
