/*
 * Fills exceptions with their message as text and as the UTF-8 that what() returns.
 */
#include "core/support/Exception.h"

#include "core/support/CoreTexts.h"

// m_message must stay declared before m_utf8, which is built from it.
Exception::Exception(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{
}

EAbort::EAbort()
    : Exception(CoreTexts::OperationAborted)
{
}
