/*
 * Builds the port type of the stock service from the configured hosts and offers its operations as
 * typed calls that return the answer as text. The factory takes the program's addresses, describes
 * the port type from them, creates the proxy and then binds its transport. Each call passes its
 * arguments by position, so their order has to match the parameter list in the description.
 * Operation names appear both in the description and in the calls, and the two spellings must stay
 * equal.
 */
#include "actions/services/ECommerceWSProxyUnit.h"

#include "actions/services/BindServiceAddress.h"

#include <QUrl>

namespace ECommerceWSProxyUnit {

namespace {

QString ServiceHost(const ServiceAddresses &addresses)
{
    return ServiceAddresses::Required(addresses.ECommerceHost, QStringLiteral("ECommerceHost"));
}

QString SchemaNamespace(const ServiceAddresses &addresses, const QString &path)
{
    // The service host is required only when no schema host is set; with one set, an empty
    // ECommerceHost raises nothing here.
    const QString host = addresses.ECommerceSchemaHost.isEmpty() ? ServiceHost(addresses) : addresses.ECommerceSchemaHost;
    return QStringLiteral("http://") + host + path;
}

} // namespace

QString Namespace(const ServiceAddresses &addresses)
{
    const QString host
        = addresses.ECommerceNamespaceHost.isEmpty() ? ServiceHost(addresses) : addresses.ECommerceNamespaceHost;
    // The closing slash belongs to the namespace: XML namespaces are compared as plain strings, so
    // dropping it would name a different one.
    return QStringLiteral("http://") + host + u'/';
}

SoapType XmlStoreRespons(const ServiceAddresses &addresses)
{
    return SoapType::Scalar(SoapKind::Text)
        .Named(QStringLiteral("XmlStoreRespons"),
               SchemaNamespace(addresses, QStringLiteral("/schema/ecommerce/storeInformation.xsd")));
}

SoapType XmlStockRespons(const ServiceAddresses &addresses)
{
    return SoapType::Scalar(SoapKind::Text)
        .Named(QStringLiteral("XmlStockRespons"),
               SchemaNamespace(addresses, QStringLiteral("/schema/ecommerce/stockBalance.xsd")));
}

// Shares its XML name with XmlStockRespons; only the schema namespace tells the two types apart.
SoapType XmlStockRespons2(const ServiceAddresses &addresses)
{
    return SoapType::Scalar(SoapKind::Text)
        .Named(QStringLiteral("XmlStockRespons"),
               SchemaNamespace(addresses, QStringLiteral("/schema/ecommerce/stockBalanceExtended.xsd")));
}

SoapPortType Description(const ServiceAddresses &addresses)
{
    const SoapType integer = SoapType::Scalar(SoapKind::Int);
    const SoapType text = SoapType::Scalar(SoapKind::Text);
    const SoapType stores = XmlStoreRespons(addresses);
    const SoapType stock = XmlStockRespons(addresses);
    SoapPortType port;
    port.Name = QStringLiteral("ECommerceWSProxy");
    port.Namespace = Namespace(addresses);
    port.Encoding = QByteArrayLiteral("utf-8");
    port.Style = SoapStyle::Rpc;
    port.Use = SoapUse::Encoded;
    const QString store = QStringLiteral("storeNumber");
    const QString article = QStringLiteral("articleNumber");
    // The stores of getArticleCounts travel as one text, not as an array. Only
    // getArticleCountNearestStores answers with the extended stock type.
    port.Operations = {
        SoapOperation(QStringLiteral("getStore"), QString(), {{store, integer}}, stores),
        SoapOperation(QStringLiteral("getStoresInCountry"), QString(), {{QStringLiteral("countryCode"), text}}, stores),
        SoapOperation(QStringLiteral("getArticleCount"), QString(), {{store, integer}, {article, integer}}, stock),
        SoapOperation(QStringLiteral("getArticleCounts"), QString(),
                      {{QStringLiteral("listOfStoreNumbers"), text}, {article, integer}}, stock),
        SoapOperation(QStringLiteral("getArticleCountNearestStores"), QString(),
                      {{store, integer}, {article, integer}}, XmlStockRespons2(addresses)),
        SoapOperation(QStringLiteral("getStores"), QString(), {}, stores),
    };
    return port;
}

QString DefaultEndpoint(const ServiceAddresses &addresses)
{
    const QString host = ServiceHost(addresses);
    // QUrl::port() gives -1 when the host names no port, so "shop" gets ":80" appended while
    // "shop:8080" stays as it is.
    const bool hasPort = QUrl(QStringLiteral("http://") + host).port() >= 0;
    return QStringLiteral("http://") + host + (hasPort ? QString() : QStringLiteral(":80")) + EndpointPath;
}

} // namespace ECommerceWSProxyUnit

QString ECommerceWSProxy::getStore(qint32 storeNumber)
{
    return Invoke(QStringLiteral("getStore"), {SoapValue::FromInt(storeNumber)}).ToText();
}

QString ECommerceWSProxy::getStoresInCountry(const QString &countryCode)
{
    return Invoke(QStringLiteral("getStoresInCountry"), {SoapValue::FromText(countryCode)}).ToText();
}

QString ECommerceWSProxy::getArticleCount(qint32 storeNumber, qint32 articleNumber)
{
    return Invoke(QStringLiteral("getArticleCount"), {SoapValue::FromInt(storeNumber), SoapValue::FromInt(articleNumber)})
        .ToText();
}

QString ECommerceWSProxy::getArticleCounts(const QString &listOfStoreNumbers, qint32 articleNumber)
{
    return Invoke(QStringLiteral("getArticleCounts"),
                  {SoapValue::FromText(listOfStoreNumbers), SoapValue::FromInt(articleNumber)})
        .ToText();
}

QString ECommerceWSProxy::getArticleCountNearestStores(qint32 storeNumber, qint32 articleNumber)
{
    return Invoke(QStringLiteral("getArticleCountNearestStores"),
                  {SoapValue::FromInt(storeNumber), SoapValue::FromInt(articleNumber)})
        .ToText();
}

QString ECommerceWSProxy::getStores()
{
    return Invoke(QStringLiteral("getStores"), {}).ToText();
}

std::unique_ptr<ECommerceWSProxy> GetECommerceWSProxy(bool UseWSDL, const QString &Addr)
{
    using namespace ECommerceWSProxyUnit;
    // One copy of the settings serves both the description and the default address.
    const ServiceAddresses addresses = ServiceAddresses::program();
    // The description is built before Addr is looked at, so a missing ECommerceHost fails here
    // even with an explicit address, unless the namespace host and the schema host are both set.
    auto proxy = std::make_unique<ECommerceWSProxy>(Description(addresses));
    QString address = Addr;
    if (address.isEmpty())
        address = UseWSDL ? ServiceAddresses::Required(addresses.ECommerceWsdlUrl, QStringLiteral("ECommerceWsdlUrl"))
                          : DefaultEndpoint(addresses);
    BindServiceAddress(proxy->Transport(), UseWSDL, address, ServiceName, PortName);
    return proxy;
}
