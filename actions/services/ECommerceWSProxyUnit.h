#pragma once

#include "actions/services/ServiceAddresses.h"
#include "actions/services/SoapProxy.h"

#include <memory>

// The client interface of the e-commerce stock service: which stores there
// are and how many pieces of an article they hold. SOAP 1.1, RPC style
// with SOAP encoding in "utf-8"; every SOAP action is empty. The namespace
// is "http://" + the namespace host + "/"; the three results are texts
// holding XML documents, typed by schema names on the schema host.
namespace ECommerceWSProxyUnit {

inline const QString ServiceName = QStringLiteral("ECommerceWSProxy");
inline const QString PortName = QStringLiteral("ECommerceWSProxyPort");
inline const QString EndpointPath = QStringLiteral("/eCommerceWSProxy/Services/ECommerceWSProxy");

// "http://" + the namespace host ("ECommerceNamespaceHost", else
// "ECommerceHost") + "/".
QString Namespace(const ServiceAddresses &addresses);
// The result types: XmlStoreRespons ("XmlStoreRespons" in
// "/schema/ecommerce/storeInformation.xsd"), XmlStockRespons
// ("XmlStockRespons" in "/schema/ecommerce/stockBalance.xsd") and
// XmlStockRespons2 (also "XmlStockRespons", in
// "/schema/ecommerce/stockBalanceExtended.xsd"), on the schema host
// ("ECommerceSchemaHost", else "ECommerceHost").
SoapType XmlStoreRespons(const ServiceAddresses &addresses);
SoapType XmlStockRespons(const ServiceAddresses &addresses);
SoapType XmlStockRespons2(const ServiceAddresses &addresses);
// The port type "ECommerceWSProxy" with its six operations in order.
SoapPortType Description(const ServiceAddresses &addresses);
// The default endpoint: plain HTTP to the service host on port 80 with
// EndpointPath. A host setting that carries its own port ("host:8080") is
// used as it is.
QString DefaultEndpoint(const ServiceAddresses &addresses);

} // namespace ECommerceWSProxyUnit

class ECommerceWSProxy : public SoapProxy
{
public:
    explicit ECommerceWSProxy(const SoapPortType &description)
        : SoapProxy(description)
    {
    }

    QString getStore(qint32 storeNumber);
    QString getStoresInCountry(const QString &countryCode);
    QString getArticleCount(qint32 storeNumber, qint32 articleNumber);
    QString getArticleCounts(const QString &listOfStoreNumbers, qint32 articleNumber);
    QString getArticleCountNearestStores(qint32 storeNumber, qint32 articleNumber);
    QString getStores();
};

// The port type bound to a new transport. An empty Addr selects the
// default: the default endpoint or, with UseWSDL, the description's
// location ("ECommerceWsdlUrl") with the service and port names. The SOAP
// client never fetches a description, so a proxy bound through one needs
// its URL set before a call. A host or description location that is not
// set fails naming its key.
std::unique_ptr<ECommerceWSProxy> GetECommerceWSProxy(bool UseWSDL = false, const QString &Addr = QString());
