/*
 * Supplies the naming, registration and transport binding on which both gateway services are
 * built. At start their records and port types enter the program's registry; later NewRecord makes
 * a request by its key, and GatewayPort::Call sends it under the port type's name. Registration
 * therefore has to come before the first record or call. Keys, namespaces and schema names are
 * composed here from a module or service word, so that registration and lookup agree.
 */
#include "actions/services/FerndalGateway.h"

#include "actions/services/BindServiceAddress.h"
#include "actions/services/FerndalQueryWS.h"
#include "actions/services/FerndalReceivingsWS.h"
#include "actions/services/ServiceAddresses.h"
#include "platform/soap/SoapRegistry.h"
#include "platform/soap/THTTPRIO.h"

#include <mutex>

namespace FerndalGateway {

void RegisterGatewayServices()
{
    // std::call_once makes concurrent callers wait until the first has finished. An exception
    // leaves the flag unset, so a later call runs the block again from its start.
    static std::once_flag once;
    std::call_once(once, [] {
        FerndalReceivingsWS::Register(SoapRegistry::program());
        FerndalQueryWS::Register(SoapRegistry::program());
    });
}

QString SchemaNamespace(const QString &schemaName)
{
    return QStringLiteral("urn:") + GatewaySchemaAuthority + QStringLiteral(":schemas:") + schemaName;
}

QString RequestSchema(const QString &service, const QString &operation)
{
    return service + u'_' + operation + QStringLiteral("_request");
}

QString ResponseSchema(const QString &service, const QString &operation)
{
    return service + u'_' + operation + QStringLiteral("_response");
}

QString RecordKey(const QString &module, const QString &declaredName)
{
    return module + u'.' + declaredName;
}

SoapRecord NewRecord(const QString &module, const QString &declaredName)
{
    return SoapRegistry::program().NewRecord(RecordKey(module, declaredName));
}

// Operations stays empty; the caller fills it before registering the port type.
SoapPortType NewPortType(const QString &name, const QString &service)
{
    SoapPortType port;
    port.Name = name;
    port.Namespace = SchemaNamespace(service + QStringLiteral(".wsdl"));
    port.Encoding = QByteArrayLiteral("UTF-8");
    port.Style = SoapStyle::Document;
    port.Use = SoapUse::Literal;
    return port;
}

// Takes the request by its declared name and builds the key itself, so a finished key must not be
// passed. Handler "RetchaQueryUtility" with soapAction "GetPrice" gives
// "urn:soap_access_provider:RetchaQueryUtility:GetPrice".
SoapOperation RecordOperation(const QString &module, const QString &handler, const QString &name,
                              const QString &soapAction, const QString &request, const SoapType &result)
{
    return SoapOperation(name, QStringLiteral("urn:soap_access_provider:") + handler + u':' + soapAction,
                         {SoapParameter(QStringLiteral("request_body"), SoapType::Record(RecordKey(module, request)))},
                         result);
}

// The transport must not be null, since Call and Transport() dereference it without a check.
// BindTransport always returns one.
GatewayPort::GatewayPort(const QString &portTypeName, std::shared_ptr<THTTPRIO> transport)
    : m_portTypeName(portTypeName)
    , m_transport(std::move(transport))
{
}

SoapValue GatewayPort::Call(const QString &operation, const SoapRecord &request) const
{
    return m_transport->Invoke(m_portTypeName, operation, {SoapValue::FromRecord(request)});
}

QString DefaultEndpoint()
{
    const QString host = ServiceAddresses::Required(ServiceAddresses::program().GatewayHost, QStringLiteral("GatewayHost"));
    return QStringLiteral("http://%1:%2%3").arg(host).arg(GatewayPort).arg(GatewayPath);
}

std::shared_ptr<THTTPRIO> BindTransport(const ServiceBinding &binding, bool useWsdl, const QString &address,
                                        std::shared_ptr<THTTPRIO> transport)
{
    // A given address is used whole; the handler query is added only to the default. GatewayHost
    // is read only in the default case, so an explicit address works without it.
    const QString bound
        = address.isEmpty() ? DefaultEndpoint() + (useWsdl ? binding.WsdlHandler : QString()) : address;
    // A transport passed in is rebound in place, which changes it for every other holder of the
    // same pointer.
    if (!transport)
        transport = std::make_shared<THTTPRIO>();
    BindServiceAddress(*transport, useWsdl, bound, binding.Service, binding.Port);
    return transport;
}

RecordRegistrar::RecordRegistrar(SoapRegistry &registry, const QString &module)
    : m_registry(registry)
    , m_module(module)
{
}

QString RecordRegistrar::Key(const QString &declaredName) const
{
    return RecordKey(m_module, declaredName);
}

void RecordRegistrar::Add(const QString &declaredName, const QString &schemaName, const QList<Field> &fields,
                          const QString &xmlName)
{
    const QString ns = SchemaNamespace(schemaName);
    QList<SoapField> soapFields;
    for (const Field &field : fields) {
        // The resolved name is needed for the text type below: member "NAME_" with element "NAME"
        // gets a type named "NAME".
        const QString element = field.Element.isEmpty() ? field.Member : field.Element;
        SoapType type;
        if (field.Kind == SoapKind::Array) {
            // The item element is named after the item record's XML type
            // unless the field names it.
            QString itemName = field.ItemName.isEmpty() ? field.ItemType : field.ItemName;
            // The item is referred to by key, so its record may be added after the array. The
            // fallback name is the item's declared name: an item registered under another xmlName
            // needs ItemName set, or its elements carry the declared name.
            type = SoapType::ArrayOfRecords(Key(field.ItemType), itemName);
        } else if (field.Kind == SoapKind::Text) {
            // Each text field has a simple type of its own in the schema.
            type = SoapType::Scalar(SoapKind::Text).Named(element, ns);
        } else {
            type = SoapType::Scalar(field.Kind);
        }
        soapFields.append(SoapField(field.Member, type, /*optional*/ true, /*nillable*/ true, field.Element));
    }
    m_registry.RegisterRecordType(
        SoapRecordType(Key(declaredName), xmlName.isEmpty() ? declaredName : xmlName, ns, soapFields));
}

// Bypasses Add because Add makes each field optional and nillable, while errordetail has to keep
// the SoapField defaults. Each module gets its own key for the record, but the namespace is the
// same for both.
void RecordRegistrar::AddErrorRecord()
{
    const QString ns = SchemaNamespace(QStringLiteral("error"));
    m_registry.RegisterRecordType(SoapRecordType(
        Key(QStringLiteral("error")), QStringLiteral("error"), ns,
        {SoapField(QStringLiteral("errordetail"), SoapType::Scalar(SoapKind::Text).Named(QStringLiteral("errordetail"), ns)),
         SoapField(QStringLiteral("stacktrace"), SoapType::Scalar(SoapKind::Text).Named(QStringLiteral("stacktrace"), ns),
                   /*optional*/ true, /*nillable*/ true)}));
}

} // namespace FerndalGateway
