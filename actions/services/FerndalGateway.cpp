#include "actions/services/FerndalGateway.h"

#include "actions/services/FerndalQueryWS.h"
#include "actions/services/FerndalReceivingsWS.h"
#include "actions/services/ServiceAddresses.h"
#include "platform/soap/SoapRegistry.h"
#include "platform/soap/THTTPRIO.h"

#include <mutex>

namespace FerndalGateway {

void RegisterGatewayServices()
{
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

QString DefaultEndpoint()
{
    const QString host = ServiceAddresses::Required(ServiceAddresses::program().GatewayHost, QStringLiteral("GatewayHost"));
    return QStringLiteral("http://%1:%2%3").arg(host).arg(GatewayPort).arg(GatewayPath);
}

std::shared_ptr<THTTPRIO> BindTransport(const ServiceBinding &binding, bool useWsdl, const QString &address,
                                        std::shared_ptr<THTTPRIO> transport)
{
    const QString bound
        = address.isEmpty() ? DefaultEndpoint() + (useWsdl ? binding.WsdlHandler : QString()) : address;
    if (!transport)
        transport = std::make_shared<THTTPRIO>();
    if (useWsdl) {
        transport->SetWSDLLocation(bound);
        transport->SetService(binding.Service);
        transport->SetPort(binding.Port);
    } else {
        transport->SetURL(bound);
    }
    return transport;
}

RecordRegistrar::RecordRegistrar(SoapRegistry &registry, const QString &module)
    : m_registry(registry)
    , m_module(module)
{
}

QString RecordRegistrar::Key(const QString &declaredName) const
{
    return m_module + u'.' + declaredName;
}

void RecordRegistrar::Add(const QString &declaredName, const QString &schemaName, const QList<Field> &fields,
                          const QString &xmlName)
{
    const QString ns = SchemaNamespace(schemaName);
    QList<SoapField> soapFields;
    for (const Field &field : fields) {
        const QString element = field.Element.isEmpty() ? field.Member : field.Element;
        SoapType type;
        if (field.Kind == SoapKind::Array) {
            // The item element is named after the item record's XML type
            // unless the field names it.
            QString itemName = field.ItemName.isEmpty() ? field.ItemType : field.ItemName;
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
