#include "core/ExprContext.h"

#include "core/DateTimeCodec.h"

double ExprContext::Now() const
{
    return Clock ? Clock() : DateTimeCodec::now();
}
