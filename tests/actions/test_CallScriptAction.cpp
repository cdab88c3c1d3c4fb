/*
 * Tests an action that runs another script from a file and hands its answer back to the caller.
 * SaveScript writes the called script into a temporary folder, AddCall points an action named Call
 * at it, and RunScript runs the calling script. What the called script logs comes back into the
 * caller's log behind the prefix "Call: ", and that is where most checks look. The rows the called
 * script adds to its response drive the children of the call, once per row. The last test does not
 * wait for the call and so must join its thread itself.
 */
#include "ActionTestSupport.h"

#include "actions/ActionTexts.h"
#include "actions/CallScriptRequest.h"
#include "actions/TAddToResponseAction.h"
#include "actions/TCallScriptAction.h"
#include "actions/TLogAction.h"
#include "core/script/SpawnedRunThreads.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"

#include <QTemporaryDir>

#include <functional>

namespace {

// Runs the test's code when the run reaches it.
class TCallbackAction : public TJuxScriptAction
{
public:
    using TJuxScriptAction::TJuxScriptAction;
    // The callback must be set before the run, since calling an empty std::function throws.
    void Execute() override { OnExecute(); }
    std::function<void()> OnExecute;
};

// Google Test builds a new fixture for each test, so script, log and folder are never shared
// between tests; the folder is deleted with the fixture.
class CallScript : public ::testing::Test, public ActionScript
{
protected:
    // Writes a script file built by fill and answers its path.
    QString SaveScript(const QString &name, const std::function<void(TJuxtornScript &)> &fill)
    {
        TJuxtornScript called;
        fill(called);
        called.FileName = folder.filePath(name);
        called.Changed = true;
        called.SaveToFile();
        return called.FileName;
    }

    static void EchoRequest(TJuxtornScript &called)
    {
        // The called script logs the request it was given, which lets a test read the exact JSON
        // from the caller's log.
        AddAction<TLogAction>(called, called, "Echo")->Value = "%Request.Json%";
    }

    static void AnswerRows(TJuxtornScript &called, const QList<QStringList> &rows)
    {
        int index = 0;
        for (const QStringList &row : rows) {
            // Each row is an action of its own, named Row1, Row2 and so on, and its fields are
            // given as "Name=value" texts.
            auto *add = AddAction<TAddToResponseAction>(called, called, QStringLiteral("Row%1").arg(++index));
            add->SetVarsToFields(row);
        }
    }

    TCallScriptAction *AddCall(const QString &file, TCallScriptAction::TCallScriptType type)
    {
        // The name matters: it is the prefix of the forwarded texts and the first part of
        // variables such as %Call.Id%.
        auto *call = Add<TCallScriptAction>(script, "Call");
        call->FileName = file;
        call->CallType = type;
        return call;
    }

    // The forwarded texts of the given type without the indentation.
    QStringList Texts(TMessageType type) const
    {
        QStringList texts;
        for (const QString &text : log.Texts(type))
            texts.append(text.simplified());
        return texts;
    }

    QTemporaryDir folder;
};

} // namespace

TEST(CallScriptRequest, RequestsAreCompactInTheirKeyOrder)
{
    // "flag" has no equals sign and becomes a field with an empty value. Slashes, quotes and
    // backslashes are escaped, while the accented letter stays as it is.
    EXPECT_EQ(CallScriptSaveRequest({"a=x/y \"q\" \\ é", "b=2", "flag"}),
              R"({"cmd":"Save","dbname":"","user":"","pass":"","table":"","type":"insert",)"
              R"("Rows":[{"a":"x\/y \"q\" \\ é","b":"2","flag":""}]})");
    // The parameters become one script text in which each line ends with CRLF, the last one
    // included. %X% is passed on as it stands.
    EXPECT_EQ(CallScriptSearchRequest({"Id", "Name"}, {"Name=%X%", "a/b\tc"}),
              R"({"cmd":"Search","dbname":"","user":"","pass":"","table":"",)"
              R"("Columns":[{"FieldName":"Id"},{"FieldName":"Name"}],"script":"Name=%X%\r\na\/b\tc\r\n"})");
    // Without fields and parameters the keys are still there, with an empty array and an empty
    // text.
    EXPECT_EQ(CallScriptSearchRequest({}, {}),
              R"({"cmd":"Search","dbname":"","user":"","pass":"","table":"","Columns":[],"script":""})");
}

TEST_F(CallScript, SaveSendsTheExpandedParametersAsOneRow)
{
    const QString file = SaveScript("save.juxscript", EchoRequest);
    auto *x = Add<TRunTestValue>(script, "X");
    x->Value = Variant(QStringLiteral("hello"));
    TCallScriptAction *call = AddCall(file, TCallScriptAction::cstSave);
    // The reference is resolved in the caller before sending, so the request holds "hello" for a.
    // A search sends its parameters without resolving them.
    call->Parameters = {"a=%X.Value%", "b=2"};
    Log(*call, "Child");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
    const QStringList executed = Texts(mtActionExecuted);
    EXPECT_TRUE(executed.contains("Call: call " + file));
    EXPECT_TRUE(executed.contains(R"(Call: Echo: {"cmd":"Save","dbname":"","user":"","pass":"","table":"",)"
                                  R"("type":"insert","Rows":[{"a":"hello","b":"2"}]})"))
        << executed.join('\n').toStdString();
    EXPECT_FALSE(Trace().contains("Child: ran")); // a save has no rows to pass over
}

TEST_F(CallScript, SearchRunsTheChildrenOncePerRow)
{
    const QString file = SaveScript("search.juxscript", [](TJuxtornScript &called) {
        EchoRequest(called);
        // Two rows with the same two fields, so the child of the call is expected to run twice,
        // with 1 First and then 2 Second.
        AnswerRows(called, {{"Id=1", "Name=First"}, {"Id=2", "Name=Second"}});
    });
    TCallScriptAction *call = AddCall(file, TCallScriptAction::cstSearch);
    call->ResultFields = {"Id", "Name"};
    call->Parameters = {"Name=%X%"};
    auto *row = Add<TRunTestValue>(*call, "Row");
    row->Template = "%Call.Id% %Call.Name% [%Call.Missing%]";
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
    const QStringList executed = Texts(mtActionExecuted);
    EXPECT_TRUE(executed.contains(R"(Call: Echo: {"cmd":"Search","dbname":"","user":"","pass":"","table":"",)"
                                  R"("Columns":[{"FieldName":"Id"},{"FieldName":"Name"}],"script":"Name=%X%\r\n"})"))
        << executed.join('\n').toStdString();
    const QStringList infos = Texts(mtInfo);
    // A key the row lacks reads as Null, which a template shows as "Null".
    EXPECT_TRUE(infos.contains("Row: 1 First [Null]")) << infos.join('\n').toStdString();
    EXPECT_TRUE(infos.contains("Row: 2 Second [Null]"));
    // The last row stays readable until the next execution.
    EXPECT_EQ(call->GetValue("Name", false).toText(), "Second");
    EXPECT_TRUE(call->GetValue("Missing", false).isNull());
    QStringList variables;
    call->GetVariables(variables);
    // Only the two result fields are offered as variables; asking for Missing above did not add
    // it.
    EXPECT_EQ(variables, (QStringList{"Call.Id", "Call.Name"}));
}

TEST_F(CallScript, NoRowsRunNoChildAndNoRowGivesTheUnknownValueMessage)
{
    const QString file = SaveScript("empty.juxscript", [](TJuxtornScript &called) { EchoRequest(called); });
    TCallScriptAction *call = AddCall(file, TCallScriptAction::cstSearch);
    Log(*call, "Child");
    // Before the first run there is no row to read from, so GetValue throws instead of answering
    // Null. The inner handler checks the text and throws again, because EXPECT_THROW sees only the
    // type.
    EXPECT_THROW(
        {
            try {
                call->GetValue("Name", false);
            } catch (const Exception &error) {
                EXPECT_EQ(error.message(), CoreTexts::ActionDoesNotKnow.arg("Call", "Name"));
                throw;
            }
        },
        Exception);
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_FALSE(Trace().contains("Child: ran"));
}

TEST_F(CallScript, AFailureInsideTheCalledScriptDoesNotFailTheCaller)
{
    const QString file = SaveScript("failing.juxscript", [](TJuxtornScript &called) {
        AddAction<TLogAction>(called, called, "Before")->Value = "before";
        AddAction<TRunTestFail>(called, called, "Fail")->Text = "broken";
    });
    AddCall(file, TCallScriptAction::cstSave);
    // Stands behind the call in the calling script, so its trace shows that the caller went on
    // after the failure.
    Log(script, "After");
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_TRUE(Texts(mtActionExecuted).contains("Call: Before: before"));
    const QStringList errors = Texts(mtActionError);
    // The one error is that of the failing action inside, forwarded with its prefix; the call adds
    // none of its own.
    ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
    EXPECT_TRUE(errors[0].startsWith("Call: Fail: ")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("broken"));
    EXPECT_EQ(Texts(mtStarted).size(), 2); // the caller's run and the called one
    EXPECT_TRUE(Trace().contains("After: ran"));
}

TEST_F(CallScript, CancelBetweenRowsIsTheSilentAbort)
{
    const QString file = SaveScript("rows.juxscript", [](TJuxtornScript &called) {
        AnswerRows(called, {{"Name=First"}, {"Name=Second"}});
    });
    TCallScriptAction *call = AddCall(file, TCallScriptAction::cstSearch);
    auto *cancel = Add<TCallbackAction>(*call, "Cancel");
    int passes = 0;
    // Cancels from inside the first row, so a second pass would mean that the request is not
    // looked at between rows.
    cancel->OnExecute = [this, &passes] {
        ++passes;
        script.SetCancel(true);
    };
    RunScript();
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(script.Status(), esException);
    EXPECT_TRUE(script.ErrorMessage().contains(EAbort().message())) << script.ErrorMessage().toStdString();
}

TEST_F(CallScript, AScriptCallingItselfStopsAtTheNestingLimit)
{
    // The path is fixed before the file exists, because the script has to contain the path of its
    // own file.
    const QString path = folder.filePath("self.juxscript");
    SaveScript("self.juxscript", [&path](TJuxtornScript &called) {
        auto *call = AddAction<TCallScriptAction>(called, called, "Self");
        call->FileName = path;
        call->CallType = TCallScriptAction::cstSave;
    });
    AddCall(path, TCallScriptAction::cstSave);
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    const QStringList errors = Texts(mtActionError);
    // Only the innermost call is refused. Its error does not fail the script around it, so each
    // outer level ends normally and reports nothing more.
    ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
    EXPECT_TRUE(errors[0].contains(ActionTexts::CallsNestedTooDeeply)) << errors[0].toStdString();
    // The caller's run and one run for every call up to the limit.
    EXPECT_EQ(Texts(mtStarted).size(), TCallScriptAction::MaxCallDepth + 1);
}

TEST_F(CallScript, WithoutWaitingTheActionReturnsAtOnceAndAStopJoinsTheCall)
{
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop);
        // The state of the sleeping action is static and would otherwise carry over from the first
        // pass to the second.
        TRunTestSleep::Reset();
        const QString file = SaveScript("sleep.juxscript", [](TJuxtornScript &called) {
            AddAction<TLogAction>(called, called, "Before")->Value = "before";
            AddAction<TRunTestSleep>(called, called, "Sleep");
        });
        // A separate caller for each pass, in place of the fixture's script, starts with an empty
        // trace.
        ActionScript caller;
        auto *call = caller.Add<TCallScriptAction>(caller.script, "Call");
        call->FileName = file;
        call->WaitToExecute = false;
        caller.Log(*call, "Child");
        caller.RunScript(); // returns while the called script sleeps
        // Makes sure the called script has reached its sleep, so that the stop or the opening
        // below meets a run that is really under way.
        TRunTestSleep::WaitUntilSleeping();
        EXPECT_EQ(caller.script.Status(), esSuccess);
        // The trace holds only the start of the call: neither the child nor the "before" text of
        // the called script appears in it.
        EXPECT_EQ(caller.Trace(), QStringList{"Call: call " + file});
        if (stop)
            SpawnedRunThreads::CancelAll(); // as the server's stop does
        else
            TRunTestSleep::Open();
        // The limit turns a run that never ends into a failed check. Joining here also keeps the
        // next pass from resetting the sleep state while a run still uses it.
        EXPECT_TRUE(SpawnedRunThreads::WaitAll(60000));
        // Read after the join, when the run has finished: it must have seen the cancel only in the
        // pass that stops it.
        EXPECT_EQ(TRunTestSleep::SawCancel(), stop);
        EXPECT_EQ(SpawnedRunThreads::Count(), 0);
    }
}
