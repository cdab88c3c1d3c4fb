/*
 * Execute picks one of three calls by FunctionToCall; each reads its parameters, binds a service,
 * sends one request and hands the answered records to Walk. Parameters are read before the service
 * is bound, so a number that cannot be read ends the run before anything is sent. Walk publishes
 * one record at a time through m_current, which GetValue reads under the same mutex while the
 * children run. NamesOf serves both GetValue and GetVariables, so the names offered and the names
 * accepted stay the same.
 */
#include "actions/TFlexForceAction.h"

#include "actions/NameValueLookup.h"
#include "actions/services/FlexForceWebServices.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "core/values/DateTimeFormat.h"
#include "platform/soap/SoapRegistry.h"
#include "platform/soap/THTTPRIO.h"

#include <QDate>

namespace {

// The values of one function: value name and the record field it reads;
// both are the same names.
const QStringList &NamesOf(TFlexForceAction::TFlexForceFunctions function)
{
    // GetValue passes these names unchanged to the record, so spelling and letter case must match
    // the record's fields.
    static const QStringList timePunch{"employeeName", "badgeNo", "punchIn", "employeeId", "isOpen", "scheduleId"};
    static const QStringList employee{"givenName", "familyName", "reportingTo"};
    static const QStringList schedule{"categoryId", "categoryName", "accountNo", "projectNo", "productiveTime"};
    static const QStringList none;
    switch (function) {
    case TFlexForceAction::fffGetTimePunches: return timePunch;
    case TFlexForceAction::fffGetEmployees: return employee;
    case TFlexForceAction::fffGetSchedules: return schedule;
    }
    // Reached only with a value outside the enum; GetValue then rejects every name.
    return none;
}

} // namespace

QStringList TFlexForceAction::ValueNames(TFlexForceFunctions function)
{
    return NamesOf(function);
}

QString TFlexForceAction::TextParameter(const QString &name)
{
    // A parameter without a line becomes an empty template here, not an error; it is up to the
    // caller whether empty text will do.
    return GetProject()->GetVarText(ValueOfName(Parameters, name).value_or(QString()), nfaException);
}

qint32 TFlexForceAction::IntegerParameter(const QString &name)
{
    const QString text = TextParameter(name);
    bool ok = false;
    // Base 10 is fixed, so "010" reads as 10 and "0x10" fails. Empty text fails too, which makes
    // every whole-number parameter mandatory for the call that reads it.
    const qint32 value = text.toInt(&ok, 10);
    if (!ok)
        throw EConvertError(ActionTexts::NotAValidInteger.arg(text));
    return value;
}

QDate TFlexForceAction::DateParameter(const QString &name)
{
    int year = 0;
    int month = 0;
    int day = 0;
    DateTimeCodec::decodeDate(DateTimeFormat::textToDate(TextParameter(name)), &year, &month, &day);
    return QDate(year, month, day);
}

void TFlexForceAction::Execute()
{
    // Cleared before the call, not in Walk, so a break that arrives while the service is still
    // answering is kept and ends the walk after its first record.
    FBreakLoop = false;
    switch (FunctionToCall) {
    case fffGetTimePunches: CallTimePunches(); return;
    case fffGetEmployees: CallEmployees(); return;
    case fffGetSchedules: CallSchedules(); return;
    }
    throw Exception(ActionTexts::FlexForceUnknownFunction);
}

// The key is returned through apiKey because each operation takes it as an argument of its own.
// The callers keep the service in a local, so its cancel check, which holds a plain project
// pointer, lasts no longer than the call and its walk.
std::unique_ptr<FlexForcePortType> TFlexForceAction::BindService(QString &apiKey)
{
    TJuxtornScript *project = GetProject();
    apiKey = project->GetVarText(ApiKey, nfaException);
    const QString address = project->GetVarText(Address, nfaException);
    std::unique_ptr<FlexForcePortType> service = GetFlexForcePortType(false, address);
    // Killing the run ends a call that still waits for its answer.
    service->Transport().SetCancelled([project] { return project->Cancel(); });
    return service;
}

void TFlexForceAction::CallTimePunches()
{
    // Only the fields assigned here are sent.
    SoapRecord request = SoapRegistry::program().NewRecord(FlexForce::GetTimePunchesRequest);
    request.SetDate(QStringLiteral("fromDate"), DateParameter(QStringLiteral("fromDate")));
    request.SetDate(QStringLiteral("toDate"), DateParameter(QStringLiteral("toDate")));
    // These three filters are fixed and cannot be changed through Parameters.
    request.SetBoolean(QStringLiteral("notTransferredToPayroll"), true);
    request.SetBoolean(QStringLiteral("unapproved"), true);
    request.SetBoolean(QStringLiteral("active"), true);
    QString apiKey;
    const std::unique_ptr<FlexForcePortType> service = BindService(apiKey);
    // Kept in a local so the response outlives the walk over its records.
    const SoapRecord response = service->wsdlGetTimePunches(apiKey, request);
    Walk(response.Records(QStringLiteral("timepunches")));
}

void TFlexForceAction::CallEmployees()
{
    const QString badgeNo = TextParameter(QStringLiteral("badgeNo"));
    const qint32 employeeId = IntegerParameter(QStringLiteral("employeeId"));
    const qint32 sectionId = IntegerParameter(QStringLiteral("sectionId"));
    QString apiKey;
    const std::unique_ptr<FlexForcePortType> service = BindService(apiKey);
    // Walk finishes within this statement, before the service is released, so m_current never
    // points to a record that has gone.
    Walk(service->wsdlGetEmployees(apiKey, sectionId, employeeId, badgeNo, QString()));
}

void TFlexForceAction::CallSchedules()
{
    const qint32 scheduleId = IntegerParameter(QStringLiteral("scheduleId"));
    const qint32 unassignedShiftsFromLeave = IntegerParameter(QStringLiteral("unassignedShiftsFromLeave"));
    // The dates go to the service as written, unconverted.
    const QString toDate = TextParameter(QStringLiteral("toDate"));
    const QString fromDate = TextParameter(QStringLiteral("fromDate"));
    const QString badgeNo = TextParameter(QStringLiteral("badgeNo"));
    const qint32 employeeId = IntegerParameter(QStringLiteral("employeeId"));
    // Parameter names ignore letter case, so this finds the same line as "sectionId" does in
    // CallEmployees.
    const qint32 sectionId = IntegerParameter(QStringLiteral("sectionid"));
    QString apiKey;
    const std::unique_ptr<FlexForcePortType> service = BindService(apiKey);
    // The empty texts and the 0 fill arguments that no parameter line can set.
    Walk(service->wsdlGetSchedules(apiKey, sectionId, employeeId, badgeNo, fromDate, QString(), toDate, QString(),
                                   unassignedShiftsFromLeave, QString(), scheduleId, 0, QString()));
}

void TFlexForceAction::Walk(const QList<SoapRecord> &records)
{
    // The records go when the call's service goes, so no record stays
    // current once the walk has ended, however it ended.
    struct CurrentReset
    {
        TFlexForceAction *action;
        ~CurrentReset()
        {
            QMutexLocker lock(&action->m_currentMutex);
            action->m_current = nullptr;
        }
    } reset{this};
    // Only the break flag ends the walk early; the container skips the
    // children itself once the script is cancelled or left.
    for (qsizetype n = 0; n < records.size(); ++n) {
        LogExecuted(ActionTexts::FlexForceIteration.arg(n + 1));
        {
            // The lock covers only the change of pointer. QMutex is not recursive, so holding it
            // while the children run would block a child that reads a value through GetValue on
            // this thread.
            QMutexLocker lock(&m_currentMutex);
            m_current = &records.at(n);
        }
        TJuxContainerBase::Execute();
        // Tested after the pass, so a break stops further records but not the current pass by
        // itself.
        if (FBreakLoop)
            break;
    }
}

Variant TFlexForceAction::GetValue(const QString &s, bool canReturnNull)
{
    Q_UNUSED(canReturnNull);
    // Held until the value is converted, so Walk cannot move on or clear the record in between.
    QMutexLocker lock(&m_currentMutex);
    // Letter case counts, so "badgeno" fails where "badgeNo" works. The exception comes even when
    // the caller would accept null.
    if (!m_current || !NamesOf(FunctionToCall).contains(s, Qt::CaseSensitive))
        throw Exception(ActionTexts::FlexForceUnknownVariable + s);
    const SoapValue &value = m_current->Value(s);
    // A date-time the answer left out has no value.
    if (value.IsNone())
        return Variant::null();
    return value.ToVariant();
}

void TFlexForceAction::GetVariables(QStringList &sl)
{
    // Needs no current record, so the names can be listed before a run; an action named "Flex1"
    // lists "Flex1.badgeNo" for time punches.
    for (const QString &name : NamesOf(FunctionToCall))
        sl.append(objectName() + u'.' + name);
}

const NameRules &TFlexForceAction::GetNameRules() const
{
    static const NameRules rules{
        {"Parameters", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
