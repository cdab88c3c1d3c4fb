#pragma once

#include "actions/services/ServiceAddresses.h"
#include "actions/services/SoapProxy.h"

#include <memory>

// The point-of-sale inventory service ("OS-Inventory", port
// "OS-InventoryPort"; its port type is named "OS-InventoryPortType" in
// messages): inventory articles, units and transactions changed since a
// date-time. RPC style with literal parameters in "ISO-8859-1"; every
// parameter and result is a text. Only the operations the connector actions
// use are declared.
class OS_InventoryPortType : public SoapProxy
{
public:
    static const QString Name;
    static const QString ServiceName;
    static const QString PortName;

    static SoapPortType Description(const QString &namespaceUri, const QString &serviceAddress);

    explicit OS_InventoryPortType(const SoapPortType &description)
        : SoapProxy(description)
    {
    }

    QString GetInventoryArticles(const QString &ApiKey, const QString &DateTime);
    QString GetUnits(const QString &ApiKey, const QString &DateTime);
    QString GetInventoryTransactions(const QString &ApiKey, const QString &DateTime);
    QString GetInventoryTransactionsTrains(const QString &ApiKey, const QString &DateTime);
};

// A new proxy bound to the service's endpoint: Addr when given, else the
// setting "OpenSolutionInventoryUrl" (an error naming the key when it is not
// set); UseWSDL as for the data service.
std::unique_ptr<OS_InventoryPortType> GetOS_InventoryPortType(bool UseWSDL = false, const QString &Addr = QString());
