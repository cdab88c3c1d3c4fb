#pragma once

#include "core/support/Exception.h"

// Errors that stop reading a component text. Each names the line of the text
// where reading stopped ("Line 12: ..."); line() gives it to callers.
class EStreamError : public Exception
{
public:
    EStreamError(int line, const QString &message);

    int line() const { return m_line; }

private:
    int m_line;
};

// The text is not well-formed: a bad token, a missing "end", a truncated text.
class EParserError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};

// The text names a class that no one registered.
class EClassNotFound : public EStreamError
{
public:
    EClassNotFound(int line, const QString &className);
};

// The text is well-formed but cannot be read into the objects (a child under
// a component that holds none, an inherited block without its component).
class EReadError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};
