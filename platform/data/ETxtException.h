#pragma once

#include "core/support/Exception.h"

// An error of the text dataset.
class ETxtException : public Exception
{
public:
    using Exception::Exception;
};
