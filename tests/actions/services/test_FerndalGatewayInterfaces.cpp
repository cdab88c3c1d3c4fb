/*
 * Checks the gateway's arrival and query services from record to XML and back, and how their
 * factories bind. The services must be registered first, which the fixture does, because records,
 * port types and operations are looked up by name in the program's registry. ArrivalRequest writes
 * a request and lists its elements as text lines, while ArrivalAnswer reads a hand-written
 * response body, so neither needs a server. The factory tests use the installed service addresses,
 * which the fixture resets after each test.
 */
#include "actions/services/FerndalGateway.h"
#include "actions/services/FerndalQueryWS.h"
#include "actions/services/FerndalReceivingsWS.h"
#include "actions/services/ServiceAddresses.h"
#include "actions/services/ServiceTexts.h"
#include "core/support/Exception.h"
#include "platform/soap/SoapEnvelopeWriter.h"
#include "platform/soap/SoapRegistry.h"
#include "platform/soap/SoapResponseReader.h"
#include "platform/soap/THTTPRIO.h"
#include "tests/support/PythonXml.h"

#include <gtest/gtest.h>

namespace {

const QString Ns = QStringLiteral("urn:fndext:schemas:");

// The body of a request of the arrival service as python's own XML reader
// sees it, from the body's first element on.
QStringList ArrivalRequest(const QString &operation, const SoapRecord &request)
{
    // The registry is shared by the program and must already hold the arrival service.
    const SoapRegistry &registry = SoapRegistry::program();
    const SoapPortType &port = registry.PortType(FerndalReceivingsWS::PortTypeName);
    QStringList lines
        = PythonXml(SoapEnvelopeWriter::Write(registry, port, port.Operation(operation), {SoapValue::FromRecord(request)}));
    // The listing indents two spaces per level, so Body, directly below the envelope, has two and
    // the request's own elements start at four.
    const qsizetype body = lines.indexOf(QStringLiteral("  {http://schemas.xmlsoap.org/soap/envelope/}Body"));
    // When no Body is found the whole listing is returned, so the failed comparison shows what was
    // written instead.
    return body < 0 ? lines : lines.mid(body + 1);
}

// Wraps the body in a SOAP envelope and reads it as the answer of the named operation, whose
// description decides the expected types.
SoapValue ArrivalAnswer(const QString &operation, const QByteArray &body)
{
    const SoapRegistry &registry = SoapRegistry::program();
    const SoapPortType &port = registry.PortType(FerndalReceivingsWS::PortTypeName);
    return SoapResponseReader::Read(registry, port, port.Operation(operation),
                                    "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>" + body
                                        + "</S:Body></S:Envelope>");
}

// Registers the services before each test and afterwards installs empty addresses, so a gateway
// host set by one test does not reach the next.
class FerndalGatewayInterfaces : public ::testing::Test
{
protected:
    void SetUp() override { FerndalGateway::RegisterGatewayServices(); }
    void TearDown() override { ServiceAddresses().Install(); }
};

TEST_F(FerndalGatewayInterfaces, RequestHoldsOnlyTheAssignedField)
{
    SoapRecord request = FerndalReceivingsWS::NewRecord("PURCHASE_ORDER_REQUEST");
    request.SetText("ORDER_NO", "PO-17");
    // The namespace carries the operation's name, so a request written for the wrong operation
    // would not match.
    const QString ns = "{" + Ns + "fern_dal_arrival_service_get_purchase_order_fl_request}";
    // The comparison is of the complete list: a field that was never assigned would show up as an
    // extra line, even if empty.
    EXPECT_EQ(ArrivalRequest("get_purchase_order_fl", request),
              (QStringList{"    " + ns + "PURCHASE_ORDER_REQUEST", "      " + ns + "ORDER_NO = PO-17"}));

    // Of the set-arrived line only what was assigned goes out either.
    SoapRecord line = FerndalReceivingsWS::NewRecord("RECEIVE_ARRIVAL_LINE");
    line.SetText("ORDER_NO", "PO-17");
    // Midnight is written in full, as T00:00:00 without a zone, not shortened to a bare date.
    line.SetDateTime("REAL_ARRIVAL_DATE", QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    SoapRecord arrived = FerndalReceivingsWS::NewRecord("SET_ORDER_TO_ARRIVED");
    // The array gives two levels in the XML: one RECEIVE_ARRIVAL_LINES element around a
    // RECEIVE_ARRIVAL_LINE element for each record.
    arrived.Set("RECEIVE_ARRIVAL_LINES", SoapValue::FromArray({SoapValue::FromRecord(line)}));
    const QString set = "{" + Ns + "fern_dal_arrival_service_set_order_to_arrived_request}";
    EXPECT_EQ(ArrivalRequest("set_order_to_arrived", arrived),
              (QStringList{"    " + set + "SET_ORDER_TO_ARRIVED", "      " + set + "RECEIVE_ARRIVAL_LINES",
                           "        " + set + "RECEIVE_ARRIVAL_LINE", "          " + set + "ORDER_NO = PO-17",
                           "          " + set + "REAL_ARRIVAL_DATE = 2024-03-15T00:00:00"}));
}

TEST_F(FerndalGatewayInterfaces, ReceiveLinesGoUnderOneElementInTheReceiveNamespace)
{
    QList<SoapValue> lines;
    for (int i = 1; i <= 3; ++i) {
        // The record key and the element name differ here: this record is registered as
        // RECEIVE_ARRIVAL_LINE2 but goes out as RECEIVE_ARRIVAL_LINE, the element name the
        // set-arrived request also uses, there in another namespace.
        SoapRecord line = FerndalReceivingsWS::NewRecord("RECEIVE_ARRIVAL_LINE2");
        line.SetText("ORDER_NO", "PO-1");
        // A whole number held as a double must be written without decimals, so 1 goes out as "1".
        line.SetDouble("LINE_NO", i);
        if (i == 2)
            line.SetText("LOCATION_NO", "A-1");
        lines.append(SoapValue::FromRecord(line));
    }
    SoapRecord request = FerndalReceivingsWS::NewRecord("RECEIVE_ARRIVAL");
    request.Set("RECEIVE_ARRIVAL_LINES", SoapValue::FromArray(lines));
    const QString ns = "{" + Ns + "fern_dal_arrival_service_receive_arrival_fl_request}";
    EXPECT_EQ(ArrivalRequest("receive_arrival_fl", request),
              (QStringList{"    " + ns + "RECEIVE_ARRIVAL", "      " + ns + "RECEIVE_ARRIVAL_LINES",
                           "        " + ns + "RECEIVE_ARRIVAL_LINE", "          " + ns + "ORDER_NO = PO-1",
                           "          " + ns + "LINE_NO = 1", "        " + ns + "RECEIVE_ARRIVAL_LINE",
                           "          " + ns + "ORDER_NO = PO-1", "          " + ns + "LINE_NO = 2",
                           "          " + ns + "LOCATION_NO = A-1", "        " + ns + "RECEIVE_ARRIVAL_LINE",
                           "          " + ns + "ORDER_NO = PO-1", "          " + ns + "LINE_NO = 3"}));
}

TEST_F(FerndalGatewayInterfaces, AnswerWithoutHistoryGivesAnEmptyHistory)
{
    // This is the namespace of the operation for several orders; its name differs from the
    // single-order one by just an "s".
    const QByteArray ns = "urn:fndext:schemas:fern_dal_arrival_service_get_purchase_orders_fl_response";
    // The two orders leave out different fields: PO-1 has a date and a line count but no history,
    // PO-2 has a history of two lines and neither of the others.
    const SoapValue answer = ArrivalAnswer(
        "get_purchase_orders_fl",
        "<r:PURCHASE_ORDERS_RESPONSE xmlns:r=\"" + ns + "\"><r:PURCHASE_ORDERS>"
        "<r:PURCHASE_ORDER><r:ORDER_NO>PO-1</r:ORDER_NO><r:DATE_ENTERED>2024-03-05</r:DATE_ENTERED>"
        "<r:NO_OF_ORDER_LINES>4</r:NO_OF_ORDER_LINES></r:PURCHASE_ORDER>"
        "<r:PURCHASE_ORDER><r:ORDER_NO>PO-2</r:ORDER_NO><r:FIRST_LINE_HISTORY>"
        "<r:HISTORY_LINE><r:LINE_TEXT>Planned</r:LINE_TEXT></r:HISTORY_LINE>"
        "<r:HISTORY_LINE><r:LINE_TEXT>Arrived</r:LINE_TEXT></r:HISTORY_LINE>"
        "</r:FIRST_LINE_HISTORY></r:PURCHASE_ORDER>"
        "</r:PURCHASE_ORDERS></r:PURCHASE_ORDERS_RESPONSE>");
    const QList<SoapRecord> orders = answer.Record().Records("PURCHASE_ORDERS");
    // The checks below index into the list, so a wrong size has to end the test here.
    ASSERT_EQ(orders.size(), 2);
    // An absent list can be read without asking first, as it gives no records, while IsSet still
    // tells that it was not in the answer.
    EXPECT_TRUE(orders[0].Records("FIRST_LINE_HISTORY").isEmpty());
    EXPECT_FALSE(orders[0].IsSet("FIRST_LINE_HISTORY"));
    EXPECT_EQ(orders[0].Value("DATE_ENTERED").ToDate(), QDate(2024, 3, 5));
    // Absent fields read differently by accessor: Value gives a none value, and Text below gives
    // an empty text.
    EXPECT_TRUE(orders[0].Value("DELIVERY_DATE").IsNone());
    EXPECT_EQ(orders[0].Value("NO_OF_ORDER_LINES").ToDouble(), 4);
    EXPECT_EQ(orders[0].Text("VENDOR_NAME"), "");
    const QList<SoapRecord> history = orders[1].Records("FIRST_LINE_HISTORY");
    ASSERT_EQ(history.size(), 2);
    // The second entry is checked, which also shows that the lines keep their order in the answer.
    EXPECT_EQ(history[1].Text("LINE_TEXT"), "Arrived");
}

// This operation answers with bare text instead of a record, in a namespace shared by no request,
// and ToText must give that text.
TEST_F(FerndalGatewayInterfaces, TextAnswerOfSetArrived)
{
    const SoapValue answer = ArrivalAnswer(
        "set_order_to_arrived", "<i:RESPONSE xmlns:i=\"urn:fndext:schemas:info_response\">Order PO-1 arrived</i:RESPONSE>");
    EXPECT_EQ(answer.ToText(), "Order PO-1 arrived");
}

TEST_F(FerndalGatewayInterfaces, PortTypesNamespacesAndSoapActions)
{
    const SoapRegistry &registry = SoapRegistry::program();
    // One row per service: the port type's registered name, its namespace, and "operation=action"
    // for each operation in order.
    struct Case
    {
        QString portType;
        QString ns;
        QStringList actions;
    };
    const QString arrival = "urn:soap_access_provider:FernDalArrivalService:";
    const QString query = "urn:soap_access_provider:RetchaQueryUtility:";
    // The actions turn the operation names into words with capitals, such as get_qty_onhand into
    // GetQtyOnhand. The one for set_order_to_arrived also ends in "/post", so it cannot be derived
    // from the name by the same rule.
    const QList<Case> cases{
        {"fern_dal_arrival_servicePortType", Ns + "fern_dal_arrival_service.wsdl",
         {"get_deliveries_fl=" + arrival + "GetDeliveriesFl", "get_purchase_order_fl=" + arrival + "GetPurchaseOrderFl",
          "get_purchase_orders_fl=" + arrival + "GetPurchaseOrdersFl",
          "receive_arrival_fl=" + arrival + "ReceiveArrivalFl",
          "set_order_to_arrived=" + arrival + "SetOrderToArrived/post"}},
        {"retcha_query_utilityPortType", Ns + "retcha_query_utility.wsdl",
         {"get_customer=" + query + "GetCustomer", "get_price=" + query + "GetPrice",
          "get_qty_onhand=" + query + "GetQtyOnhand", "get_customer_order=" + query + "GetCustomerOrder"}},
    };
    for (const Case &c : cases) {
        const SoapPortType &port = registry.PortType(c.portType);
        EXPECT_EQ(port.Namespace, c.ns);
        EXPECT_EQ(port.Encoding, "UTF-8");
        EXPECT_EQ(port.Style, SoapStyle::Document);
        EXPECT_EQ(port.Use, SoapUse::Literal);
        QStringList actions;
        for (const SoapOperation &operation : port.Operations)
            actions.append(operation.Name + "=" + operation.SoapAction);
        // Comparing whole lists also catches an operation that is added, dropped or moved.
        EXPECT_EQ(actions, c.actions);
    }
}

TEST_F(FerndalGatewayInterfaces, QueryRecordsKeepTheirElementNames)
{
    const SoapRegistry &registry = SoapRegistry::program();
    SoapRecord request = FerndalQueryWS::NewRecord("CUSTOMER_REQUEST");
    // The field is called NAME_ in the record but NAME in the XML, so the trailing underscore must
    // not reach the request.
    request.SetText("NAME_", "Anna Berg");
    request.SetText("CITY", "Umeå");
    const SoapPortType &port = registry.PortType(FerndalQueryWS::PortTypeName);
    const QStringList lines = PythonXml(
        SoapEnvelopeWriter::Write(registry, port, port.Operation("get_customer"), {SoapValue::FromRecord(request)}));
    const QString ns = "{" + Ns + "retcha_query_utility_get_customer_request}";
    // Looks for single lines, so unlike the arrival checks this does not rule out further
    // elements.
    EXPECT_TRUE(lines.contains("    " + ns + "CUSTOMER_REQUEST")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("      " + ns + "NAME = Anna Berg")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("      " + ns + "CITY = Umeå")) << lines.join('\n').toStdString();

    // Order lines and orders carry the same charge line type.
    const SoapRecordType &order = registry.RecordType(FerndalQueryWS::RecordKey("CUSTOMER_ORDER"));
    const SoapRecordType &line = registry.RecordType(FerndalQueryWS::RecordKey("CUSTOMER_ORDER_LINE"));
    // The field is found by name because its position may differ between the two record types.
    const SoapType orderCharges = order.Fields.at(order.FieldIndex("CHARGE_LINES")).Type;
    const SoapType lineCharges = line.Fields.at(line.FieldIndex("CHARGE_LINES")).Type;
    // Both lists must refer to the same registered record type, not to two that look alike; the
    // check below then fixes its element name.
    EXPECT_EQ(orderCharges.ItemRecordType, lineCharges.ItemRecordType);
    EXPECT_EQ(registry.RecordType(orderCharges.ItemRecordType).XmlTypeName(), "CHARGE_LINE");
}

TEST_F(FerndalGatewayInterfaces, FactoriesBindTheDefaultEndpoint)
{
    ServiceAddresses addresses;
    addresses.GatewayHost = "gateway.test";
    addresses.Install();
    // The host setting holds no port here; the port and path come from the default endpoint.
    const QString endpoint = "http://gateway.test:58080/fndext/soapgateway";

    EXPECT_EQ(Getfern_dal_arrival_servicePortType()->Transport().URL(), endpoint);
    EXPECT_EQ(Getretcha_query_utilityPortType()->Transport().URL(), endpoint);

    // Binding by description keeps the same base address but adds a handler for the service, and
    // leaves the URL empty.
    const auto arrival = Getfern_dal_arrival_servicePortType(true);
    EXPECT_EQ(arrival->Transport().WSDLLocation(), endpoint + "?handler=FernDalArrivalService");
    EXPECT_EQ(arrival->Transport().Service(), "FERN_DAL_ARRIVAL_SERVICE");
    EXPECT_EQ(arrival->Transport().Port(), "fern_dal_arrival_servicePort");
    EXPECT_EQ(arrival->Transport().URL(), "");
    const auto query = Getretcha_query_utilityPortType(true);
    EXPECT_EQ(query->Transport().WSDLLocation(), endpoint + "?handler=RetchaQueryUtility");
    EXPECT_EQ(query->Transport().Service(), "RETCHA_QUERY_UTILITY");
    EXPECT_EQ(query->Transport().Port(), "retcha_query_utilityPort");

    // A given address and transport are used as they are.
    auto transport = std::make_shared<THTTPRIO>();
    transport->SetUserName("anna");
    const auto bound = Getfern_dal_arrival_servicePortType(false, "http://127.0.0.1:9/own", transport);
    // Compares addresses, so the proxy must use the very object passed in, not a copy of it.
    EXPECT_EQ(&bound->Transport(), transport.get());
    // The endpoint is written onto the caller's transport, which therefore changes for others who
    // hold it.
    EXPECT_EQ(transport->URL(), "http://127.0.0.1:9/own");
}

TEST_F(FerndalGatewayInterfaces, DefaultEndpointNeedsTheGatewayHost)
{
    // Installs empty addresses itself, so the test does not depend on what ran before it.
    ServiceAddresses().Install();
    // Both ways of binding build on the gateway host, so both must report it as missing.
    for (bool useWsdl : {false, true}) {
        try {
            Getfern_dal_arrival_servicePortType(useWsdl);
            // Reached only when the factory did not throw; it records the failure and lets the
            // loop try the other way.
            ADD_FAILURE() << "no error";
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), ServiceTexts::AddressNotSet.arg("GatewayHost"));
        }
    }
    EXPECT_THROW(Getretcha_query_utilityPortType(), Exception);
    // With an address of its own the factory does not need the host, even though none is
    // installed.
    EXPECT_NO_THROW(Getretcha_query_utilityPortType(false, "http://127.0.0.1:9/own"));
}

} // namespace
