/*
 * Declares the arrival service's five operations with their records and offers each as a method on
 * a bound port. Register adds the records first and the port type second; afterwards requests come
 * from NewRecord and leave through the inherited Call. Two operations send lines of the same
 * shape, which are registered under separate declared names because one module cannot use a key
 * twice. Four operations answer with a record and set_order_to_arrived with a text, so that method
 * handles its answer itself.
 */
#include "actions/services/FerndalReceivingsWS.h"

#include "actions/services/FerndalGateway.h"
#include "platform/soap/SoapRegistry.h"
#include "platform/soap/THTTPRIO.h"

using namespace FerndalGateway;

namespace FerndalReceivingsWS {

namespace {

const QString Schema = QStringLiteral("fern_dal_arrival_service");
const QString Handler = QStringLiteral("FernDalArrivalService");

// For "get_deliveries_fl" the result is "fern_dal_arrival_service_get_deliveries_fl_request"; the
// module's records take their schema from here or from ResponseSchema, except the error record.
QString RequestSchema(const QString &operation)
{
    return FerndalGateway::RequestSchema(Schema, operation);
}

QString ResponseSchema(const QString &operation)
{
    return FerndalGateway::ResponseSchema(Schema, operation);
}

// The ten fields of a line sent to receive_arrival_fl and to
// set_order_to_arrived.
QList<Field> ReceiveLineFields()
{
    // Sharing the list keeps both requests alike, so a field added here is sent by both
    // operations. LINE_NO and RELEASE_NO are numbers, while ARRIVAL_TIME_OK is a text and not a
    // boolean.
    return {Text("ORDER_NO"),
            Number("LINE_NO", SoapKind::Double),
            Number("RELEASE_NO", SoapKind::Double),
            Text("PART_NO"),
            Number("QTY_RECEIVED", SoapKind::Double),
            Number("QTY_RECEIVED_INVENT", SoapKind::Double),
            Text("RECEIVER"),
            Text("LOCATION_NO"),
            Number("REAL_ARRIVAL_DATE", SoapKind::DateTime),
            Text("ARRIVAL_TIME_OK")};
}

void RegisterRecords(SoapRegistry &registry)
{
    RecordRegistrar records(registry, Module);

    // The read operations follow one pattern: the request lies in the request schema, and the
    // response with its item records in the response schema.
    const QString deliveries = QStringLiteral("get_deliveries_fl");
    records.Add("DELIVERY_REQUEST", RequestSchema(deliveries), {Text("CONTRACT"), Text("PART_NO")});
    records.Add("DELIVERY_RESPONSE", ResponseSchema(deliveries), {ArrayOf("DELIVERY_LINES", "DELIVERY_LINE")});
    records.Add("DELIVERY_LINE", ResponseSchema(deliveries),
                {Text("ORDER_NO"), Number("DELIVERY_DATE", SoapKind::Date), Text("PART_NO"), Text("PART_DESCRIPTION"),
                 Number("BUY_QTY", SoapKind::Double), Text("BUY_UNIT_MEAS"), Number("INVENTORY_QTY", SoapKind::Double),
                 Text("INVENTORY_UNIT_MEAS"), Text("STATE")});

    // Differs from the next group by a single S: this one takes an order number and gives that
    // order's lines, the next takes a contract with a date range and gives orders.
    const QString order = QStringLiteral("get_purchase_order_fl");
    records.Add("PURCHASE_ORDER_REQUEST", RequestSchema(order), {Text("ORDER_NO")});
    records.Add("PURCHASE_ORDER_RESPONSE", ResponseSchema(order),
                {ArrayOf("PURCHASE_ORDER_LINES", "PURCHASE_ORDER_LINE")});
    records.Add("PURCHASE_ORDER_LINE", ResponseSchema(order),
                {Text("ORDER_NO"), Number("LINE_NO", SoapKind::Double), Number("RELEASE_NO", SoapKind::Double),
                 Text("PART_NO"), Text("PART_DESCRIPTION"), Number("BUY_QTY", SoapKind::Double), Text("BUY_UNIT_MEAS"),
                 Number("INVENTORY_QTY", SoapKind::Double), Text("INVENTORY_UNIT_MEAS"), Text("SUPPLIER_PART_NO"),
                 Text("STATE")});

    const QString orders = QStringLiteral("get_purchase_orders_fl");
    records.Add("PURCHASE_ORDERS_REQUEST", RequestSchema(orders),
                {Text("CONTRACT"), Number("FROM_DELIVERY_DATE", SoapKind::Date),
                 Number("TO_DELIVERY_DATE", SoapKind::Date)});
    records.Add("PURCHASE_ORDERS_RESPONSE", ResponseSchema(orders), {ArrayOf("PURCHASE_ORDERS", "PURCHASE_ORDER")});
    // FIRST_LINE_HISTORY is an array inside each item of PURCHASE_ORDERS, so a history text is
    // reached through response, order and history line.
    records.Add("PURCHASE_ORDER", ResponseSchema(orders),
                {Text("ORDER_NO"), Number("DATE_ENTERED", SoapKind::Date), Number("DELIVERY_DATE", SoapKind::Date),
                 Number("NO_OF_ORDER_LINES", SoapKind::Double), Text("VENDOR_NO"), Text("VENDOR_NAME"), Text("STATE"),
                 ArrayOf("FIRST_LINE_HISTORY", "HISTORY_LINE")});
    records.Add("HISTORY_LINE", ResponseSchema(orders), {Text("LINE_TEXT")});

    // Both requests carry lines of the XML type RECEIVE_ARRIVAL_LINE, each
    // in its own schema; the receive request's is declared under another
    // name.
    const QString receive = QStringLiteral("receive_arrival_fl");
    const QString lineName = QStringLiteral("RECEIVE_ARRIVAL_LINE");
    records.Add("RECEIVE_ARRIVAL", RequestSchema(receive),
                {ArrayOf("RECEIVE_ARRIVAL_LINES", "RECEIVE_ARRIVAL_LINE2", lineName)});
    // The last argument is the XML name; the key is "FerndalReceivingsWS.RECEIVE_ARRIVAL_LINE2".
    // Declaring it as lineName too would collide with the record that set_order_to_arrived
    // registers below.
    records.Add("RECEIVE_ARRIVAL_LINE2", RequestSchema(receive), ReceiveLineFields(), lineName);
    records.Add("RECEIVE_ARRIVAL_RESPONSE", ResponseSchema(receive), {Text("STATE"), Text("ERROR_TEXT")});

    const QString arrived = QStringLiteral("set_order_to_arrived");
    records.Add("SET_ORDER_TO_ARRIVED", RequestSchema(arrived), {ArrayOf("RECEIVE_ARRIVAL_LINES", lineName)});
    // Here lineName is both the declared name and the XML name. Lines for this request are
    // therefore made with NewRecord("RECEIVE_ARRIVAL_LINE") and those for receive_arrival_fl with
    // NewRecord("RECEIVE_ARRIVAL_LINE2"), although the fields are the same.
    records.Add(lineName, RequestSchema(arrived), ReceiveLineFields());

    records.AddErrorRecord();
}

// Takes a finished result type instead of a record name, because one of the operations answers
// with a scalar.
SoapOperation Operation(const QString &name, const QString &soapAction, const QString &request,
                        const SoapType &result)
{
    return RecordOperation(Module, Handler, name, soapAction, request, result);
}

SoapType RecordResult(const QString &declaredName)
{
    return SoapType::Record(RecordKey(declaredName));
}

void RegisterPortType(SoapRegistry &registry)
{
    // The namespace of the text answer below contains neither service nor operation: it comes out
    // as "urn:fndext:schemas:info_response", so ResponseSchema cannot build it.
    SoapPortType port = NewPortType(PortTypeName, Schema);
    // The text answer of set_order_to_arrived is the type RESPONSE of its
    // own schema.
    const SoapType textResponse = SoapType::Scalar(SoapKind::Text)
                                      .Named(QStringLiteral("RESPONSE"), SchemaNamespace(QStringLiteral("info_response")));
    // The "/post" belongs to the SOAP action alone, giving
    // "urn:soap_access_provider:FernDalArrivalService:SetOrderToArrived/post"; the operation
    // itself is called without it.
    port.Operations = {
        Operation("get_deliveries_fl", "GetDeliveriesFl", "DELIVERY_REQUEST", RecordResult("DELIVERY_RESPONSE")),
        Operation("get_purchase_order_fl", "GetPurchaseOrderFl", "PURCHASE_ORDER_REQUEST",
                  RecordResult("PURCHASE_ORDER_RESPONSE")),
        Operation("get_purchase_orders_fl", "GetPurchaseOrdersFl", "PURCHASE_ORDERS_REQUEST",
                  RecordResult("PURCHASE_ORDERS_RESPONSE")),
        Operation("receive_arrival_fl", "ReceiveArrivalFl", "RECEIVE_ARRIVAL", RecordResult("RECEIVE_ARRIVAL_RESPONSE")),
        Operation("set_order_to_arrived", "SetOrderToArrived/post", "SET_ORDER_TO_ARRIVED", textResponse),
    };
    registry.RegisterPortType(port);
}

} // namespace

// The given registry receives everything, but NewRecord below reads the program's registry, so
// requests can be made only once that one has been filled.
void Register(SoapRegistry &registry)
{
    RegisterRecords(registry);
    RegisterPortType(registry);
}

QString RecordKey(const QString &declaredName)
{
    return FerndalGateway::RecordKey(Module, declaredName);
}

SoapRecord NewRecord(const QString &declaredName)
{
    return FerndalGateway::NewRecord(Module, declaredName);
}

} // namespace FerndalReceivingsWS

fern_dal_arrival_servicePortType::fern_dal_arrival_servicePortType(std::shared_ptr<THTTPRIO> transport)
    : GatewayPort(FerndalReceivingsWS::PortTypeName, std::move(transport))
{
}

SoapRecord fern_dal_arrival_servicePortType::get_deliveries_fl(const SoapRecord &request_body)
{
    return CallForRecord(QStringLiteral("get_deliveries_fl"), request_body);
}

SoapRecord fern_dal_arrival_servicePortType::get_purchase_order_fl(const SoapRecord &request_body)
{
    return CallForRecord(QStringLiteral("get_purchase_order_fl"), request_body);
}

SoapRecord fern_dal_arrival_servicePortType::get_purchase_orders_fl(const SoapRecord &request_body)
{
    return CallForRecord(QStringLiteral("get_purchase_orders_fl"), request_body);
}

// STATE and ERROR_TEXT come back as ordinary fields of the answer. They are not examined here, so
// the caller has to read them after a call that raised nothing.
SoapRecord fern_dal_arrival_servicePortType::receive_arrival_fl(const SoapRecord &request_body)
{
    return CallForRecord(QStringLiteral("receive_arrival_fl"), request_body);
}

QString fern_dal_arrival_servicePortType::set_order_to_arrived(const SoapRecord &request_body)
{
    // Uses Call directly because CallForRecord would ask this text answer for a record.
    const SoapValue answer = Call(QStringLiteral("set_order_to_arrived"), request_body);
    // An answer without a value becomes a null string before ToText is reached. isEmpty() is true
    // for it just as for an empty text, so only isNull() could tell them apart.
    return answer.IsNone() ? QString() : answer.ToText();
}

std::unique_ptr<fern_dal_arrival_servicePortType>
Getfern_dal_arrival_servicePortType(bool UseWSDL, const QString &Addr, std::shared_ptr<THTTPRIO> HTTPRIO)
{
    const ServiceBinding binding{FerndalReceivingsWS::WsdlHandler, FerndalReceivingsWS::ServiceName, FerndalReceivingsWS::PortName};
    // A transport given by the caller is shared with the port, so later changes to it, such as
    // setting its URL, also apply to the port's calls. Without one, BindTransport creates a new
    // transport that is reached through Transport().
    return std::make_unique<fern_dal_arrival_servicePortType>(BindTransport(binding, UseWSDL, Addr, std::move(HTTPRIO)));
}
