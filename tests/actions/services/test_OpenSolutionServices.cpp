#include "actions/services/OSDataServicePortType.h"
#include "actions/services/OS_InventoryPortType.h"
#include "actions/services/OpenSolutionOperations.h"
#include "actions/services/ServiceAddresses.h"
#include "actions/services/ServiceTexts.h"
#include "core/support/Exception.h"
#include "tests/support/CannedPeerCalls.h"
#include "tests/support/PythonXml.h"
#include "tests/support/ServiceAddressesGuard.h"
#include "tests/support/SuitePeerTest.h"

#include <gtest/gtest.h>

using namespace CannedPeerCalls;

namespace {

const QString Key = QStringLiteral("os-key-4471");
const QString Xsi = QStringLiteral("{http://www.w3.org/2001/XMLSchema-instance}type=xsd:string");

// The point-of-sale services are the loopback test peer, at two paths of
// its canned answers.
class OpenSolutionServices : public SuitePeerTest<::testing::Test>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.Started());
        ServiceAddresses addresses = addressesGuard.Saved();
        addresses.OpenSolutionDataUrl = peer.Url("/canned/os/data/index.php");
        addresses.OpenSolutionInventoryUrl = peer.Url("/canned/os/inventory/");
        addresses.OpenSolutionDataNamespace = "urn:pos-data-test";
        addresses.OpenSolutionInventoryNamespace = "urn:pos-inventory-test";
        addresses.Install();
        Recorded(peer);
    }

    ServiceAddressesGuard addressesGuard;
};

} // namespace

TEST(OpenSolutionSoapAction, PathEndsInTheScriptFollowedByTheOperation)
{
    const QList<std::pair<QString, QString>> cases{
        {"http://pos.test/api/index.php", "http://pos.test/api/index.php/GetUnits"},
        {"http://pos.test/api/index.php/", "http://pos.test/api/index.php/GetUnits"},
        {"https://pos.test:8443/api/", "https://pos.test:8443/api/index.php/GetUnits"},
        {"http://pos.test/api", "http://pos.test/api/index.php/GetUnits"},
        {"http://pos.test/api/index.php?wsdl", "http://pos.test/api/index.php/GetUnits"},
    };
    for (const auto &[address, action] : cases)
        EXPECT_EQ(OpenSolutionSoapAction(address, "GetUnits"), action) << address.toStdString();
}

TEST_F(OpenSolutionServices, DataServiceSendsRpcEncodedTextsInIso88591)
{
    ASSERT_TRUE(Keep(peer, "/os/data/index.php",
                     SoapTextAnswer("GetArticles", "urn:pos-data-test", QString::fromUtf8("<Articles pages=\"1\"><Article><name>Bröd</name></Article></Articles>"),
                                    "ISO-8859-1")));
    const std::unique_ptr<OSDataServicePortType> data = GetOSDataServicePortType();
    const QString answer = data->GetArticles(Key, QString::fromUtf8("åäö"), "", "1", "kategori desc, pda asc", "", "2", "1000");
    EXPECT_EQ(answer, QString::fromUtf8("<Articles pages=\"1\"><Article><name>Bröd</name></Article></Articles>"));

    const QList<Noted> requests = Recorded(peer);
    ASSERT_EQ(requests.size(), 1);
    const Noted &request = requests.first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/canned/os/data/index.php");
    EXPECT_EQ(request.Header("SOAPAction"), '"' + peer.Url("/canned/os/data/index.php/GetArticles") + '"');
    EXPECT_EQ(request.Header("Content-Type"), "text/xml; charset=ISO-8859-1");
    EXPECT_TRUE(request.body.contains("<Query xsi:type=\"xsd:string\">\xE5\xE4\xF6</Query>")) << request.body.toStdString();
    const QStringList tree = PythonXml(request.body);
    const QStringList expected{
        "    {urn:pos-data-test}GetArticles [{http://schemas.xmlsoap.org/soap/envelope/}encodingStyle=http://schemas.xmlsoap.org/soap/encoding/]",
        "      ApiKey [" + Xsi + "] = " + Key,
        "      Query [" + Xsi + "] = " + QString::fromUtf8("åäö"),
        "      CategoryId [" + Xsi + "]",
        "      OnlyActive [" + Xsi + "] = 1",
        "      ArticleOrder [" + Xsi + "] = kategori desc, pda asc",
        "      ArticleSort [" + Xsi + "]",
        "      Page [" + Xsi + "] = 2",
        "      ItemsPerPage [" + Xsi + "] = 1000",
    };
    const qsizetype at = tree.indexOf(expected.first());
    ASSERT_GE(at, 0) << tree.join('\n').toStdString();
    EXPECT_EQ(tree.mid(at, expected.size()), expected) << tree.join('\n').toStdString();
}

TEST_F(OpenSolutionServices, EveryDataOperationCarriesItsOwnSoapAction)
{
    ASSERT_TRUE(Keep(peer, "/os/data/index.php", SoapTextAnswer("Any", "urn:pos-data-test", "17")));
    const std::unique_ptr<OSDataServicePortType> data = GetOSDataServicePortType();
    EXPECT_EQ(data->GetArticleById(Key, "5"), "17");
    EXPECT_EQ(data->GetArticleCategories(Key), "17");
    EXPECT_EQ(data->GetArticleCategoryById(Key, "6"), "17");
    EXPECT_EQ(data->GetAccounts(Key), "17");
    EXPECT_EQ(data->SaveArticle(Key, "<Article/>"), "17");
    EXPECT_EQ(data->SaveArticleCategory(Key, "<ArticleCategory/>"), "17");
    QStringList actions;
    for (const Noted &request : Recorded(peer))
        actions.append(request.Header("SOAPAction").section('/', -1));
    EXPECT_EQ(actions, (QStringList{"GetArticleById\"", "GetArticleCategories\"", "GetArticleCategoryById\"",
                                    "GetAccounts\"", "SaveArticle\"", "SaveArticleCategory\""}));
}

TEST_F(OpenSolutionServices, InventoryServiceSendsLiteralParameters)
{
    ASSERT_TRUE(Keep(peer, "/os/inventory/", SoapTextAnswer("GetUnits", "urn:pos-inventory-test", "<Units/>")));
    const std::unique_ptr<OS_InventoryPortType> inventory = GetOS_InventoryPortType();
    EXPECT_EQ(inventory->PortType().Name, "OS-InventoryPortType");
    EXPECT_EQ(inventory->GetUnits(Key, QString::fromUtf8("2024-05-01 12:00 ä")), "<Units/>");
    const QList<Noted> requests = Recorded(peer);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().Header("SOAPAction"), '"' + peer.Url("/canned/os/inventory/index.php/GetUnits") + '"');
    EXPECT_EQ(requests.first().Header("Content-Type"), "text/xml; charset=ISO-8859-1");
    EXPECT_TRUE(requests.first().body.contains("12:00 \xE4</DateTime>"));
    const QStringList tree = PythonXml(requests.first().body);
    const QStringList expected{"    {urn:pos-inventory-test}GetUnits", "      ApiKey = " + Key,
                               "      DateTime = " + QString::fromUtf8("2024-05-01 12:00 ä")};
    const qsizetype at = tree.indexOf(expected.first());
    ASSERT_GE(at, 0) << tree.join('\n').toStdString();
    EXPECT_EQ(tree.mid(at, expected.size()), expected) << tree.join('\n').toStdString();

    for (const char *operation : {"GetInventoryArticles", "GetInventoryTransactions", "GetInventoryTransactionsTrains"})
        EXPECT_EQ(inventory->PortType().Operation(operation).SoapAction,
                  peer.Url("/canned/os/inventory/index.php/") + operation);
}

TEST_F(OpenSolutionServices, EndpointThatIsNotSetFailsNamingItsKey)
{
    ServiceAddresses addresses = ServiceAddresses::program();
    addresses.OpenSolutionDataUrl.clear();
    addresses.OpenSolutionInventoryUrl.clear();
    addresses.Install();
    for (const auto &[key, make] : QList<std::pair<QString, std::function<void()>>>{
             {"OpenSolutionDataUrl", [] { GetOSDataServicePortType(); }},
             {"OpenSolutionInventoryUrl", [] { GetOS_InventoryPortType(); }}}) {
        try {
            make();
            ADD_FAILURE() << "no error for " << key.toStdString();
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), ServiceTexts::AddressNotSet.arg(key));
        }
    }
}

TEST_F(OpenSolutionServices, DescriptionBindingKeepsTheAddressAsItsLocation)
{
    const std::unique_ptr<OSDataServicePortType> data = GetOSDataServicePortType(true, "http://pos.test/api/index.php?wsdl");
    EXPECT_EQ(data->Transport().URL(), QString());
    EXPECT_EQ(data->Transport().WSDLLocation(), "http://pos.test/api/index.php?wsdl");
    EXPECT_EQ(data->Transport().Service(), "OSDataService");
    EXPECT_EQ(data->Transport().Port(), "OSDataServicePort");
    EXPECT_EQ(data->PortType().Operation("GetAccounts").SoapAction, "http://pos.test/api/index.php/GetAccounts");
    const std::unique_ptr<OS_InventoryPortType> inventory = GetOS_InventoryPortType(true, "http://pos.test/inv/?wsdl");
    EXPECT_EQ(inventory->Transport().Service(), "OS-Inventory");
    EXPECT_EQ(inventory->Transport().Port(), "OS-InventoryPort");
}
