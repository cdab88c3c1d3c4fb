#pragma once

#include "core/support/Exception.h"

// An error of the dBASE table: a file that cannot be opened or is damaged,
// a value that the table's columns cannot hold.
class EDBFException : public Exception
{
public:
    using Exception::Exception;
};
