/*
 * Builds the message with characters counted from 1, while offset() stays zero-based.
 */
#include "core/json/JsonParseError.h"

JsonParseError::JsonParseError(const QString &what, qsizetype offset)
    : Exception(QStringLiteral("%1 at character %2.").arg(what).arg(offset + 1))
    , m_offset(offset)
{
}
