#pragma once

#include "core/Exception.h"

// An error of the text dataset.
class ETxtException : public Exception
{
public:
    using Exception::Exception;
};
