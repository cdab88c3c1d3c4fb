/*
 * Builds small trees of try, catch, finally, function and call actions, runs them and compares the
 * script's status and trace. A handler is a sibling that follows its try, not a child of it, so
 * the order of the Add calls is part of what each test states. The helpers live in a class without
 * a test base, which lets the table create a fresh script per case, while the fixtures inherit the
 * same helpers for single tests. Some tests use the design-time check, which reports misplaced
 * blocks and mismatched parameters without running the script.
 */
#include "ActionTestSupport.h"

#include "actions/ActionTexts.h"
#include "actions/TAbortAction.h"
#include "actions/TCallFunctionAction.h"
#include "actions/TCatchAction.h"
#include "actions/TExitAction.h"
#include "actions/TExpressionAction.h"
#include "actions/TFinallyAction.h"
#include "actions/TFunctionAction.h"
#include "actions/TGroupAction.h"
#include "actions/TTryAction.h"
#include "core/script/TCheckErrorsObject.h"
#include "core/support/Exception.h"

#include <functional>

namespace {

class BlockScript : public ActionScript
{
public:
    // Returns the action so that a test can disable it later or let its failure be ignored.
    TRunTestFail *Fail(TJuxScriptObject &parent, const QString &name, const QString &text)
    {
        auto *fail = Add<TRunTestFail>(parent, name);
        fail->Text = text;
        return fail;
    }

    // Checks the script as it stands, without running it, and keeps just the texts in the order in
    // which the check reports them.
    QStringList CheckErrors()
    {
        TCheckErrorsObject check;
        check.Init(&script, {});
        check.Check();
        QStringList errors;
        for (const TCheckErrorsObject::ErrorLine &line : check.Errors())
            errors.append(line.text);
        return errors;
    }
};

// Joins the test base with the helpers, so that test bodies reach script, Add and Fail directly.
class TryBlocks : public ::testing::Test, public BlockScript
{
};

class Functions : public TryBlocks
{
protected:
    // The fixed name "F" is what templates and expressions such as %F.a% refer to, so a test adds
    // one function at most.
    TFunctionAction *Function(const QStringList &parameters)
    {
        auto *function = Add<TFunctionAction>(script, "F");
        function->SetParameters(parameters);
        return function;
    }

    // Each line has the form name=expression. The right side is an expression and not plain text,
    // which is why a text value carries its own quotes, as in b='a'.
    TCallFunctionAction *Call(TFunctionAction *function, const QStringList &lines)
    {
        auto *call = Add<TCallFunctionAction>(script, "Call1");
        call->SetFunctionAction(function);
        call->Parameters = lines;
        return call;
    }
};

// One row of the table: how to build the script, and the status and trace expected after a single
// run.
struct BlockCase
{
    const char *name;
    // Receives the helper object and its script separately; the script is the parent for actions
    // at the top level.
    std::function<void(BlockScript &, TJuxtornScript &)> build;
    TExecuteStatus status;
    QStringList trace;
};

} // namespace

TEST_F(TryBlocks, TryCatchFinallyTable)
{
    const BlockCase cases[] = {
        {"a failure caught",
         [](BlockScript &t, TJuxtornScript &s) {
             auto *block = t.Add<TTryAction>(s, "Try1");
             t.Fail(*block, "Bad", "x");
             t.Log(*block, "NotReached");
             auto *handler = t.Add<TCatchAction>(s, "Catch1");
             // The brackets make an empty message visible, and the template shows that the
             // handler's children can read the error while they run.
             t.Add<TRunTestValue>(*handler, "Show")->Template = "[%Catch1.Error%]";
             t.Log(s, "Next");
         },
         esSuccess,
         {"Try1: try", "Bad: x", "Catch1: catch x", "Show: [x]", "Next: ran"}},
        {"no failure: the Catch does nothing, the Finally runs as a sibling",
         [](BlockScript &t, TJuxtornScript &s) {
             t.Log(*t.Add<TTryAction>(s, "Try1"), "Body");
             // With nothing to handle, the catch leaves no line of its own in the trace, and its
             // child does not run either.
             t.Log(*t.Add<TCatchAction>(s, "Catch1"), "Handler");
             t.Log(*t.Add<TFinallyAction>(s, "Fin"), "Cleanup");
         },
         esSuccess,
         {"Try1: try", "Body: ran", "Fin:", "Cleanup: ran"}},
        {"a failure with only a Finally: it runs once and the failure goes on",
         [](BlockScript &t, TJuxtornScript &s) {
             t.Fail(*t.Add<TTryAction>(s, "Try1"), "Bad", "x");
             // A finally does not end the failure: the cleanup runs once, "Next" is not reached
             // and the script ends with an exception.
             t.Log(*t.Add<TFinallyAction>(s, "Fin"), "Cleanup");
             t.Log(s, "Next");
         },
         esException,
         {"Try1: try", "Bad: x", "Fin:", "Cleanup: ran"}},
        {"a disabled Catch and a Finally act as a Finally alone",
         [](BlockScript &t, TJuxtornScript &s) {
             t.Fail(*t.Add<TTryAction>(s, "Try1"), "Bad", "x");
             auto *handler = t.Add<TCatchAction>(s, "Catch1");
             t.Log(*handler, "Handler");
             // The try looks past the disabled catch and finds the finally, so the block is well
             // placed but nothing catches the failure.
             handler->SetEnabled(false);
             t.Log(*t.Add<TFinallyAction>(s, "Fin"), "Cleanup");
         },
         esException,
         {"Try1: try", "Bad: x", "Fin:", "Cleanup: ran"}},
        {"a failure inside the Catch runs the Finally at once",
         [](BlockScript &t, TJuxtornScript &s) {
             t.Fail(*t.Add<TTryAction>(s, "Try1"), "Bad", "x");
             // The second failure comes from the handler itself. The finally still runs, but the
             // script ends with an exception and "Next" is left out.
             t.Fail(*t.Add<TCatchAction>(s, "Catch1"), "Worse", "y");
             t.Log(*t.Add<TFinallyAction>(s, "Fin"), "Cleanup");
             t.Log(s, "Next");
         },
         esException,
         {"Try1: try", "Bad: x", "Catch1: catch x", "Worse: y", "Fin:", "Cleanup: ran"}},
        {"an abort is caught like any failure",
         [](BlockScript &t, TJuxtornScript &s) {
             // The message of the abort becomes the text of the caught error.
             t.Add<TAbortAction>(*t.Add<TTryAction>(s, "Try1"), "Ab")->Message = "enough";
             t.Add<TCatchAction>(s, "Catch1");
         },
         esSuccess,
         {"Try1: try", "Ab: enough", "Catch1: catch enough"}},
        {"a failure that the child ignores never reaches the Try",
         [](BlockScript &t, TJuxtornScript &s) {
             auto *block = t.Add<TTryAction>(s, "Try1");
             // The failure is still logged, but it ends at the child. "After" runs, and the catch
             // behind the try has nothing to do.
             t.Fail(*block, "Bad", "x")->SetIgnoreFailure(true);
             t.Log(*block, "After");
             t.Log(*t.Add<TCatchAction>(s, "Catch1"), "Handler");
         },
         esSuccess,
         {"Try1: try", "Bad: x", "After: ran"}},
        {"a Try with nothing behind it",
         [](BlockScript &t, TJuxtornScript &s) { t.Log(*t.Add<TTryAction>(s, "Try1"), "Body"); },
         esException,
         {"Try1: " + ActionTexts::TryMisplaced}},
        {"a Try followed by a plain action",
         [](BlockScript &t, TJuxtornScript &s) {
             // The try checks its neighbour before it starts: neither its own "try" line nor the
             // body appears in the trace.
             t.Log(*t.Add<TTryAction>(s, "Try1"), "Body");
             t.Log(s, "Plain");
         },
         esException,
         {"Try1: " + ActionTexts::TryMisplaced}},
        {"a Try followed by a disabled Finally",
         [](BlockScript &t, TJuxtornScript &s) {
             t.Log(*t.Add<TTryAction>(s, "Try1"), "Body");
             // A disabled finally does not count as a neighbour, so this try fails like one with
             // nothing behind it.
             t.Add<TFinallyAction>(s, "Fin")->SetEnabled(false);
         },
         esException,
         {"Try1: " + ActionTexts::TryMisplaced}},
        {"a Catch without a Try",
         [](BlockScript &t, TJuxtornScript &s) { t.Add<TCatchAction>(s, "Catch1"); },
         esException,
         {"Catch1: " + ActionTexts::CatchMisplaced}},
        {"a Catch after a disabled Try",
         [](BlockScript &t, TJuxtornScript &s) {
             // The same holds backwards: a disabled try gives the catch nothing to belong to.
             t.Add<TTryAction>(s, "Try1")->SetEnabled(false);
             t.Add<TCatchAction>(s, "Catch1");
         },
         esException,
         {"Catch1: " + ActionTexts::CatchMisplaced}},
        {"a Finally after a plain action",
         [](BlockScript &t, TJuxtornScript &s) {
             t.Log(s, "Plain");
             t.Add<TFinallyAction>(s, "Fin");
         },
         esException,
         {"Plain: ran", "Fin: " + ActionTexts::FinallyMisplaced}},
        {"leaving the script still runs the Finally",
         [](BlockScript &t, TJuxtornScript &s) {
             auto *block = t.Add<TTryAction>(s, "Try1");
             // The exit skips the rest of the block and the actions behind it, but not the
             // finally. Leaving in this way is no failure, so the status is success.
             t.Add<TExitAction>(*block, "Ex");
             t.Log(*block, "Skipped");
             t.Log(*t.Add<TFinallyAction>(s, "Fin"), "Cleanup");
             t.Log(s, "AlsoSkipped");
         },
         esSuccess,
         {"Try1: try", "Ex: exit script", "Fin:", "Cleanup: ran"}},
    };
    for (const BlockCase &test : cases) {
        SCOPED_TRACE(test.name);
        // A new script for each row keeps actions, status and trace of one case out of the next.
        BlockScript fresh;
        test.build(fresh, fresh.script);
        fresh.RunScript();
        EXPECT_EQ(fresh.script.Status(), test.status);
        EXPECT_EQ(fresh.Trace(), test.trace) << fresh.Trace().join(" | ").toStdString();
    }
}

TEST_F(TryBlocks, TheCaughtMessageStaysUntilTheTryRunsAgain)
{
    auto *block = Add<TTryAction>(script, "Try1");
    auto *fail = Fail(*block, "Bad", "x");
    auto *handler = Add<TCatchAction>(script, "Catch1");
    RunScript();
    EXPECT_EQ(handler->GetValue("error", false), Variant("x"));
    // With the failing action disabled, the second run does not enter the handler. The old message
    // is gone all the same, so it is the run of the try that clears it.
    fail->SetEnabled(false);
    RunScript();
    EXPECT_EQ(handler->GetValue("Error", false), Variant(""));
    // The catch offers its error and no value. Letter case does not matter for the name, as the
    // two reads above show.
    EXPECT_THROW(handler->GetValue("Value", false), Exception);
    QStringList variables;
    handler->GetVariables(variables);
    EXPECT_EQ(variables, QStringList{"Catch1.Error"});
}

TEST_F(TryBlocks, TheDesignersCheckOfTryBlocks)
{
    // The nine actions form one sequence, and each verdict depends on the neighbours. LoneCatch
    // has nothing before it, LoneFinally follows a plain action, and TryAtEnd has nothing behind
    // it. A finally directly after a catch is accepted, so FinallyAfterCatch is not reported.
    Add<TCatchAction>(script, "LoneCatch");
    Add<TTryAction>(script, "TryBeforeFinally");
    Add<TFinallyAction>(script, "GoodFinally");
    Log(script, "Plain");
    Add<TFinallyAction>(script, "LoneFinally");
    Add<TTryAction>(script, "TryBeforeCatch");
    Add<TCatchAction>(script, "GoodCatch");
    Add<TFinallyAction>(script, "FinallyAfterCatch");
    Add<TTryAction>(script, "TryAtEnd");
    EXPECT_EQ(CheckErrors(), (QStringList{"[LoneCatch]: Previous action is not try.",
                                          "[LoneFinally]: Previous action is not try or catch.",
                                          "[TryAtEnd]: Next action is not catch or finally."}));
}

TEST_F(Functions, ACallPassesValuesByPositionAndTheBodyReadsThemByName)
{
    auto *function = Function({"a", "b"});
    Add<TRunTestValue>(*function, "Show")->Template = "%F.a%-%F.b%";
    // The first expression gives 2 and the second the text a, so the call is logged as F(2, a) and
    // the body shows "2-a".
    Call(function, {"a=1 + 1", "b='a'"});
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    // Reached in the tree's order the function runs nothing.
    EXPECT_EQ(Trace(), (QStringList{"Call1: Call F(2, a)", "Show: 2-a"}));
    EXPECT_EQ(function->GetValue("a", false).toText(), "2");
    // Parameter names are matched with their letter case, unlike the names of an action's own
    // values.
    EXPECT_THROW(function->GetValue("A", false), Exception);
    QStringList variables;
    function->GetVariables(variables);
    EXPECT_EQ(variables, (QStringList{"F.Result", "F.a", "F.b"}));
}

TEST_F(Functions, NamesOfTheCallServeOnlyTheCheck)
{
    auto *function = Function({"a", "b"});
    Add<TRunTestValue>(*function, "Show")->Template = "%F.a%-%F.b%";
    // Neither name fits the function's a and b, yet the values arrive: 1 goes to the first
    // parameter and 2 to the second.
    auto *call = Call(function, {"x=1", "B=2"});
    RunScript();
    EXPECT_EQ(Trace(), (QStringList{"Call1: Call F(1, 2)", "Show: 1-2"}));
    const QString mismatch = QStringLiteral("Parameters do not match.");
    const struct
    {
        QStringList lines;
        QStringList errors;
    } cases[] = {
        {{"a=1", "b=2"}, {}},
        {{"x=1", "B=2"}, {mismatch, mismatch}},
        {{"a=1", "b=2", "c=3"}, {mismatch}},
        {{"y=1", "z=2"}, {mismatch, mismatch}},
        // Letter case counts, as the body reads the values by exact name.
        {{"A=1", "b=2"}, {mismatch}},
        {{"a=1", "B=2"}, {mismatch}},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.lines.join(", ").toStdString());
        call->Parameters = test.lines;
        // The same call action is validated for each row, so the expected list also shows that
        // errors of the previous row do not pile up.
        call->Validate();
        EXPECT_EQ(call->Errors, test.errors);
    }
    // Here the names fit and only the first expression is incomplete, so the single error comes
    // from the expression.
    call->Parameters = QStringList{"a=1 +", "b=2"};
    EXPECT_EQ(CheckErrors().size(), 1);
}

TEST_F(Functions, AParameterThatTheCallDoesNotPassHasNoValue)
{
    auto *function = Function({"a", "b"});
    // Two parameters, one line: the missing one can be read and is empty, it does not throw as an
    // unknown name would.
    Call(function, {"a=1"});
    RunScript();
    EXPECT_TRUE(function->GetValue("b", false).isEmpty());
}

TEST_F(Functions, ExitLeavesTheFunctionAfterItsCurrentChild)
{
    auto *function = Function({});
    auto *group = Add<TGroupAction>(*function, "G");
    // The exit sits one level down. The group G, a direct child of the function, is finished
    // first, so "RestOfGroup" runs and "NotReached" does not. The script itself continues behind
    // the call.
    Add<TExitAction>(*group, "Ex");
    Log(*group, "RestOfGroup");
    Log(*function, "NotReached");
    Call(function, {});
    Log(script, "AfterCall");
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(Trace(), (QStringList{"Call1: Call F()", "Ex: exit function F", "RestOfGroup: ran", "AfterCall: ran"}));
    // A second call runs the body again.
    const qsizetype before = Trace().size();
    // The trace grows across runs, so only the part behind the earlier size is counted. Four new
    // lines mean that the exit of the first run left no mark on the function.
    RunScript();
    EXPECT_EQ(Trace().mid(before).size(), 4);
}

TEST_F(Functions, TheBodySetsTheResultThroughAssignResultTo)
{
    auto *function = Function({"a"});
    auto *result = Add<TExpressionAction>(*function, "Compute");
    result->Expression = "F.a * 10";
    // The lower-case "f" still finds the function F. The result, 4 * 10 = 40, becomes F.Result,
    // and the expression keeps no value of its own, as the last check shows.
    result->AssignResultTo = "f";
    Call(function, {"a=4"});
    Add<TRunTestValue>(script, "Show")->Template = "%F.Result%";
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(Trace().last(), "Show: 40");
    EXPECT_TRUE(result->GetValue("Value", false).isEmpty());
}

TEST_F(Functions, AFailingParameterFailsTheCallBeforeTheBody)
{
    auto *function = Function({"a"});
    Log(*function, "Body");
    // The parameters are evaluated before the body starts, so an unknown name here fails the call
    // and the body logs nothing.
    Call(function, {"a=Missing.Value"});
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_TRUE(log.Texts(mtInfo).isEmpty());
}

TEST_F(Functions, ACallWithoutAFunctionFails)
{
    auto *function = Function({});
    auto *call = Call(function, {});
    // The call must forget a function that is destroyed. It then holds a null pointer instead of a
    // dangling one, and running it gives a plain error.
    delete function;
    EXPECT_EQ(call->FunctionAction(), nullptr);
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(log.Texts(mtActionError), QStringList{"Call1: Define function."});
}

TEST_F(Functions, RenamingAndReferencesOfACall)
{
    auto *function = Function({"a", "b"});
    // "Old" occurs once in an expression and once between percent signs, and also as the tail of
    // "MyOld", which is a different name and must stay untouched by the renaming.
    auto *call = Call(function, {"a=Old.Value+MyOld.Value", "B=%Old.Id%"});
    const struct
    {
        const char *name;
        bool referenced;
    } references[] = {
        {"Old", true},
        {"F", true},
        {"f", false}, // the function's name with its letter case
        {"MyOld.Value", false},
        {"Nobody", false},
    };
    for (const auto &test : references) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(call->References(test.name), test.referenced);
    }
    call->RenameAction("Old", "New");
    EXPECT_EQ(call->Parameters, (QStringList{"a=New.Value+MyOld.Value", "B=%New.Id%"}));
    // The parameter is found without regard to letter case: "b" renames the line that starts with
    // "B=", and its expression stays as it was.
    call->RenameParameter("b", "second");
    EXPECT_EQ(call->Parameters, (QStringList{"a=New.Value+MyOld.Value", "second=%New.Id%"}));
    QStringList lines;
    // These expressions need no other action, so DebugInfo can evaluate them without a run and
    // give each one with its result.
    call->Parameters = QStringList{"a=2 * 3", "b='x'"};
    call->DebugInfo(lines);
    EXPECT_EQ(lines, (QStringList{"2 * 3: 6", "'x': x"}));
}
