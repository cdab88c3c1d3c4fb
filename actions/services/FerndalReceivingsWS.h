#pragma once

#include "actions/services/FerndalGateway.h"
#include "platform/soap/SoapRecord.h"

#include <QString>

#include <memory>

class SoapRegistry;
class THTTPRIO;

// The customer's arrival service on its SOAP gateway: purchase orders and
// goods receipt. Requests and answers are records of the program's SOAP
// registry, registered by FerndalReceivingsWS::Register:
// - get_deliveries_fl: DELIVERY_REQUEST to DELIVERY_RESPONSE;
// - get_purchase_order_fl: PURCHASE_ORDER_REQUEST (ORDER_NO) to
//   PURCHASE_ORDER_RESPONSE (PURCHASE_ORDER_LINES of PURCHASE_ORDER_LINE);
// - get_purchase_orders_fl: PURCHASE_ORDERS_REQUEST (CONTRACT,
//   FROM_DELIVERY_DATE, TO_DELIVERY_DATE) to PURCHASE_ORDERS_RESPONSE
//   (PURCHASE_ORDERS of PURCHASE_ORDER, each with FIRST_LINE_HISTORY of
//   HISTORY_LINE);
// - receive_arrival_fl: RECEIVE_ARRIVAL (RECEIVE_ARRIVAL_LINES of
//   RECEIVE_ARRIVAL_LINE2) to RECEIVE_ARRIVAL_RESPONSE (STATE, ERROR_TEXT);
// - set_order_to_arrived: SET_ORDER_TO_ARRIVED (RECEIVE_ARRIVAL_LINES of
//   RECEIVE_ARRIVAL_LINE) to one text.
namespace FerndalReceivingsWS {

inline const QString Module = QStringLiteral("FerndalReceivingsWS");
inline const QString PortTypeName = QStringLiteral("fern_dal_arrival_servicePortType");
inline const QString ServiceName = QStringLiteral("FERN_DAL_ARRIVAL_SERVICE");
inline const QString PortName = QStringLiteral("fern_dal_arrival_servicePort");
inline const QString WsdlHandler = QStringLiteral("?handler=FernDalArrivalService");

// Registers the port type and every record of the service; once per
// registry (a second call raises).
void Register(SoapRegistry &registry);

// The registry key of a record the module declares ("PURCHASE_ORDER_LINE").
QString RecordKey(const QString &declaredName);
// A new record of the program's registry, every field unassigned.
SoapRecord NewRecord(const QString &declaredName);

} // namespace FerndalReceivingsWS

// The arrival service bound to one transport. Each call posts one request
// and gives the answer record; faults and transport failures raise the SOAP
// client's errors.
class fern_dal_arrival_servicePortType : public FerndalGateway::GatewayPort
{
public:
    explicit fern_dal_arrival_servicePortType(std::shared_ptr<THTTPRIO> transport);

    SoapRecord get_deliveries_fl(const SoapRecord &request_body);
    SoapRecord get_purchase_order_fl(const SoapRecord &request_body);
    SoapRecord get_purchase_orders_fl(const SoapRecord &request_body);
    SoapRecord receive_arrival_fl(const SoapRecord &request_body);
    QString set_order_to_arrived(const SoapRecord &request_body);
};

// Binds the arrival service. An empty address selects the default: the
// gateway endpoint, or with useWSDL its service description address. Without
// a transport a new one is made on the program's registry. With useWSDL the
// transport keeps the description's address, service and port (data only:
// it never fetches a description); otherwise the address is its endpoint.
std::unique_ptr<fern_dal_arrival_servicePortType>
Getfern_dal_arrival_servicePortType(bool UseWSDL = false, const QString &Addr = QString(),
                                    std::shared_ptr<THTTPRIO> HTTPRIO = nullptr);
