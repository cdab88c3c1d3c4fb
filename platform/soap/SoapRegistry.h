#pragma once

#include "platform/soap/SoapPortType.h"
#include "platform/soap/SoapRecord.h"
#include "platform/soap/SoapType.h"

#include <QReadWriteLock>
#include <QString>

#include <map>
#include <memory>

// The registry of remotable record types and invokable port types, by
// name. The program's registry is filled once at start, before any script
// runs, and only read afterwards; reading is safe from any thread. Entries
// are never removed, so references to them stay valid for the registry's
// life. Tests may use registries of their own.
//
// A service module registers its types once and calls through a transport:
//
//   SoapRegistry &registry = SoapRegistry::program();
//   const SoapType text = SoapType::Scalar(SoapKind::Text);
//   registry.RegisterRecordType({"ORDER_REQUEST", QString(), ns,
//                                {{"ORDER_NO", text, /*optional*/ true, /*nillable*/ true}}});
//   SoapPortType port;
//   port.Name = "orderPortType";
//   port.Namespace = portNs;
//   port.Style = SoapStyle::Document;
//   port.Use = SoapUse::Literal;
//   port.Operations = {{"get_order", "urn:...:GetOrder",
//                       {{"request_body", SoapType::Record("ORDER_REQUEST")}},
//                       SoapType::Record("ORDER_RESPONSE")}};
//   registry.RegisterPortType(port);
//
//   THTTPRIO transport;                 // one per run
//   transport.SetURL(endpoint);
//   SoapRecord request = registry.NewRecord("ORDER_REQUEST");
//   request.SetText("ORDER_NO", "PO-17");
//   SoapValue answer = transport.Invoke("orderPortType", "get_order", {SoapValue::FromRecord(request)});
//   QList<SoapRecord> lines = answer.Record().Records("LINES");
class SoapRegistry
{
public:
    SoapRegistry() = default;
    SoapRegistry(const SoapRegistry &) = delete;
    SoapRegistry &operator=(const SoapRegistry &) = delete;

    static SoapRegistry &program();

    // Raise when the name is already registered. Types a record or port
    // type names are looked up when a message is written or read, so the
    // order of registration does not matter.
    void RegisterRecordType(const SoapRecordType &type);
    void RegisterPortType(const SoapPortType &portType);

    bool HasRecordType(const QString &name) const;
    bool HasPortType(const QString &name) const;
    // Raise for a name that is not registered.
    const SoapRecordType &RecordType(const QString &name) const;
    const SoapPortType &PortType(const QString &name) const;
    // A new record of a registered type, every flag unset.
    SoapRecord NewRecord(const QString &name) const { return SoapRecord(RecordType(name)); }

private:
    mutable QReadWriteLock m_lock;
    std::map<QString, std::unique_ptr<SoapRecordType>> m_recordTypes;
    std::map<QString, std::unique_ptr<SoapPortType>> m_portTypes;
};
