/*
 * Builds the exceptions for a failed SOAP call, choosing the message text at construction and
 * keeping the separate parts for the caller.
 */
#include "platform/soap/ESOAPFault.h"

#include "platform/soap/SoapTexts.h"

namespace {

QString FaultMessage(const QString &faultString, const QString &errorDetail)
{
    // With an empty fault string and the detail "No stock", the message is "No stock", while
    // FaultString() still returns the empty text.
    if (!faultString.isEmpty())
        return faultString;
    return errorDetail.isEmpty() ? SoapTexts::UnknownFault : errorDetail;
}

} // namespace

ESOAPFault::ESOAPFault(const QString &faultCode, const QString &faultString, const QString &faultActor,
                       const QString &errorDetail, const QString &stackTrace)
    : Exception(FaultMessage(faultString, errorDetail))
    , m_faultCode(faultCode)
    , m_faultString(faultString)
    , m_faultActor(faultActor)
    , m_errorDetail(errorDetail)
    , m_stackTrace(stackTrace)
{
}

// Trimming removes blank space that an empty reason may leave at the end.
ESOAPHTTPError::ESOAPHTTPError(int status, const QString &reason)
    : Exception(SoapTexts::HttpStatus.arg(status).arg(reason).trimmed())
    , m_status(status)
{
}
