/*
 * Builds the error messages, putting the line number before the text and keeping it for line().
 */
#include "platform/streaming/StreamError.h"

EStreamError::EStreamError(int line, const QString &message)
    : Exception(QStringLiteral("Line %1: %2").arg(line).arg(message))
    , m_line(line)
{
}

EClassNotFound::EClassNotFound(int line, const QString &className)
    : EStreamError(line, QStringLiteral("Class %1 not found").arg(className))
{
}
