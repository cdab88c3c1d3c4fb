/*
 * Drives the Ferndal web service action against a loopback peer and checks its five functions from
 * the parameters to the result. A test cans a SOAP answer, runs a script with the action "Gate",
 * and compares the request body, the headers, the log line and the result document, with Python
 * reading the XML. The peer is shared by the suite, so each test starts by draining the noted
 * requests and installing default settings. The later tests cover the mockup answer, faults, wrong
 * parameters, renames and how the action is stored in a script file.
 */
#include "ActionTestSupport.h"

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TFerndalWebServiceAction.h"
#include "actions/services/ServiceAddresses.h"
#include "actions/services/ServiceTexts.h"
#include "core/script/StorePassword.h"
#include "core/support/CodePage.h"
#include "core/support/CoreTexts.h"
#include "core/values/RegionalSettings.h"
#include "tests/support/CannedPeerCalls.h"
#include "tests/support/PythonXml.h"
#include "tests/support/SuitePeerTest.h"

#include <QFile>
#include <QTemporaryDir>

using namespace CannedPeerCalls;

namespace {

using Action = TFerndalWebServiceAction;

// A schema name is appended to form a namespace, for example urn:fndext:schemas:info_response.
const QString Ns = QStringLiteral("urn:fndext:schemas:");
// The method name is appended to form the SOAPAction value of the arrival operations.
const QString ArrivalAction = QStringLiteral("urn:soap_access_provider:FernDalArrivalService:");
// Holds a letter outside ASCII on purpose: the Basic header is expected to encode it as UTF-8, and
// the stored script has to give it back unchanged.
const QString Password = QStringLiteral("gate-pässword");

// Inserts the body as it is, without escaping, so callers pass finished XML with entities such as
// &amp; already in place.
QByteArray Envelope(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
           + body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// An answer record of an arrival operation: its element in the operation's
// response schema holding the given content.
QByteArray ArrivalAnswer(const QByteArray &record, const QByteArray &operation, const QByteArray &content)
{
    // For the operation get_purchase_order_fl the namespace ends in
    // fern_dal_arrival_service_get_purchase_order_fl_response. It is bound to the prefix r, so
    // elements in the content have to be written with r as well.
    return Envelope("<r:" + record + " xmlns:r=\"urn:fndext:schemas:fern_dal_arrival_service_" + operation
                    + "_response\">" + content + "</r:" + record + ">");
}

// The second part has only its number, which lets the tests see what the action puts in for a
// missing quantity, contract and description.
const QByteArray QtyAnswer = Envelope(
    "<q:INVENTORY_QTY_RESPONSE xmlns:q=\"urn:fndext:schemas:retcha_query_utility_get_qty_onhand_response\">"
    "<q:INVENTORY_PARTS><q:INVENTORY_PART><q:PART_NO>P-7</q:PART_NO><q:QTY>12.5</q:QTY>"
    "<q:CONTRACT>C1</q:CONTRACT><q:DESCRIPTION>Bolt M8</q:DESCRIPTION></q:INVENTORY_PART>"
    "<q:INVENTORY_PART><q:PART_NO>P-8</q:PART_NO></q:INVENTORY_PART>"
    "</q:INVENTORY_PARTS></q:INVENTORY_QTY_RESPONSE>");

// One peer with canned answers serves the suite.
class FerndalWebService : public SuitePeerTest<ActionRunTest>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.Started());
        // Sets default regional settings for the program, so that dates such as 30.4.2024 are read
        // the same way on every machine.
        RegionalSettings::setProgram(RegionalSettings());
        // Drops requests left over from an earlier test, as RequestBody expects exactly one.
        Recorded(peer);
        // Default addresses name no gateway host. Tests that call the peer therefore set Url on
        // the action, and the test with an empty Url relies on the host being unset.
        ServiceAddresses().Install();
    }

    // The answer is kept under /gateway, while the action calls /canned/gateway: the peer serves
    // its canned answers below that first part.
    void Answer(const QByteArray &body, int status = 200) const
    {
        ASSERT_TRUE(Keep(peer, QStringLiteral("/gateway"), body, status, {}, QStringLiteral("text/xml; charset=utf-8")));
    }

    // The one request of the run, its body read by python from the body's
    // first element on.
    QStringList RequestBody(Noted *seen = nullptr) const
    {
        // Reading empties the record, so this works once for each run; further details of the
        // request have to be taken through seen in the same call.
        const QList<Noted> requests = Recorded(peer);
        // A non-fatal check, since a fatal one cannot be used in a function that returns a value.
        // The empty list below then stands for a run that sent nothing.
        EXPECT_EQ(requests.size(), 1);
        if (requests.isEmpty())
            return {};
        if (seen)
            *seen = requests.first();
        const QStringList lines = PythonXml(requests.first().body);
        // The two leading spaces place the Body directly below the envelope.
        const qsizetype body = lines.indexOf(QStringLiteral("  {http://schemas.xmlsoap.org/soap/envelope/}Body"));
        // Without a Body line the whole listing is returned, so the failed comparison shows what
        // was sent. Otherwise the indentation is kept, and the first element of the body starts
        // with four spaces.
        return body < 0 ? lines : lines.mid(body + 1);
    }

    // The action "Gate" of run, calling the function at the peer.
    Action *Service(ActionScript &run, Action::TFerndalWebServiceFunctions function, const QString &parameters) const
    {
        auto *action = run.Add<Action>(run.script, QStringLiteral("Gate"));
        action->FunctionToCall = function;
        action->Parameters = parameters;
        // An address on the action itself, so the gateway host from the settings is not needed.
        action->Url = peer.Url("/canned/gateway");
        return action;
    }
    Action *Service(Action::TFerndalWebServiceFunctions function, const QString &parameters)
    {
        // The fixture is itself an ActionScript, so its own script gets the action.
        return Service(*this, function, parameters);
    }

    // Finds the action by its name in the fixture's script, so it does not serve tests that use a
    // separate ActionScript.
    QString Xml() { return script.ActionByName(QStringLiteral("Gate"))->GetValue(QStringLiteral("XML"), false).toText(); }
    // The result document as python reads it.
    QStringList Result() { return PythonXml(Xml().toUtf8()); }

    // Has to be void, as it uses a fatal assertion. That assertion leaves only this function and
    // prints the script's error.
    void RunExpectingSuccess()
    {
        RunScript();
        ASSERT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
    }

    // Runs the script expecting an exception and hands back the last logged error, which starts
    // with the action's name.
    QString Failure()
    {
        RunScript();
        EXPECT_EQ(script.Status(), esException);
        return LastError();
    }
};

TEST_F(FerndalWebService, GetPurchaseOrder)
{
    // Gives %Order.Value% the text PO-17, so the request proves that references in the parameters
    // are expanded.
    auto *order = Add<TRunTestValue>(script, "Order");
    order->Value = Variant(QStringLiteral("PO-17"));
    Service(Action::fwsfGetpurchaseOrder, "<Parameters><OrderNo>%Order.Value%</OrderNo></Parameters>");
    // The first line fills every field and has an entity in its description; the second has only
    // its two numbers, to show the defaults.
    Answer(ArrivalAnswer("PURCHASE_ORDER_RESPONSE", "get_purchase_order_fl",
                         "<r:PURCHASE_ORDER_LINES><r:PURCHASE_ORDER_LINE><r:ORDER_NO>PO-17</r:ORDER_NO>"
                         "<r:LINE_NO>1</r:LINE_NO><r:RELEASE_NO>2</r:RELEASE_NO><r:PART_NO>P-7</r:PART_NO>"
                         "<r:PART_DESCRIPTION>Bolt &amp; nut</r:PART_DESCRIPTION><r:BUY_QTY>2.5</r:BUY_QTY>"
                         "<r:BUY_UNIT_MEAS>box</r:BUY_UNIT_MEAS><r:INVENTORY_QTY>250</r:INVENTORY_QTY>"
                         "<r:INVENTORY_UNIT_MEAS>pcs</r:INVENTORY_UNIT_MEAS><r:SUPPLIER_PART_NO>S-7</r:SUPPLIER_PART_NO>"
                         "<r:STATE>Released</r:STATE></r:PURCHASE_ORDER_LINE>"
                         "<r:PURCHASE_ORDER_LINE><r:ORDER_NO>PO-17</r:ORDER_NO><r:LINE_NO>2</r:LINE_NO>"
                         "</r:PURCHASE_ORDER_LINE></r:PURCHASE_ORDER_LINES>"));
    RunExpectingSuccess();

    Noted seen;
    const QString ns = "{" + Ns + "fern_dal_arrival_service_get_purchase_order_fl_request}";
    // The whole body is compared, so an extra element would fail the test as well.
    EXPECT_EQ(RequestBody(&seen), (QStringList{"    " + ns + "PURCHASE_ORDER_REQUEST", "      " + ns + "ORDER_NO = PO-17"}));
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/canned/gateway");
    EXPECT_EQ(seen.Header("SOAPAction"), "\"" + ArrivalAction + "GetPurchaseOrderFl\"");
    EXPECT_EQ(seen.Header("Content-Type"), "text/xml; charset=UTF-8");
    // No user name is set on the action, and so no credentials are sent.
    EXPECT_EQ(seen.Header("Authorization"), "<none>");

    // A text the answer leaves out is empty, a number 0.
    EXPECT_EQ(Result(), (QStringList{"Result", "  Line", "    OrderNo = PO-17", "    LineNo = 1", "    ReleaseNo = 2",
                                     "    PartNo = P-7", "    PartDescription = Bolt & nut", "    BuyQty = 2.5",
                                     "    BuyUnitMeasurement = box", "    InventoryQty = 250",
                                     "    InventoryUnitMeasurement = pcs", "    SupplierPartNo = S-7",
                                     "    State = Released", "  Line", "    OrderNo = PO-17", "    LineNo = 2",
                                     "    ReleaseNo = 0", "    PartNo", "    PartDescription", "    BuyQty = 0",
                                     "    BuyUnitMeasurement", "    InventoryQty = 0", "    InventoryUnitMeasurement",
                                     "    SupplierPartNo", "    State"}));
    // Python's listing does not show the XML declaration, so it is checked on the text itself.
    EXPECT_TRUE(Xml().startsWith("<?xml version=\"1.0\"")) << Xml().toStdString();
    EXPECT_EQ(log.Texts(mtActionExecuted).filter("Gate:"), QStringList{"Gate: get_purchase_order_fl - 2 lines"});
}

TEST_F(FerndalWebService, GetPurchaseOrdersAndTheirArrival)
{
    // The dates come in two notations and after each other, with the contract last. The request
    // has both as year-month-day, in its own order with CONTRACT first.
    Service(Action::fwsfGetpurchaseOrders, "<Parameters><FromDate>2024-03-15</FromDate><ToDate>30.4.2024</ToDate>"
                                           "<Contract>C1</Contract></Parameters>");
    // Template for the shorter orders: number, state, and further elements such as a history.
    const QByteArray order = "<r:PURCHASE_ORDER><r:ORDER_NO>%1</r:ORDER_NO><r:STATE>%2</r:STATE>%3</r:PURCHASE_ORDER>";
    // Builds the history element, one HISTORY_LINE for each text.
    auto history = [](const QByteArrayList &lines) {
        QByteArray text = "<r:FIRST_LINE_HISTORY>";
        for (const QByteArray &line : lines)
            text += "<r:HISTORY_LINE><r:LINE_TEXT>" + line + "</r:LINE_TEXT></r:HISTORY_LINE>";
        return text + "</r:FIRST_LINE_HISTORY>";
    };
    // QByteArray has no arg(), so the template takes a detour through QString. Latin-1 is enough,
    // as the texts used here are plain ASCII.
    auto orderText = [&](const QByteArray &no, const QByteArray &state, const QByteArray &extra) {
        return QString::fromLatin1(order).arg(QString::fromLatin1(no), QString::fromLatin1(state),
                                              QString::fromLatin1(extra)).toLatin1();
    };
    // Four orders for four ways to the Arrived flag. PO-1 has it through its state, in mixed
    // letter case and without a matching history line. PO-2 has it through the second of three
    // history lines. PO-3 has no history, and PO-4 has one that tells of no arrival, so both stay
    // at 0.
    Answer(ArrivalAnswer(
        "PURCHASE_ORDERS_RESPONSE", "get_purchase_orders_fl",
        "<r:PURCHASE_ORDERS>"
        "<r:PURCHASE_ORDER><r:ORDER_NO>PO-1</r:ORDER_NO><r:DATE_ENTERED>2024-03-05</r:DATE_ENTERED>"
        "<r:DELIVERY_DATE>2024-03-20</r:DELIVERY_DATE><r:NO_OF_ORDER_LINES>3</r:NO_OF_ORDER_LINES>"
        "<r:VENDOR_NO>V1</r:VENDOR_NO><r:VENDOR_NAME>Nuts Ltd</r:VENDOR_NAME><r:STATE>ReCeIvEd</r:STATE>"
        + history({"Planned"}) + "</r:PURCHASE_ORDER>"
        + orderText("PO-2", "Released", history({"Planned", "Goods ARRIVED at dock", "Checked"}))
        + orderText("PO-3", "Released", "") + orderText("PO-4", "Released", history({"Planned", "Confirmed"}))
        + "</r:PURCHASE_ORDERS>"));
    RunExpectingSuccess();

    const QString ns = "{" + Ns + "fern_dal_arrival_service_get_purchase_orders_fl_request}";
    Noted seen;
    EXPECT_EQ(RequestBody(&seen),
              (QStringList{"    " + ns + "PURCHASE_ORDERS_REQUEST", "      " + ns + "CONTRACT = C1",
                           "      " + ns + "FROM_DELIVERY_DATE = 2024-03-15", "      " + ns + "TO_DELIVERY_DATE = 2024-04-30"}));
    EXPECT_EQ(seen.Header("SOAPAction"), "\"" + ArrivalAction + "GetPurchaseOrdersFl\"");

    // Each order takes nine lines, its own and eight fields. With the root at index 0, PO-1 fills
    // 1 to 9 and PO-2 10 to 18, so PO-3 starts at 19.
    const QStringList result = Result();
    EXPECT_EQ(result.mid(0, 10),
              (QStringList{"Result", "  Order", "    OrderNo = PO-1", "    DateEntered = 2024-03-05",
                           "    DeliveryDate = 2024-03-20", "    NoOfLines = 3", "    VendorNo = V1",
                           "    VendorName = Nuts Ltd", "    State = ReCeIvEd", "    Arrived = 1"}));
    // An order whose dates the answer leaves out has empty date elements.
    EXPECT_EQ(result.mid(19, 9),
              (QStringList{"  Order", "    OrderNo = PO-3", "    DateEntered", "    DeliveryDate", "    NoOfLines = 0",
                           "    VendorNo", "    VendorName", "    State = Released", "    Arrived = 0"}));
    // One flag for each order, in the order of the answer.
    EXPECT_EQ(result.filter("Arrived"),
              (QStringList{"    Arrived = 1", "    Arrived = 1", "    Arrived = 0", "    Arrived = 0"}));
    EXPECT_EQ(log.Texts(mtActionExecuted).filter("Gate:"), QStringList{"Gate: get_purchase_orders_fl - 4 orders"});
}

TEST_F(FerndalWebService, ReceiveArrivalSendsOneLinePerChild)
{
    auto *who = Add<TRunTestValue>(script, "Who");
    who->Value = Variant(QStringLiteral("anna"));
    // The name of a child does not matter: <Any> becomes a line just like <Line>. The quantities
    // use a comma and a point as decimal sign, and the second child has an empty location.
    auto *action = Service(Action::fwsfReceiveArrival,
                           "<Parameters>"
                           "<Line><OrderNo>PO-1</OrderNo><LineNo>1</LineNo><ReleaseNo>1</ReleaseNo><PartNo>P-7</PartNo>"
                           "<QtyReceivedInvent>2,5</QtyReceivedInvent><LocationNo>A-1</LocationNo></Line>"
                           "<Any><OrderNo>PO-1</OrderNo><LineNo>2</LineNo><ReleaseNo>1.5</ReleaseNo><PartNo>P-8</PartNo>"
                           "<QtyReceivedInvent>3</QtyReceivedInvent><LocationNo></LocationNo></Any>"
                           "<Line><OrderNo>PO-2</OrderNo><LineNo>3</LineNo><ReleaseNo>1</ReleaseNo><PartNo>P-9</PartNo>"
                           "<QtyReceivedInvent>1.25</QtyReceivedInvent><LocationNo>B-2</LocationNo></Line>"
                           "</Parameters>");
    // The user name is a reference and has to arrive expanded to anna in the header.
    action->UserName = "%Who.Value%";
    action->Password = Password;
    Answer(ArrivalAnswer("RECEIVE_ARRIVAL_RESPONSE", "receive_arrival_fl",
                         "<r:STATE>OK</r:STATE><r:ERROR_TEXT>none</r:ERROR_TEXT>"));
    RunExpectingSuccess();

    Noted seen;
    const QString ns = "{" + Ns + "fern_dal_arrival_service_receive_arrival_fl_request}";
    const QString line = "        " + ns + "RECEIVE_ARRIVAL_LINE";
    const QString field = "          " + ns;
    // The second line has five fields where the others have six, as an empty LocationNo is left
    // out of the request. The quantity 2,5 is sent as 2.5.
    EXPECT_EQ(RequestBody(&seen),
              (QStringList{"    " + ns + "RECEIVE_ARRIVAL", "      " + ns + "RECEIVE_ARRIVAL_LINES",
                           line, field + "ORDER_NO = PO-1", field + "LINE_NO = 1", field + "RELEASE_NO = 1",
                           field + "PART_NO = P-7", field + "QTY_RECEIVED_INVENT = 2.5", field + "LOCATION_NO = A-1",
                           line, field + "ORDER_NO = PO-1", field + "LINE_NO = 2", field + "RELEASE_NO = 1.5",
                           field + "PART_NO = P-8", field + "QTY_RECEIVED_INVENT = 3",
                           line, field + "ORDER_NO = PO-2", field + "LINE_NO = 3", field + "RELEASE_NO = 1",
                           field + "PART_NO = P-9", field + "QTY_RECEIVED_INVENT = 1.25", field + "LOCATION_NO = B-2"}));
    EXPECT_EQ(seen.Header("SOAPAction"), "\"" + ArrivalAction + "ReceiveArrivalFl\"");
    // Basic authentication with the expanded user name.
    EXPECT_EQ(seen.Header("Authorization"),
              "Basic " + QString::fromLatin1(("anna:" + Password).toUtf8().toBase64()));

    EXPECT_EQ(Result(), (QStringList{"Result", "  State = OK", "  ErrorText = none"}));
    EXPECT_EQ(log.Texts(mtActionExecuted).filter("Gate:"), QStringList{"Gate: receive_arrival_fl - OK"});
    // Looks through the messages of every type, since the password must not appear in a trace
    // message either.
    for (const MessageLog::Message &message : log.All())
        EXPECT_FALSE(message.text.contains(Password)) << message.text.toStdString();
}

TEST_F(FerndalWebService, ReceiveArrivalWithoutChildrenSendsNoLines)
{
    Service(Action::fwsfReceiveArrival, "<Parameters/>");
    Answer(ArrivalAnswer("RECEIVE_ARRIVAL_RESPONSE", "receive_arrival_fl", "<r:STATE>Nothing</r:STATE>"));
    RunExpectingSuccess();
    const QString ns = "{" + Ns + "fern_dal_arrival_service_receive_arrival_fl_request}";
    // The list element is sent even when it holds no lines.
    EXPECT_EQ(RequestBody(), (QStringList{"    " + ns + "RECEIVE_ARRIVAL", "      " + ns + "RECEIVE_ARRIVAL_LINES"}));
    // The answer has no error text, yet the element is in the result, only empty.
    EXPECT_EQ(Result(), (QStringList{"Result", "  State = Nothing", "  ErrorText"}));
}

TEST_F(FerndalWebService, SetArrivedSendsOneLine)
{
    // The arrival flag is given before the date here, while the request has the date first.
    Service(Action::fwsfSetArrived, "<Parameters><OrderNo>PO-1</OrderNo><ArrivalTimeOk>Y</ArrivalTimeOk>"
                                    "<RealArrivalDate>15.03.2024</RealArrivalDate></Parameters>");
    // This operation answers with a plain text in a namespace of its own, so ArrivalAnswer cannot
    // build it.
    Answer(Envelope("<i:RESPONSE xmlns:i=\"urn:fndext:schemas:info_response\">Order PO-1 set</i:RESPONSE>"));
    RunExpectingSuccess();

    Noted seen;
    const QString ns = "{" + Ns + "fern_dal_arrival_service_set_order_to_arrived_request}";
    // A single order is wrapped in the same list and line elements as a received arrival. The date
    // is sent with a time, so 15.03.2024 becomes 2024-03-15T00:00:00, unlike the plain dates of
    // the order query.
    EXPECT_EQ(RequestBody(&seen),
              (QStringList{"    " + ns + "SET_ORDER_TO_ARRIVED", "      " + ns + "RECEIVE_ARRIVAL_LINES",
                           "        " + ns + "RECEIVE_ARRIVAL_LINE", "          " + ns + "ORDER_NO = PO-1",
                           "          " + ns + "REAL_ARRIVAL_DATE = 2024-03-15T00:00:00",
                           "          " + ns + "ARRIVAL_TIME_OK = Y"}));
    // This is the one action name with /post at its end.
    EXPECT_EQ(seen.Header("SOAPAction"), "\"" + ArrivalAction + "SetOrderToArrived/post\"");
    EXPECT_EQ(Result(), (QStringList{"Result", "  Response = Order PO-1 set"}));
    EXPECT_EQ(log.Texts(mtActionExecuted).filter("Gate:"), QStringList{"Gate: set_order_to_arrived - Order PO-1 set"});
}

TEST_F(FerndalWebService, QtyOnHandAsksTheQueryUtility)
{
    Service(Action::fwsfQtyOnHand, "<Parameters><Contract>C1</Contract><PartNo>P-7</PartNo></Parameters>");
    Answer(QtyAnswer);
    RunExpectingSuccess();

    Noted seen;
    const QString ns = "{" + Ns + "retcha_query_utility_get_qty_onhand_request}";
    EXPECT_EQ(RequestBody(&seen), (QStringList{"    " + ns + "INVENTORY_QTY_QUERY", "      " + ns + "CONTRACT = C1",
                                               "      " + ns + "PART_NO = P-7"}));
    // The name has a different provider part, so it is written out in full instead of being built
    // on ArrivalAction.
    EXPECT_EQ(seen.Header("SOAPAction"), "\"urn:soap_access_provider:RetchaQueryUtility:GetQtyOnhand\"");
    // The second part shows the defaults: a missing quantity becomes 0, missing texts become empty
    // elements.
    EXPECT_EQ(Result(), (QStringList{"Result", "  Part", "    PartNo = P-7", "    Qty = 12.5", "    Contract = C1",
                                     "    Description = Bolt M8", "  Part", "    PartNo = P-8", "    Qty = 0",
                                     "    Contract", "    Description"}));
    EXPECT_EQ(log.Texts(mtActionExecuted).filter("Gate:"), QStringList{"Gate: get_qty_onhand - 2 parts"});
}

TEST_F(FerndalWebService, EmptyAnswersGiveABareResult)
{
    struct Case
    {
        Action::TFerndalWebServiceFunctions function;
        QString parameters;
        QByteArray answer;
        QString message;
    };
    // The answers are empty in different ways: a record without its list, a record with an empty
    // list, and a record element closed at once. None of them is an error; the result is a bare
    // root and the log counts 0.
    const QList<Case> cases{
        {Action::fwsfGetpurchaseOrder, "<Parameters><OrderNo>PO-1</OrderNo></Parameters>",
         ArrivalAnswer("PURCHASE_ORDER_RESPONSE", "get_purchase_order_fl", ""), "Gate: get_purchase_order_fl - 0 lines"},
        {Action::fwsfGetpurchaseOrders,
         "<Parameters><FromDate>15.03.2024</FromDate><ToDate>16.03.2024</ToDate><Contract>C</Contract></Parameters>",
         ArrivalAnswer("PURCHASE_ORDERS_RESPONSE", "get_purchase_orders_fl", "<r:PURCHASE_ORDERS/>"),
         "Gate: get_purchase_orders_fl - 0 orders"},
        {Action::fwsfQtyOnHand, "<Parameters><Contract>C</Contract><PartNo>P</PartNo></Parameters>",
         Envelope("<q:INVENTORY_QTY_RESPONSE xmlns:q=\"urn:fndext:schemas:retcha_query_utility_get_qty_onhand_response\"/>"),
         "Gate: get_qty_onhand - 0 parts"},
    };
    for (const Case &c : cases) {
        ActionScript run;
        auto *action = Service(run, c.function, c.parameters);
        Answer(c.answer);
        run.RunScript();
        ASSERT_EQ(run.script.Status(), esSuccess) << run.script.ErrorMessage().toStdString();
        EXPECT_EQ(PythonXml(action->GetValue("XML", false).toText().toUtf8()), QStringList{"Result"}) << c.message.toStdString();
        EXPECT_EQ(run.log.Texts(mtActionExecuted).filter("Gate:"), QStringList{c.message});
    }
    // The loop did not read the requests it caused, so they are dropped here.
    Recorded(peer);
}

TEST_F(FerndalWebService, MockupAnswerReplacesTheCallOnlyInMockupModeWithASample)
{
    const QStringList sample{"<Orders>", "  <Order No=\"1\"/>", "</Orders>"};
    struct Case
    {
        bool mockup;
        QStringList sample;
        bool called;
    };
    // Only mockup mode together with a sample skips the call. Mockup mode without a sample calls
    // the service, and so does a sample without the mode.
    for (const Case &c : {Case{true, sample, false}, Case{true, {}, true}, Case{false, sample, true}}) {
        ActionScript run;
        run.script.SetMockup(c.mockup);
        auto *action = Service(run, Action::fwsfQtyOnHand,
                               "<Parameters><Contract>C1</Contract><PartNo>P-7</PartNo></Parameters>");
        action->MockupResponse = c.sample;
        // The answer is canned in every case, so a call that should not happen would succeed and
        // be seen in the count.
        Answer(QtyAnswer);
        run.RunScript();
        ASSERT_EQ(run.script.Status(), esSuccess) << run.script.ErrorMessage().toStdString();
        EXPECT_EQ(Recorded(peer).size(), c.called ? 1 : 0);
        // Asked for in lower case here and in upper case elsewhere; both spellings give the
        // document.
        const QStringList result = PythonXml(action->GetValue("xml", false).toText().toUtf8());
        if (c.called) {
            EXPECT_EQ(result.value(0), "Result");
        } else {
            // The sample as it stands, without a Result root; nothing logged.
            EXPECT_EQ(result, (QStringList{"Orders", "  Order [No=1]"}));
            EXPECT_EQ(run.log.Texts(mtActionExecuted).filter("Gate:"), QStringList());
        }
    }
}

TEST_F(FerndalWebService, FaultWithErrorDetailFailsTheRun)
{
    Service(Action::fwsfGetpurchaseOrder, "<Parameters><OrderNo>PO-404</OrderNo></Parameters>");
    // The fault has a message, an error detail and a stack trace. Only the faultstring is expected
    // in the error text.
    Answer(Envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                    "<faultstring>Order PO-404 does not exist</faultstring><detail>"
                    "<e:error xmlns:e=\"urn:fndext:schemas:error\"><e:errordetail>ORA-20111</e:errordetail>"
                    "<e:stacktrace>at line 7</e:stacktrace></e:error></detail></SOAP-ENV:Fault>"),
           500);
    EXPECT_EQ(Failure(), "Gate: Order PO-404 does not exist");
    // The run replaced the document before the call.
    EXPECT_EQ(Result(), QStringList{"Result"});
}

TEST_F(FerndalWebService, EmptyUrlNeedsTheGatewayHost)
{
    auto *action = Service(Action::fwsfGetpurchaseOrder, "<Parameters><OrderNo>PO-1</OrderNo></Parameters>");
    action->Url.clear();
    // Without a Url the action falls back on the configured gateway, and the error names the
    // setting that is missing.
    EXPECT_EQ(Failure(), "Gate: " + ServiceTexts::AddressNotSet.arg("GatewayHost"));
    EXPECT_TRUE(Recorded(peer).isEmpty());
}

TEST_F(FerndalWebService, ParameterErrors)
{
    struct Case
    {
        Action::TFerndalWebServiceFunctions function;
        QString parameters;
        QString error;
    };
    // A missing element and an empty one fail differently: without OrderNo the parameter is
    // reported as absent, while <OrderNo/> is a Null that cannot become a text. Fields are read in
    // order, so the empty LineNo is reported although PartNo is missing too. LocationNo may be
    // empty, as in the case with the wrong number, but it has to be there, as the last case shows.
    const QList<Case> cases{
        {Action::fwsfGetpurchaseOrder, "<Params><OrderNo>1</OrderNo></Params>", ActionTexts::FerndalNoParameters},
        {Action::fwsfGetpurchaseOrder, "<Parameters><Order>1</Order></Parameters>",
         ActionTexts::FerndalNoParameter.arg("OrderNo")},
        {Action::fwsfGetpurchaseOrder, "<Parameters><OrderNo/></Parameters>", "A Null value cannot be converted to Text."},
        {Action::fwsfReceiveArrival,
         "<Parameters><L><OrderNo>1</OrderNo><LineNo/><ReleaseNo>1</ReleaseNo></L></Parameters>",
         "A Null value cannot be converted to Double."},
        {Action::fwsfReceiveArrival,
         "<Parameters><L><OrderNo>1</OrderNo><LineNo>1</LineNo><ReleaseNo>1</ReleaseNo><PartNo>P</PartNo>"
         "<QtyReceivedInvent>many</QtyReceivedInvent><LocationNo/></L></Parameters>",
         "Invalid number many."},
        {Action::fwsfReceiveArrival,
         "<Parameters><L><OrderNo>1</OrderNo><LineNo>1</LineNo><ReleaseNo>1</ReleaseNo><PartNo>P</PartNo>"
         "<QtyReceivedInvent>1</QtyReceivedInvent></L></Parameters>",
         ActionTexts::FerndalNoParameter.arg("LocationNo")},
    };
    for (const Case &c : cases) {
        ActionScript run;
        Service(run, c.function, c.parameters);
        run.RunScript();
        EXPECT_EQ(run.script.Status(), esException);
        // Compares the whole list, so a second error message would fail the case.
        EXPECT_EQ(run.log.Texts(mtActionError), QStringList{"Gate: " + c.error}) << c.parameters.toStdString();
    }
    // Checked once after the loop: the parameters of every case are refused before a request is
    // sent.
    EXPECT_TRUE(Recorded(peer).isEmpty());
}

TEST_F(FerndalWebService, ValuesVariablesAndPalette)
{
    auto *action = Service(Action::fwsfGetpurchaseOrder, "<Parameters/>");
    // The action has not run yet, so there is no document, and asking for it is an error instead
    // of an empty text.
    EXPECT_THROW(action->GetValue("XML", false), Exception);
    // Caught by hand because the message is compared too, which EXPECT_THROW does not do.
    try {
        action->GetValue("Value", false);
        ADD_FAILURE() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), CoreTexts::ActionDoesNotKnow.arg("Gate", "Value"));
    }
    QStringList variables;
    action->GetVariables(variables);
    EXPECT_EQ(variables, QStringList{"Gate.XML"});
    EXPECT_TRUE(action->HasVariables());

    const ActionPaletteEntry &entry = ActionPalette::Entry("TFerndalWebServiceAction");
    EXPECT_EQ(entry.Caption, "Ferndal receivings web service");
    EXPECT_EQ(entry.Group, "WebServices");
    EXPECT_EQ(entry.Help, "Web service for Ferndal receivings");
    EXPECT_EQ(entry.ImageIndex, 19);
    EXPECT_EQ(Action().FunctionToCall, Action::fwsfGetpurchaseOrder);
}

TEST_F(FerndalWebService, RenamesAndReferences)
{
    // Surrounds the one real reference with near misses: a parameter without a dot, a text without
    // percent signs, a longer action name and a name in lower case. An action rename may change
    // only the first of the five.
    auto *action = Service(Action::fwsfGetpurchaseOrder,
                           "<Parameters><OrderNo>%Old.Value%</OrderNo><A>%Old%</A><B>Old.Value</B><C>%OldX.Value%</C>"
                           "<D>%old.Value%</D></Parameters>");
    action->Url = "http://%Old.Value%/";
    action->UserName = "%Old.Value%";
    action->Password = "%Old.Value%";
    EXPECT_TRUE(action->References("Old"));
    // Neither a part of the name nor another name counts as a reference.
    EXPECT_FALSE(action->References("Ol"));
    EXPECT_FALSE(action->References("Other"));

    action->RenameAction("Old", "New");
    EXPECT_EQ(action->Parameters, "<Parameters><OrderNo>%New.Value%</OrderNo><A>%Old%</A><B>Old.Value</B>"
                                  "<C>%OldX.Value%</C><D>%old.Value%</D></Parameters>");
    // Now only %Old% changes, as a parameter reference has no dot. The other near misses stay as
    // they were.
    action->RenameParameter("Old", "Param");
    EXPECT_EQ(action->Parameters, "<Parameters><OrderNo>%New.Value%</OrderNo><A>%Param%</A><B>Old.Value</B>"
                                  "<C>%OldX.Value%</C><D>%old.Value%</D></Parameters>");
    // The address and the credentials are left alone.
    EXPECT_EQ(action->Url, "http://%Old.Value%/");
    EXPECT_EQ(action->UserName, "%Old.Value%");
    EXPECT_EQ(action->Password, "%Old.Value%");
    // With the parameters gone, the address and the credentials still hold %Old.Value%, so the
    // result shows that they do not count as references.
    action->Parameters.clear();
    EXPECT_FALSE(action->References("Old"));
}

TEST_F(FerndalWebService, StoredScriptKeepsThePasswordInStoredForm)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // SaveToFile takes its target from FileName, so the name is set before saving.
    script.FileName = folder.filePath("gateway.jux");
    auto *action = Service(Action::fwsfSetArrived, "<Parameters/>");
    action->Password = Password;
    action->UserName = "anna";
    action->MockupResponse = {"<A>", "</A>"};
    script.SaveToFile();

    QFile file(script.FileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Decoded before searching: the password has a non-ASCII letter, and a search in raw bytes
    // could miss it.
    const QString text = CodePage::decode(file.readAll());
    EXPECT_FALSE(text.contains(Password)) << text.toStdString();
    // Compares with a fresh call of StorePassword, so the same password has to give the same
    // stored form each time.
    EXPECT_TRUE(text.contains("Password = '" + StorePassword(Password) + "'")) << text.toStdString();
    EXPECT_TRUE(text.contains("FunctionToCall = fwsfSetArrived")) << text.toStdString();

    // A separate script object, so the values checked below come from the file and not from the
    // action that was saved.
    TJuxtornScript loaded;
    loaded.FileName = script.FileName;
    loaded.LoadFromFileReadOnly();
    auto *read = qobject_cast<Action *>(loaded.ActionByName("Gate"));
    // The cast gives null if the action is missing or of another class, so the test has to stop
    // here before using it.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Password, Password);
    EXPECT_EQ(read->UserName, "anna");
    EXPECT_EQ(read->FunctionToCall, Action::fwsfSetArrived);
    EXPECT_EQ(read->MockupResponse, (QStringList{"<A>", "</A>"}));

    // The first value is stored too, as the class says it always is.
    script.FileName = folder.filePath("first.jux");
    // This is also the function a new action starts with, as the palette test shows, so a writer
    // that leaves out defaults would drop it.
    action->FunctionToCall = Action::fwsfGetpurchaseOrder;
    script.SaveToFile();
    QFile first(script.FileName);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_TRUE(CodePage::decode(first.readAll()).contains("FunctionToCall = fwsfGetpurchaseOrder"));
}

} // namespace
