#pragma once

#include "core/Exception.h"

// An error of compiling or evaluating an expression.
class EExprException : public Exception
{
public:
    using Exception::Exception;
};
