/*
 * Describes the query utility to a SOAP registry and offers its four operations as calls that send
 * one record and return one. Register adds the record types operation by operation, then the error
 * record, then the port type, whose operations refer to those records by key. A caller makes a
 * request with NewRecord, fills it and passes it to a port obtained from the factory. Most
 * literals here are names used in the messages, so changing one changes what is sent or
 * understood.
 */
#include "actions/services/FerndalQueryWS.h"

#include "actions/services/FerndalGateway.h"
#include "platform/soap/SoapRegistry.h"
#include "platform/soap/THTTPRIO.h"

using namespace FerndalGateway;

namespace FerndalQueryWS {

namespace {

// Schema goes into the namespaces and Handler into the SOAP actions. Both are set up during static
// initialisation, so Register must not run from the initialiser of a static object in another
// source file.
const QString Schema = QStringLiteral("retcha_query_utility");
const QString Handler = QStringLiteral("RetchaQueryUtility");

QString RequestSchema(const QString &operation)
{
    // The qualification is needed: an unqualified name would find this one-argument function first
    // and hide the gateway's.
    return FerndalGateway::RequestSchema(Schema, operation);
}

QString ResponseSchema(const QString &operation)
{
    return FerndalGateway::ResponseSchema(Schema, operation);
}

// Keeps the order of the list, which becomes the field order of the record type.
QList<Field> Texts(const QStringList &members)
{
    QList<Field> fields;
    for (const QString &member : members)
        fields.append(Text(member));
    return fields;
}

// Quantities and amounts of this service are Float, whereas the arrival service declares its
// numbers as Double.
Field Float(const QString &member)
{
    return Number(member, SoapKind::Float);
}

// NAME_ is written as the element "NAME".
Field NameField()
{
    // Callers still address the member as "NAME_"; only the element and its text type lose the
    // underscore.
    Field field = Text(QStringLiteral("NAME_"));
    field.Element = QStringLiteral("NAME");
    return field;
}

void RegisterCustomerRecords(RecordRegistrar &records)
{
    const QString customer = QStringLiteral("get_customer");
    // The explicit QList<Field> is needed because a bare brace list cannot be an operand of +. The
    // name field sits between the texts, so the list is joined from parts to keep its place.
    records.Add("CUSTOMER_REQUEST", RequestSchema(customer),
                QList<Field>{Text("CUSTOMER_ID"), Text("ASSOCIATION_NO"), NameField()}
                    + Texts({"ADDRESS_1", "ADDRESS_2", "ZIP_CODE", "CITY", "COUNTY", "STATE", "COUNTRY"}));
    // CUSTOMER is named here by key before it is added. With no item name given, the array's
    // elements are called "CUSTOMER".
    records.Add("CUSTOMER_RESPONSE", ResponseSchema(customer), {ArrayOf("CUSTOMERS", "CUSTOMER")});
    records.Add("CUSTOMER", ResponseSchema(customer),
                Texts({"CONSUMER_ID", "MEMBER_ID", "CUSTOMER_ID", "ASSOCIATION_NO", "CATEGORY", "DEFAULT_LANGUAGE"})
                    + QList<Field>{NameField()}
                    + Texts({"ADDRESS_1", "ADDRESS_2", "ZIP_CODE", "CITY", "COUNTY", "STATE", "COUNTRY",
                             "CREDIT_BLOCKED"})
                    + QList<Field>{Float("CREDIT_LIMIT")}
                    + Texts({"PHONE", "MOBILE_PHONE", "EMAIL", "ERROR_TEXT"}));
}

void RegisterPriceRecords(RecordRegistrar &records)
{
    const QString price = QStringLiteral("get_price");
    // The list serves both the request and the answer's item, so a field added here appears in
    // both. PRICE_INFO_ITEM repeats these eight fields and adds five, thirteen in all. The text
    // types still differ, because Add names them in the schema of the record being registered.
    const QList<Field> requestFields{Text("CONTRACT"), Text("PART_NO"), Text("CUSTOMER_NO"), Text("CURRENCY_CODE"),
                                     Float("QUANTITY"), Number("PRICE_DATE", SoapKind::Date),
                                     Float("ADDITIONAL_DISCOUNT"), Text("AGREEMENT")};
    records.Add("PRICE_REQUEST", RequestSchema(price), requestFields);
    records.Add("PRICE_RESPONSE", ResponseSchema(price), {ArrayOf("PRICE_INFO_ITEMS", "PRICE_INFO_ITEM")});
    records.Add("PRICE_INFO_ITEM", ResponseSchema(price),
                requestFields
                    + QList<Field>{Float("NET_PRICE"), Float("VAT"), Float("PRICE"), Float("NET_DISCOUNT"),
                                   Float("DISCOUNT")});
}

void RegisterQtyRecords(RecordRegistrar &records)
{
    const QString qty = QStringLiteral("get_qty_onhand");
    // This request is declared as a QUERY, not a REQUEST; the operation in RegisterPortType has to
    // use the same name.
    records.Add("INVENTORY_QTY_QUERY", RequestSchema(qty), Texts({"CONTRACT", "PART_NO", "DESCRIPTION"}));
    records.Add("INVENTORY_QTY_RESPONSE", ResponseSchema(qty), {ArrayOf("INVENTORY_PARTS", "INVENTORY_PART")});
    records.Add("INVENTORY_PART", ResponseSchema(qty),
                {Text("PART_NO"), Float("QTY"), Text("CONTRACT"), Text("DESCRIPTION")});
}

void RegisterCustomerOrderRecords(RecordRegistrar &records)
{
    const QString order = QStringLiteral("get_customer_order");
    // The answer's six record types share this one schema, so their declared names have to differ
    // from each other.
    const QString answer = ResponseSchema(order);
    records.Add("CUSTOMER_ORDER_REQUEST", RequestSchema(order),
                Texts({"CONTRACT", "CUSTOMER_NO", "ORDER_NO", "SALESMAN_CODE", "STATE_DB"}));
    records.Add("CUSTOMER_ORDER_RESPONSE", answer, {ArrayOf("CUSTOMER_ORDER_LIST", "CUSTOMER_ORDER")});
    // An order nests its lines, contacts, charges and document addresses as arrays. CHARGE_LINE is
    // used both here and inside CUSTOMER_ORDER_LINE but registered once, so a change to it affects
    // both levels. The DOCUMENT array holds elements named "DOCUMENT_ADDRESS".
    records.Add("CUSTOMER_ORDER", answer,
                {Text("ORDER_NO"), Text("CUSTOMER_NO"), Number("DATE_ENTERED", SoapKind::DateTime),
                 Number("WANTED_DELIVERY_DATE", SoapKind::DateTime), Text("STATE"),
                 ArrayOf("CUSTOMER_ORDER_LINES", "CUSTOMER_ORDER_LINE"),
                 ArrayOf("CUSTOMER_CONTACT_INFO", "CUSTOMER_CONTACT"), ArrayOf("CHARGE_LINES", "CHARGE_LINE"),
                 ArrayOf("DOCUMENT", "DOCUMENT_ADDRESS")});
    // LINE_ITEM_NO is a Float although LINE_NO and REL_NO beside it are texts, so code reading a
    // line has to treat them differently.
    records.Add("CUSTOMER_ORDER_LINE", answer,
                Texts({"ORDER_NO", "LINE_NO", "REL_NO"})
                    + QList<Field>{Float("LINE_ITEM_NO")} + Texts({"REFERENCE", "CATALOG_NO", "CATALOG_DESC"})
                    + QList<Field>{Float("SALE_UNIT_PRICE_INC_VAT"), Float("DISCOUNT"), Float("BUY_QTY_DUE")}
                    + Texts({"SUPPLIER", "SUPPLY_CODE", "ROWSTATE"}) + QList<Field>{Float("SALE_UNIT_PRICE")}
                    + Texts({"SHIP_VIA_CODE"}) + QList<Field>{ArrayOf("CHARGE_LINES", "CHARGE_LINE")});
    records.Add("CUSTOMER_CONTACT", answer,
                Texts({"CUSTOMER_ID", "CUSTOMER_NAME", "ADDRESS1", "ADDRESS2", "ZIP_CODE", "CITY", "STATE", "COUNTY",
                       "COUNTRY_CODE", "EMAIL", "PHONE", "MOBILE", "FAX", "PAGER", "INTERCOM", "MESSENGER", "WWW",
                       "ID_NR", "APARTMENT_NR", "BRF_ORGNR", "BUSINESS_CUSTOMER", "PROPERTY_OWNER",
                       "PROPERTY_DESIGNATION", "PROPERTY_TYPE"}));
    records.Add("CHARGE_LINE", answer,
                {Text("CHARGE_TYPE"), Float("NET_CHARGE_AMOUNT"), Float("GROSS_CHARGE_AMOUNT"), Float("CHARGE_QTY"),
                 Float("CHARGE_PERCENT"), Text("UNIT_CHARGE_DB"), Text("CHARGE_PRICE_LIST_NO"), Text("FEE_CODE"),
                 Float("CHARGE_COST")});
    records.Add("DOCUMENT_ADDRESS", answer,
                Texts({"FIRST_NAME", "LAST_NAME", "EMAIL", "MOBILE_PHONE", "PHONE", "CITY", "STREET", "CARE_OF",
                       "ZIPCODE", "COUNTRY"}));
}

SoapOperation Operation(const QString &name, const QString &soapAction, const QString &request,
                        const QString &response)
{
    // The request goes in as a declared name, since RecordOperation builds its key, while the
    // response is turned into a key here. The one-argument RecordKey is this module's own.
    return RecordOperation(Module, Handler, name, soapAction, request, SoapType::Record(RecordKey(response)));
}

void RegisterPortType(SoapRegistry &registry)
{
    SoapPortType port = NewPortType(PortTypeName, Schema);
    // The first name of each operation must equal the literal its port method passes to
    // CallForRecord. The second only ends the SOAP action, so "GetQtyOnhand" never serves for a
    // lookup.
    port.Operations = {
        Operation("get_customer", "GetCustomer", "CUSTOMER_REQUEST", "CUSTOMER_RESPONSE"),
        Operation("get_price", "GetPrice", "PRICE_REQUEST", "PRICE_RESPONSE"),
        Operation("get_qty_onhand", "GetQtyOnhand", "INVENTORY_QTY_QUERY", "INVENTORY_QTY_RESPONSE"),
        Operation("get_customer_order", "GetCustomerOrder", "CUSTOMER_ORDER_REQUEST", "CUSTOMER_ORDER_RESPONSE"),
    };
    registry.RegisterPortType(port);
}

} // namespace

void Register(SoapRegistry &registry)
{
    // The registrar puts the module in front of each key, as in "FerndalQueryWS.PRICE_REQUEST", so
    // the error record does not clash with the arrival service's.
    RecordRegistrar records(registry, Module);
    RegisterCustomerRecords(records);
    RegisterPriceRecords(records);
    RegisterQtyRecords(records);
    RegisterCustomerOrderRecords(records);
    records.AddErrorRecord();
    RegisterPortType(registry);
}

QString RecordKey(const QString &declaredName)
{
    return FerndalGateway::RecordKey(Module, declaredName);
}

// Looks in the program's registry, whichever registry was passed to Register; records registered
// only elsewhere are not found here.
SoapRecord NewRecord(const QString &declaredName)
{
    return FerndalGateway::NewRecord(Module, declaredName);
}

} // namespace FerndalQueryWS

retcha_query_utilityPortType::retcha_query_utilityPortType(std::shared_ptr<THTTPRIO> transport)
    : GatewayPort(FerndalQueryWS::PortTypeName, std::move(transport))
{
}

// SoapRecord is one type for all records, so the compiler cannot tell whether the argument really
// is a CUSTOMER_REQUEST; the same holds for the other three calls.
SoapRecord retcha_query_utilityPortType::get_customer(const SoapRecord &request_body)
{
    return CallForRecord(QStringLiteral("get_customer"), request_body);
}

SoapRecord retcha_query_utilityPortType::get_price(const SoapRecord &request_body)
{
    return CallForRecord(QStringLiteral("get_price"), request_body);
}

SoapRecord retcha_query_utilityPortType::get_qty_onhand(const SoapRecord &request_body)
{
    return CallForRecord(QStringLiteral("get_qty_onhand"), request_body);
}

SoapRecord retcha_query_utilityPortType::get_customer_order(const SoapRecord &request_body)
{
    return CallForRecord(QStringLiteral("get_customer_order"), request_body);
}

std::unique_ptr<retcha_query_utilityPortType>
Getretcha_query_utilityPortType(bool UseWSDL, const QString &Addr, std::shared_ptr<THTTPRIO> HTTPRIO)
{
    // The members are filled by position, as handler query, service and port. All three are
    // strings, so swapping them would still compile.
    const ServiceBinding binding{FerndalQueryWS::WsdlHandler, FerndalQueryWS::ServiceName, FerndalQueryWS::PortName};
    return std::make_unique<retcha_query_utilityPortType>(BindTransport(binding, UseWSDL, Addr, std::move(HTTPRIO)));
}
