#pragma once

#include "core/support/Exception.h"

// An error of compiling or evaluating an expression.
class EExprException : public Exception
{
public:
    using Exception::Exception;
};
