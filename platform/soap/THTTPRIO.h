#pragma once

#include "platform/soap/SoapValue.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class SoapRegistry;

// The HTTP transport of SOAP calls: a remote-interface object bound to an
// endpoint. A call writes the request envelope of a registered port type's
// operation, posts it on the calling thread through the HTTP client, and
// reads the answer into the operation's result:
// - the SOAPAction header holds the operation's action, quoted; the
//   Content-Type is "text/xml; charset=" + the port type's encoding;
// - a user name sends HTTP basic authentication; neither it nor the
//   password ever appears in an error text;
// - an answer holding a SOAP fault (usually with status 500) raises
//   ESOAPFault; another status outside 2xx raises ESOAPHTTPError naming the
//   status; a failure to get an answer raises the HTTP client's error,
//   whose text never holds the URL.
// The WSDL location, service and port are kept as data only: a service
// description is never fetched, so a call needs the endpoint URL.
// One transport belongs to one run and is never shared between threads.
class THTTPRIO
{
public:
    explicit THTTPRIO(const SoapRegistry &registry);
    THTTPRIO(); // the program's registry

    // The registry whose port types and record types the calls use.
    const SoapRegistry &Registry() const { return m_registry; }

    const QString &URL() const { return m_url; }
    void SetURL(const QString &url) { m_url = url; }
    const QString &WSDLLocation() const { return m_wsdlLocation; }
    void SetWSDLLocation(const QString &location) { m_wsdlLocation = location; }
    const QString &Service() const { return m_service; }
    void SetService(const QString &service) { m_service = service; }
    const QString &Port() const { return m_port; }
    void SetPort(const QString &port) { m_port = port; }

    const QString &UserName() const { return m_userName; }
    void SetUserName(const QString &userName) { m_userName = userName; }
    const QString &Password() const { return m_password; }
    void SetPassword(const QString &password) { m_password = password; }

    // The transport's own time-outs, in milliseconds: connecting, and the
    // longest silence once connected.
    int ConnectTimeout() const { return m_connectTimeoutMs; }
    void SetConnectTimeout(int milliseconds) { m_connectTimeoutMs = milliseconds; }
    int ReceiveTimeout() const { return m_receiveTimeoutMs; }
    void SetReceiveTimeout(int milliseconds) { m_receiveTimeoutMs = milliseconds; }
    // Polled during a call; answering true aborts it with EAbort.
    void SetCancelled(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }

    // Calls operation of the registered port type with one argument per
    // parameter, in order, and gives the operation's result.
    SoapValue Invoke(const QString &portType, const QString &operation, const QList<SoapValue> &arguments);

    // The envelopes of the last call, for diagnosis in tests.
    const QByteArray &LastRequest() const { return m_lastRequest; }
    const QByteArray &LastResponse() const { return m_lastResponse; }

private:
    const SoapRegistry &m_registry;
    QString m_url;
    QString m_wsdlLocation;
    QString m_service;
    QString m_port;
    QString m_userName;
    QString m_password;
    int m_connectTimeoutMs = 30000;
    int m_receiveTimeoutMs = 120000;
    std::function<bool()> m_cancelled;
    QByteArray m_lastRequest;
    QByteArray m_lastResponse;
};
