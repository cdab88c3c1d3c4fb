#pragma once

#include "core/support/Exception.h"

#include <QString>

// A SOAP fault of the server. The message is the fault string (the fault's
// text); when the fault carries the services' `error` detail record, its
// `errordetail` and `stacktrace` are kept beside it, and an empty fault
// string falls back to the error detail.
class ESOAPFault : public Exception
{
public:
    ESOAPFault(const QString &faultCode, const QString &faultString, const QString &faultActor,
               const QString &errorDetail = QString(), const QString &stackTrace = QString());

    const QString &FaultCode() const { return m_faultCode; }
    const QString &FaultString() const { return m_faultString; }
    const QString &FaultActor() const { return m_faultActor; }
    const QString &ErrorDetail() const { return m_errorDetail; }
    const QString &StackTrace() const { return m_stackTrace; }

private:
    QString m_faultCode;
    QString m_faultString;
    QString m_faultActor;
    QString m_errorDetail;
    QString m_stackTrace;
};

// An HTTP status other than success that carried no SOAP fault.
class ESOAPHTTPError : public Exception
{
public:
    ESOAPHTTPError(int status, const QString &reason);

    int Status() const { return m_status; }

private:
    int m_status;
};
