#pragma once

#include "core/support/Exception.h"

// Raised by a property's setter that refuses the value it is given while
// keeping the object usable (a connection kind that no class is registered
// under). The component reader reports it like any property it cannot read,
// with its line, and goes on reading; outside reading it raises like any
// other error.
class ERefusedValue : public Exception
{
public:
    using Exception::Exception;
};
