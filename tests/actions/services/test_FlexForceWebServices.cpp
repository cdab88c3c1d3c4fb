// The workforce service's typed client: what it registers, the envelopes
// it sends (read back by python3's own XML parser), the answers it reads
// and the factory's endpoints. Calls go to the loopback test peer.

#include "actions/services/FlexForceWebServices.h"
#include "actions/services/ServiceAddresses.h"
#include "core/support/Exception.h"
#include "platform/soap/ESOAPFault.h"
#include "platform/soap/SoapRegistry.h"
#include "platform/soap/THTTPRIO.h"
#include "tests/support/CannedPeerCalls.h"
#include "tests/support/PythonXml.h"
#include "tests/support/ServiceAddressesGuard.h"
#include "tests/support/SuitePeerTest.h"

#include <QRegularExpression>

#include <optional>

#include <gtest/gtest.h>

using namespace CannedPeerCalls;

namespace {

const QString TypesNs = QStringLiteral("http://ff.test/soap/FlexForce");

// The element lines of python3's reading without their attributes.
QStringList ElementLines(const QByteArray &xml)
{
    QStringList lines;
    static const QRegularExpression attributes(QStringLiteral(" \\[[^\\]]*\\]"));
    for (QString line : PythonXml(xml)) {
        if (line.startsWith(QLatin1String("xmlns ")))
            continue;
        lines.append(line.remove(attributes));
    }
    return lines;
}

// The lines below the operation element (request) or below the body.
QStringList BodyLines(const QByteArray &xml)
{
    const QStringList lines = ElementLines(xml);
    const qsizetype body = lines.indexOf(QStringLiteral("  {http://schemas.xmlsoap.org/soap/envelope/}Body"));
    return body < 0 ? lines : lines.mid(body + 1);
}

QByteArray Envelope(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
           " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           " xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" xmlns:ns1=\"uri:FlexForce\">"
           "<SOAP-ENV:Body>"
           + body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

class FlexForceWebServices : public SuitePeerTest<::testing::Test>
{
protected:
    static void SetUpTestSuite()
    {
        SuitePeerTest::SetUpTestSuite();
        registry = new SoapRegistry;
        FlexForce::Register(*registry, TypesNs);
    }
    static void TearDownTestSuite()
    {
        SuitePeerTest::TearDownTestSuite();
        delete registry;
        registry = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(peer.Started());
        Recorded(peer);
    }

    // Keeps the answer of the service at path.
    void Answer(const QString &path, const QByteArray &body, int status = 200) const
    {
        ASSERT_TRUE(Keep(peer, path, body, status, {}, QStringLiteral("text/xml; charset=ISO-8859-1")));
    }

    // A port type over a transport of the test registry, bound to path.
    std::unique_ptr<FlexForcePortType> Service(const QString &path)
    {
        return GetFlexForcePortType(false, peer.Url("/canned" + path), &transport);
    }

    static SoapRegistry *registry;
    THTTPRIO transport{*registry};
    ServiceAddressesGuard addressesGuard;
};

SoapRegistry *FlexForceWebServices::registry = nullptr;

TEST_F(FlexForceWebServices, PortTypeIsRpcEncodedInIsoLatinWithAllOperationsInOrder)
{
    const SoapPortType &port = registry->PortType("FlexForcePortType");
    EXPECT_EQ(port.Namespace, "uri:FlexForce");
    EXPECT_EQ(port.Encoding, "ISO-8859-1");
    EXPECT_EQ(port.Style, SoapStyle::Rpc);
    EXPECT_EQ(port.Use, SoapUse::Encoded);
    ASSERT_EQ(port.Operations.size(), 77);
    EXPECT_EQ(port.Operations.first().Name, "wsdlGetRestaurantsAPIKey");
    EXPECT_EQ(port.Operations.at(46).Name, "wsdlGetTimePunches");
    EXPECT_EQ(port.Operations.last().Name, "wsdlGetTimeTrackersBalance");
    for (const SoapOperation &operation : port.Operations) {
        ASSERT_FALSE(operation.Parameters.isEmpty()) << operation.Name.toStdString();
        EXPECT_EQ(operation.Parameters.first().Name, "apiKey");
        EXPECT_EQ(operation.Parameters.first().Type.Kind, SoapKind::Text);
    }
}

TEST_F(FlexForceWebServices, SoapActionsTakeTheirThreeForms)
{
    const QList<std::pair<QString, QString>> cases{
        {"wsdlGetRestaurantsAPIKey", "uri:FlexForce/GetRestaurantsAPIKey"},
        {"wsdlGetTimePunches", "uri:FlexForce/GetTimePunches"},
        {"wsdlGetSchedules", "uri:FlexForce/GetSchedules"},
        {"wsdlGetUserDefinedShifts", "uri:FlexForce/GetUserDefinedShifts"},
        {"wsdlGetPayroll", "uri:FlexForce/getPayroll"},
        {"wsdlGetSalaryPeriodLockStatus", "uri:FlexForce/getSalaryPeriodLockStatus"},
        {"wsdlGetPayrollRaw", "uri:FlexForce/getPayrollRaw"},
        {"wsdlGetEmployees", "uri:FlexForce/wsdlGetEmployees"},
        {"wsdlGetDeletedSchedules", "uri:FlexForce/wsdlGetDeletedSchedules"},
        {"wsdlPunch", "uri:FlexForce/wsdlPunch"},
        {"wsdlGetTimeTrackersBalance", "uri:FlexForce/wsdlGetTimeTrackersBalance"},
    };
    const SoapPortType &port = registry->PortType("FlexForcePortType");
    for (const auto &[operation, action] : cases)
        EXPECT_EQ(port.Operation(operation).SoapAction, action) << operation.toStdString();

    int shortForm = 0;
    int lowerCase = 0;
    int full = 0;
    for (const SoapOperation &operation : port.Operations) {
        const QString action = operation.SoapAction.mid(QStringLiteral("uri:FlexForce/").size());
        if (action == operation.Name)
            ++full;
        else if (action == operation.Name.mid(4))
            ++shortForm;
        else if (action.at(0).isLower() && action.mid(1) == operation.Name.mid(5))
            ++lowerCase;
    }
    EXPECT_EQ(shortForm, 30);
    EXPECT_EQ(lowerCase, 4);
    EXPECT_EQ(full, 43);
}

TEST_F(FlexForceWebServices, RecordsHaveTheirFieldsAndOptionalFieldsInOrder)
{
    struct Case
    {
        QString type;
        int fields;
        int firstOptional; // numbered from 1; 0 for none
        int lastOptional;
    };
    const QList<Case> cases{
        {"getTimePunchesRequest", 14, 1, 14}, {"GetTimePunchesResponse", 2, 0, 0},
        {"TimePunch", 34, 10, 33},            {"Employee", 40, 36, 39},
        {"AdditionalFieldData", 2, 0, 0},     {"Schedule", 58, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        const SoapRecordType &type = registry->RecordType("FlexForceWebServices." + c.type);
        EXPECT_EQ(type.Namespace, TypesNs);
        EXPECT_EQ(type.XmlTypeName(), c.type);
        ASSERT_EQ(type.Fields.size(), c.fields);
        for (int number = 1; number <= c.fields; ++number)
            EXPECT_EQ(type.Fields.at(number - 1).Optional, number >= c.firstOptional && number <= c.lastOptional && c.firstOptional > 0)
                << type.Fields.at(number - 1).Member.toStdString();
    }
    const SoapRecordType &punch = registry->RecordType(FlexForce::TimePunch);
    EXPECT_EQ(punch.Fields.at(6).Member, "punchIn");
    EXPECT_EQ(punch.Fields.at(6).Type.Kind, SoapKind::DateTime);
    EXPECT_EQ(punch.Fields.at(8).Type.Kind, SoapKind::Decimal);
    const SoapRecordType &employee = registry->RecordType(FlexForce::Employee);
    EXPECT_EQ(employee.Fields.at(38).Member, "additionalFields");
    EXPECT_EQ(employee.Fields.at(38).Type.XmlTypeName, "ArrayOfAdditionalFieldData");
    EXPECT_EQ(employee.Fields.at(38).Type.ItemRecordType, FlexForce::AdditionalFieldData);
    const SoapRecordType &schedule = registry->RecordType(FlexForce::Schedule);
    EXPECT_EQ(schedule.Fields.at(51).Member, "udf_value_id");
    EXPECT_EQ(schedule.Fields.at(3).Type.Kind, SoapKind::Time);
    const SoapRecordType &response = registry->RecordType(FlexForce::GetTimePunchesResponse);
    EXPECT_EQ(response.Fields.at(0).Type.XmlTypeName, "TimePunches");
    EXPECT_EQ(response.Fields.at(1).Type.XmlTypeName, "ArrayOfString");
    EXPECT_EQ(response.Fields.at(1).Type.ItemKind, SoapKind::Text);
    EXPECT_EQ(FlexForce::TypesNamespace("api.ff.test"), "http://api.ff.test/soap/FlexForce");
}

// Only the five assigned fields of the request are sent, in field order, in
// the operation's element in "uri:FlexForce"; the message is ISO-8859-1.
TEST_F(FlexForceWebServices, TimePunchRequestSendsExactlyTheAssignedFields)
{
    Answer("/tp", Envelope("<ns1:wsdlGetTimePunchesResponse><return/></ns1:wsdlGetTimePunchesResponse>"));
    SoapRecord request = registry->NewRecord(FlexForce::GetTimePunchesRequest);
    request.SetBoolean("active", true);
    request.SetDate("toDate", QDate(2026, 3, 31));
    request.SetBoolean("unapproved", true);
    request.SetDate("fromDate", QDate(2026, 3, 1));
    request.SetBoolean("notTransferredToPayroll", true);
    const SoapRecord response = Service("/tp")->wsdlGetTimePunches(QStringLiteral("key-\u00f6"), request);
    EXPECT_TRUE(response.Records("timepunches").isEmpty());

    const QList<Noted> noted = Recorded(peer);
    ASSERT_EQ(noted.size(), 1);
    EXPECT_EQ(noted.at(0).Header("SOAPAction"), "\"uri:FlexForce/GetTimePunches\"");
    EXPECT_EQ(noted.at(0).Header("Content-Type"), "text/xml; charset=ISO-8859-1");
    const QByteArray &body = noted.at(0).body;
    EXPECT_TRUE(body.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_TRUE(body.contains("key-\xf6")) << body.toStdString();
    EXPECT_EQ(BodyLines(body), (QStringList{
                                   "    {uri:FlexForce}wsdlGetTimePunches",
                                   "      apiKey = key-\u00f6",
                                   "      getTimePunchesRequest",
                                   "        fromDate = 2026-03-01",
                                   "        toDate = 2026-03-31",
                                   "        notTransferredToPayroll = true",
                                   "        unapproved = true",
                                   "        active = true",
                               }));
    // The request is typed by its XML type name in the types namespace.
    const QStringList all = PythonXml(body);
    const QString typesPrefix = all.filter(QStringLiteral("=") + TypesNs).value(0).section(u' ', 1).section(u'=', 0, 0);
    ASSERT_FALSE(typesPrefix.isEmpty());
    EXPECT_TRUE(all.filter("getTimePunchesRequest [").value(0).contains("type=" + typesPrefix + ":getTimePunchesRequest"));
}

TEST_F(FlexForceWebServices, EmployeeAndScheduleParametersAreNamedAfterTheParameters)
{
    Answer("/emp", Envelope("<ns1:wsdlGetEmployeesResponse><return/></ns1:wsdlGetEmployeesResponse>"));
    Answer("/sch", Envelope("<ns1:wsdlGetSchedulesResponse><return/></ns1:wsdlGetSchedulesResponse>"));
    EXPECT_TRUE(Service("/emp")->wsdlGetEmployees("k", 3, 17, "B-9", QString()).isEmpty());
    EXPECT_TRUE(Service("/sch")
                    ->wsdlGetSchedules("k", 3, 17, "B-9", "2026-03-01", QString(), "2026-03-31", QString(), 1,
                                       QString(), 42, 0, QString())
                    .isEmpty());
    const QList<Noted> noted = Recorded(peer);
    ASSERT_EQ(noted.size(), 2);
    EXPECT_EQ(noted.at(0).Header("SOAPAction"), "\"uri:FlexForce/wsdlGetEmployees\"");
    EXPECT_EQ(BodyLines(noted.at(0).body),
              (QStringList{"    {uri:FlexForce}wsdlGetEmployees", "      apiKey = k", "      sectionId = 3",
                           "      employeeId = 17", "      badgeNo = B-9", "      lastModified"}));
    EXPECT_TRUE(PythonXml(noted.at(0).body).filter("sectionId [").value(0).contains("type=xsd:int"));
    EXPECT_EQ(noted.at(1).Header("SOAPAction"), "\"uri:FlexForce/GetSchedules\"");
    EXPECT_EQ(BodyLines(noted.at(1).body),
              (QStringList{"    {uri:FlexForce}wsdlGetSchedules", "      apiKey = k", "      sectionId = 3",
                           "      employeeId = 17", "      badgeNo = B-9", "      fromDate = 2026-03-01",
                           "      fromTime", "      toDate = 2026-03-31", "      toTime",
                           "      unassignedShiftsFromLeave = 1", "      lastModified", "      scheduleId = 42",
                           "      getSubUnits = 0", "      lastModifiedToTime"}));
}

TEST_F(FlexForceWebServices, AnswersAreReadIntoRecordsThatOwnTheirArrays)
{
    Answer("/tp", Envelope(R"(<ns1:wsdlGetTimePunchesResponse><return xsi:type="ns2:GetTimePunchesResponse">
<timepunches SOAP-ENC:arrayType="ns2:TimePunch[2]">
  <item><id>1</id><employeeName>Anna Berg</employeeName><punchIn>2026-03-02T07:58:00</punchIn><hours>8.25</hours><isOpen>false</isOpen><employeeId>501</employeeId></item>
)" "<item><id>2</id><employeeName>J\xf6" R"(rg Ek</employeeName><isOpen>true</isOpen></item>
</timepunches>
<validationErrors><item>late</item></validationErrors>
</return></ns1:wsdlGetTimePunchesResponse>)"));
    SoapRecord request = registry->NewRecord(FlexForce::GetTimePunchesRequest);
    std::optional<SoapRecord> kept;
    {
        const SoapRecord response = Service("/tp")->wsdlGetTimePunches("k", request);
        kept = response;
    }
    const QList<SoapRecord> punches = kept->Records("timepunches");
    ASSERT_EQ(punches.size(), 2);
    EXPECT_EQ(punches.at(0).Text("employeeName"), "Anna Berg");
    EXPECT_EQ(punches.at(0).Value("punchIn").ToDateTime(), QDateTime(QDate(2026, 3, 2), QTime(7, 58)));
    EXPECT_EQ(punches.at(0).Value("hours").ToText(), "8.25");
    EXPECT_TRUE(punches.at(0).IsSet("isOpen"));
    EXPECT_EQ(punches.at(0).Value("employeeId").ToInt(), 501);
    EXPECT_EQ(punches.at(1).Text("employeeName"), QStringLiteral("J\u00f6rg Ek"));
    EXPECT_TRUE(punches.at(1).Value("punchIn").IsNone());
    EXPECT_FALSE(punches.at(1).IsSet("employeeId"));
    EXPECT_TRUE(punches.at(1).Value("isOpen").ToBoolean());
    ASSERT_EQ(kept->Value("validationErrors").Items().size(), 1);
    EXPECT_EQ(kept->Value("validationErrors").Items().at(0).ToText(), "late");
}

TEST_F(FlexForceWebServices, AnAnswerWithoutTimePunchesGivesAnEmptyArray)
{
    Answer("/none", Envelope("<ns1:wsdlGetTimePunchesResponse><return><validationErrors/></return>"
                             "</ns1:wsdlGetTimePunchesResponse>"));
    Answer("/bare", Envelope("<ns1:wsdlGetTimePunchesResponse/>"));
    SoapRecord request = registry->NewRecord(FlexForce::GetTimePunchesRequest);
    EXPECT_TRUE(Service("/none")->wsdlGetTimePunches("k", request).Records("timepunches").isEmpty());
    const SoapRecord bare = Service("/bare")->wsdlGetTimePunches("k", request);
    EXPECT_EQ(bare.Type().Name, FlexForce::GetTimePunchesResponse);
    EXPECT_TRUE(bare.Records("timepunches").isEmpty());
}

TEST_F(FlexForceWebServices, AFaultIsRaisedWithItsFaultString)
{
    Answer("/fault",
           Envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Invalid API key</faultstring>"
                    "</SOAP-ENV:Fault>"),
           500);
    try {
        Service("/fault")->wsdlGetEmployees("k", 0, 0, QString(), QString());
        FAIL() << "no fault";
    } catch (const ESOAPFault &fault) {
        EXPECT_EQ(fault.message(), "Invalid API key");
    }
}

TEST_F(FlexForceWebServices, FactoryBindsTheDefaultOrGivenAddress)
{
    ServiceAddresses addresses = addressesGuard.Saved();
    addresses.FlexForceHost.clear();
    addresses.Install();
    try {
        GetFlexForcePortType(false, QString(), &transport);
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_TRUE(error.message().contains("\"FlexForceHost\"")) << error.message().toStdString();
    }

    addresses.FlexForceHost = QStringLiteral("api.ff.test");
    addresses.Install();
    GetFlexForcePortType(false, QString(), &transport);
    EXPECT_EQ(transport.URL(), "https://api.ff.test/FlexForceWebServices.php");

    THTTPRIO described(*registry);
    GetFlexForcePortType(true, QString(), &described);
    EXPECT_EQ(described.WSDLLocation(), "https://api.ff.test/FlexForceWebServices.php?wsdl");
    EXPECT_EQ(described.Service(), "FlexForce");
    EXPECT_EQ(described.Port(), "FlexForcePort");
    EXPECT_TRUE(described.URL().isEmpty());

    // A given address is taken as it is, and the given transport stays its
    // owner's after the port type goes.
    {
        auto service = GetFlexForcePortType(false, "http://127.0.0.1:9/own", &transport);
        EXPECT_EQ(&service->Transport(), &transport);
    }
    EXPECT_EQ(transport.URL(), "http://127.0.0.1:9/own");
}

TEST_F(FlexForceWebServices, FactoryFailsForATransportWithoutThePortType)
{
    SoapRegistry empty;
    THTTPRIO bare(empty);
    EXPECT_THROW(GetFlexForcePortType(false, "http://127.0.0.1:9/", &bare), Exception);
}

} // namespace
