#pragma once

#include "platform/soap/SoapPortType.h"
#include "platform/soap/SoapRecord.h"
#include "platform/soap/SoapType.h"

#include <QList>
#include <QString>

#include <memory>

class SoapRegistry;
class THTTPRIO;

// What the two services of the customer's SOAP gateway (the arrival service
// and the query utility) share: their endpoint, the form of their schema
// namespaces and the way their records are registered. Both services are
// document style with literal use; every field of their records is an
// optional, nillable element named after the field.
namespace FerndalGateway {

// The namespace authority word of the gateway's schemas.
inline const QString GatewaySchemaAuthority = QStringLiteral("fndext");
// The endpoint of both services on the gateway host ("GatewayHost").
inline const int GatewayPort = 58080;
inline const QString GatewayPath = QStringLiteral("/fndext/soapgateway");

// Registers both services (FerndalReceivingsWS and FerndalQueryWS) with
// the program's SOAP registry. The programs call it once at start, through
// RegisterActionClasses, before any script runs; only the first call
// registers.
void RegisterGatewayServices();

// "urn:" + GatewaySchemaAuthority + ":schemas:" + schemaName.
QString SchemaNamespace(const QString &schemaName);

// The schemas of an operation's request and answer: the service's schema
// word, the operation and "_request" or "_response"
// ("retcha_query_utility_get_price_request").
QString RequestSchema(const QString &service, const QString &operation);
QString ResponseSchema(const QString &service, const QString &operation);

// The registry key of a record a service module declares: "module.name",
// so that two modules may declare records of the same XML name.
QString RecordKey(const QString &module, const QString &declaredName);
// A new record of the program's registry, every field unassigned.
SoapRecord NewRecord(const QString &module, const QString &declaredName);

// A port type of the gateway: document style, literal use, UTF-8, in the
// namespace of the service's description schema (service + ".wsdl").
SoapPortType NewPortType(const QString &name, const QString &service);
// An operation taking one record "request_body" of the module; its SOAP
// action is "urn:soap_access_provider:" + handler + ":" + soapAction.
SoapOperation RecordOperation(const QString &module, const QString &handler, const QString &name,
                              const QString &soapAction, const QString &request, const SoapType &result);

// The default endpoint: plain HTTP to the gateway host on the gateway port.
// Raises ServiceAddresses::Required's error when the host is not set.
QString DefaultEndpoint();

// The transport a service's factory binds: the given one or a new one on
// the program's registry. An empty address selects the default endpoint, or
// with useWsdl the endpoint followed by the service's handler query. With
// useWsdl the transport keeps the description's address, service and port
// as data; otherwise the address is its endpoint.
struct ServiceBinding
{
    QString WsdlHandler;
    QString Service;
    QString Port;
};
std::shared_ptr<THTTPRIO> BindTransport(const ServiceBinding &binding, bool useWsdl, const QString &address,
                                        std::shared_ptr<THTTPRIO> transport);

// One field of a gateway record. Member is the interface's name; an array
// names the declared name of its item record and the items' element name
// (empty: the item record's XML name); a field whose element name differs
// from its member name gives it in Element.
struct Field
{
    QString Member;
    SoapKind Kind = SoapKind::Text;
    QString ItemType;
    QString ItemName;
    QString Element;
};

inline Field Text(const QString &member) { return {member, SoapKind::Text, {}, {}, {}}; }
inline Field Number(const QString &member, SoapKind kind) { return {member, kind, {}, {}, {}}; }
inline Field ArrayOf(const QString &member, const QString &itemType, const QString &itemName = QString())
{
    return {member, SoapKind::Array, itemType, itemName, {}};
}

// Registers the records of one service module under their RecordKey, each
// in the namespace of its schema.
class RecordRegistrar
{
public:
    RecordRegistrar(SoapRegistry &registry, const QString &module);

    // The registry key of a record the module declares.
    QString Key(const QString &declaredName) const;
    // A record whose XML name is its declared name unless xmlName is given.
    void Add(const QString &declaredName, const QString &schemaName, const QList<Field> &fields,
             const QString &xmlName = QString());
    // The services' fault detail `error`: errordetail (always present) and
    // stacktrace.
    void AddErrorRecord();

private:
    SoapRegistry &m_registry;
    QString m_module;
};

// A service of the gateway bound to one transport. Each call posts one
// request record as the operation's only parameter and gives the answer;
// faults and transport failures raise the SOAP client's errors.
class GatewayPort
{
public:
    THTTPRIO &Transport() const { return *m_transport; }

protected:
    GatewayPort(const QString &portTypeName, std::shared_ptr<THTTPRIO> transport);

    SoapValue Call(const QString &operation, const SoapRecord &request) const;
    // A call whose answer is a record.
    SoapRecord CallForRecord(const QString &operation, const SoapRecord &request) const
    {
        return Call(operation, request).Record();
    }

private:
    QString m_portTypeName;
    std::shared_ptr<THTTPRIO> m_transport;
};

} // namespace FerndalGateway
