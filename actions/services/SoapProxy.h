#pragma once

#include "platform/soap/SoapPortType.h"
#include "platform/soap/SoapRegistry.h"
#include "platform/soap/THTTPRIO.h"

#include <QList>
#include <QString>
#include <QStringList>

// A remote-interface object of one port type: a registry of its own that
// holds the port type as the settings describe it when the proxy is made
// (the services' namespaces and SOAP actions come from settings), and a
// transport bound to that registry. One proxy serves one run.
class SoapProxy
{
public:
    explicit SoapProxy(const SoapPortType &portType);
    SoapProxy(const SoapProxy &) = delete;
    SoapProxy &operator=(const SoapProxy &) = delete;
    virtual ~SoapProxy() = default;

    THTTPRIO &Transport() { return m_transport; }
    const SoapPortType &PortType() const { return m_registry.PortType(m_portTypeName); }

    SoapValue Invoke(const QString &operation, const QList<SoapValue> &arguments);
    // An operation whose parameters and result are all texts.
    QString InvokeText(const QString &operation, const QStringList &arguments);

private:
    SoapRegistry m_registry;
    THTTPRIO m_transport;
    QString m_portTypeName;
};
