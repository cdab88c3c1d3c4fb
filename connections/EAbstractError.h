#pragma once

#include "core/support/Exception.h"

// Raised by an operation that a connection kind does not provide; callers
// consult the kind's Supports... answers first.
class EAbstractError : public Exception
{
public:
    EAbstractError();
};
