#pragma once

#include "core/support/Exception.h"

// The exceptions through which the run engine ends or unwinds a run.

// Raised at a breakpoint when the user stops the run.
class EBreakpointStopException : public Exception
{
public:
    EBreakpointStopException();
};

// Raised by the stop action: the run ends as a success with the message as
// its error text.
class EStopScriptException : public Exception
{
public:
    using Exception::Exception;
};

// Raised by the abort action: the run ends as an error with the message
// alone as its error text.
class EAbortException : public Exception
{
public:
    using Exception::Exception;
};

// Carries a failure that its action has reported already up through the
// enclosing actions, so none of them reports it again.
class EIgnoreException : public Exception
{
public:
    using Exception::Exception;
};

// A run or its preparation was asked of a script that is being prepared for
// a run, is running one or is still finishing one.
class EScriptBusy : public Exception
{
public:
    EScriptBusy();
};

// The text of the exception being handled, for a catch-all: the message of
// one of ours, the text of any other standard exception, "Unknown error"
// for anything else.
QString CurrentExceptionMessage();
