#pragma once

#include "actions/services/FerndalGateway.h"
#include "platform/soap/SoapRecord.h"

#include <QString>

#include <memory>

class SoapRegistry;
class THTTPRIO;

// The customer's query utility on its SOAP gateway: customers, prices,
// stock and customer orders. Requests and answers are records of the
// program's SOAP registry, registered by FerndalQueryWS::Register:
// - get_customer: CUSTOMER_REQUEST to CUSTOMER_RESPONSE;
// - get_price: PRICE_REQUEST to PRICE_RESPONSE;
// - get_qty_onhand: INVENTORY_QTY_QUERY (CONTRACT, PART_NO, DESCRIPTION) to
//   INVENTORY_QTY_RESPONSE (INVENTORY_PARTS of INVENTORY_PART: PART_NO, QTY,
//   CONTRACT, DESCRIPTION);
// - get_customer_order: CUSTOMER_ORDER_REQUEST to CUSTOMER_ORDER_RESPONSE.
namespace FerndalQueryWS {

inline const QString Module = QStringLiteral("FerndalQueryWS");
inline const QString PortTypeName = QStringLiteral("retcha_query_utilityPortType");
inline const QString ServiceName = QStringLiteral("RETCHA_QUERY_UTILITY");
inline const QString PortName = QStringLiteral("retcha_query_utilityPort");
inline const QString WsdlHandler = QStringLiteral("?handler=RetchaQueryUtility");

// Registers the port type and every record of the service; once per
// registry (a second call raises).
void Register(SoapRegistry &registry);

QString RecordKey(const QString &declaredName);
// A new record of the program's registry, every field unassigned.
SoapRecord NewRecord(const QString &declaredName);

} // namespace FerndalQueryWS

// The query utility bound to one transport.
class retcha_query_utilityPortType : public FerndalGateway::GatewayPort
{
public:
    explicit retcha_query_utilityPortType(std::shared_ptr<THTTPRIO> transport);

    SoapRecord get_customer(const SoapRecord &request_body);
    SoapRecord get_price(const SoapRecord &request_body);
    SoapRecord get_qty_onhand(const SoapRecord &request_body);
    SoapRecord get_customer_order(const SoapRecord &request_body);
};

// Binds the query utility, as Getfern_dal_arrival_servicePortType binds the
// arrival service.
std::unique_ptr<retcha_query_utilityPortType>
Getretcha_query_utilityPortType(bool UseWSDL = false, const QString &Addr = QString(),
                                std::shared_ptr<THTTPRIO> HTTPRIO = nullptr);
