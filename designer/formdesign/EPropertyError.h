#pragma once

#include "core/support/Exception.h"

// Invalid input in a property's value field.
class EPropertyError : public Exception
{
public:
    using Exception::Exception;
};
