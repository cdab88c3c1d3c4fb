/*
 * Turns calls made by operation name into transport calls on the one port type registered at
 * construction.
 */
#include "actions/services/SoapProxy.h"

// The registry is declared before the transport, so it is already built when the transport is
// given it.
SoapProxy::SoapProxy(const SoapPortType &portType)
    : m_transport(m_registry)
    , m_portTypeName(portType.Name)
{
    m_registry.RegisterPortType(portType);
}

SoapValue SoapProxy::Invoke(const QString &operation, const QList<SoapValue> &arguments)
{
    return m_transport.Invoke(m_portTypeName, operation, arguments);
}

QString SoapProxy::InvokeText(const QString &operation, const QStringList &arguments)
{
    QList<SoapValue> values;
    values.reserve(arguments.size());
    for (const QString &argument : arguments)
        values.append(SoapValue::FromText(argument));
    return Invoke(operation, values).ToText();
}
