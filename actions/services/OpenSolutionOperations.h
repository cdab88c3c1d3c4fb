#pragma once

#include "actions/services/BindServiceAddress.h"
#include "actions/services/ServiceAddresses.h"
#include "platform/soap/SoapPortType.h"

#include <QString>
#include <QStringList>

#include <memory>

// What the two point-of-sale services' operations share.

// The SOAP action of an operation: the service's address, its path made to
// end in "/index.php/" (without query or fragment), followed by the
// operation's name. An address whose path ends in "/index.php" gains the
// slash; any other path gains "index.php/".
QString OpenSolutionSoapAction(const QString &serviceAddress, const QString &operation);

// An operation whose parameters and result are texts, with that SOAP action.
SoapOperation OpenSolutionOperation(const QString &name, const QStringList &parameters,
                                    const QString &serviceAddress);

// A port type of the point-of-sale services: RPC style in "ISO-8859-1" with
// the given use, no operations yet.
SoapPortType OpenSolutionPortType(const QString &name, const QString &namespaceUri, SoapUse use);

// A new proxy of a point-of-sale service bound to its endpoint: address
// when given, else the setting's value (an error naming settingKey when it
// is not set). Its port type is Proxy::Description in namespaceUri; with
// useWsdl the address is kept as the description's location with the
// proxy's service and port names.
template <class Proxy>
std::unique_ptr<Proxy> NewOpenSolutionProxy(bool useWsdl, const QString &address, const QString &setting,
                                            const QString &settingKey, const QString &namespaceUri)
{
    const QString bound = address.isEmpty() ? ServiceAddresses::Required(setting, settingKey) : address;
    auto proxy = std::make_unique<Proxy>(Proxy::Description(namespaceUri, bound));
    BindServiceAddress(proxy->Transport(), useWsdl, bound, Proxy::ServiceName, Proxy::PortName);
    return proxy;
}
