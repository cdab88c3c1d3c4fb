#include "actions/services/OS_InventoryPortType.h"

#include "actions/services/OpenSolutionOperations.h"

const QString OS_InventoryPortType::Name = QStringLiteral("OS-InventoryPortType");
const QString OS_InventoryPortType::ServiceName = QStringLiteral("OS-Inventory");
const QString OS_InventoryPortType::PortName = QStringLiteral("OS-InventoryPort");

SoapPortType OS_InventoryPortType::Description(const QString &namespaceUri, const QString &serviceAddress)
{
    SoapPortType port;
    port.Name = Name;
    port.Namespace = namespaceUri;
    port.Encoding = QByteArrayLiteral("ISO-8859-1");
    port.Style = SoapStyle::Rpc;
    port.Use = SoapUse::Literal;
    const QStringList parameters{QStringLiteral("ApiKey"), QStringLiteral("DateTime")};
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
    const QString address
        = Addr.isEmpty()
              ? ServiceAddresses::Required(addresses.OpenSolutionInventoryUrl, QStringLiteral("OpenSolutionInventoryUrl"))
              : Addr;
    auto proxy = std::make_unique<OS_InventoryPortType>(
        OS_InventoryPortType::Description(addresses.OpenSolutionInventoryNamespace, address));
    if (UseWSDL) {
        proxy->Transport().SetWSDLLocation(address);
        proxy->Transport().SetService(OS_InventoryPortType::ServiceName);
        proxy->Transport().SetPort(OS_InventoryPortType::PortName);
    } else {
        proxy->Transport().SetURL(address);
    }
    return proxy;
}
