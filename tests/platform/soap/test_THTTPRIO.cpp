/*
 * Runs the SOAP transport over real HTTP against a peer that plays back canned answers. A test
 * stores a reply with Answer, gets a client from Transport, calls Invoke, and then compares the
 * result or the error, in some cases also the request the peer recorded. Peer and registry are
 * shared by the suite, so what one test leaves in them is there for the next.
 */
#include "SoapTestTypes.h"

#include "core/support/Exception.h"
#include "platform/soap/ESOAPFault.h"
#include "platform/soap/THTTPRIO.h"
#include "tests/support/CannedPeerCalls.h"
#include "tests/support/SuitePeerTest.h"

#include <gtest/gtest.h>

using namespace CannedPeerCalls;
using namespace SoapTestTypes;

namespace {

const QString UserName = QStringLiteral("gate");
const QString Password = QStringLiteral("s3cret-Pw");

// The return element holds escaped markup, so the expected result is the text of an XML element,
// not a structure.
const QByteArray CountAnswer = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                               "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                               "<SOAP-ENV:Body><ns1:getCountResponse xmlns:ns1=\"http://stock.test/\">"
                               "<return>&lt;stock count=\"3\"/&gt;</return></ns1:getCountResponse>"
                               "</SOAP-ENV:Body></SOAP-ENV:Envelope>";

const QByteArray FaultAnswer = "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                               "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                               "<faultstring>Store 17 is closed</faultstring></SOAP-ENV:Fault>"
                               "</SOAP-ENV:Body></SOAP-ENV:Envelope>";

// One peer with canned answers serves the suite.
class THTTPRIOTest : public SuitePeerTest<::testing::Test>
{
protected:
    // This hides the base class's function of the same name, so the base version has to be called
    // here or its suite setup would not run. The registry is filled once for all tests.
    static void SetUpTestSuite()
    {
        SuitePeerTest::SetUpTestSuite();
        Fill(registry());
    }
    // A local static is built on first use and lives until the program ends, so it outlasts every
    // test and transport of the suite.
    static SoapRegistry &registry()
    {
        static SoapRegistry types;
        return types;
    }

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test talks to a peer
        // that did not start.
        ASSERT_TRUE(peer.Started());
        // The result is dropped on purpose: reading the record takes out what earlier tests sent,
        // and a test can then count its own requests from zero.
        Recorded(peer);
    }

    // The path is given without the /canned prefix that the client's URL needs: /stock here is
    // fetched as /canned/stock. The assertion only leaves this helper, so the calling test goes on
    // after a failure.
    void Answer(const QString &path, const QByteArray &body, int status = 200,
                const QString &type = QStringLiteral("text/xml; charset=utf-8")) const
    {
        ASSERT_TRUE(Keep(peer, path, body, status, {}, type));
    }

    THTTPRIO Transport(const QString &url) const
    {
        THTTPRIO transport(registry());
        transport.SetURL(url);
        transport.SetUserName(UserName);
        transport.SetPassword(Password);
        return transport;
    }

    // The message must say something, since an empty one would pass the other two checks without
    // proving anything.
    static void ExpectNoSecrets(const QString &message, const QString &url)
    {
        EXPECT_FALSE(message.isEmpty());
        EXPECT_FALSE(message.contains(url)) << message.toStdString();
        EXPECT_FALSE(message.contains(Password)) << message.toStdString();
    }
};

TEST_F(THTTPRIOTest, CallPostsTheEnvelopeWithActionTypeAndBasicAuthentication)
{
    Answer(QStringLiteral("/stock"), CountAnswer);
    THTTPRIO transport = Transport(peer.Url(QStringLiteral("/canned/stock")));

    // Arguments are matched to the operation's parameters by position; the first one, 17, shows up
    // as storeNumber in the body below.
    const SoapValue result = transport.Invoke(QStringLiteral("StockProxy"), QStringLiteral("getCount"),
                                              {SoapValue::FromInt(17), SoapValue::FromInt(1234)});

    EXPECT_EQ(result.ToText(), QStringLiteral("<stock count=\"3\"/>"));
    const QList<Noted> requests = Recorded(peer);
    // Must hold before first() is called, which is undefined on an empty list.
    ASSERT_EQ(requests.size(), 1);
    const Noted &request = requests.first();
    EXPECT_EQ(request.method, QStringLiteral("POST"));
    EXPECT_EQ(request.target, QStringLiteral("/canned/stock"));
    // An operation without an action still sends the header, with a pair of quotes as its value.
    EXPECT_EQ(request.Header(QStringLiteral("SOAPAction")), QStringLiteral("\"\""));
    EXPECT_EQ(request.Header(QStringLiteral("Content-Type")), QStringLiteral("text/xml; charset=utf-8"));
    // Basic authentication is the Base64 form of user name, colon and password. The literal has to
    // be changed together with UserName and Password.
    EXPECT_EQ(request.Header(QStringLiteral("Authorization")),
              QStringLiteral("Basic ") + QString::fromLatin1(QByteArray("gate:s3cret-Pw").toBase64()));
    const QByteArray body = request.body;
    // LastRequest gives the bytes exactly as they went over the wire.
    EXPECT_EQ(body, transport.LastRequest());
    EXPECT_TRUE(body.contains("<storeNumber xsi:type=\"xsd:int\">17</storeNumber>")) << body.toStdString();
}

TEST_F(THTTPRIOTest, DocumentCallSendsItsActionAndReadsTheRecord)
{
    // Answer sends a Content-Type with utf-8 while the XML declares ISO-8859-1. The byte e4 before
    // an r is not valid UTF-8, so the right text comes out only if the declaration goes before the
    // header.
    Answer(QStringLiteral("/gateway"),
           "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
           "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
           "<r:ORDER_RESPONSE xmlns:r=\"urn:test:schemas:order_response\"><r:STATE>F\xe4rdig</r:STATE>"
           "</r:ORDER_RESPONSE></s:Body></s:Envelope>");
    THTTPRIO transport = Transport(peer.Url(QStringLiteral("/canned/gateway")));
    SoapRecord request = registry().NewRecord(QStringLiteral("ORDER_REQUEST"));
    request.SetText(QStringLiteral("ORDER_NO"), QStringLiteral("PO-17"));

    const SoapValue result = transport.Invoke(QStringLiteral("gatewayPortType"), QStringLiteral("get_order"),
                                              {SoapValue::FromRecord(request)});

    EXPECT_EQ(result.Record().Text(QStringLiteral("STATE")), QStringLiteral("F\u00e4rdig"));
    EXPECT_TRUE(result.Record().Records(QStringLiteral("LINES")).isEmpty());
    // value(0) gives an empty Noted when nothing was recorded, so the header comparison fails
    // instead of reading past the list.
    const Noted noted = Recorded(peer).value(0);
    EXPECT_EQ(noted.Header(QStringLiteral("SOAPAction")), QStringLiteral("\"urn:test:Gateway:GetOrder\""));
}

TEST_F(THTTPRIOTest, FaultWithStatus500RaisesTheFaultString)
{
    // SOAP over HTTP sends its faults with status 500, so the body has to be read for a fault
    // before the status is treated as an error.
    Answer(QStringLiteral("/closed"), FaultAnswer, 500);
    THTTPRIO transport = Transport(peer.Url(QStringLiteral("/canned/closed")));
    try {
        transport.Invoke(QStringLiteral("StockProxy"), QStringLiteral("getCount"),
                         {SoapValue::FromInt(17), SoapValue::FromInt(1)});
        FAIL() << "no fault raised";
    } catch (const ESOAPFault &fault) {
        EXPECT_EQ(fault.message(), QStringLiteral("Store 17 is closed"));
    }
}

TEST_F(THTTPRIOTest, OtherStatusRaisesAnErrorNamingItWithoutUrlOrPassword)
{
    // No answer is stored under this path, which makes the peer reply with 404.
    const QString url = peer.Url(QStringLiteral("/canned/nothing-kept-here"));
    THTTPRIO transport = Transport(url);
    try {
        transport.Invoke(QStringLiteral("StockProxy"), QStringLiteral("getCount"),
                         {SoapValue::FromInt(17), SoapValue::FromInt(1)});
        FAIL() << "no error raised";
    } catch (const ESOAPHTTPError &error) {
        EXPECT_EQ(error.Status(), 404);
        EXPECT_TRUE(error.message().contains(QStringLiteral("404"))) << error.message().toStdString();
        ExpectNoSecrets(error.message(), url);
    }
}

TEST_F(THTTPRIOTest, UnreachablePortRaisesTheClientsErrorWithoutUrlOrPassword)
{
    // Starting a peer and destroying it at the end of the block gives a port number that was free
    // a moment ago and has no listener now, so the connection is refused.
    int port = 0;
    {
        HttpTestPeer gone(HttpTestPeer::Http);
        ASSERT_TRUE(gone.Started());
        port = gone.Port();
    }
    // The URL itself carries user name and password here, so an error message that quotes the
    // address would give both away.
    const QString url = QStringLiteral("http://%1:%2@127.0.0.1:%3/soap").arg(UserName, Password).arg(port);
    THTTPRIO transport = Transport(url);
    try {
        transport.Invoke(QStringLiteral("StockProxy"), QStringLiteral("getCount"),
                         {SoapValue::FromInt(17), SoapValue::FromInt(1)});
        FAIL() << "no error raised";
    } catch (const Exception &error) {
        ExpectNoSecrets(error.message(), url);
    }
}

TEST_F(THTTPRIOTest, WsdlLocationAloneIsNoEndpoint)
{
    // Built by hand because Transport would set a URL, and the lack of one is the point here.
    THTTPRIO transport(registry());
    transport.SetWSDLLocation(peer.Url(QStringLiteral("/canned/service?wsdl")));
    transport.SetService(QStringLiteral("StockService"));
    transport.SetPort(QStringLiteral("StockPort"));
    EXPECT_THROW(transport.Invoke(QStringLiteral("StockProxy"), QStringLiteral("getCount"),
                                  {SoapValue::FromInt(1), SoapValue::FromInt(2)}),
                 Exception);
    // The call fails before anything is sent; not even the WSDL is fetched.
    EXPECT_TRUE(Recorded(peer).isEmpty());
}

} // namespace
