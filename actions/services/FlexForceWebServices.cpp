/*
 * Describes the workforce service's SOAP port type and records to a registry, and gives callers a
 * client that turns typed arguments into SOAP values and answers into records. Register adds the
 * port type, with an operation for each name in OperationNames, and then the record types, which
 * refer to one another by registry key. GetFlexForcePortType settles address and transport and
 * looks up the port type before binding, so registration has to come first. Each call then goes
 * through the transport's Invoke by operation name, its values in the order CalledParameters
 * declares.
 */
#include "actions/services/FlexForceWebServices.h"

#include "actions/services/BindServiceAddress.h"
#include "actions/services/ServiceAddresses.h"
#include "actions/services/ServiceTexts.h"
#include "core/support/Exception.h"
#include "platform/soap/SoapRegistry.h"
#include "platform/soap/THTTPRIO.h"

#include <QSet>

#include <mutex>

namespace FlexForce {

namespace {

// One row of a field table: the element's name as a Latin-1 literal and its scalar kind. Fields of
// array type don't fit a row and are added as SoapFields by the record that needs them.
struct FieldSpec
{
    const char *member;
    SoapKind kind;
};

// Short names for the scalar kinds, used in the field tables below. DT carries date and time in
// one value, while D and T hold them apart: a TimePunch has punchIn as DT, a Schedule has begDate
// as D and begTime as T.
constexpr SoapKind I = SoapKind::Int;
constexpr SoapKind S = SoapKind::Text;
constexpr SoapKind B = SoapKind::Boolean;
constexpr SoapKind D = SoapKind::Date;
constexpr SoapKind T = SoapKind::Time;
constexpr SoapKind DT = SoapKind::DateTime;
constexpr SoapKind DEC = SoapKind::Decimal;

// The XML type name of a record type's registry key.
QString XmlNameOf(const QString &key)
{
    // Takes everything after the first dot, so "FlexForceWebServices.TimePunch" gives "TimePunch".
    // A key without a dot would give an empty name, so record keys must keep the module prefix.
    return key.section(u'.', 1);
}

// Scalar fields in element order; the fields numbered first to last
// (counting from 1) are optional.
QList<SoapField> ScalarFields(std::initializer_list<FieldSpec> specs, int firstOptional = 0, int lastOptional = -1)
{
    // The result follows the order of the table, and the optional range counts positions in it.
    // Inserting or removing a row therefore shifts the fields after it, and the bounds passed by
    // the caller must move with them.
    QList<SoapField> fields;
    int number = 0;
    for (const FieldSpec &spec : specs) {
        ++number;
        // Both bounds are inclusive. The defaults 0 and -1 form an empty range, since no number is
        // at most -1, so a table passed without bounds has no optional field.
        const bool optional = number >= firstOptional && number <= lastOptional;
        fields.append(SoapField(QString::fromLatin1(spec.member), SoapType::Scalar(spec.kind), optional));
    }
    return fields;
}

// The filter of wsdlGetTimePunches. The range 1 to 14 spans the whole table, so each criterion is
// optional and a caller assigns just the ones to filter by. modifiedAfter is text, unlike the two
// date fields, so its format is up to the caller.
SoapRecordType GetTimePunchesRequestType(const QString &ns)
{
    return {GetTimePunchesRequest, XmlNameOf(GetTimePunchesRequest), ns,
            ScalarFields({{"employeeId", I}, {"badgeNo", S}, {"sectionId", I}, {"fromDate", D}, {"toDate", D},
                          {"transferredToPayroll", B}, {"notTransferredToPayroll", B}, {"approved", B},
                          {"unapproved", B}, {"deleted", B}, {"active", B}, {"allUnits", B},
                          {"modifiedAfter", S}, {"employeeUnitMode", I}},
                         1, 14)};
}

// Both fields are named arrays rather than scalars, so they are built directly instead of through
// ScalarFields. The element type of "timepunches" is given by the TimePunch key inside ArrayType.
SoapRecordType GetTimePunchesResponseType(const QString &ns)
{
    return {GetTimePunchesResponse, XmlNameOf(GetTimePunchesResponse), ns,
            {SoapField(QStringLiteral("timepunches"), ArrayType(QStringLiteral("TimePunches"), ns)),
             SoapField(QStringLiteral("validationErrors"), ArrayType(QStringLiteral("ArrayOfString"), ns))}};
}

// The range 10 to 33 runs from approvedByEmployee to employeeId. Field 9, hours, falls just before
// it and field 34, ts, just after, so the first nine fields and the closing ts are required.
SoapRecordType TimePunchType(const QString &ns)
{
    return {TimePunch, XmlNameOf(TimePunch), ns,
            ScalarFields({{"id", I},
                          {"employeeName", S},
                          {"restId", I},
                          {"badgeNo", S},
                          {"socsecNo", S},
                          {"cardNo", S},
                          {"punchIn", DT},
                          {"punchOut", DT},
                          {"hours", DEC},
                          {"approvedByEmployee", B},
                          {"approvedByManager", B},
                          {"approvedByCustomer", B},
                          {"costCentre", S},
                          {"projectNo", S},
                          {"accountNo", S},
                          {"agrmntAdditionalField1", S},
                          {"agrmntAdditionalField2", S},
                          {"agrmntAdditionalField3", S},
                          {"agrmntAdditionalField4", S},
                          {"agrmntAdditionalField5", S},
                          {"externalInfo1", S},
                          {"externalInfo2", S},
                          {"externalInfo3", S},
                          {"decisionNo", S},
                          {"customerNo", S},
                          {"scheduleId", I},
                          {"transferredToPayroll", B},
                          {"deleted", B},
                          {"productiveTime", B},
                          {"isOpen", B},
                          {"comment", S},
                          {"managerComment", S},
                          {"employeeId", I},
                          {"ts", DT}},
                         10, 33)};
}

// Built in three steps because an array field stands between scalar ones: 38 scalars from the
// table, then additionalFields as field 39, then ts as field 40. The order of the appends is the
// element order.
SoapRecordType EmployeeType(const QString &ns)
{
    // The range 36 to 39 makes hasBankId, legalGuardianName and legalGuardianEmail optional. The
    // table ends at 38, so number 39 matches no row here; it is the position of additionalFields,
    // which carries its own optional flag.
    QList<SoapField> fields = ScalarFields({{"id", I},
                                            {"badgeNo", S},
                                            {"givenName", S},
                                            {"familyName", S},
                                            {"address1", S},
                                            {"address2", S},
                                            {"zip", S},
                                            {"city", S},
                                            {"cellPhone", S},
                                            {"phoneNo", S},
                                            {"email", S},
                                            {"active", I},
                                            {"leaveDate", D},
                                            {"socsecNo", S},
                                            {"country", S},
                                            {"restId", I},
                                            {"staffCat", I},
                                            {"staffCatName", S},
                                            {"section", I},
                                            {"sectionName", S},
                                            {"passive", I},
                                            {"info", S},
                                            {"dateOfBirth", D},
                                            {"employedDate", D},
                                            {"cardNo", S},
                                            {"passwordTandA", S},
                                            {"nextOfKind", S},
                                            {"nextPhone", S},
                                            {"role", I},
                                            {"costCentre", I},
                                            {"costCentreExtCode", S},
                                            {"punchType", I},
                                            {"sex", I},
                                            {"myDistrict", I},
                                            {"reportingTo", S},
                                            {"hasBankId", I},
                                            {"legalGuardianName", S},
                                            {"legalGuardianEmail", S}},
                                           36, 39);
    fields.append(SoapField(QStringLiteral("additionalFields"),
                            ArrayType(QStringLiteral("ArrayOfAdditionalFieldData"), ns), true));
    // Appended last and not listed in the table, because there it would land ahead of
    // additionalFields and change the element order.
    fields.append(SoapField(QStringLiteral("ts"), SoapType::Scalar(DT)));
    return {Employee, XmlNameOf(Employee), ns, fields};
}

// One key and value pair, both required text. Employee holds these through the
// "ArrayOfAdditionalFieldData" array.
SoapRecordType AdditionalFieldDataType(const QString &ns)
{
    return {AdditionalFieldData, XmlNameOf(AdditionalFieldData), ns, ScalarFields({{"key", S}, {"value", S}})};
}

// Has no optional range, so every field is required. Some names shared with TimePunch have another
// kind here: costCentre, accountNo and projectNo are integers in a Schedule but text in a
// TimePunch, so the two tables can't share rows.
SoapRecordType ScheduleType(const QString &ns)
{
    return {Schedule, XmlNameOf(Schedule), ns,
            ScalarFields({{"id", I},
                          {"restId", I},
                          {"begDate", D},
                          {"begTime", T},
                          {"endDate", D},
                          {"endTime", T},
                          {"breakType", I},
                          {"begBreak", T},
                          {"endBreak", T},
                          {"begBreak2", T},
                          {"endBreak2", T},
                          {"begBreak3", T},
                          {"endBreak3", T},
                          {"begBreak4", T},
                          {"endBreak4", T},
                          {"persId", I},
                          {"badgeNo", S},
                          {"status", I},
                          {"grabbAble", I},
                          {"grabbId", I},
                          {"approved", I},
                          {"managerId", I},
                          {"categoryId", I},
                          {"categoryName", S},
                          {"comment", S},
                          {"section", I},
                          {"sectionName", S},
                          {"costEstimate", DEC},
                          {"hours", DEC},
                          {"fixSchedId", I},
                          {"shiftChanged", I},
                          {"costCentre", I},
                          {"salaryType", I},
                          {"accountNo", I},
                          {"projectNo", I},
                          {"unitName", S},
                          {"accountNoExtCode", S},
                          {"costCentreExtCode", S},
                          {"projectNoExtCode", S},
                          {"salaryTypeExtCode", S},
                          {"decisionNo", S},
                          {"customerNo", S},
                          {"agrmntAdditionalField1", S},
                          {"agrmntAdditionalField2", S},
                          {"agrmntAdditionalField3", S},
                          {"agrmntAdditionalField4", S},
                          {"agrmntAdditionalField5", S},
                          {"agrmntPeriodStart", D},
                          {"agrmntPeriodType", I},
                          {"agrmntPeriodLength", I},
                          {"agrmntWorkingHours", DEC},
                          {"udf_value_id", I},
                          {"orgScheduleId", I},
                          {"unAssigned", I},
                          {"leaveId", I},
                          {"leaveExtCode", S},
                          {"productiveTime", B},
                          {"ts", DT}})};
}

// The operations whose action name is the operation's name without "wsdl".
const QSet<QString> &ShortActionNames()
{
    // Entries carry the full operation name, prefix included, because ActionName looks them up
    // before stripping it. A misspelt entry raises nothing: the operation just falls through to
    // its unshortened action name.
    static const QSet<QString> names{
        "wsdlGetRestaurantsAPIKey", "wsdlGetRestaurants", "wsdlGetRestaurant", "wsdlGetUnitsAPIKey",
        "wsdlGetUnits", "wsdlGetUnit", "wsdlGetCustomers", "wsdlGetSections",
        "wsdlGetCategories", "wsdlGetLeaveReasons", "wsdlGetLeaveApplications", "wsdlGetLeaveApplicationsV2",
        "wsdlGetSchedules", "wsdlGetSchedulesForAllUnits", "wsdlGetSchedulesV2", "wsdlGetAgreements",
        "wsdlGetOvertimeMethods", "wsdlGetAgreementsV2", "wsdlGetAgreementTemplatesV2", "wsdlGetSalesData",
        "wsdlGetForecasts", "wsdlGetVariableTypes", "wsdlGetOptimalStaffing", "wsdlGetTimePunches",
        "wsdlGetProjects", "wsdlUpdateShifts", "wsdlSendQmail", "wsdlGetUserDefinedFields",
        "wsdlGetUserDefinedFieldValues", "wsdlGetUserDefinedShifts"};
    return names;
}

// The operations whose action name is that short name with a lower-case
// first letter.
const QSet<QString> &LowerCaseActionNames()
{
    // Shares no entry with ShortActionNames, so the order in which ActionName tests the two sets
    // doesn't matter. An operation added to both would take the short form, which is tested first.
    static const QSet<QString> names{"wsdlGetPayroll", "wsdlGetSalaryPeriodLockStatus", "wsdlGetPayrollV2",
                                     "wsdlGetPayrollRaw"};
    return names;
}

// Picks one of three spellings: "wsdlGetTimePunches" becomes "GetTimePunches", "wsdlGetPayroll"
// becomes "getPayroll", and "wsdlGetEmployees", found in neither set, stays whole. The spelling
// can't be derived from the name, so a new operation has to be placed in the right set or left out
// of both.
QString ActionName(const QString &operation)
{
    // Drops the four characters of "wsdl" without checking them, which relies on every name in
    // OperationNames starting with that prefix.
    const QString withoutPrefix = operation.mid(4);
    if (ShortActionNames().contains(operation))
        return withoutPrefix;
    // Lowers just the first letter and keeps the rest, so "wsdlGetPayrollV2" gives "getPayrollV2"
    // with its capital V.
    if (LowerCaseActionNames().contains(operation))
        return withoutPrefix.left(1).toLower() + withoutPrefix.mid(1);
    return operation;
}

// A text parameter of an operation. Dates and times of wsdlGetSchedules are declared this way too,
// so they travel as the caller wrote them.
SoapParameter Text(const char *name)
{
    return {QString::fromLatin1(name), SoapType::Scalar(SoapKind::Text)};
}

// An integer parameter of an operation; the matching call passes its value with
// SoapValue::FromInt.
SoapParameter Int(const char *name)
{
    return {QString::fromLatin1(name), SoapType::Scalar(SoapKind::Int)};
}

// The parameters after apiKey and the result of the called operations.
QList<SoapParameter> CalledParameters(const QString &operation, SoapType &result, const QString &ns)
{
    // The filter travels as one record parameter and the result is a record, whereas the other two
    // called operations take plain scalars and answer arrays. This is why wsdlGetTimePunches reads
    // its answer differently from them.
    if (operation == QLatin1String("wsdlGetTimePunches")) {
        result = SoapType::Record(GetTimePunchesResponse);
        return {{QStringLiteral("getTimePunchesRequest"), SoapType::Record(GetTimePunchesRequest)}};
    }
    // The order of this list is a contract with FlexForcePortType::wsdlGetEmployees, which passes
    // its values by position without names. A change here needs the same change there.
    if (operation == QLatin1String("wsdlGetEmployees")) {
        result = ArrayType(QStringLiteral("Employees"), ns);
        return {Int("sectionId"), Int("employeeId"), Text("badgeNo"), Text("lastModified")};
    }
    // Twelve parameters, thirteen values with the leading apiKey. Several neighbours have the same
    // kind, such as fromDate and fromTime, so a swap between this list and the call would keep the
    // kinds matching and be hard to notice.
    if (operation == QLatin1String("wsdlGetSchedules")) {
        result = ArrayType(QStringLiteral("Schedules"), ns);
        return {Int("sectionId"), Int("employeeId"), Text("badgeNo"), Text("fromDate"), Text("fromTime"),
                Text("toDate"), Text("toTime"), Int("unassignedShiftsFromLeave"), Text("lastModified"),
                Int("scheduleId"), Int("getSubUnits"), Text("lastModifiedToTime")};
    }
    // Not called: its further parameters and its result are unknown here.
    result = SoapType::Scalar(SoapKind::None);
    // apiKey, which PortType puts in front, is then the operation's sole parameter. Calling such
    // an operation first needs a branch above with its parameters and result.
    return {};
}

// Two namespaces meet here: the operations live in the fixed Namespace, while ns, built from the
// host, goes to the array types named in the results.
SoapPortType PortType(const QString &ns)
{
    SoapPortType port;
    port.Name = PortTypeName;
    port.Namespace = Namespace;
    port.Encoding = Encoding;
    port.Style = SoapStyle::Rpc;
    port.Use = SoapUse::Encoded;
    for (const QString &operation : OperationNames()) {
        // Declared anew for each operation and filled by CalledParameters on each of its paths, so
        // no result type carries over from the operation before.
        SoapType result;
        // apiKey leads the list of every operation, which is why each call passes it as its first
        // value.
        QList<SoapParameter> parameters{Text("apiKey")};
        parameters += CalledParameters(operation, result, ns);
        port.Operations.append(SoapOperation(operation, SoapActionOf(operation), parameters, result));
    }
    return port;
}

// Turns an array answer into a list in the answer's order. Items of another kind than Record are
// skipped without an error, so the list can be shorter than the array: three items with one that
// isn't a record give two entries.
QList<SoapRecord> RecordsOf(const SoapValue &array)
{
    QList<SoapRecord> records;
    for (const SoapValue &item : array.Items())
        if (item.Kind() == SoapKind::Record)
            records.append(item.Record());
    return records;
}

} // namespace

QString TypesNamespace(const QString &host)
{
    return QStringLiteral("http://") + host + QStringLiteral("/soap/FlexForce");
}

// Builds the element type first and names it at the end. Record elements are given by key alone,
// so an array type can be made before its record type is registered, as Register does. A new array
// type needs a branch here, since an unlisted name raises.
SoapType ArrayType(const QString &name, const QString &typesNamespace)
{
    SoapType array;
    if (name == QLatin1String("ArrayOfString"))
        array = SoapType::ArrayOf(SoapKind::Text);
    else if (name == QLatin1String("TimePunches"))
        array = SoapType::ArrayOfRecords(TimePunch);
    else if (name == QLatin1String("Employees"))
        array = SoapType::ArrayOfRecords(Employee);
    else if (name == QLatin1String("Schedules"))
        array = SoapType::ArrayOfRecords(Schedule);
    else if (name == QLatin1String("ArrayOfAdditionalFieldData"))
        array = SoapType::ArrayOfRecords(AdditionalFieldData);
    else
        throw Exception(ServiceTexts::FlexForceUnknownArrayType.arg(name));
    // Adds the XML name and namespace to the finished array type. The branches above set only what
    // the elements are.
    return array.Named(name, typesNamespace);
}

// The list that PortType walks, so a name absent here gets no operation at all. The action name
// sets pick out some of these names by exact spelling, so a renamed entry must be renamed there
// and in CalledParameters too.
const QStringList &OperationNames()
{
    static const QStringList names{
        "wsdlGetRestaurantsAPIKey", "wsdlGetRestaurants", "wsdlGetRestaurant", "wsdlGetUnitsAPIKey",
        "wsdlGetUnits", "wsdlGetUnit", "wsdlGetCustomers", "wsdlGetPayroll",
        "wsdlGetSalaryPeriodLockStatus", "wsdlGetPayrollV2", "wsdlGetPayrollRaw", "wsdlGetSections",
        "wsdlUpdateAdminGroupRelationships", "wsdlGetCategories", "wsdlGetLeaveReasons", "wsdlGetLeaveApplications",
        "wsdlGetDeletedLeaveApplications", "wsdlGetLeaveApplicationsV2", "wsdlGetSchedules", "wsdlGetSchedulesForAllUnits",
        "wsdlGetDeletedSchedules", "wsdlGetSchedulesV2", "wsdlGetUnassignedShifts", "wsdlGetScheduleTasks",
        "wsdlGetShiftCategories", "wsdlGetAgreements", "wsdlGetOvertimeMethods", "wsdlGetEmployees",
        "wsdlGetEmployeeSkills", "wsdlGetEmployeeGroups", "wsdlGetDistricts", "wsdlGetRoles",
        "wsdlGetAgreementTemplates", "wsdlGetAgreementsV2", "wsdlGetAgreementTemplatesV2", "wsdlInsertTimeRecords",
        "wsdlUpdateAbsence", "wsdlGetSalesData", "wsdlGetForecasts", "wsdlGetVariableTypes",
        "wsdlGetMonthlyView", "wsdlGetOptimalStaffing", "wsdlGetEmployeePortrait", "wsdlUpdateEmployees",
        "wsdlUpdateEmployeePortraits", "wsdlUpdateShiftTypes", "wsdlGetTimePunches", "wsdlUpdateTimePunches",
        "wsdlPunch", "wsdlGetActiveAndAbsenceHours", "wsdlUpdateForecasts", "wsdlUpdateForecastsV2",
        "wsdlUpdateForecastsV3", "wsdlUpdateAgreementsV2", "wsdlUpdateAgreements", "wsdlUpdateTextItems",
        "wsdlGetProjects", "wsdlUpdateShifts", "wsdlSendQmail", "wsdlUpdateCrmRoles",
        "wsdlUpdateCrmCustomers", "wsdlUpdateCrmOrders", "wsdlGetUserDefinedFields", "wsdlGetUserDefinedFieldValues",
        "wsdlGetUserDefinedShifts", "wsdlGetErrorMessages", "wsdlUpdateUserDefinedFields", "wsdlUpdateUserDefinedValues",
        "wsdlUpdateUserDefinedShifts", "wsdlGetSkillCategories", "wsdlUpdateEmployeeSkills", "wsdlMoveEmployees",
        "wsdlScheduleRequestDeny", "wsdlScheduleRequestApprove", "wsdlUpdateTimeTrackers", "wsdlGetTimeTrackerList",
        "wsdlGetTimeTrackersBalance"};
    return names;
}

// For "wsdlGetSchedules" this gives "uri:FlexForce/GetSchedules", and for "wsdlGetEmployees" it
// gives "uri:FlexForce/wsdlGetEmployees". A name outside OperationNames isn't rejected.
QString SoapActionOf(const QString &operation)
{
    return Namespace + u'/' + ActionName(operation);
}

// Passes one typesNamespace to every builder, so that records and the arrays that hold them share
// a namespace.
void Register(SoapRegistry &registry, const QString &typesNamespace)
{
    // Goes in ahead of the record types although its operations refer to some of them, which works
    // on keys alone. No call should be made until the loop below has finished.
    registry.RegisterPortType(PortType(typesNamespace));
    for (const SoapRecordType &type :
         {GetTimePunchesRequestType(typesNamespace), GetTimePunchesResponseType(typesNamespace),
          TimePunchType(typesNamespace), EmployeeType(typesNamespace), AdditionalFieldDataType(typesNamespace),
          ScheduleType(typesNamespace)})
        registry.RegisterRecordType(type);
}

} // namespace FlexForce

void RegisterFlexForceWebServices()
{
    // Makes the registration run once even when several threads call together; the others wait
    // until it is done. If it throws, the flag stays unset and the next call tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        // The host is read at this moment, so a later change of FlexForceHost leaves the
        // registered namespace as it was. It has to be configured before the first call.
        FlexForce::Register(SoapRegistry::program(),
                            FlexForce::TypesNamespace(ServiceAddresses::program().FlexForceHost));
    });
}

// transport must not be null, since Transport() and the calls dereference it. When owned is set,
// it must hold that same object, which then lives as long as the port type; when it is empty, the
// caller must keep the transport alive that long.
FlexForcePortType::FlexForcePortType(THTTPRIO *transport, std::unique_ptr<THTTPRIO> owned)
    : m_transport(transport)
    , m_owned(std::move(owned))
{
}

// Defined here, where THTTPRIO is a complete type. The header only declares that class, and
// std::unique_ptr can't delete an incomplete type.
FlexForcePortType::~FlexForcePortType() = default;

// Takes the answer's kind as the sign of whether a result came back, so callers get a record in
// both cases and need no null check. The fallback comes from the transport's own registry, the one
// that the factory looked the port type up in.
SoapRecord FlexForcePortType::wsdlGetTimePunches(const QString &apiKey, const SoapRecord &getTimePunchesRequest)
{
    const SoapValue answer = m_transport->Invoke(FlexForce::PortTypeName, QStringLiteral("wsdlGetTimePunches"),
                                                 {SoapValue::FromText(apiKey),
                                                  SoapValue::FromRecord(getTimePunchesRequest)});
    if (answer.Kind() == SoapKind::Record)
        return answer.Record();
    // An answer without its return part: no time punches.
    return m_transport->Registry().NewRecord(FlexForce::GetTimePunchesResponse);
}

QList<SoapRecord> FlexForcePortType::wsdlGetEmployees(const QString &apiKey, qint32 sectionId, qint32 employeeId,
                                                      const QString &badgeNo, const QString &lastModified)
{
    // The values follow the parameters in PortType one by one: apiKey, then the four that
    // CalledParameters lists for this operation.
    return FlexForce::RecordsOf(m_transport->Invoke(
        FlexForce::PortTypeName, QStringLiteral("wsdlGetEmployees"),
        {SoapValue::FromText(apiKey), SoapValue::FromInt(sectionId), SoapValue::FromInt(employeeId),
         SoapValue::FromText(badgeNo), SoapValue::FromText(lastModified)}));
}

QList<SoapRecord> FlexForcePortType::wsdlGetSchedules(const QString &apiKey, qint32 sectionId, qint32 employeeId,
                                                      const QString &badgeNo, const QString &fromDate,
                                                      const QString &fromTime, const QString &toDate,
                                                      const QString &toTime, qint32 unassignedShiftsFromLeave,
                                                      const QString &lastModified, qint32 scheduleId,
                                                      qint32 getSubUnits, const QString &lastModifiedToTime)
{
    // The thirteen values stand in declared order, with integers between the texts:
    // unassignedShiftsFromLeave comes after toTime, and lastModifiedToTime closes the list after
    // getSubUnits. Every argument is sent, including empty texts and zeros, as nothing here leaves
    // one out.
    return FlexForce::RecordsOf(m_transport->Invoke(
        FlexForce::PortTypeName, QStringLiteral("wsdlGetSchedules"),
        {SoapValue::FromText(apiKey), SoapValue::FromInt(sectionId), SoapValue::FromInt(employeeId),
         SoapValue::FromText(badgeNo), SoapValue::FromText(fromDate), SoapValue::FromText(fromTime),
         SoapValue::FromText(toDate), SoapValue::FromText(toTime), SoapValue::FromInt(unassignedShiftsFromLeave),
         SoapValue::FromText(lastModified), SoapValue::FromInt(scheduleId), SoapValue::FromInt(getSubUnits),
         SoapValue::FromText(lastModifiedToTime)}));
}

std::unique_ptr<FlexForcePortType> GetFlexForcePortType(bool useWSDL, const QString &addr, THTTPRIO *httpRio)
{
    // An address from the caller is used as it stands: "?wsdl" isn't added to it, and the
    // configured host isn't read, so it may be unset in that case.
    QString address = addr;
    if (address.isEmpty()) {
        const QString host = ServiceAddresses::Required(ServiceAddresses::program().FlexForceHost, FlexForce::HostKey);
        address = QStringLiteral("https://") + host + FlexForce::ScriptPath;
        // Must match the useWSDL passed to BindServiceAddress below, which decides whether the
        // address is taken as the description's location or as the endpoint.
        if (useWSDL)
            address += QStringLiteral("?wsdl");
    }
    // Stays empty when the caller brings a transport, and this is how the port type knows not to
    // delete it.
    std::unique_ptr<THTTPRIO> owned;
    THTTPRIO *transport = httpRio;
    // A transport made here works on the program's registry, so RegisterFlexForceWebServices has
    // to have run before, or the lookup below raises.
    if (!transport) {
        owned = std::make_unique<THTTPRIO>();
        transport = owned.get();
    }
    // The port type must be registered with the transport's registry; when
    // it is not, a transport made here goes with the error.
    transport->Registry().PortType(FlexForce::PortTypeName);
    // Comes after the lookup, so a failed lookup leaves a caller's transport with the address it
    // had. On success that transport is changed in place, and other users of the same object see
    // the new address.
    BindServiceAddress(*transport, useWSDL, address, FlexForce::Service, FlexForce::Port);
    // Moving owned hands over the ownership but leaves the object where it is, so the raw pointer
    // passed beside it stays valid.
    return std::make_unique<FlexForcePortType>(transport, std::move(owned));
}
