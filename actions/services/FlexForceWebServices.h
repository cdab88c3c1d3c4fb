#pragma once

#include "platform/soap/SoapRecord.h"
#include "platform/soap/SoapType.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class SoapRegistry;
class THTTPRIO;

// The typed client of the outside workforce-management service: the port
// type "FlexForcePortType" (SOAP 1.1, RPC style with SOAP encoding, messages
// in ISO-8859-1, operations in the namespace "uri:FlexForce"), the records
// its three called operations exchange, and the factory that binds the port
// type to an endpoint.
//
// Records are SoapRecords of the types registered here; a record owns its
// date, time, date-time and decimal values and every record of its arrays,
// and everything a call answers is a value of its own that lives as long as
// the caller keeps it.
namespace FlexForce {

inline const QString PortTypeName = QStringLiteral("FlexForcePortType");
inline const QString Namespace = QStringLiteral("uri:FlexForce");
inline const QByteArray Encoding = QByteArrayLiteral("ISO-8859-1");
inline const QString Service = QStringLiteral("FlexForce");
inline const QString Port = QStringLiteral("FlexForcePort");
inline const QString ScriptPath = QStringLiteral("/FlexForceWebServices.php");
inline const QString HostKey = QStringLiteral("FlexForceHost");

// The record types of the three called operations by their registry keys:
// the module's name, "." and the XML type name, so that the program's
// registry never mixes them up with another service's types of the same
// name.
inline const QString GetTimePunchesRequest = QStringLiteral("FlexForceWebServices.getTimePunchesRequest");
inline const QString GetTimePunchesResponse = QStringLiteral("FlexForceWebServices.GetTimePunchesResponse");
inline const QString TimePunch = QStringLiteral("FlexForceWebServices.TimePunch");
inline const QString Employee = QStringLiteral("FlexForceWebServices.Employee");
inline const QString AdditionalFieldData = QStringLiteral("FlexForceWebServices.AdditionalFieldData");
inline const QString Schedule = QStringLiteral("FlexForceWebServices.Schedule");

// The types namespace: "http://" + host + "/soap/FlexForce".
QString TypesNamespace(const QString &host);

// The named array types, each under its own XML type name in the types
// namespace: "ArrayOfString", "TimePunches", "Employees", "Schedules",
// "ArrayOfAdditionalFieldData". Raises for another name.
SoapType ArrayType(const QString &name, const QString &typesNamespace);

// The 77 operations in declaration order, and the SOAP action of each
// ("uri:FlexForce/" and the operation's action name).
const QStringList &OperationNames();
QString SoapActionOf(const QString &operation);

// Registers the port type with its 77 SOAP actions and the record types in
// registry. The three called operations carry their full parameter lists;
// of the others only the leading `apiKey` parameter is known here, and
// nothing calls them.
void Register(SoapRegistry &registry, const QString &typesNamespace);

} // namespace FlexForce

// Registers the service with the program's SOAP registry, the types
// namespace on the configured "FlexForceHost"; only the first call does.
// The programs call it at start, before any script runs.
void RegisterFlexForceWebServices();

// The port type bound to one transport. The transport created by the
// factory goes with it; one given to the factory stays its owner's.
class FlexForcePortType
{
public:
    FlexForcePortType(THTTPRIO *transport, std::unique_ptr<THTTPRIO> owned);
    ~FlexForcePortType();
    FlexForcePortType(const FlexForcePortType &) = delete;
    FlexForcePortType &operator=(const FlexForcePortType &) = delete;

    THTTPRIO &Transport() const { return *m_transport; }

    // Answers a GetTimePunchesResponse record.
    SoapRecord wsdlGetTimePunches(const QString &apiKey, const SoapRecord &getTimePunchesRequest);
    // Answer the Employee and Schedule records in the answer's order.
    QList<SoapRecord> wsdlGetEmployees(const QString &apiKey, qint32 sectionId, qint32 employeeId,
                                       const QString &badgeNo, const QString &lastModified);
    QList<SoapRecord> wsdlGetSchedules(const QString &apiKey, qint32 sectionId, qint32 employeeId,
                                       const QString &badgeNo, const QString &fromDate, const QString &fromTime,
                                       const QString &toDate, const QString &toTime,
                                       qint32 unassignedShiftsFromLeave, const QString &lastModified,
                                       qint32 scheduleId, qint32 getSubUnits, const QString &lastModifiedToTime);

private:
    THTTPRIO *m_transport;
    std::unique_ptr<THTTPRIO> m_owned;
};

// Binds the port type to an address. An empty address is the default
// endpoint "https://" + the configured "FlexForceHost" +
// "/FlexForceWebServices.php" (with useWSDL followed by "?wsdl"); a host
// that is not set raises ServiceAddresses::Required's error. With useWSDL
// the address becomes the transport's service-description location (service
// "FlexForce", port "FlexForcePort"), otherwise its endpoint URL. Without a
// transport a new one over the program's registry is made.
std::unique_ptr<FlexForcePortType> GetFlexForcePortType(bool useWSDL = false, const QString &addr = QString(),
                                                        THTTPRIO *httpRio = nullptr);
