/*
 * Declares four SOAP operations that share one parameter list and forwards each typed method to
 * InvokeText under the operation's name. Description supplies the parameter names and the methods
 * supply the values in the same order, key first and date-time second. GetOS_InventoryPortType
 * hands the address and namespace settings to NewOpenSolutionProxy, which makes the proxy.
 */
#include "actions/services/OS_InventoryPortType.h"

#include "actions/services/OpenSolutionOperations.h"

// The hyphen is part of the service's spelling; a C++ class name cannot hold one.
const QString OS_InventoryPortType::Name = QStringLiteral("OS-InventoryPortType");
const QString OS_InventoryPortType::ServiceName = QStringLiteral("OS-Inventory");
const QString OS_InventoryPortType::PortName = QStringLiteral("OS-InventoryPort");

SoapPortType OS_InventoryPortType::Description(const QString &namespaceUri, const QString &serviceAddress)
{
    SoapPortType port = OpenSolutionPortType(Name, namespaceUri, SoapUse::Literal);
    const QStringList parameters{QStringLiteral("ApiKey"), QStringLiteral("DateTime")};
    // Each name must match the one its method passes to InvokeText; an operation with other
    // parameters needs an append of its own.
    for (const char *operation :
         {"GetInventoryArticles", "GetUnits", "GetInventoryTransactions", "GetInventoryTransactionsTrains"})
        port.Operations.append(OpenSolutionOperation(QLatin1String(operation), parameters, serviceAddress));
    return port;
}

QString OS_InventoryPortType::GetInventoryArticles(const QString &ApiKey, const QString &DateTime)
{
    return InvokeText(QStringLiteral("GetInventoryArticles"), {ApiKey, DateTime});
}

QString OS_InventoryPortType::GetUnits(const QString &ApiKey, const QString &DateTime)
{
    return InvokeText(QStringLiteral("GetUnits"), {ApiKey, DateTime});
}

QString OS_InventoryPortType::GetInventoryTransactions(const QString &ApiKey, const QString &DateTime)
{
    return InvokeText(QStringLiteral("GetInventoryTransactions"), {ApiKey, DateTime});
}

QString OS_InventoryPortType::GetInventoryTransactionsTrains(const QString &ApiKey, const QString &DateTime)
{
    return InvokeText(QStringLiteral("GetInventoryTransactionsTrains"), {ApiKey, DateTime});
}

std::unique_ptr<OS_InventoryPortType> GetOS_InventoryPortType(bool UseWSDL, const QString &Addr)
{
    const ServiceAddresses addresses = ServiceAddresses::program();
    // Addr stands in for the address setting only; the namespace is still the configured one.
    return NewOpenSolutionProxy<OS_InventoryPortType>(UseWSDL, Addr, addresses.OpenSolutionInventoryUrl,
                                                      QStringLiteral("OpenSolutionInventoryUrl"),
                                                      addresses.OpenSolutionInventoryNamespace);
}
