/*
 * Calls one of five functions on two SOAP services and keeps the answer as an XML document, which
 * scripts read as "XML". Execute() expands the address and credentials, and BuildResult() runs
 * CallService(), which parses the parameters, adds the "Result" root and picks port and handler by
 * FunctionToCall. Each handler fills a request record, calls the port and copies fields of the
 * answer below the root. In mockup mode a sample answer is parsed instead. The finished document
 * is handed over under m_mutex, which GetValue() also takes.
 */
#include "actions/TFerndalWebServiceAction.h"

#include "actions/FerndalParameters.h"
#include "actions/services/FerndalQueryWS.h"
#include "actions/services/FerndalReceivingsWS.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "platform/soap/THTTPRIO.h"
#include "platform/xml/XmlDocument.h"

namespace {

// An empty text still adds the element, so the result keeps the same shape whatever the answer
// left out.
void AddText(XmlNode &parent, const QString &name, const QString &text)
{
    parent.AddChild(name).SetValue(text);
}

// How a field of an answer record is written: as its text; as a number the
// way the document model writes a floating-point value (the general form
// with the regional decimal separator, whole numbers without a fraction),
// read at double or at single precision; or as a date, where a date the
// answer left out gives an empty element.
enum class Form { Text, Double, Float, Date };

// Pairs the element name written to the result with the record member it is read from.
struct OutputField
{
    const char *Element;
    const char *Member;
    Form Written;
};

QString FieldText(const SoapRecord &record, const QString &member, Form written)
{
    switch (written) {
    // Reading and rewriting evens out the notation: an answer of 10.0 is written as 10.
    case Form::Double: return Variant(record.Value(member).ToDouble()).toText();
    case Form::Float: return Variant(record.Value(member).ToFloat()).toText();
    case Form::Date: {
        const SoapValue &value = record.Value(member);
        return value.IsNone() ? QString() : value.ToDate().toString(QStringLiteral("yyyy-MM-dd"));
    }
    // Leaves the switch for the plain text return below; listing it keeps each form covered.
    case Form::Text: break;
    }
    return record.Text(member);
}

// One child element of parent per field, in the order given.
void AddFields(XmlNode &parent, const SoapRecord &record, std::initializer_list<OutputField> fields)
{
    for (const OutputField &field : fields)
        AddText(parent, QString::fromLatin1(field.Element),
                FieldText(record, QString::fromLatin1(field.Member), field.Written));
}

// Received when its state says so, else when any line of its history
// mentions arrival.
bool Arrived(const SoapRecord &order)
{
    // The whole state must match, in any letter case: "Received" does, "Partly received" does not.
    // The latter then depends on the history, where a line such as "Arrived at dock" is enough.
    if (order.Text(QStringLiteral("STATE")).compare(QLatin1String("received"), Qt::CaseInsensitive) == 0)
        return true;
    for (const SoapRecord &line : order.Records(QStringLiteral("FIRST_LINE_HISTORY")))
        if (line.Text(QStringLiteral("LINE_TEXT")).toLower().contains(QLatin1String("arrived")))
            return true;
    return false;
}

// For requests to the arrival service; QtyOnHand() talks to the other service and takes its record
// from FerndalQueryWS.
SoapRecord ArrivalRecord(const QString &declaredName)
{
    return FerndalReceivingsWS::NewRecord(declaredName);
}

} // namespace

void TFerndalWebServiceAction::Execute()
{
    TJuxtornScript *project = GetProject();
    // Both conditions are needed: with an empty MockupResponse the service is called even in
    // mockup mode.
    if (project->Mockup() && !MockupResponse.isEmpty()) {
        // The sample is the answer as it stands: no "Result" root is put
        // around it.
        BuildResult([this](XmlDocument &document) {
            document.LoadFromText(MockupResponse.join(QStringLiteral("\r\n")));
        });
        return;
    }
    // Expanded before BuildResult() clears the old document, so a failing address or credential
    // template leaves the previous result readable.
    const QString url = project->GetVarText(Url, nfaException);
    const QString userName = project->GetVarText(UserName, nfaException);
    const QString password = project->GetVarText(Password, nfaException);

    auto transport = std::make_shared<THTTPRIO>();
    // Captures the bare project pointer, so the transport must not be used after the script is
    // gone.
    transport->SetCancelled([project] { return project->Cancel(); });
    transport->SetUserName(userName);
    transport->SetPassword(password);
    // Capturing by reference works because BuildResult() runs the callback before it returns.
    BuildResult([&](XmlDocument &document) { CallService(url, transport, document); });
}

void TFerndalWebServiceAction::CallService(const QString &url, const std::shared_ptr<THTTPRIO> &transport,
                                           XmlDocument &document)
{
    XmlDocument parametersDocument;
    // Parsed before the root is added, so a failure here leaves a result document without even the
    // "Result" element.
    parametersDocument.LoadFromText(GetProject()->GetVarText(Parameters, nfaException));
    const FerndalParameters parameters = FerndalParameters::Of(parametersDocument);
    XmlNode root = document.Top().AddChild(QStringLiteral("Result"));
    // Handled ahead of the switch because it needs the query service's port; the arrival port is
    // then never created.
    if (FunctionToCall == fwsfQtyOnHand) {
        // The returned pointer is a temporary that lives until the end of the full expression,
        // which keeps the port alive for the whole call.
        QtyOnHand(*Getretcha_query_utilityPortType(false, url, transport), parameters, root);
        return;
    }
    const auto port = Getfern_dal_arrival_servicePortType(false, url, transport);
    switch (FunctionToCall) {
    case fwsfGetpurchaseOrder: GetPurchaseOrder(*port, parameters, root); break;
    case fwsfGetpurchaseOrders: GetPurchaseOrders(*port, parameters, root); break;
    case fwsfReceiveArrival: ReceiveArrival(*port, parameters, root); break;
    case fwsfSetArrived: SetArrived(*port, parameters, root); break;
    // Already dealt with above; the case keeps the switch complete.
    case fwsfQtyOnHand: break;
    }
}

// The new document becomes the result also when building it fails, as far
// as it was built.
void TFerndalWebServiceAction::BuildResult(const std::function<void(XmlDocument &)> &build)
{
    // The old document goes first, so while the call is running GetValue() reports that there is
    // no document instead of handing out a stale one.
    SetResult(nullptr);
    auto document = std::make_unique<XmlDocument>();
    try {
        // Works on a local document without the lock, so a slow service call does not block
        // readers.
        build(*document);
    } catch (...) {
        // When the service call itself fails, the kept document holds just an empty "Result" root.
        // The rethrow still makes the action fail.
        SetResult(std::move(document));
        throw;
    }
    SetResult(std::move(document));
}

// Each order line of the answer becomes a "Line" element. An answer without lines is no error: the
// root stays empty and the log reports 0.
void TFerndalWebServiceAction::GetPurchaseOrder(fern_dal_arrival_servicePortType &port,
                                                const FerndalParameters &parameters, XmlNode &result)
{
    SoapRecord request = ArrivalRecord(QStringLiteral("PURCHASE_ORDER_REQUEST"));
    request.SetText(QStringLiteral("ORDER_NO"), parameters.Text(QStringLiteral("OrderNo")));
    const SoapRecord answer = port.get_purchase_order_fl(request);
    const QList<SoapRecord> lines = answer.Records(QStringLiteral("PURCHASE_ORDER_LINES"));
    for (const SoapRecord &line : lines) {
        XmlNode element = result.AddChild(QStringLiteral("Line"));
        AddFields(element, line,
                  {{"OrderNo", "ORDER_NO", Form::Text},
                   {"LineNo", "LINE_NO", Form::Double},
                   {"ReleaseNo", "RELEASE_NO", Form::Double},
                   {"PartNo", "PART_NO", Form::Text},
                   {"PartDescription", "PART_DESCRIPTION", Form::Text},
                   {"BuyQty", "BUY_QTY", Form::Double},
                   {"BuyUnitMeasurement", "BUY_UNIT_MEAS", Form::Text},
                   {"InventoryQty", "INVENTORY_QTY", Form::Double},
                   {"InventoryUnitMeasurement", "INVENTORY_UNIT_MEAS", Form::Text},
                   {"SupplierPartNo", "SUPPLIER_PART_NO", Form::Text},
                   {"State", "STATE", Form::Text}});
    }
    LogExecuted(ActionTexts::FerndalPurchaseOrderLines.arg(lines.size()));
}

// Asks for the orders of one contract with a delivery date range and writes an "Order" element for
// each, with a line count but not the lines themselves; GetPurchaseOrder() fetches those.
void TFerndalWebServiceAction::GetPurchaseOrders(fern_dal_arrival_servicePortType &port,
                                                 const FerndalParameters &parameters, XmlNode &result)
{
    const QDate from = parameters.Date(QStringLiteral("FromDate"));
    const QDate to = parameters.Date(QStringLiteral("ToDate"));
    SoapRecord request = ArrivalRecord(QStringLiteral("PURCHASE_ORDERS_REQUEST"));
    request.SetText(QStringLiteral("CONTRACT"), parameters.Text(QStringLiteral("Contract")));
    request.SetDate(QStringLiteral("FROM_DELIVERY_DATE"), from);
    request.SetDate(QStringLiteral("TO_DELIVERY_DATE"), to);
    const SoapRecord answer = port.get_purchase_orders_fl(request);
    const QList<SoapRecord> orders = answer.Records(QStringLiteral("PURCHASE_ORDERS"));
    for (const SoapRecord &order : orders) {
        XmlNode element = result.AddChild(QStringLiteral("Order"));
        AddFields(element, order,
                  {{"OrderNo", "ORDER_NO", Form::Text},
                   {"DateEntered", "DATE_ENTERED", Form::Date},
                   {"DeliveryDate", "DELIVERY_DATE", Form::Date},
                   {"NoOfLines", "NO_OF_ORDER_LINES", Form::Double},
                   {"VendorNo", "VENDOR_NO", Form::Text},
                   {"VendorName", "VENDOR_NAME", Form::Text},
                   {"State", "STATE", Form::Text}});
        // Worked out from state and history, not copied from a single member, so it is added
        // outside the field list.
        AddText(element, QStringLiteral("Arrived"), Arrived(order) ? QStringLiteral("1") : QStringLiteral("0"));
    }
    LogExecuted(ActionTexts::FerndalPurchaseOrders.arg(orders.size()));
}

// Every child element of the parameters element is one receive line,
// whatever its name. The fields the line does not read are not sent.
void TFerndalWebServiceAction::ReceiveArrival(fern_dal_arrival_servicePortType &port,
                                              const FerndalParameters &parameters, XmlNode &result)
{
    // Gathered first because the request takes all lines as one array. Parameters without child
    // elements still lead to a call, with an empty array.
    QList<SoapValue> lines;
    for (XmlNode node = parameters.Element().FirstChild(); !node.IsNull(); node = node.NextSibling()) {
        // Skips whitespace, comments and other nodes between the elements, which would otherwise
        // become lines of their own.
        if (node.NodeKind() != XmlNode::Element)
            continue;
        // Wrapping the child gives the same named readers as for the whole parameters, limited to
        // this line.
        const FerndalParameters line(node);
        SoapRecord record = ArrivalRecord(QStringLiteral("RECEIVE_ARRIVAL_LINE2"));
        record.SetText(QStringLiteral("ORDER_NO"), line.Text(QStringLiteral("OrderNo")));
        record.SetDouble(QStringLiteral("LINE_NO"), line.Float(QStringLiteral("LineNo")));
        record.SetDouble(QStringLiteral("RELEASE_NO"), line.Float(QStringLiteral("ReleaseNo")));
        record.SetText(QStringLiteral("PART_NO"), line.Text(QStringLiteral("PartNo")));
        // Read with NumberLocal(), unlike the line and release numbers, which go through Float().
        record.SetDouble(QStringLiteral("QTY_RECEIVED_INVENT"), line.NumberLocal(QStringLiteral("QtyReceivedInvent")));
        const QString location = line.OptionalText(QStringLiteral("LocationNo"));
        // Without a location the member stays unset; it is not sent as an empty text.
        if (!location.isEmpty())
            record.SetText(QStringLiteral("LOCATION_NO"), location);
        lines.append(SoapValue::FromRecord(record));
    }
    SoapRecord request = ArrivalRecord(QStringLiteral("RECEIVE_ARRIVAL"));
    request.Set(QStringLiteral("RECEIVE_ARRIVAL_LINES"), SoapValue::FromArray(lines));
    const SoapRecord answer = port.receive_arrival_fl(request);
    // The answer is a single record, so its fields go directly below the root. An ErrorText does
    // not make the action fail; a script has to look at it in the result.
    AddFields(result, answer, {{"State", "STATE", Form::Text}, {"ErrorText", "ERROR_TEXT", Form::Text}});
    LogExecuted(ActionTexts::FerndalReceiveArrival.arg(answer.Text(QStringLiteral("STATE"))));
}

// Reports the arrival of one order. The single line is wrapped in an array because
// RECEIVE_ARRIVAL_LINES is a list here as in ReceiveArrival(), though with RECEIVE_ARRIVAL_LINE
// records instead of RECEIVE_ARRIVAL_LINE2.
void TFerndalWebServiceAction::SetArrived(fern_dal_arrival_servicePortType &port, const FerndalParameters &parameters,
                                          XmlNode &result)
{
    const QDateTime arrival = parameters.DateTime(QStringLiteral("RealArrivalDate"));
    SoapRecord line = ArrivalRecord(QStringLiteral("RECEIVE_ARRIVAL_LINE"));
    line.SetText(QStringLiteral("ORDER_NO"), parameters.Text(QStringLiteral("OrderNo")));
    line.SetDateTime(QStringLiteral("REAL_ARRIVAL_DATE"), arrival);
    line.SetText(QStringLiteral("ARRIVAL_TIME_OK"), parameters.Text(QStringLiteral("ArrivalTimeOk")));
    SoapRecord request = ArrivalRecord(QStringLiteral("SET_ORDER_TO_ARRIVED"));
    request.Set(QStringLiteral("RECEIVE_ARRIVAL_LINES"), SoapValue::FromArray({SoapValue::FromRecord(line)}));
    // This function answers with plain text, not a record, so the text goes whole into "Response".
    const QString answer = port.set_order_to_arrived(request);
    AddText(result, QStringLiteral("Response"), answer);
    LogExecuted(ActionTexts::FerndalSetArrived.arg(answer));
}

// Writes a "Part" element for each inventory part in the answer; no match leaves the root empty.
// Qty is the one field in these handlers read at single precision.
void TFerndalWebServiceAction::QtyOnHand(retcha_query_utilityPortType &port, const FerndalParameters &parameters,
                                         XmlNode &result)
{
    SoapRecord request = FerndalQueryWS::NewRecord(QStringLiteral("INVENTORY_QTY_QUERY"));
    request.SetText(QStringLiteral("CONTRACT"), parameters.Text(QStringLiteral("Contract")));
    request.SetText(QStringLiteral("PART_NO"), parameters.Text(QStringLiteral("PartNo")));
    const SoapRecord answer = port.get_qty_onhand(request);
    const QList<SoapRecord> parts = answer.Records(QStringLiteral("INVENTORY_PARTS"));
    for (const SoapRecord &part : parts) {
        XmlNode element = result.AddChild(QStringLiteral("Part"));
        AddFields(element, part,
                  {{"PartNo", "PART_NO", Form::Text},
                   {"Qty", "QTY", Form::Float},
                   {"Contract", "CONTRACT", Form::Text},
                   {"Description", "DESCRIPTION", Form::Text}});
    }
    LogExecuted(ActionTexts::FerndalQtyOnHand.arg(parts.size()));
}

// Takes over the document; nullptr clears the result. The previous document is destroyed under the
// lock, so a reader cannot be using it at that moment.
void TFerndalWebServiceAction::SetResult(std::unique_ptr<XmlDocument> document)
{
    QMutexLocker lock(&m_mutex);
    FResultDoc = std::move(document);
}

Variant TFerndalWebServiceAction::GetValue(const QString &s, bool canReturnNull)
{
    if (s.compare(QLatin1String("XML"), Qt::CaseInsensitive) != 0)
        return TJuxActionBase::GetValue(s, canReturnNull);
    QMutexLocker lock(&m_mutex);
    // The case before the first run and while a call is in progress. It throws whatever
    // canReturnNull says.
    if (!FResultDoc)
        throw Exception(ActionTexts::XmlNoDocument.arg(objectName()));
    // Turned into text while the lock is held, since SetResult() could otherwise destroy the
    // document halfway through.
    return Variant(FResultDoc->SaveToText());
}

void TFerndalWebServiceAction::GetVariables(QStringList &sl)
{
    TJuxActionBase::GetVariables(sl);
    sl.append(objectName() + QStringLiteral(".XML"));
}

// Only the parameters document names other actions' values and the
// script's parameters; the address and credentials are not searched.
const NameRules &TFerndalWebServiceAction::GetNameRules() const
{
    static const NameRules rules{
        {"Parameters", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
