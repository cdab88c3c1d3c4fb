/*
 * Supplies one set of record and port types to tests that need a filled registry. Fill registers
 * record types under a name, and fields, parameters and results refer to them by that name. The
 * writer tests then create records and look up operations by the same names, and expect elements
 * in the order given here. Changing a name, a flag or the field order therefore changes the
 * envelopes those tests expect.
 */
#pragma once

#include "platform/soap/SoapRegistry.h"

// The record and port types the SOAP tests share: a staff service in RPC
// style with SOAP encoding and ISO-8859-1 messages, an order gateway in
// document style with literal use, and a stock service whose result is text.
namespace SoapTestTypes {

// As inline constants in a header, these are one object each, however many sources include them.
// The request and response schemas have separate namespaces, so both can have a line record.
inline const QString StaffNs = QStringLiteral("urn:test:staff");
inline const QString StaffTypesNs = QStringLiteral("http://types.test/soap/staff");
inline const QString OrderRequestNs = QStringLiteral("urn:test:schemas:order_request");
inline const QString OrderResponseNs = QStringLiteral("urn:test:schemas:order_response");
inline const QString GatewayNs = QStringLiteral("urn:test:schemas:gateway.wsdl");

inline void Fill(SoapRegistry &registry)
{
    // These types are the building blocks for the fields and parameters below.
    const auto text = SoapType::Scalar(SoapKind::Text);
    const auto integer = SoapType::Scalar(SoapKind::Int);
    const auto boolean = SoapType::Scalar(SoapKind::Boolean);
    const auto date = SoapType::Scalar(SoapKind::Date);
    const auto dateTime = SoapType::Scalar(SoapKind::DateTime);
    const auto decimal = SoapType::Scalar(SoapKind::Decimal);
    const auto number = SoapType::Scalar(SoapKind::Double);

    // The third value of a field marks it as optional: left unassigned, it is not written. The
    // last one is the name used in the XML, so "name_" in code becomes "name" in the message.
    // Fields are written in this order, whatever order they are assigned in.
    registry.RegisterRecordType({QStringLiteral("punchRequest"), QString(), StaffTypesNs,
                                 {{QStringLiteral("employeeId"), integer, true},
                                  {QStringLiteral("fromDate"), date, true},
                                  {QStringLiteral("toDate"), date, true},
                                  {QStringLiteral("approved"), boolean, true},
                                  {QStringLiteral("name_"), text, true, false, QStringLiteral("name")}}});
    // Only the comment is optional here; the other three fields leave the flag out.
    registry.RegisterRecordType({QStringLiteral("Punch"), QString(), StaffTypesNs,
                                 {{QStringLiteral("id"), integer},
                                  {QStringLiteral("punchIn"), dateTime},
                                  {QStringLiteral("hours"), decimal},
                                  {QStringLiteral("comment"), text, true}}});
    // One array of records and one of plain texts, so a single result covers both item kinds.
    registry.RegisterRecordType({QStringLiteral("PunchResponse"), QString(), StaffTypesNs,
                                 {{QStringLiteral("punches"), SoapType::ArrayOfRecords(QStringLiteral("Punch")).Named(QStringLiteral("Punches"))},
                                  {QStringLiteral("errors"), SoapType::ArrayOf(SoapKind::Text)}}});
    // Registered as "Unit_" but written as "Unit", the second value. Neither field is optional, so
    // an unassigned name still appears as an empty element.
    registry.RegisterRecordType({QStringLiteral("Unit_"), QStringLiteral("Unit"), StaffTypesNs,
                                 {{QStringLiteral("id"), integer}, {QStringLiteral("name_"), text, false, false, QStringLiteral("name")}}});

    // Style and use are not set and so keep their defaults, which the writer tests expect to be
    // RPC with encoded values.
    SoapPortType staff;
    staff.Name = QStringLiteral("StaffPortType");
    staff.Namespace = StaffNs;
    staff.Encoding = QByteArrayLiteral("ISO-8859-1");
    // Each entry holds the operation's name, its action, its parameters and its result. Arguments
    // are matched to parameters by position. putUnits and putTags send arrays, one of records and
    // one of texts.
    staff.Operations = {
        {QStringLiteral("getPunches"), QStringLiteral("uri:Staff/GetPunches"),
         {{QStringLiteral("apiKey"), text}, {QStringLiteral("request"), SoapType::Record(QStringLiteral("punchRequest"))}},
         SoapType::Record(QStringLiteral("PunchResponse"))},
        {QStringLiteral("getUnits"), QStringLiteral("uri:Staff/getUnits"),
         {{QStringLiteral("apiKey"), text}, {QStringLiteral("sectionId"), integer}, {QStringLiteral("badgeNo"), text}},
         SoapType::ArrayOfRecords(QStringLiteral("Unit_"))},
        {QStringLiteral("putUnits"), QStringLiteral("uri:Staff/putUnits"),
         {{QStringLiteral("apiKey"), text}, {QStringLiteral("units"), SoapType::ArrayOfRecords(QStringLiteral("Unit_"))}},
         text},
        {QStringLiteral("putTags"), QStringLiteral("uri:Staff/putTags"),
         {{QStringLiteral("tags"), SoapType::ArrayOf(SoapKind::Text)}},
         SoapType::ArrayOf(SoapKind::Text)},
    };
    registry.RegisterPortType(staff);

    // LINES refers to ORDER_LINE2 by name, before that type is registered below. The second name
    // given to the array is the element that holds one item.
    registry.RegisterRecordType({QStringLiteral("ORDER_REQUEST"), QString(), OrderRequestNs,
                                 {{QStringLiteral("ORDER_NO"), text, true, true},
                                  {QStringLiteral("FROM_DATE"), date, true, true},
                                  {QStringLiteral("LINES"), SoapType::ArrayOfRecords(QStringLiteral("ORDER_LINE2"), QStringLiteral("ORDER_LINE")), true, true}}});
    // The response has its own ORDER_LINE in another namespace. The request's line is therefore
    // registered under a different name but still written as ORDER_LINE.
    registry.RegisterRecordType({QStringLiteral("ORDER_LINE2"), QStringLiteral("ORDER_LINE"), OrderRequestNs,
                                 {{QStringLiteral("ORDER_NO"), text, true, true},
                                  {QStringLiteral("LINE_NO"), number, true, true},
                                  {QStringLiteral("ARRIVAL"), dateTime, true, true}}});
    registry.RegisterRecordType({QStringLiteral("ORDER_RESPONSE"), QString(), OrderResponseNs,
                                 {{QStringLiteral("STATE"), text, true, true},
                                  {QStringLiteral("LINES"), SoapType::ArrayOfRecords(QStringLiteral("ORDER_LINE"), QStringLiteral("ORDER_LINE")), true, true}}});
    // Unlike the request's line, this one has a DUE date without a time in place of the ARRIVAL
    // date and time.
    registry.RegisterRecordType({QStringLiteral("ORDER_LINE"), QString(), OrderResponseNs,
                                 {{QStringLiteral("ORDER_NO"), text, true, true},
                                  {QStringLiteral("LINE_NO"), number, true, true},
                                  {QStringLiteral("DUE"), date, true, true}}});

    // No encoding is set, and the writer tests expect UTF-8 for this port. In document style the
    // record itself is the body's element, so the names "get_order" and "request_body" do not show
    // up in the message.
    SoapPortType gateway;
    gateway.Name = QStringLiteral("gatewayPortType");
    gateway.Namespace = GatewayNs;
    gateway.Style = SoapStyle::Document;
    gateway.Use = SoapUse::Literal;
    gateway.Operations = {{QStringLiteral("get_order"), QStringLiteral("urn:test:Gateway:GetOrder"),
                           {{QStringLiteral("request_body"), SoapType::Record(QStringLiteral("ORDER_REQUEST"))}},
                           SoapType::Record(QStringLiteral("ORDER_RESPONSE"))}};
    registry.RegisterPortType(gateway);

    SoapPortType stock;
    stock.Name = QStringLiteral("StockProxy");
    stock.Namespace = QStringLiteral("http://stock.test/");
    // Lower case on purpose for the tests: the XML declaration is expected to repeat this
    // spelling.
    stock.Encoding = QByteArrayLiteral("utf-8");
    // The action is left empty. "text" is const, so Named yields a renamed type for this result
    // and leaves the other uses of "text" as they are.
    stock.Operations = {{QStringLiteral("getCount"), QString(),
                         {{QStringLiteral("storeNumber"), integer}, {QStringLiteral("articleNumber"), integer}},
                         text.Named(QStringLiteral("XmlStock"), QStringLiteral("http://schema.test/stock.xsd"))}};
    registry.RegisterPortType(stock);
}

} // namespace SoapTestTypes
