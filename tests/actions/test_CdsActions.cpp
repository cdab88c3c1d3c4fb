/*
 * Runs the CDS actions in scripts against a local HTTP peer that returns canned answers by path,
 * then compares the request targets it saw, the trace, the values and the errors. A test stores
 * its answers first, builds actions with the Cds() helpers, runs the script and reads the results
 * back. The peer and its list of seen targets are shared by the suite, so SetUp empties that list
 * and restores the default feed. Reading the targets also empties the list, so the position of a
 * Requests() call decides which requests it reports.
 */
#include "ActionTestSupport.h"
#include "JsonActionFixture.h"

#include "actions/ActionTexts.h"
#include "actions/CdsAnswer.h"
#include "actions/CdsListing.h"
#include "actions/TBreakAction.h"
#include "actions/TCdsAddAction.h"
#include "actions/TCdsContainsAction.h"
#include "actions/TCdsDeleteAction.h"
#include "actions/TCdsDistinctAction.h"
#include "actions/TCdsEqualAction.h"
#include "actions/TCdsFindAction.h"
#include "actions/TCdsMaxAction.h"
#include "actions/TCdsNotEqualAction.h"
#include "actions/TCdsTableAction.h"
#include "actions/TCdsUpdateAction.h"
#include "actions/TElseAction.h"
#include "actions/TIfAction.h"
#include "actions/WaitCursorHook.h"
#include "core/support/CoreTexts.h"
#include "core/support/RecordingNotifier.h"
#include "platform/net/HttpClient.h"
#include "tests/support/CannedPeerCalls.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/SuitePeerTest.h"

#include <QRegularExpression>
#include <QTcpServer>

#include <functional>

namespace {

using Passes = QList<QList<Variant>>;

// The third row writes its attribute as data_name and has no data_Qty, so one body covers both the
// lookup in another letter case and the missing field.
const QByteArray ThreeRows = R"(<?xml version="1.0" encoding="UTF-8"?>
<database>
  <row unique_id="1" data_Name="Bolt" data_Qty="5"/>
  <!-- a comment is no row -->
  <row unique_id="2" data_Name="Nut" data_Qty="7"/>
  <row unique_id="3" data_name="Washer"/>
</database>)";

// An empty message counts as success for the add and update actions. Delete needs an answer
// holding its own success text instead.
const QByteArray WriteOk = R"({"message":""})";

// The password of every test and the form it takes in an address, worked
// out apart from the code under test.
const QString Password = QStringLiteral("pw");
// Two bytes encode to three characters and one "=" of padding. The expected targets contain this
// text unchanged, so the padding has to arrive without percent encoding.
const QString PasswordForm = QString::fromLatin1(QByteArray("pw").toBase64());

// One peer with canned answers serves the suite; its answers are kept by
// path, the request targets it saw are read back.
class CdsActions : public SuitePeerTest<ActionRunTest>
{
protected:
    // A fatal failure here keeps the test body from running. Requests() is called for its side
    // effect: it throws away targets left by the previous test, which would otherwise appear in
    // this test's first comparison.
    void SetUp() override
    {
        ASSERT_TRUE(peer.Started());
        Requests();
        Answer("/database-feed", ThreeRows);
    }

    // Stores the body for a path, replacing what was kept there before, so a test can change an
    // answer between two runs. A failed ASSERT leaves this helper but not the test that called it.
    // The tests rely on storing an answer not showing up in Requests().
    void Answer(const QString &path, const QByteArray &body, int status = 200) const
    {
        ASSERT_TRUE(CannedPeerCalls::Keep(peer, path, body, status));
    }

    // The request targets since the last call.
    QStringList Requests() const { return CannedPeerCalls::Targets(peer); }

    // Answers are stored without this prefix but requested with it: the body kept for
    // "/database-feed" is fetched as "/canned/database-feed".
    QString Base() const { return peer.Url("/canned"); }

    // Static, and given the server as an argument, so that the captureless lambdas of the case
    // tables can call it with a script of their own. It fills in the login that the expected
    // targets spell out.
    template<class T>
    static T *Cds(ActionScript &run, TJuxScriptObject &parent, const QString &name, const QString &server)
    {
        auto *action = run.Add<T>(parent, name);
        action->Server = server;
        action->DatabaseId = QStringLiteral("Stock");
        action->UserName = QStringLiteral("anna");
        action->Password = Password;
        return action;
    }

    // Shorthand for actions in the fixture's own script. The fixture serves as the ActionScript
    // here, which is why it passes itself.
    template<class T>
    T *Cds(TJuxScriptObject &parent, const QString &name)
    {
        return Cds<T>(*this, parent, name, Base());
    }

    // Adds a child that notes the named values of the source when it runs, one inner list per pass
    // in the order of the names. Where it stands among its siblings decides whether a pass is
    // noted before or after them.
    TValueRecorder *Recorder(TJuxScriptObject &parent, TJuxScriptAction *source, const QStringList &names)
    {
        auto *recorder = Add<TValueRecorder>(parent, QStringLiteral("Rec"));
        recorder->Source = source;
        recorder->Names = names;
        return recorder;
    }

    // Picks the executed messages that contain the text, with letter case counting.
    QStringList Executed(const QString &containing) const
    {
        return log.Texts(mtActionExecuted).filter(containing);
    }

    // Asks for a value that is expected to fail and returns the error text for comparison.
    static QString ErrorOfValue(TJuxScriptAction *action, const QString &name)
    {
        return ErrorOf([&] { action->GetValue(name, false); });
    }

};

// An address on which nothing listens.
int ClosedPort()
{
    // Listening without a port number lets the system pick a free one. The server is destroyed on
    // return, which closes the port, so the number must be read before that.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace

// Each case gets a fresh script with a single action and must cause exactly one request, whose
// target is compared character by character, including the order of the pairs and doubled
// separators.
TEST_F(CdsActions, EveryKindOfRequestHasItsExactTarget)
{
    Answer("/database-feed-contain", ThreeRows);
    Answer("/database-feed-not-equal", ThreeRows);
    Answer("/database-feed-distinct", ThreeRows);
    Answer("/database-find-value/max", R"(<database><row data_value="42"/></database>)");
    Answer("/database-add-row", WriteOk);
    Answer("/database-update-row", WriteOk);
    Answer("/database-delete-row", R"({"message":"Row Successfully deleted"})");
    // The common start of most targets. The maximum request is written out in full because its
    // field pair stands between database and username.
    const QString login = "?database=Stock&username=anna&password=" + PasswordForm;
    struct Case
    {
        const char *kind;
        std::function<void(const QString &, ActionScript &)> build;
        QString target;
    };
    // The actions that take lines put one "&" after the login, and a further "&" comes before each
    // pair. No lines therefore leave a single trailing "&", while "Name=Nut" gives "&&Name=Nut".
    const QList<Case> cases{
        {"all rows", [](const QString &base, ActionScript &run) { Cds<TCdsTableAction>(run, run.script, "A", base); },
         "/canned/database-feed" + login},
        {"equal without lines",
         [](const QString &base, ActionScript &run) { Cds<TCdsEqualAction>(run, run.script, "A", base); },
         "/canned/database-feed" + login + "&"},
        {"equal, value form encoded",
         [](const QString &base, ActionScript &run) {
             // Values are form encoded, so a blank becomes "+" and "&" becomes "%26". "Note=" has
             // nothing after its sign and is left out of the request.
             Cds<TCdsEqualAction>(run, run.script, "A", base)->SearchFields = {"Name=a b & c", "Qty=5", "Note="};
         },
         "/canned/database-feed" + login + "&&Name=a+b+%26+c&Qty=5"},
        {"contains leaves out an empty expansion",
         [](const QString &base, ActionScript &run) {
             // X has no text, so the Name line expands to an empty value and disappears, leaving
             // "&&Qty=5". The equal action treats the same line differently and sends "Name=".
             run.Add<TRunTestValue>(run.script, "X");
             Cds<TCdsContainsAction>(run, run.script, "A", base)->SearchFields = {"Name=%X.Text%", "Qty=5"};
         },
         "/canned/database-feed-contain" + login + "&&Qty=5"},
        {"not equal",
         [](const QString &base, ActionScript &run) {
             Cds<TCdsNotEqualAction>(run, run.script, "A", base)->SearchFields = {"Name=Nut"};
         },
         "/canned/database-feed-not-equal" + login + "&&Name=Nut"},
        {"distinct, field name with a blank",
         [](const QString &base, ActionScript &run) {
             // A blank in a field name becomes "%20", unlike a blank in a value, which becomes
             // "+".
             Cds<TCdsDistinctAction>(run, run.script, "A", base)->Field = "Item name";
         },
         "/canned/database-feed-distinct" + login + "&Item%20name=get"},
        {"maximum",
         [](const QString &base, ActionScript &run) { Cds<TCdsMaxAction>(run, run.script, "A", base)->Field = "Qty"; },
         "/canned/database-find-value/max?database=Stock&field=Qty&username=anna&password=" + PasswordForm},
        {"add, field name with a blank",
         [](const QString &base, ActionScript &run) {
             // The same two rules as for searching: the field name uses "%20", and the line
             // without a value is dropped.
             Cds<TCdsAddAction>(run, run.script, "A", base)->AddFields = {"Item name=Bolt", "Note="};
         },
         "/canned/database-add-row" + login + "&&Item%20name=Bolt"},
        {"add without values",
         [](const QString &base, ActionScript &run) { Cds<TCdsAddAction>(run, run.script, "A", base); },
         "/canned/database-add-row" + login + "&"},
        {"update with (empty)",
         [](const QString &base, ActionScript &run) {
             // An update has to tell clearing a field from leaving it alone. "(empty)" is sent as
             // "Note=", while "Other=" has no value and is not sent.
             auto *update = Cds<TCdsUpdateAction>(run, run.script, "A", base);
             update->UniqueId = "17";
             update->UpdateFields = {"Qty=5", "Note=(empty)", "Other="};
         },
         "/canned/database-update-row" + login + "&unique_id=17&Qty=5&Note="},
        {"delete, unique id that would add pairs",
         [](const QString &base, ActionScript &run) {
             // Unescaped, this id would end its pair at "&" and the query at "#". The "%" must be
             // escaped as well, to "%25", or the characters after it could be read as an escape.
             Cds<TCdsDeleteAction>(run, run.script, "A", base)->UniqueId = "a&b=c#d%e";
         },
         "/canned/database-delete-row" + login + "&unique_id=a%26b%3Dc%23d%25e"},
        {"find",
         [](const QString &base, ActionScript &run) {
             // Find asks the same path with the same form as equal; the two differ in what they do
             // with the rows.
             Cds<TCdsFindAction>(run, run.script, "A", base)->SearchFields = {"Name=Nut"};
         },
         "/canned/database-feed" + login + "&&Name=Nut"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.kind);
        ActionScript run;
        test.build(Base(), run);
        run.RunScript();
        EXPECT_EQ(run.script.Status(), esSuccess) << run.script.ErrorMessage().toStdString();
        // This call also empties the list, so the next case starts without this one's target.
        EXPECT_EQ(Requests(), QStringList{test.target});
    }
}

TEST_F(CdsActions, ALongPasswordGoesOutOnOneLine)
{
    // 80 bytes encode to 27 groups of four, 108 characters. That is beyond the 76 at which MIME
    // style Base64 breaks its lines, and a line break would spoil the address.
    const QString longPassword(80, u'p');
    auto *table = Cds<TCdsTableAction>(script, "T");
    table->Password = longPassword;
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    EXPECT_EQ(Requests(), QStringList{"/canned/database-feed?database=Stock&username=anna&password="
                                      + QString::fromLatin1(longPassword.toUtf8().toBase64())});
}

TEST_F(CdsActions, TableRunsItsChildrenOnEveryRowAndKeepsTheLast)
{
    // No row has been read before the run, so asking for a field is an error and not an empty
    // value.
    auto *table = Cds<TCdsTableAction>(script, "T");
    EXPECT_EQ(ErrorOfValue(table, "Name"), "T cannot calculate Name");
    // "Unique_ID" is asked for on purpose. It is neither the exact name of the id nor a field of
    // the rows, so it is noted as null in each pass.
    TValueRecorder *recorder = Recorder(*table, table, {"unique_id", "Name", "Qty", "Unique_ID"});
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    // Field names are matched as written first, then in any letter case;
    // "unique_id" only as written.
    EXPECT_EQ(recorder->Passes, (Passes{{Variant("1"), Variant("Bolt"), Variant("5"), Variant::null()},
                                        {Variant("2"), Variant("Nut"), Variant("7"), Variant::null()},
                                        {Variant("3"), Variant("Washer"), Variant::null(), Variant::null()}}));
    EXPECT_EQ(Executed("iteration"), (QStringList{"T: iteration for unique id 1", "T: iteration for unique id 2",
                                                  "T: iteration for unique id 3"}));
    // After the loop the action still answers from row 3, whose attribute is data_name, although
    // the value is asked for as "Name".
    EXPECT_EQ(table->GetValue("Name", false), Variant("Washer"));
}

TEST_F(CdsActions, AnXmlAnswerIsReadInTheEncodingItDeclares)
{
    // The byte E9 is "é" in Windows-1252 but is not valid UTF-8 before a quote, so the name comes
    // out right only if the declaration is followed.
    Answer("/database-feed", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"
                             "<database><row unique_id=\"1\" data_Name=\"Caf\xE9\"/></database>");
    auto *table = Cds<TCdsTableAction>(script, "T");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    EXPECT_EQ(table->GetValue("Name", false), Variant(QString::fromUtf8("Café")));
}

// The children run in the order they were added: recorder, condition, log. Pass 1 runs all three.
// In pass 2 the recorder notes the id and the break then skips the log and row 3, which gives two
// iterations but one "After".
TEST_F(CdsActions, ABreakInTheSecondPassEndsTheLoop)
{
    auto *table = Cds<TCdsTableAction>(script, "T");
    TValueRecorder *recorder = Recorder(*table, table, {"unique_id"});
    auto *second = Add<TIfAction>(*table, "Second");
    second->Expression = "T.unique_id = '2'";
    // The break stands inside the condition, so it has to pass through that action to end the
    // table's loop.
    Add<TBreakAction>(*second, "Stop");
    Log(*table, "After");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    EXPECT_EQ(recorder->Passes, (Passes{{Variant("1")}, {Variant("2")}}));
    EXPECT_EQ(Executed("iteration").size(), 2);
    EXPECT_EQ(Trace().filter("After: ran").size(), 1);
    // Leaving early keeps the row of the broken pass as the current one.
    EXPECT_EQ(table->GetValue("unique_id", false), Variant("2"));
}

TEST_F(CdsActions, ACancelDuringAnIterationFailsWithTheAbortError)
{
    auto *table = Cds<TCdsTableAction>(script, "T");
    TValueRecorder *recorder = Recorder(*table, table, {"unique_id"});
    // The iteration message comes before the children of its pass. The cancel is therefore set
    // before the recorder runs, yet pass 1 is still noted and the script stops before row 2.
    script.OnMessage = [this](QObject *, TMessageType, const QString &text, quint32, quint32) {
        if (text.contains("iteration for unique id 1"))
            script.SetCancel(true);
    };
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_TRUE(script.ErrorMessage().endsWith(CoreTexts::OperationAborted)) << script.ErrorMessage().toStdString();
    EXPECT_EQ(recorder->Passes, (Passes{{Variant("1")}}));
}

// The peer returns the same four rows whatever the query says, so the choice of rows has to happen
// in the action. An empty search value keeps row 2, whose Name is empty, and row 3, which has no
// Name.
TEST_F(CdsActions, EqualSendsAnEmptyValueAndKeepsRowsWhoseFieldIsEmptyOrMissing)
{
    Answer("/database-feed", R"(<database>
        <row unique_id="1" data_Name="Bolt"/><row unique_id="2" data_Name=""/>
        <row unique_id="3"/><row unique_id="4" data_Name="bolt"/></database>)");
    Add<TRunTestValue>(script, "X");
    auto *equal = Cds<TCdsEqualAction>(script, "E");
    equal->SearchFields = {"Name=%X.Text%"};
    TValueRecorder *recorder = Recorder(*equal, equal, {"unique_id"});
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    EXPECT_EQ(Requests(), QStringList{"/canned/database-feed?database=Stock&username=anna&password=" + PasswordForm
                                      + "&&Name="});
    EXPECT_EQ(recorder->Passes, (Passes{{Variant("2")}, {Variant("3")}}));

    // The value is compared with letter case counting.
    equal->SearchFields = {"Name=Bolt"};
    // The recorder adds to its list across runs, so the passes of the first run must go before the
    // second is compared. Of "Bolt" in row 1 and "bolt" in row 4, row 1 alone is kept.
    recorder->Passes.clear();
    RunScript();
    EXPECT_EQ(recorder->Passes, (Passes{{Variant("1")}}));
}

// Covers a match and the ways of handling none: the else branch, running the children anyway,
// empty values, or a failure with a message.
TEST_F(CdsActions, FindRunsOnceOnTheFirstMatchOrAsItsSettingsSay)
{
    struct Case
    {
        const char *name;
        QStringList lines;
        bool logicalNot;
        bool emptyString;
        QString notFoundMessage;
        TExecuteStatus status;
        QStringList trace;
        Variant nameAfter;
    };
    // With nothing found, logicalNot runs the child and the else branch still follows. A message
    // fails the script before the else is reached. The Qty case expands to an empty value and does
    // not match row 3, which has no Qty; the equal action would keep such a row.
    const QList<Case> cases{
        {"first match", {"Qty=5"}, false, false, {}, esSuccess,
         {"F: found unique id 1", "Child: ran"}, Variant("Bolt")},
        {"letter case counts", {"Name=nut"}, false, false, {}, esSuccess,
         {"F: not found", "Else: else for F", "Otherwise: ran"}, Variant("error: F cannot calculate Name")},
        {"a missing field never equals", {"Qty=%X.Text%"}, false, false, {}, esSuccess,
         {"F: not found", "Else: else for F", "Otherwise: ran"}, Variant("error: F cannot calculate Name")},
        {"not found, logical not", {"Name=Screw"}, true, false, {}, esSuccess,
         {"F: execute for not found", "Child: ran", "Else: else for F", "Otherwise: ran"},
         Variant("error: F cannot calculate Name")},
        {"not found, empty strings", {"Name=Screw"}, false, true, {}, esSuccess,
         {"F: not found", "Else: else for F", "Otherwise: ran"}, Variant(QString())},
        {"not found, message", {"Name=Screw"}, false, false, "No %P.Text%", esException,
         {"F: not found", "F: No screw"}, Variant("error: F cannot calculate Name")},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        ActionScript run;
        run.Add<TRunTestValue>(run.script, "X");
        // P comes before the find in the script, so it has its text by the time "No %P.Text%" is
        // expanded to "No screw".
        run.Add<TRunTestValue>(run.script, "P")->Template = "screw";
        auto *find = Cds<TCdsFindAction>(run, run.script, "F", Base());
        find->SearchFields = test.lines;
        find->LogicalNot = test.logicalNot;
        find->EmptyStringWhenNotFound = test.emptyString;
        find->NotFoundMessage = test.notFoundMessage;
        run.Log(*find, "Child");
        // The else is a sibling right after the find, not its child, and reacts to the find's
        // Condition().
        run.Log(*run.Add<TElseAction>(run.script, "Else"), "Otherwise");
        run.RunScript();
        EXPECT_EQ(run.script.Status(), test.status);
        // X and P may leave messages too, so the trace is cut down to the four names the cases
        // list.
        EXPECT_EQ(run.Trace().filter(QRegularExpression("^(F|Child|Else|Otherwise):")), test.trace);
        // Condition() tells whether a row was found, not whether the children ran. With logicalNot
        // and no match the child runs, yet the condition stays false.
        EXPECT_EQ(find->Condition(), test.trace.contains("Child: ran") && !test.logicalNot);
        // A returned value and a raised error are folded into one Variant, so a single column of
        // the table can describe both.
        Variant name;
        try {
            name = find->GetValue("Name", false);
        } catch (const Exception &error) {
            name = Variant("error: " + error.message());
        }
        EXPECT_EQ(name, test.nameAfter);
        // The setting covers the row id as well as the fields.
        if (test.emptyString) {
            EXPECT_EQ(find->GetValue("unique_id", false), Variant(QString()));
        }
    }
}

// The three answers show different ways to succeed: an empty message, a null message next to
// another key, and the text that delete expects.
TEST_F(CdsActions, WritingActionsLogWhatTheyDid)
{
    Answer("/database-add-row", WriteOk);
    Answer("/database-update-row", R"({"message":null,"id":17})");
    Answer("/database-delete-row", R"({"message":"Row Successfully deleted"})");
    Add<TRunTestValue>(script, "P")->Template = "17";
    Cds<TCdsAddAction>(script, "Add")->AddFields = {"Name=Bolt"};
    auto *update = Cds<TCdsUpdateAction>(script, "Update");
    update->UniqueId = "%P.Text%";
    update->UpdateFields = {"Qty=5", "Note=(empty)"};
    Cds<TCdsDeleteAction>(script, "Delete")->UniqueId = "%P.Text%";
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    EXPECT_EQ(log.Texts(mtActionExecuted).filter(QRegularExpression("^(Add|Update|Delete):")),
              (QStringList{"Add: added", "Update: updated unique id 17", "Delete: deleted"}));
    // The actions run in the order they were added, so index 1 is the update. The list is emptied
    // by this call and could not be read a second time.
    EXPECT_EQ(Requests().at(1), "/canned/database-update-row?database=Stock&username=anna&password=" + PasswordForm
                                    + "&unique_id=17&Qty=5&Note=");
}

// The success text, if one is expected, wins even beside "Authentication Failed" and under another
// key. Next, "Authentication Failed" fails with just those words, so " for anna" is cut off. Last,
// message itself decides: empty or null is success, other text is the error, and a missing or
// non-text message makes the answer invalid.
TEST_F(CdsActions, JsonAnswersFollowTheirThreeRulesInOrder)
{
    struct Case
    {
        const char *answer;
        QString successText;
        QString error; // empty: success
    };
    const QString invalid = ActionTexts::CdsInvalidAnswer;
    const QList<Case> cases{
        {R"({"message":"Row Successfully deleted"})", "Row Successfully deleted", {}},
        {R"({"status":"Row Successfully deleted","message":"Authentication Failed"})", "Row Successfully deleted", {}},
        {R"({"message":"Row Successfully deleted"})", {}, "Row Successfully deleted"},
        {R"({"message":"No such row"})", "Row Successfully deleted", "No such row"},
        {R"({"message":"","detail":"Authentication Failed for anna"})", {}, "Authentication Failed"},
        {R"({"message":""})", {}, {}},
        {R"({"message":null})", {}, {}},
        {R"({"status":"ok"})", {}, invalid},
        {R"({"message":3})", {}, invalid},
        {R"(["message"])", {}, invalid},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.answer);
        QString error;
        try {
            // Called directly, without peer or script, so the error has no action name in front.
            // If nothing is raised, error stays empty and equals the empty expectation.
            CheckCdsJsonAnswer(QString::fromUtf8(test.answer), test.successText);
        } catch (const Exception &raised) {
            error = raised.message();
        }
        EXPECT_EQ(error, test.error);
    }
}

TEST_F(CdsActions, AJsonAnswerIsReadByTheCodePageRules)
{
    // Not UTF-8: the bytes are read in the legacy code page (Windows-1252).
    Answer("/database-add-row", "{\"message\":\"Caf\xE9 is closed\"}");
    Cds<TCdsAddAction>(script, "Add");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(LastError(), QString::fromUtf8("Add: Café is closed"));
}

// The error element wins over the row beside it: the child does not run and no row is kept, so the
// field still cannot be calculated.
TEST_F(CdsActions, AnXmlErrorFailsBeforeAnyRow)
{
    Answer("/database-feed", R"(<database><Error>Bad user</Error><row unique_id="1"/></database>)");
    auto *table = Cds<TCdsTableAction>(script, "T");
    Log(*table, "Child");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(LastError(), "T: Bad user");
    EXPECT_TRUE(Trace().filter("Child").isEmpty());
    EXPECT_EQ(ErrorOfValue(table, "Name"), "T cannot calculate Name");
}

TEST_F(CdsActions, AnswersWithoutTheirElementAreInvalid)
{
    // Both bodies are well-formed XML. The first has the wrong root and the second has no row
    // element, so it is the structure that is refused.
    Answer("/database-feed", "<rows><row unique_id=\"1\"/></rows>");
    Answer("/database-find-value/max", "<database><maximum data_value=\"1\"/></database>");
    Cds<TCdsTableAction>(script, "T");
    RunScript();
    EXPECT_EQ(LastError(), "T: " + ActionTexts::CdsInvalidAnswer);
    // The maximum needs a script of its own, since the failing table would end a shared one before
    // M ran.
    ActionScript max;
    Cds<TCdsMaxAction>(max, max.script, "M", Base())->Field = "Qty";
    max.RunScript();
    // value(0) gives an empty text if no error was logged, so the comparison fails instead of
    // reading past the end of the list.
    EXPECT_EQ(max.log.Texts(mtActionError).value(0), "M: " + ActionTexts::CdsInvalidAnswer);
}

// The delete answer holds the text that means success with status 200. The run must still fail, so
// the status has to be checked before the body counts.
TEST_F(CdsActions, AStatusOtherThan200FailsWithItsNumber)
{
    for (const int status : {404, 500}) {
        Answer("/database-feed", "<database/>", status);
        Answer("/database-delete-row", R"({"message":"Row Successfully deleted"})", status);
        for (const bool reading : {true, false}) {
            SCOPED_TRACE(testing::Message() << status << (reading ? " reading" : " writing"));
            ActionScript run;
            if (reading)
                Cds<TCdsTableAction>(run, run.script, "A", Base());
            else
                Cds<TCdsDeleteAction>(run, run.script, "A", Base());
            run.RunScript();
            EXPECT_EQ(run.script.Status(), esException);
            EXPECT_EQ(run.log.Texts(mtActionError), QStringList{QStringLiteral("A: Error %1").arg(status)});
        }
    }
}

// Value can be read before a run and is then 0, in any letter case tried here. Success leaves no
// executed message for M.
TEST_F(CdsActions, MaxReadsAnIntegerAndFailsOnAnythingElse)
{
    auto *max = Cds<TCdsMaxAction>(script, "M");
    max->Field = "Qty";
    QStringList variables;
    max->GetVariables(variables);
    EXPECT_EQ(variables, QStringList{"M.Value"});
    EXPECT_EQ(max->GetValue("value", false), Variant(0));
    Answer("/database-find-value/max", R"(<database><row data_value="42"/></database>)");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    EXPECT_EQ(max->GetValue("Value", false), Variant(42));
    EXPECT_TRUE(log.Texts(mtActionExecuted).filter("M:").isEmpty());

    Answer("/database-find-value/max", R"(<database><row data_value="4.2"/></database>)");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(LastError(), "M: " + ActionTexts::NotAValidInteger.arg("4.2"));
    // The failed run puts the value back to 0, so the 42 of the earlier run does not pass for a
    // result.
    EXPECT_EQ(max->GetValue("Value", false), Variant(0));
}

TEST_F(CdsActions, ARefusedConnectionGivesTheClientsMessage)
{
    // The port is closed again by the time the address is used, so connecting to it is refused.
    const QString server = QStringLiteral("http://127.0.0.1:%1").arg(ClosedPort());
    QString clientMessage;
    // The wording of a refused connection depends on the platform, so the test gets it from the
    // client itself and then expects the same text after the action's name.
    try {
        HttpRequest request;
        request.Url = server + "/other";
        HttpClient::Perform(request);
    } catch (const Exception &error) {
        clientMessage = error.message();
    }
    // An empty text would mean the direct request had not failed, and there would be nothing to
    // compare with.
    ASSERT_FALSE(clientMessage.isEmpty());
    Cds<TCdsTableAction>(*this, script, "T", server);
    RunScript();
    EXPECT_EQ(LastError(), "T: " + clientMessage);
}

// The five kinds reach different ends: success, an XML error, a failed login in JSON, status 500
// and a refused connection. The messages of all five are collected and searched together.
TEST_F(CdsActions, ThePasswordAndItsBase64NeverShowInMessages)
{
    const QString secret = QStringLiteral("Tr0ub4dor&3");
    const QString form = QString::fromLatin1(secret.toUtf8().toBase64());
    Answer("/database-feed-contain", "<database><Error>Bad user</Error></database>");
    Answer("/database-add-row", R"({"message":"","note":"Authentication Failed"})");
    Answer("/database-delete-row", "gone", 500);
    const QString closed = QStringLiteral("http://127.0.0.1:%1").arg(ClosedPort());
    QStringList messages;
    for (int kind = 0; kind < 5; ++kind) {
        ActionScript run;
        TJuxScriptAction *action = nullptr;
        switch (kind) {
        case 0: action = Cds<TCdsTableAction>(run, run.script, "A", Base()); break;
        case 1: action = Cds<TCdsContainsAction>(run, run.script, "A", Base()); break;
        case 2: action = Cds<TCdsAddAction>(run, run.script, "A", Base()); break;
        case 3: action = Cds<TCdsDeleteAction>(run, run.script, "A", Base()); break;
        case 4: action = Cds<TCdsTableAction>(run, run.script, "A", closed); break;
        }
        // The variable has the base type, so the password is set by property name. Password must
        // stay a declared property for this to replace the one Cds() gave.
        action->setProperty("Password", secret);
        run.RunScript();
        for (const MessageLog::Message &message : run.log.All())
            messages.append(message.text);
        messages.append(run.script.ErrorMessage());
    }
    // Shows that failure texts were really collected, since the checks below would pass on an
    // empty list.
    ASSERT_FALSE(messages.filter("Bad user").isEmpty());
    for (const QString &message : std::as_const(messages)) {
        EXPECT_FALSE(message.contains(secret)) << message.toStdString();
        EXPECT_FALSE(message.contains(form)) << message.toStdString();
        // Catches a request address that got into a message, in whatever form the password stands
        // there.
        EXPECT_FALSE(message.contains("password=")) << message.toStdString();
    }
}

TEST_F(CdsActions, ListingRoutinesFillTheirListsOrTellTheUser)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    const ScopedNotifier scoped(notifier);
    // The hook holds a reference to this list, so it has to be taken out before the list goes out
    // of scope.
    QList<bool> cursor;
    InstallWaitCursorHook([&cursor](bool waiting) { cursor.append(waiting); });
    Answer("/database-tables", R"(<database><table table-name="Stock"/><table table-name="Orders"/></database>)");
    Answer("/database-fields", R"(<database><field id="Name"/><field id="Qty"/></database>)");
    // The script is not run in this test, so the text is set directly and not through Template.
    Add<TRunTestValue>(script, "S")->Text = Base();
    // The old entry shows that the list is replaced and not added to.
    QStringList tables{"stale"};
    GetCdsTableNames(&script, "%S.Text%", "anna", Password, tables);
    EXPECT_EQ(tables, (QStringList{"Stock", "Orders"}));
    QStringList fields;
    // The last argument puts "unique_id" before the fields the peer names. The next call passes
    // false with the same list, and the id is gone again.
    GetCdsFieldNames(&script, "%S.Text%", "Stock", "anna", Password, fields, true);
    EXPECT_EQ(fields, (QStringList{"unique_id", "Name", "Qty"}));
    GetCdsFieldNames(&script, Base(), "Stock", "anna", Password, fields, false);
    EXPECT_EQ(fields, (QStringList{"Name", "Qty"}));
    EXPECT_EQ(Requests(), (QStringList{"/canned/database-tables?username=anna&password=" + PasswordForm,
                                       "/canned/database-fields?database=Stock&username=anna&password=" + PasswordForm,
                                       "/canned/database-fields?database=Stock&username=anna&password=" + PasswordForm}));
    EXPECT_TRUE(notifier->Messages().isEmpty());

    // An answer without entries is no error: the lists are emptied and the user is told.
    // "unique_id" is not added either, although the second call asks for it.
    Answer("/database-tables", "<database/>");
    Answer("/database-fields", "<database><!-- none --></database>");
    GetCdsTableNames(&script, Base(), "anna", Password, tables);
    GetCdsFieldNames(&script, Base(), "Stock", "anna", Password, fields, true);
    EXPECT_TRUE(tables.isEmpty());
    EXPECT_TRUE(fields.isEmpty());
    ASSERT_EQ(notifier->Messages().size(), 2);
    EXPECT_EQ(notifier->Messages().at(0).Text, ActionTexts::CdsCannotGetTables);
    EXPECT_EQ(notifier->Messages().at(0).Image, mbiInfo);
    EXPECT_EQ(notifier->Messages().at(1).Text, ActionTexts::CdsCannotGetFields);

    // The cursor comes back also when the request fails.
    Answer("/database-tables", "<database/>", 500);
    // The earlier calls switched the cursor too, so their entries must go before this call is
    // checked for one "on" followed by one "off".
    cursor.clear();
    EXPECT_EQ(ErrorOf([&] { GetCdsTableNames(&script, Base(), "anna", Password, tables); }), "Error 500");
    EXPECT_EQ(cursor, (QList<bool>{true, false}));
    InstallWaitCursorHook({});
}

// Variables gives the names offered under the action's name and needs no run. Renaming changes
// references such as "%Old.Qty%" inside the settings, and References() looks for a name in them.
TEST_F(CdsActions, VariablesRenamingAndReferences)
{
    auto *table = Cds<TCdsTableAction>(script, "T");
    table->Variables = {"Name", "Qty"};
    QStringList variables;
    table->GetVariables(variables);
    EXPECT_EQ(variables, (QStringList{"T.Name", "T.Qty"}));

    auto *update = Cds<TCdsUpdateAction>(script, "U");
    update->Server = "%Old.Server%";
    update->UniqueId = "%Old.Id%";
    update->UpdateFields = {"Qty=%Old.Qty%", "Note=%Param%"};
    update->RenameAction("Old", "New");
    update->RenameParameter("Param", "Other");
    EXPECT_EQ(update->Server, "%New.Server%");
    // The update's UniqueId keeps its old reference while Server and UpdateFields change, which is
    // why both names are referenced afterwards. The find below has its one reference renamed, so
    // "Old" is gone there.
    EXPECT_EQ(update->UniqueId, "%Old.Id%");
    EXPECT_EQ(update->UpdateFields, (QStringList{"Qty=%New.Qty%", "Note=%Other%"}));
    EXPECT_TRUE(update->References("Old"));
    EXPECT_TRUE(update->References("New"));

    auto *find = Cds<TCdsFindAction>(script, "F");
    find->SearchFields = {"Name=%Old.Name%"};
    find->RenameAction("Old", "New");
    EXPECT_EQ(find->SearchFields, QStringList{"Name=%New.Name%"});
    EXPECT_TRUE(find->References("New"));
    EXPECT_FALSE(find->References("Old"));
}
