/*
 * Runs the loop, exit, abort and stop actions in small scripts and compares which children still
 * ran and how many passes were counted. Add and Log hang actions under the script or under a
 * group, RunScript executes that tree, and the log is then read whole through Trace() or by
 * message type. A break or an exit lets some later actions run, so the expected lists fix the
 * order of the lines as well as their presence. The last test does not run its script but checks
 * it for errors.
 */
#include "ActionTestSupport.h"

#include "actions/ActionTexts.h"
#include "actions/IExitFunction.h"
#include "actions/TAbortAction.h"
#include "actions/TBreakAction.h"
#include "actions/TExitAction.h"
#include "actions/TIfAction.h"
#include "actions/TStopAction.h"
#include "actions/TTokenizeAction.h"
#include "actions/TWhileLoopAction.h"
#include "core/script/TCheckErrorsObject.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"

namespace {

class Loops : public ActionRunTest
{
protected:
    // A While whose counter N counts the passes: N.Value < limit.
    TWhileLoopAction *CountingLoop(TJuxScriptObject &parent, int limit)
    {
        // With limit 3 the tests are 0 < 3, 1 < 3, 2 < 3 and 3 < 3, so three passes run. N is a
        // child of the loop, so each pass adds one.
        auto *loop = Add<TWhileLoopAction>(parent, "Loop");
        loop->Expression = QStringLiteral("N.Value < %1").arg(limit);
        auto *counter = Add<TRunTestValue>(*loop, "N");
        // Needed before the run, because the loop tests N.Value before N has been executed for the
        // first time.
        counter->Value = 0;
        counter->Expression = "N.Value + 1";
        return loop;
    }
};

// An action that an Exit can leave, standing in for the function action.
class TTestFunction : public TRunTestGroup, public IExitFunction
{
public:
    using TRunTestGroup::TRunTestGroup;
    // Records the call and does nothing else, so it holds back none of the actions that follow.
    void ExitFunction() override { Exited = true; }
    bool Exited = false;
};

} // namespace

TEST_F(Loops, WhileRunsWhileItsExpressionHolds)
{
    CountingLoop(script, 3);
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(log.Texts(mtActionExecuted), (QStringList{"Loop: start", "Loop: executed 3 times"}));
}

TEST_F(Loops, AFalseExpressionRunsNoPass)
{
    auto *loop = Add<TWhileLoopAction>(script, "Loop");
    // A single equals sign compares in these expressions, so the very first test is false.
    loop->Expression = "1 = 2";
    Log(*loop, "Body");
    RunScript();
    EXPECT_EQ(Trace(), (QStringList{"Loop: start", "Loop: executed 0 times"}));
}

TEST_F(Loops, ABreakEndsTheWhileAfterTheRestOfThePass)
{
    auto *loop = Add<TWhileLoopAction>(script, "Loop");
    // Never turns false, so the break alone can end this loop. After still runs, and the broken
    // pass is counted.
    loop->Expression = "1 = 1";
    Add<TBreakAction>(*loop, "Brk");
    Log(*loop, "After");
    Log(script, "Next");
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(Trace(), (QStringList{"Loop: start", "Brk: break Loop", "After: ran", "Loop: executed 1 times",
                                    "Next: ran"}));
}

TEST_F(Loops, ABreakEndsOnlyTheNearestLoopAndOnlyThisExecution)
{
    auto *outer = Add<TRunTestLoop>(script, "Outer");
    // Two outer passes start Inner twice. The second start must not see the break of the first, or
    // its pass would be missing.
    outer->Count = 2;
    auto *inner = Add<TWhileLoopAction>(*outer, "Inner");
    inner->Expression = "1 = 1";
    auto *group = Add<TRunTestGroup>(*inner, "G");
    Add<TBreakAction>(*group, "Brk");
    Log(*group, "RestOfGroup");
    Log(*inner, "RestOfPass");
    RunScript();
    // Texts() keeps the indentation of two spaces for each level: Inner lies one level deep (2),
    // RestOfPass two (4), Brk and RestOfGroup three (6).
    EXPECT_EQ(log.Texts(mtActionExecuted),
              (QStringList{"  Inner: start", "      Brk: break Inner", "  Inner: executed 1 times",
                           "  Inner: start", "      Brk: break Inner", "  Inner: executed 1 times"}));
    EXPECT_EQ(log.Texts(mtInfo).count("      RestOfGroup: ran"), 2);
    EXPECT_EQ(log.Texts(mtInfo).count("    RestOfPass: ran"), 2);
}

TEST_F(Loops, ABreakReachesAnIteratorOfTheRunEngine)
{
    auto *loop = Add<TRunTestLoop>(script, "Iter");
    loop->Count = 5;
    Log(*loop, "Body");
    Add<TBreakAction>(*loop, "Brk");
    // Skipped, unlike a child behind a break in a While, where the rest of the pass still runs.
    Log(*loop, "NotAfterBreak");
    RunScript();
    // The iterator base tests the flag after each child.
    EXPECT_EQ(Trace(), (QStringList{"Body: ran", "Brk: break Iter"}));
}

TEST_F(Loops, ABreakOutsideAnyLoopFails)
{
    auto *group = Add<TRunTestGroup>(script, "G");
    // A group is no loop, so the break finds nothing to end and raises its error when it runs.
    Add<TBreakAction>(*group, "Brk");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(log.Texts(mtActionError), QStringList{"  Brk: " + ActionTexts::BreakOutsideLoop});
}

TEST_F(Loops, ExitEndsTheWhileAtItsNextTestAndOnlyFinallyBlocksRun)
{
    // Ten passes would be possible, so a count of 1 shows that the exit ended the loop. The loop's
    // Finally child runs within that pass and the script's own one at the end, while Skipped and
    // AfterLoop are left out. Leaving this way is still a success.
    auto *loop = CountingLoop(script, 10);
    Add<TExitAction>(*loop, "Ex");
    Log(*loop, "Skipped");
    Log(*Add<TRunTestFinally>(*loop, "Fin"), "InFinally");
    Log(script, "AfterLoop");
    Log(*Add<TRunTestFinally>(script, "Fin2"), "Last");
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(Trace(), (QStringList{"Loop: start", "Ex: exit script", "InFinally: ran",
                                    "Loop: executed 1 times", "Last: ran"}));
}

TEST_F(Loops, ExitInsideAFunctionLeavesOnlyTheFunction)
{
    auto *function = AddAction<TTestFunction>(script, script, "Calc");
    auto *group = Add<TRunTestGroup>(*function, "G");
    Add<TExitAction>(*group, "Ex");
    Log(*group, "RestOfGroup");
    Log(script, "AfterFunction");
    RunScript();
    EXPECT_TRUE(function->Exited);
    // The script's own exit flag stays clear, which is why AfterFunction runs. RestOfGroup runs
    // too, since ExitFunction here just sets a flag that no action reads.
    EXPECT_FALSE(script.ExitScript());
    EXPECT_EQ(Trace(), (QStringList{"Ex: exit function Calc", "RestOfGroup: ran", "AfterFunction: ran"}));
}

TEST_F(Loops, CancelFailsAWhileWithTheAbortError)
{
    auto *loop = CountingLoop(script, 100);
    auto *trigger = Add<TRunTestLog>(*loop, "Trigger");
    trigger->Text = "cancel now";
    // The first pass asks for the cancel; the loop's next test sees it.
    QStringList errors;
    // Replaces any handler set before, so the test gathers the lines it needs itself. The cancel
    // is set from within the message of the Trigger child, that is, in the middle of the first
    // pass.
    script.OnMessage = [this, &errors](QObject *, TMessageType type, const QString &text, quint32, quint32) {
        if (text.contains("cancel now"))
            script.SetCancel(true);
        if (type == mtActionError || type == mtActionExecuted)
            errors.append(text);
    };
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_TRUE(script.ErrorMessage().endsWith(CoreTexts::OperationAborted)) << script.ErrorMessage().toStdString();
    // The count is written before the error, so a While that fails reports its passes as well.
    EXPECT_EQ(errors, (QStringList{"Loop: start", "Loop: executed 1 times",
                                   "Loop: " + CoreTexts::OperationAborted}));
}

TEST_F(Loops, AWhileExpressionThatIsNoBooleanFailsAndStillCounts)
{
    auto *loop = CountingLoop(script, 2);
    // N is 0 and then 1 for the first two tests, and the text 'True' is accepted as true. At 2 the
    // result is 'maybe', which is no boolean, so the third test fails after two counted passes.
    loop->Expression = "if(N.Value < 2; 'True'; 'maybe')";
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(log.Texts(mtActionExecuted), (QStringList{"Loop: start", "Loop: executed 2 times"}))
        << log.Texts(mtActionError).join("|").toStdString();
}

TEST_F(Loops, AFailingChildEndsTheWhileAndTheCountIsLogged)
{
    auto *loop = CountingLoop(script, 5);
    // Fails in the first pass, and that unfinished pass is counted.
    Add<TRunTestFail>(*loop, "Bad");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(log.Texts(mtActionExecuted), (QStringList{"Loop: start", "Loop: executed 1 times"}));
}

TEST_F(Loops, TokenizeCutsAtTheTokenAndAtLineEnds)
{
    struct Case
    {
        QString input, token;
        QStringList parts;
    };
    // A token at the very end opens no further part, so a;b; gives two, whereas ;; in the middle
    // gives an empty one. Line ends cut whatever the token is, and with an empty token they are
    // the sole cuts. Case matters: X cuts aXbxc once and leaves bxc whole. Empty input gives no
    // part at all.
    const Case cases[] = {
        {"a;b;;c", ";", {"a", "b", "", "c"}},
        {"a;b;", ";", {"a", "b"}},
        {"one\r\ntwo\nthree", ";", {"one", "two", "three"}},
        {"one\r\ntwo\r\n", "", {"one", "two"}},
        {"aXbxc", "X", {"a", "bxc"}},
        {"a--b--", "--", {"a", "b"}},
        {"", ";", {}},
        {"abc", ";", {"abc"}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.input.toStdString());
        EXPECT_EQ(TTokenizeAction::Tokenize(test.input, test.token), test.parts);
    }
}

TEST_F(Loops, TokenizeRunsOnePassPerPartWithItsValue)
{
    auto *tokens = Add<TTokenizeAction>(script, "Tok");
    tokens->Input = "a;b;;c";
    tokens->Token = ";";
    auto *show = Add<TRunTestValue>(*tokens, "Show");
    show->Template = "[%Tok.Value%]";
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    // The number is that of the pass about to run, since the line comes before the children's. The
    // empty part between the two semicolons gets a pass of its own.
    EXPECT_EQ(Trace(), (QStringList{"Tok: tokenize executed for 1 time", "Show: [a]",
                                    "Tok: tokenize executed for 2 time", "Show: [b]",
                                    "Tok: tokenize executed for 3 time", "Show: []",
                                    "Tok: tokenize executed for 4 time", "Show: [c]"}));
    // The last part stays readable after the run, and the name is found without regard to case. An
    // unknown name such as Line throws.
    EXPECT_EQ(tokens->GetValue("value", false), Variant("c"));
    QStringList variables;
    tokens->GetVariables(variables);
    EXPECT_EQ(variables, QStringList{"Tok.Value"});
    EXPECT_THROW(tokens->GetValue("Line", false), Exception);
}

TEST_F(Loops, ABreakUnderAnIfEndsTheTokenizeAfterThePass)
{
    auto *tokens = Add<TTokenizeAction>(script, "Tok");
    tokens->Input = "a;b;c";
    tokens->Token = ";";
    auto *condition = Add<TIfAction>(*tokens, "IsB");
    condition->Expression = "Tok.Value = 'b'";
    Add<TBreakAction>(*condition, "Brk");
    Log(*condition, "RestOfIf");
    Log(*tokens, "RestOfPass");
    RunScript();
    // Pass a logs RestOfPass alone. Pass b breaks under the If, yet finishes both the If and the
    // pass. Pass c never starts, which leaves two pass lines and b as the last value.
    EXPECT_EQ(log.Texts(mtInfo),
              (QStringList{"  RestOfPass: ran", "    RestOfIf: ran", "  RestOfPass: ran"}));
    EXPECT_EQ(log.Texts(mtActionExecuted).filter("tokenize executed").size(), 2);
    EXPECT_EQ(tokens->GetValue("Value", false), Variant("b"));
}

TEST_F(Loops, ExitInsideTokenizeSkipsTheChildrenOfTheRemainingPasses)
{
    auto *tokens = Add<TTokenizeAction>(script, "Tok");
    tokens->Input = "a;b;c";
    tokens->Token = ";";
    Log(*tokens, "Body");
    Add<TExitAction>(*tokens, "Ex");
    RunScript();
    // A While ends at its next test after an exit, but Tokenize goes on through its parts: passes
    // 2 and 3 are logged with their children skipped.
    EXPECT_EQ(Trace(), (QStringList{"Tok: tokenize executed for 1 time", "Body: ran", "Ex: exit script",
                                    "Tok: tokenize executed for 2 time", "Tok: tokenize executed for 3 time"}));
}

TEST_F(Loops, AnUnknownNameFailsTokenizeBeforeAnyPass)
{
    auto *tokens = Add<TTokenizeAction>(script, "Tok");
    // The input is expanded before it is cut, so the failure comes before Body can log anything.
    tokens->Input = "%Missing.Value%";
    tokens->Token = ";";
    Log(*tokens, "Body");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_TRUE(log.Texts(mtInfo).isEmpty());
}

TEST_F(Loops, AbortAndStopEndTheRunWithTheirMessage)
{
    struct Case
    {
        bool abort;
        TExecuteStatus status;
    };
    for (const Case test : {Case{true, esException}, Case{false, esSuccess}}) {
        SCOPED_TRACE(test.abort ? "abort" : "stop");
        // A new script for each case, so that neither log lines nor the status of the first run
        // reach the second.
        ActionScript fresh;
        auto *value = fresh.Add<TRunTestValue>(fresh.script, "X");
        value->Value = 5;
        if (test.abort)
            fresh.Add<TAbortAction>(fresh.script, "End")->Message = "Bad %X.Value%";
        else
            fresh.Add<TStopAction>(fresh.script, "End")->Message = "Bad %X.Value%";
        fresh.Log(fresh.script, "Never");
        fresh.RunScript();
        EXPECT_EQ(fresh.log.Texts(mtActionError), QStringList{"End: Bad 5"});
        EXPECT_TRUE(fresh.log.Texts(mtInfo).filter("Never").isEmpty());
        // Both actions log their expanded message as an error and set ErrorMessage; the status is
        // what tells an abort from a stop.
        EXPECT_EQ(fresh.script.Status(), test.status);
        EXPECT_EQ(fresh.script.ErrorMessage(), "Bad 5");
    }
}

TEST_F(Loops, ValidationAndChecksOfTheLoopActions)
{
    auto *loop = Add<TWhileLoopAction>(script, "Loop");
    auto *tokens = Add<TTokenizeAction>(script, "Tok");
    auto *abort = Add<TAbortAction>(script, "Ab");
    abort->Message = "%Nobody.Value%";
    Add<TBreakAction>(script, "Brk");
    Add<TExitAction>(script, "Ex");
    TCheckErrorsObject check;
    check.Init(&script, {});
    // Examines the actions without running them and reports in script order. Brk lies outside a
    // loop, which fails when run, but adds no line here.
    check.Check();
    QStringList errors;
    for (const TCheckErrorsObject::ErrorLine &line : check.Errors())
        errors.append(line.text);
    ASSERT_EQ(errors.size(), 4) << errors.join('|').toStdString();
    EXPECT_EQ(errors[0], "[Loop]: Define expression.");
    EXPECT_EQ(errors[1], "[Tok]: Define input string.");
    EXPECT_EQ(errors[2], "[Tok]: Define token.");
    EXPECT_TRUE(errors[3].startsWith("[Ab]: ")) << errors[3].toStdString();

    // An expression that is present but cannot be parsed is reported too, and now as the sole
    // error. The second check object starts with an empty list.
    loop->Expression = "1 +";
    tokens->Input = "x";
    tokens->Token = ";";
    abort->Message = "plain";
    TCheckErrorsObject again;
    again.Init(&script, {});
    again.Check();
    ASSERT_EQ(again.Errors().size(), 1);
    EXPECT_TRUE(again.Errors().first().text.startsWith("[Loop]: ")) << again.Errors().first().text.toStdString();
}
