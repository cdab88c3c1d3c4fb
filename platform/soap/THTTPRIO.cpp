/*
 * Carries out one SOAP call over HTTP. Invoke looks up the operation in the registry, has
 * SoapEnvelopeWriter build the request, posts it through HttpClient and passes the answer to
 * SoapResponseReader. The helpers above it take the charset and reason phrase from the answer's
 * headers and spot a likely fault. The last request and answer stay in the object until the next
 * call replaces them.
 */
#include "platform/soap/THTTPRIO.h"

#include "core/support/Exception.h"
#include "platform/net/HttpClient.h"
#include "platform/soap/ESOAPFault.h"
#include "platform/soap/SoapEnvelopeWriter.h"
#include "platform/soap/SoapRegistry.h"
#include "platform/soap/SoapResponseReader.h"
#include "platform/soap/SoapTexts.h"

namespace {

// The charset parameter of the answer's Content-Type header, if any.
QByteArray ContentTypeCharset(const QStringList &headerLines)
{
    for (const QString &line : headerLines) {
        if (!line.startsWith(QLatin1String("content-type:"), Qt::CaseInsensitive))
            continue;
        const int at = line.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
        if (at < 0)
            return QByteArray();
        // Skips the 8 characters of "charset=" and stops at the next semicolon; quotes go too, so
        // charset="utf-8"; x=1 gives utf-8.
        QString charset = line.mid(at + 8).section(u';', 0, 0).trimmed();
        charset.remove(u'"');
        return charset.toLatin1();
    }
    return QByteArray();
}

// "Not Found" of "HTTP/1.1 404 Not Found".
QString ReasonPhrase(const QString &statusLine)
{
    // Takes everything from the third word on; a status line without a phrase gives an empty text.
    return statusLine.section(u' ', 2);
}

// A cheap look at the raw bytes that only decides whether parsing is worth trying; the reader has
// the last word.
bool HoldsFault(const QByteArray &body)
{
    return body.contains("Fault") && body.contains("Envelope");
}

} // namespace

// Only a reference is kept, so the registry must outlive the transport.
THTTPRIO::THTTPRIO(const SoapRegistry &registry)
    : m_registry(registry)
{
}

THTTPRIO::THTTPRIO()
    : THTTPRIO(SoapRegistry::program())
{
}

SoapValue THTTPRIO::Invoke(const QString &portTypeName, const QString &operationName, const QList<SoapValue> &arguments)
{
    const SoapPortType &portType = m_registry.PortType(portTypeName);
    const SoapOperation &operation = portType.Operation(operationName);
    if (m_url.isEmpty())
        throw Exception(SoapTexts::NoEndpoint);
    m_lastRequest = SoapEnvelopeWriter::Write(m_registry, portType, operation, arguments);
    // Cleared before sending, so that after a failed connection LastResponse does not show the
    // answer of an earlier call.
    m_lastResponse.clear();

    const QByteArray encoding = portType.Encoding.isEmpty() ? QByteArrayLiteral("UTF-8") : portType.Encoding;
    HttpRequest request;
    request.Url = m_url;
    request.Method = QByteArrayLiteral("POST");
    request.Body = m_lastRequest;
    request.Headers << QStringLiteral("Content-Type: text/xml; charset=%1").arg(QString::fromLatin1(encoding))
                    << QStringLiteral("SOAPAction: \"%1\"").arg(operation.SoapAction)
                    // Sent at once: not every SOAP server answers a 100-continue.
                    << QStringLiteral("Expect:");
    // The first colon ends the user name in basic authentication, so the name itself cannot hold
    // one. A password without a user name is not sent.
    if (!m_userName.isEmpty())
        request.Headers << QStringLiteral("Authorization: Basic ")
                               + QString::fromLatin1((m_userName + u':' + m_password).toUtf8().toBase64());
    request.ConnectTimeoutMs = m_connectTimeoutMs;
    request.InactivityTimeoutMs = m_receiveTimeoutMs;
    request.Cancelled = m_cancelled;

    const HttpResponse response = HttpClient::Perform(request);
    m_lastResponse = response.Body;
    const QByteArray charset = ContentTypeCharset(response.HeaderLines);
    const bool success = response.Status >= 200 && response.Status < 300;
    if (!success && HoldsFault(response.Body)) {
        try {
            // Called only for the fault it may throw; a value it returns is dropped and the status
            // is reported below. A 500 with a fault thus raises ESOAPFault, a 502 with an HTML
            // page ESOAPHTTPError.
            SoapResponseReader::Read(m_registry, portType, operation, response.Body, charset);
        } catch (const ESOAPFault &) {
            throw;
        } catch (const Exception &) {
            // Not a readable fault after all: the status tells the error.
        }
    }
    if (!success)
        throw ESOAPHTTPError(response.Status, ReasonPhrase(response.StatusLine));
    return SoapResponseReader::Read(m_registry, portType, operation, response.Body, charset);
}
