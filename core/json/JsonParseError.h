#pragma once

#include "core/support/Exception.h"

// A JSON text that does not parse; the message names what and where.
class JsonParseError : public Exception
{
public:
    JsonParseError(const QString &what, qsizetype offset);

    qsizetype offset() const { return m_offset; }

private:
    qsizetype m_offset;
};
