// The workforce service action against the loopback test peer, which keeps
// the service's SOAP answers and notes the requests.

#include "ActionTestSupport.h"
#include "JsonActionFixture.h"

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TFlexForceAction.h"
#include "actions/services/ServiceAddresses.h"
#include "core/script/StorePassword.h"
#include "core/support/CodePage.h"
#include "core/support/Exception.h"
#include "core/values/RegionalSettings.h"
#include "tests/support/CannedPeerCalls.h"
#include "tests/support/PythonXml.h"
#include "tests/support/ServiceAddressesGuard.h"
#include "tests/support/SuitePeerTest.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace CannedPeerCalls;

namespace {

using Ff = TFlexForceAction;

// The tests search requests, messages and the stored script for this text, so it has to be
// distinctive enough not to turn up there by chance.
const QString Key = QStringLiteral("ff-key-7c41");

// Puts a body into a SOAP 1.1 envelope that declares the prefixes SOAP-ENV, xsi and ns1, so a body
// may use them undeclared. The body goes in unescaped and must be well-formed by itself. The
// prolog says ISO-8859-1, so a byte above 127 in a body would count as Latin-1, not as UTF-8.
QByteArray Envelope(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:ns1=\"uri:FlexForce\"><SOAP-ENV:Body>"
           + body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// The items differ on purpose: the first has every field the tests ask for, the second lacks
// punchIn and scheduleId, and the third has a time ending in Z and lacks scheduleId. Changing an
// item means changing the expected passes of the walk test too.
const QByteArray ThreePunches = Envelope(R"(<ns1:wsdlGetTimePunchesResponse><return><timepunches>
<item><id>1</id><employeeName>Anna Berg</employeeName><badgeNo>B-1</badgeNo><punchIn>2026-03-02T07:58:00</punchIn><isOpen>false</isOpen><scheduleId>31</scheduleId><employeeId>501</employeeId></item>
<item><id>2</id><employeeName>Bo Dahl</employeeName><badgeNo>B-2</badgeNo><isOpen>true</isOpen><employeeId>502</employeeId></item>
<item><id>3</id><employeeName>Cai Ek</employeeName><badgeNo>B-3</badgeNo><punchIn>2026-03-04T12:00:00Z</punchIn><isOpen>false</isOpen><employeeId>503</employeeId></item>
</timepunches></return></ns1:wsdlGetTimePunchesResponse>)");

// The second employee has no reportingTo, which lets a test see what a missing text field reads
// as.
const QByteArray TwoEmployees = Envelope(R"(<ns1:wsdlGetEmployeesResponse><return>
<item><id>7</id><givenName>Anna</givenName><familyName>Berg</familyName><reportingTo>Dora</reportingTo></item>
<item><id>8</id><givenName>Bo</givenName><familyName>Dahl</familyName></item>
</return></ns1:wsdlGetEmployeesResponse>)");

const QByteArray OneSchedule = Envelope(R"(<ns1:wsdlGetSchedulesResponse><return>
<item><id>90</id><categoryId>4</categoryId><categoryName>Kitchen</categoryName><accountNo>3010</accountNo><projectNo>12</projectNo><productiveTime>true</productiveTime></item>
</return></ns1:wsdlGetSchedulesResponse>)");

// A value as its kind and text, so a table can hold both.
QString Described(const Variant &value)
{
    // A read that failed is recorded as a text starting with "error: ". It comes back bare,
    // without the kind in front, so expected lists can tell it from an ordinary text value.
    if (value.type() == Variant::Type::Text && value.toText().startsWith(QLatin1String("error: ")))
        return value.toText();
    // The integer 501 becomes "Int32:501". A null gives "Null:" and an empty text gives "Text:",
    // so two values with the same empty text stay distinct.
    return Variant::typeName(value.type()) + u':' + value.toText();
}

// Keeps the recorder's order: one inner list for each pass, and in it one entry for each recorded
// value.
QList<QStringList> DescribedPasses(const TValueRecorder &recorder)
{
    QList<QStringList> passes;
    for (const QList<Variant> &pass : recorder.Passes) {
        QStringList described;
        for (const Variant &value : pass)
            described.append(Described(value));
        passes.append(described);
    }
    return passes;
}

// The request's body elements (below the SOAP body) as python3 reads them,
// without attributes.
QStringList BodyLines(const QByteArray &xml)
{
    // Matches a space and a bracketed group up to its first closing bracket. It is static so that
    // the pattern is built once for the whole run.
    static const QRegularExpression attributes(QStringLiteral(" \\[[^\\]]*\\]"));
    QStringList lines;
    bool inBody = false;
    // The line is taken by value because the loop cuts pieces out of it.
    for (QString line : PythonXml(xml)) {
        // Namespace declarations are printed as lines of their own and are no elements, so they
        // are left out before the search for the body.
        if (line.startsWith(QLatin1String("xmlns ")))
            continue;
        // Attributes go before the test for the body, since a Body line with attributes would not
        // end with "}Body" otherwise.
        line.remove(attributes);
        // Four characters are the indentation of two levels, Envelope and Body. The operation
        // element thus starts at column zero, and its children keep two spaces, as in "  apiKey =
        // ...".
        if (inBody)
            lines.append(line.mid(4));
        // Set after the append, so the Body line itself is not collected. Once true it stays true,
        // and the following lines all count as content of the body.
        inBody = inBody || line.endsWith(QLatin1String("}Body"));
    }
    return lines;
}

// Each test keeps an answer under a path, builds an action for the same path, runs the script and
// then compares the recorded values, the log and the requests noted by the peer.
class FlexForceActions : public SuitePeerTest<ActionRunTest>
{
protected:
    void SetUp() override
    {
        // Without a running peer the tests would fail with misleading network errors, so the
        // set-up stops here.
        ASSERT_TRUE(peer.Started());
        // Saved before the next line replaces it; in the other order TearDown would put back the
        // test's own settings.
        savedRegional = RegionalSettings::program();
        // The tests write and expect dates such as 01.03.2026, which rests on these default
        // settings being in force.
        RegionalSettings::setProgram(RegionalSettings());
        // Reading the notes also empties them, so requests made earlier do not enter this test's
        // counts.
        Recorded(peer);
        config = Add<TRunTestValue>(script, "Cfg");
        config->Text = Key;
        // A disabled action is not run, yet its properties can still be read through references
        // such as %Cfg.Text%.
        config->SetEnabled(false);
    }
    // The regional settings belong to the whole program, so a test that left its own behind would
    // change how later tests read dates.
    void TearDown() override { RegionalSettings::setProgram(savedRegional); }

    // Takes the path without "/canned", which Flex adds to the address. Both calls must be given
    // the same path or the action will not reach the kept answer. The assertion leaves only this
    // helper, not the calling test.
    void Answer(const QString &path, const QByteArray &body, int status = 200) const
    {
        ASSERT_TRUE(Keep(peer, path, body, status));
    }

    // The key is given as a reference to Cfg, so a run that sends the right key also shows that
    // the reference was resolved. The parameters are "name=value" lines.
    Ff *Flex(const QString &path, Ff::TFlexForceFunctions function, const QStringList &parameters)
    {
        auto *action = Add<Ff>(script, "FF");
        action->Address = peer.Url("/canned" + path);
        action->ApiKey = QStringLiteral("%Cfg.Text%");
        action->FunctionToCall = function;
        action->Parameters = parameters;
        return action;
    }

    // The recorder is a child of the action and so runs once for each record, reading the named
    // values from its parent at that moment.
    TValueRecorder *Recorder(Ff *parent, const QStringList &names)
    {
        auto *recorder = Add<TValueRecorder>(*parent, QStringLiteral("Rec"));
        recorder->Source = parent;
        recorder->Names = names;
        return recorder;
    }

    // Narrows the log to the lines about records, so other executed actions do not disturb the
    // comparison.
    QStringList Iterations() const { return log.Texts(mtActionExecuted).filter("Iteration"); }

    // Call this after the run, as an empty log passes without having shown anything.
    void ExpectNoKeyInMessages() const
    {
        for (const MessageLog::Message &message : log.All())
            EXPECT_FALSE(message.text.contains(Key)) << message.text.toStdString();
    }

    RegionalSettings savedRegional;
    // Gives tests the service addresses as they were before, from which they make a changed copy
    // to install.
    ServiceAddressesGuard addressesGuard;
    TRunTestValue *config = nullptr;
};

TEST_F(FlexForceActions, TimePunchesAreWalkedWithTheirValues)
{
    Answer("/tp", ThreePunches);
    // The capitals in FROMDATE show that parameter names are matched without regard to case,
    // unlike the value names read by the recorder.
    Ff *ff = Flex("/tp", Ff::fffGetTimePunches, {"FROMDATE=01.03.2026", "toDate=31.03.2026"});
    TValueRecorder *recorder
        = Recorder(ff, {"employeeName", "badgeNo", "punchIn", "employeeId", "isOpen", "scheduleId"});
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    EXPECT_EQ(Iterations(),
              (QStringList{"FF: Iteration for record 1", "FF: Iteration for record 2", "FF: Iteration for record 3"}));
    EXPECT_EQ(DescribedPasses(*recorder),
              (QList<QStringList>{
                  {"Text:Anna Berg", "Text:B-1", "DateTime:02.03.2026 07:58:00", "Int32:501", "Boolean:False",
                   "Int32:31"},
                  // Neither punchIn nor scheduleId came: no date-time, the
                  // integer's zero.
                  {"Text:Bo Dahl", "Text:B-2", "Null:", "Int32:502", "Boolean:True", "Int32:0"},
                  // A zone is not converted: the time as written.
                  {"Text:Cai Ek", "Text:B-3", "DateTime:04.03.2026 12:00:00", "Int32:503", "Boolean:False",
                   "Int32:0"},
              }));

    // Kept in a variable because a second call would find the notes already emptied.
    const QList<Noted> noted = Recorded(peer);
    ASSERT_EQ(noted.size(), 1);
    // The quotation marks are part of the header's value. The operation is named without "wsdl"
    // here, though the body element has it; the employees call carries it in both places.
    EXPECT_EQ(noted.at(0).Header("SOAPAction"), "\"uri:FlexForce/GetTimePunches\"");
    // The dates were given as 01.03.2026 and 31.03.2026 and are sent in ISO form. The last three
    // flags come from the action, as no parameter names them.
    EXPECT_EQ(BodyLines(noted.at(0).body), (QStringList{
                                               "{uri:FlexForce}wsdlGetTimePunches",
                                               "  apiKey = " + Key,
                                               "  getTimePunchesRequest",
                                               "    fromDate = 2026-03-01",
                                               "    toDate = 2026-03-31",
                                               "    notTransferredToPayroll = true",
                                               "    unapproved = true",
                                               "    active = true",
                                           }));
    ExpectNoKeyInMessages();
}

TEST_F(FlexForceActions, EmployeesAreCalledWithTheirParameters)
{
    Answer("/emp", TwoEmployees);
    Ff *ff = Flex("/emp", Ff::fffGetEmployees, {"badgeNo=B-%Cfg.Value%", "employeeId=17", "sectionId=3"});
    // Set after the parameters were assigned: "B-%Cfg.Value%" is resolved during the run and is
    // sent as B-9.
    config->Value = Variant(9);
    TValueRecorder *recorder = Recorder(ff, {"givenName", "familyName", "reportingTo"});
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    // The missing reportingTo reads as an empty text, where a missing punchIn reads as null.
    EXPECT_EQ(DescribedPasses(*recorder), (QList<QStringList>{{"Text:Anna", "Text:Berg", "Text:Dora"},
                                                               {"Text:Bo", "Text:Dahl", "Text:"}}));
    const QList<Noted> noted = Recorded(peer);
    ASSERT_EQ(noted.size(), 1);
    EXPECT_EQ(noted.at(0).Header("SOAPAction"), "\"uri:FlexForce/wsdlGetEmployees\"");
    // The elements have their own fixed order, whatever the order of the parameter lines: badgeNo
    // was given first and is sent last of the three. lastModified is sent empty.
    EXPECT_EQ(BodyLines(noted.at(0).body),
              (QStringList{"{uri:FlexForce}wsdlGetEmployees", "  apiKey = " + Key, "  sectionId = 3",
                           "  employeeId = 17", "  badgeNo = B-9", "  lastModified"}));
    ExpectNoKeyInMessages();
}

// A "sectionId" line gives the parameter read as "sectionid"; the dates go
// as written.
TEST_F(FlexForceActions, SchedulesAreCalledWithTheirParameters)
{
    Answer("/sch", OneSchedule);
    // toDate is in another form than fromDate on purpose. A time punches call would parse its
    // dates, but here 31/03/2026 must arrive unchanged.
    Ff *ff = Flex("/sch", Ff::fffGetSchedules,
                  {"sectionId=5", "employeeId=17", "badgeNo=B-1", "fromDate=2026-03-01", "toDate=31/03/2026",
                   "unassignedShiftsFromLeave=1", "scheduleId=42"});
    TValueRecorder *recorder = Recorder(ff, {"categoryId", "categoryName", "accountNo", "projectNo", "productiveTime"});
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    EXPECT_EQ(DescribedPasses(*recorder),
              (QList<QStringList>{{"Int32:4", "Text:Kitchen", "Int32:3010", "Int32:12", "Boolean:True"}}));
    EXPECT_EQ(Iterations(), QStringList{"FF: Iteration for record 1"});
    const QList<Noted> noted = Recorded(peer);
    ASSERT_EQ(noted.size(), 1);
    EXPECT_EQ(noted.at(0).Header("SOAPAction"), "\"uri:FlexForce/GetSchedules\"");
    // Elements without a parameter are still sent: the times and the lastModified pair empty,
    // getSubUnits as 0.
    EXPECT_EQ(BodyLines(noted.at(0).body),
              (QStringList{"{uri:FlexForce}wsdlGetSchedules", "  apiKey = " + Key, "  sectionId = 5",
                           "  employeeId = 17", "  badgeNo = B-1", "  fromDate = 2026-03-01", "  fromTime",
                           "  toDate = 31/03/2026", "  toTime", "  unassignedShiftsFromLeave = 1", "  lastModified",
                           "  scheduleId = 42", "  getSubUnits = 0", "  lastModifiedToTime"}));
}

// The rest of record 1's children run, the walk stops; the next execution
// walks every record again.
TEST_F(FlexForceActions, BreakDuringTheFirstRecordEndsTheWalk)
{
    Answer("/tp", ThreePunches);
    Ff *ff = Flex("/tp", Ff::fffGetTimePunches, {"fromDate=01.03.2026", "toDate=31.03.2026"});
    // Added before the recorder, so the break has already been asked for when the recorder runs in
    // the first pass.
    auto *stop = Add<TRunTestBreak>(*ff, "Stop");
    TValueRecorder *recorder = Recorder(ff, {"badgeNo"});
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    EXPECT_EQ(DescribedPasses(*recorder), (QList<QStringList>{{"Text:B-1"}}));
    EXPECT_EQ(Iterations(), QStringList{"FF: Iteration for record 1"});

    stop->SetEnabled(false);
    // Passes pile up over several runs. Without this the count below would be four, one from the
    // broken walk and three from the full one.
    recorder->Passes.clear();
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    EXPECT_EQ(recorder->Passes.size(), 3);
}

TEST_F(FlexForceActions, AnEmptyAnswerRunsNoChild)
{
    // Two shapes of an empty answer are tried: a list element without items, and a return element
    // without any content.
    Answer("/none", Envelope("<ns1:wsdlGetTimePunchesResponse><return><timepunches/></return>"
                             "</ns1:wsdlGetTimePunchesResponse>"));
    Answer("/noemp", Envelope("<ns1:wsdlGetEmployeesResponse><return/></ns1:wsdlGetEmployeesResponse>"));
    Ff *punches = Flex("/none", Ff::fffGetTimePunches, {"fromDate=01.03.2026", "toDate=31.03.2026"});
    TValueRecorder *first = Recorder(punches, {"badgeNo"});
    // The zeros are needed, because an integer parameter left out or empty fails before the call.
    Ff *employees = Flex("/noemp", Ff::fffGetEmployees, {"badgeNo=", "employeeId=0", "sectionId=0"});
    TValueRecorder *second = Recorder(employees, {"givenName"});
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    EXPECT_TRUE(first->Passes.isEmpty());
    EXPECT_TRUE(second->Passes.isEmpty());
    EXPECT_EQ(Iterations(), QStringList());
    // Both requests were sent, so the missing passes come from the empty answers and not from
    // actions that never called.
    EXPECT_EQ(Recorded(peer).size(), 2);
}

// Names count letter case, each function offers only its own names, and
// outside a walk no record is current.
TEST_F(FlexForceActions, ValueNamesAreCaseSensitiveAndOnlyDuringTheWalk)
{
    Answer("/tp", ThreePunches);
    Ff *ff = Flex("/tp", Ff::fffGetTimePunches, {"fromDate=01.03.2026", "toDate=31.03.2026"});
    TValueRecorder *recorder = Recorder(ff, {"employeeName", "EmployeeName", "givenName"});
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    ASSERT_EQ(recorder->Passes.size(), 3);
    // A failed read ends neither the pass nor the run: the script succeeded, and the error stands
    // in the place of the value.
    EXPECT_EQ(DescribedPasses(*recorder).at(0),
              (QStringList{"Text:Anna Berg", "error: Unknown variable EmployeeName", "error: Unknown variable givenName"}));
    for (const QString &name : {QStringLiteral("employeeName"), QStringLiteral("badgeNo")}) {
        try {
            ff->GetValue(name, false);
            // Reached only if GetValue did not throw. It records a failure without throwing, so
            // the handler below does not swallow it.
            ADD_FAILURE() << "a value after the walk";
        } catch (const Exception &error) {
            // The message has no "FF: " in front here, because the exception is caught directly
            // instead of passing through the script's log.
            EXPECT_EQ(error.message(), "Unknown variable " + name);
        }
    }
}

// Each failure comes before anything is sent.
TEST_F(FlexForceActions, BadParametersFailBeforeTheCall)
{
    // One wrong set-up. The error is only a part of the expected message, as the full wording is
    // not fixed for each case.
    struct Case
    {
        Ff::TFlexForceFunctions function;
        QStringList parameters;
        QString apiKey;
        QString error;
    };
    // In the first case sectionId is missing and in the third scheduleId, and a missing integer
    // counts as an empty text. The date cases give ISO form where the regional form is wanted, and
    // leave out toDate. The last one refers to an action that does not exist.
    const QList<Case> cases{
        {Ff::fffGetEmployees, {"badgeNo=B-1", "employeeId=17"}, "%Cfg.Text%", "FF: '' is not a valid integer value"},
        {Ff::fffGetEmployees, {"employeeId=x", "sectionId=1"}, "%Cfg.Text%", "FF: 'x' is not a valid integer value"},
        {Ff::fffGetSchedules, {"sectionid=1", "employeeId=1", "unassignedShiftsFromLeave=1"}, "%Cfg.Text%",
         "FF: '' is not a valid integer value"},
        {Ff::fffGetTimePunches, {"fromDate=2026-03-01", "toDate=31.03.2026"}, "%Cfg.Text%", "2026-03-01"},
        {Ff::fffGetTimePunches, {"fromDate=01.03.2026"}, "%Cfg.Text%", "FF: "},
        {Ff::fffGetEmployees, {"employeeId=1", "sectionId=1"}, "%Nobody.Key%", "Nobody"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.parameters.join(u'|').toStdString());
        // Each case gets its own script and log, so the count of exactly one error below is not
        // upset by the case before.
        ActionScript run;
        auto *cfg = run.Add<TRunTestValue>(run.script, "Cfg");
        cfg->Text = Key;
        cfg->SetEnabled(false);
        auto *ff = run.Add<Ff>(run.script, "FF");
        ff->Address = peer.Url("/canned/never");
        ff->ApiKey = c.apiKey;
        ff->FunctionToCall = c.function;
        ff->Parameters = c.parameters;
        auto *recorder = run.Add<TValueRecorder>(*ff, "Rec");
        recorder->Source = ff;
        recorder->Names = {"badgeNo"};
        run.RunScript();
        EXPECT_EQ(run.script.Status(), esException);
        const QStringList errors = run.log.Texts(mtActionError);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.first().contains(c.error)) << errors.first().toStdString();
        EXPECT_TRUE(recorder->Passes.isEmpty());
        // The peer's notes are the proof that the failure came before the call and not from an
        // answer.
        EXPECT_TRUE(Recorded(peer).isEmpty());
    }
}

TEST_F(FlexForceActions, AFaultFailsTheRunWithItsText)
{
    // The fault comes with status 500, yet the run must report the faultstring and not the HTTP
    // status.
    Answer("/fault",
           Envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode><faultstring>Invalid API key</faultstring>"
                    "</SOAP-ENV:Fault>"),
           500);
    Ff *ff = Flex("/fault", Ff::fffGetEmployees, {"badgeNo=", "employeeId=0", "sectionId=0"});
    TValueRecorder *recorder = Recorder(ff, {"givenName"});
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(LastError(), "FF: Invalid API key");
    EXPECT_TRUE(recorder->Passes.isEmpty());
    ExpectNoKeyInMessages();
}

TEST_F(FlexForceActions, AnEmptyAddressNeedsTheConfiguredHost)
{
    // Starts from the saved addresses so that only the one host is changed.
    ServiceAddresses addresses = addressesGuard.Saved();
    addresses.FlexForceHost.clear();
    addresses.Install();
    Ff *ff = Flex("/never", Ff::fffGetEmployees, {"badgeNo=", "employeeId=0", "sectionId=0"});
    // Flex always fills in an address, so it has to be cleared afterwards to make the action fall
    // back on the configured host.
    ff->Address.clear();
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_TRUE(LastError().contains("\"FlexForceHost\"")) << LastError().toStdString();
}

TEST_F(FlexForceActions, RenamesAndReferencesFollowTheParameters)
{
    // The lines hold a reference, the same name without percent signs, a script parameter, and the
    // longer names PP and AB, which must not be taken for P and A.
    Ff *ff = Flex("/x", Ff::fffGetEmployees,
                  {"badgeNo=%A.badgeNo%", "employeeId=A.badgeNo", "sectionId=%P%", "x=%PP% %AB.badgeNo%"});
    EXPECT_TRUE(ff->References("A"));
    EXPECT_TRUE(ff->References("AB"));
    EXPECT_FALSE(ff->References("B"));
    ff->RenameAction("A", "B");
    EXPECT_EQ(ff->Parameters,
              (QStringList{"badgeNo=%B.badgeNo%", "employeeId=A.badgeNo", "sectionId=%P%", "x=%PP% %AB.badgeNo%"}));
    ff->RenameParameter("P", "Q");
    EXPECT_EQ(ff->Parameters,
              (QStringList{"badgeNo=%B.badgeNo%", "employeeId=A.badgeNo", "sectionId=%Q%", "x=%PP% %AB.badgeNo%"}));
    // The lower-case "b" does not match the action name B, so nothing is renamed.
    ff->RenameAction("b", "C");
    EXPECT_EQ(ff->Parameters.at(0), "badgeNo=%B.badgeNo%");
}

TEST_F(FlexForceActions, VariablesAndPaletteData)
{
    Ff *ff = Flex("/x", Ff::fffGetTimePunches, {});
    const QList<std::pair<Ff::TFlexForceFunctions, QStringList>> cases{
        {Ff::fffGetTimePunches,
         {"FF.employeeName", "FF.badgeNo", "FF.punchIn", "FF.employeeId", "FF.isOpen", "FF.scheduleId"}},
        {Ff::fffGetEmployees, {"FF.givenName", "FF.familyName", "FF.reportingTo"}},
        {Ff::fffGetSchedules,
         {"FF.categoryId", "FF.categoryName", "FF.accountNo", "FF.projectNo", "FF.productiveTime"}},
    };
    for (const auto &[function, expected] : cases) {
        ff->FunctionToCall = function;
        // The entry already in the list must survive, which shows that GetVariables appends and
        // does not replace.
        QStringList variables{"before"};
        ff->GetVariables(variables);
        EXPECT_EQ(variables, QStringList{"before"} + expected);
    }
    EXPECT_TRUE(ff->HasVariables());
    EXPECT_EQ(Ff::GetActionDescription(), "FlexForce functions");
    EXPECT_EQ(Ff::GetGroup(), "WebServices");
    EXPECT_EQ(Ff::GetHelp(), "Call FlexForce functions");
    EXPECT_EQ(Ff::GetImageIndex(), 130);
    EXPECT_EQ(ActionPalette::Entry("TFlexForceAction").ImageIndex, 130);
}

// The function is stored also at its default, the key only in its stored
// form; both read back.
TEST_F(FlexForceActions, StoredFormKeepsTheFunctionAndHidesTheKey)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    script.FileName = folder.filePath("ff.jux");
    Ff *ff = Flex("/x", Ff::fffGetTimePunches, {"fromDate=01.03.2026", "toDate=%Day%"});
    // Replaces the reference set by Flex with the plain key, since only a real key can show up in
    // the file.
    ff->ApiKey = Key;
    script.SaveToFile();
    QFile file(script.FileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = CodePage::decode(file.readAll());
    EXPECT_TRUE(text.contains("FunctionToCall = fffGetTimePunches")) << text.toStdString();
    // Comparing with a fresh StorePassword call works only while that function gives the same
    // result for the same text.
    EXPECT_TRUE(text.contains("ApiKey = '" + StorePassword(Key) + "'")) << text.toStdString();
    EXPECT_FALSE(text.contains(Key));

    // A second script object makes sure the values below come from the file and not from the
    // action built above.
    TJuxtornScript loaded;
    loaded.FileName = script.FileName;
    loaded.LoadFromFileReadOnly();
    auto *read = qobject_cast<Ff *>(loaded.ActionByName("FF"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ApiKey, Key);
    EXPECT_EQ(read->FunctionToCall, Ff::fffGetTimePunches);
    EXPECT_EQ(read->Parameters, (QStringList{"fromDate=01.03.2026", "toDate=%Day%"}));
}

} // namespace
