/*
 * Checks the web shop stock service: how its endpoint is built, how its operations are described,
 * how the factory binds a proxy, and what a call sends and returns. The first two tests pass
 * addresses straight to the functions. The last two install them program-wide, because the factory
 * takes no addresses as an argument, and hold a guard object while they do. The call test talks to
 * a local HTTP peer with a prepared answer and then inspects the request it recorded.
 */
#include "actions/services/ECommerceWSProxyUnit.h"
#include "actions/services/ServiceAddresses.h"
#include "actions/services/ServiceTexts.h"
#include "core/support/Exception.h"
#include "tests/support/CannedPeerCalls.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/PythonXml.h"
#include "tests/support/ServiceAddressesGuard.h"

#include <gtest/gtest.h>

using namespace CannedPeerCalls;

namespace {

// Only builds the settings; a caller that wants the factory to see them must also call Install.
// Hosts left empty fall back to the service host.
ServiceAddresses Hosts(const QString &service, const QString &namespaceHost = {}, const QString &schemaHost = {})
{
    ServiceAddresses addresses;
    addresses.ECommerceHost = service;
    addresses.ECommerceNamespaceHost = namespaceHost;
    addresses.ECommerceSchemaHost = schemaHost;
    return addresses;
}

} // namespace

TEST(ECommerceWSProxy, DefaultEndpointIsPort80UnlessTheHostNamesItsOwn)
{
    using namespace ECommerceWSProxyUnit;
    // Port 80 is added when the host names no port. The colons inside an IPv6 address must not
    // count as one: "[::1]" becomes "[::1]:80", while "[::1]:8081" stays as it is.
    const QList<std::pair<QString, QString>> cases{
        {"stock.shop.test", "http://stock.shop.test:80/eCommerceWSProxy/Services/ECommerceWSProxy"},
        {"127.0.0.1:18080", "http://127.0.0.1:18080/eCommerceWSProxy/Services/ECommerceWSProxy"},
        {"[::1]", "http://[::1]:80/eCommerceWSProxy/Services/ECommerceWSProxy"},
        {"[::1]:8081", "http://[::1]:8081/eCommerceWSProxy/Services/ECommerceWSProxy"},
    };
    for (const auto &[host, endpoint] : cases)
        EXPECT_EQ(DefaultEndpoint(Hosts(host)), endpoint) << host.toStdString();
    // Without a host there is no endpoint to build, and the error must name the setting to fill
    // in.
    EXPECT_EQ(ErrorOf([] { DefaultEndpoint(Hosts({})); }), ServiceTexts::AddressNotSet.arg("ECommerceHost"));
}

TEST(ECommerceWSProxy, PortTypeHasTheSixOperationsWithTheirTypes)
{
    using namespace ECommerceWSProxyUnit;
    const SoapPortType port = Description(Hosts("stock.shop.test", "ns.shop.test", "schema.shop.test"));
    EXPECT_EQ(port.Name, "ECommerceWSProxy");
    EXPECT_EQ(port.Namespace, "http://ns.shop.test/");
    EXPECT_EQ(port.Encoding, "utf-8");
    EXPECT_EQ(port.Style, SoapStyle::Rpc);
    EXPECT_EQ(port.Use, SoapUse::Encoded);
    // Each operation is flattened to one line of name, typed parameters, result type and
    // namespace, so a single comparison covers them all, including their number and order.
    QStringList signatures;
    for (const SoapOperation &operation : port.Operations) {
        EXPECT_EQ(operation.SoapAction, QString()) << operation.Name.toStdString();
        QStringList parameters;
        for (const SoapParameter &parameter : operation.Parameters)
            parameters.append(parameter.Name + u':' + SoapValue::KindName(parameter.Type.Kind));
        signatures.append(operation.Name + u'(' + parameters.join(", ") + QStringLiteral(") ")
                          + operation.Result.XmlTypeName + u' ' + operation.Result.XmlTypeNamespace);
    }
    const QString stores = "XmlStoreRespons http://schema.shop.test/schema/ecommerce/storeInformation.xsd";
    const QString stock = "XmlStockRespons http://schema.shop.test/schema/ecommerce/stockBalance.xsd";
    // Has the same type name as the plain stock answer; the namespace alone tells the two apart.
    const QString extended = "XmlStockRespons http://schema.shop.test/schema/ecommerce/stockBalanceExtended.xsd";
    const QString integer = SoapValue::KindName(SoapKind::Int);
    const QString text = SoapValue::KindName(SoapKind::Text);
    EXPECT_EQ(signatures, (QStringList{
                              "getStore(storeNumber:" + integer + ") " + stores,
                              "getStoresInCountry(countryCode:" + text + ") " + stores,
                              "getArticleCount(storeNumber:" + integer + ", articleNumber:" + integer + ") " + stock,
                              "getArticleCounts(listOfStoreNumbers:" + text + ", articleNumber:" + integer + ") " + stock,
                              "getArticleCountNearestStores(storeNumber:" + integer + ", articleNumber:" + integer
                                  + ") " + extended,
                              "getStores() " + stores,
                          }));
    // Namespace and schema hosts default to the service host.
    const ServiceAddresses plain = Hosts("stock.shop.test");
    EXPECT_EQ(Namespace(plain), "http://stock.shop.test/");
    EXPECT_EQ(XmlStoreRespons(plain).XmlTypeNamespace, "http://stock.shop.test/schema/ecommerce/storeInformation.xsd");
}

TEST(ECommerceWSProxy, DescriptionBindingTakesTheLocationSetting)
{
    const ServiceAddressesGuard addressesGuard;
    ServiceAddresses addresses = Hosts("stock.shop.test");
    addresses.Install();
    // The service host is set, yet binding by description still fails: the description address is
    // a setting of its own and is not derived from the host.
    EXPECT_EQ(ErrorOf([] { GetECommerceWSProxy(true); }), ServiceTexts::AddressNotSet.arg("ECommerceWsdlUrl"));
    addresses.ECommerceWsdlUrl = "http://stock.shop.test/eCommerceWSProxy/Services/ECommerceWSProxy?wsdl";
    addresses.Install();
    const std::unique_ptr<ECommerceWSProxy> proxy = GetECommerceWSProxy(true);
    // Bound by description, the proxy has no fixed URL; it carries the description's location with
    // the service and port to look up in it.
    EXPECT_EQ(proxy->Transport().URL(), QString());
    EXPECT_EQ(proxy->Transport().WSDLLocation(), addresses.ECommerceWsdlUrl);
    EXPECT_EQ(proxy->Transport().Service(), "ECommerceWSProxy");
    EXPECT_EQ(proxy->Transport().Port(), "ECommerceWSProxyPort");
    // An address passed by the caller wins over the endpoint built from the installed host.
    EXPECT_EQ(GetECommerceWSProxy(false, "http://other.test/ws")->Transport().URL(), "http://other.test/ws");
}

TEST(ECommerceWSProxy, CallSendsEncodedIntegersToTheDefaultEndpoint)
{
    HttpTestPeer peer(HttpTestPeer::Http);
    ASSERT_TRUE(peer.Started());
    const ServiceAddressesGuard addressesGuard;
    // The host setting names the peer's port, which the default endpoint keeps.
    const QString host = QStringLiteral("127.0.0.1:%1").arg(peer.Port());
    // The namespace host differs from the service host, so the checks below show that the request
    // uses the right one in each place.
    Hosts(host, "ns.shop.test").Install();
    ASSERT_TRUE(Keep(peer, "/eCommerceWSProxy/Services/ECommerceWSProxy",
                     SoapTextAnswer("getArticleCountNearestStores", "http://ns.shop.test/",
                                    QString::fromUtf8("<stock><store no=\"17\">3</store><note>åäö</note></stock>"))));
    const std::unique_ptr<ECommerceWSProxy> proxy = GetECommerceWSProxy();
    // The answer is itself XML with letters outside ASCII, carried as text; it must come back
    // unescaped and otherwise unchanged.
    EXPECT_EQ(proxy->getArticleCountNearestStores(17, 1234),
              QString::fromUtf8("<stock><store no=\"17\">3</store><note>åäö</note></stock>"));

    const QList<Noted> requests = Recorded(peer);
    // Stops the test here when nothing was recorded, as first() needs a non-empty list.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().target, "/eCommerceWSProxy/Services/ECommerceWSProxy");
    // The operations have an empty SOAP action, which is still sent as a header holding a pair of
    // quotes.
    EXPECT_EQ(requests.first().Header("SOAPAction"), "\"\"");
    EXPECT_EQ(requests.first().Header("Content-Type"), "text/xml; charset=utf-8");
    const QStringList tree = PythonXml(requests.first().body);
    // The type is written as text in the attribute value, so the xsd prefix is part of what is
    // compared.
    const QString intType = "[{http://www.w3.org/2001/XMLSchema-instance}type=xsd:int]";
    const QStringList expected{
        "    {http://ns.shop.test/}getArticleCountNearestStores "
        "[{http://schemas.xmlsoap.org/soap/envelope/}encodingStyle=http://schemas.xmlsoap.org/soap/encoding/]",
        "      storeNumber " + intType + " = 17",
        "      articleNumber " + intType + " = 1234",
    };
    // Looks for the operation's element and compares it and the two lines after it, which leaves
    // the envelope above out of the check. The four leading spaces stand for two levels, Envelope
    // and Body.
    const qsizetype at = tree.indexOf(expected.first());
    // indexOf gives -1 when the element is missing; stopping here prints the whole tree instead of
    // comparing the wrong lines.
    ASSERT_GE(at, 0) << tree.join('\n').toStdString();
    EXPECT_EQ(tree.mid(at, expected.size()), expected) << tree.join('\n').toStdString();
}
