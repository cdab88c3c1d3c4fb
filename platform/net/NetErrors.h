#pragma once

#include "core/support/Exception.h"

// A network exchange that got no answer: name lookup, connection, TLS,
// time-out, size limit or a request that cannot be sent.
class ENetError : public Exception
{
public:
    using Exception::Exception;
};

// An HTTP request that got no answer. Its text never holds the request's
// URL.
class EHttpError : public ENetError
{
public:
    using ENetError::ENetError;
};
