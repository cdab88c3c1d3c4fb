/*
 * Runs scripts on their own thread in debug mode and steers them from the test's thread, checking
 * where they stop, what runs and how each action ends. DebugScript builds the same small action
 * tree each time, and Debugger turns the script's callbacks into a queue of stops. A test creates
 * both, starts the run, pairs NextStop with Answer until "<end>", and then calls WaitForEnd before
 * it reads results. The Debugger has to exist before Start, or the first stop could go unheard.
 */
#include "tests/support/ScriptTestActions.h"

#include "core/script/TJuxtornScript.h"
#include "core/script/TProjectThread.h"
#include "core/support/ThreadHooks.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Plays the designer: learns of each stop on the run thread and answers
// from the test's thread.
class Debugger
{
public:
    explicit Debugger(TJuxtornScript &script)
        : m_script(script)
    {
        script.OnBreakPoint = [this](QObject *) {
            std::lock_guard lock(m_mutex);
            // Only the name is queued, so NextStop can report a stop without touching the script.
            m_stops.push_back(m_script.BreakPointAction()->objectName());
            m_changed.notify_all();
        };
        script.OnFinished = [this](QObject *) {
            std::lock_guard lock(m_mutex);
            m_finished = true;
            m_changed.notify_all();
        };
    }

    // The action the run stops at next, or "<end>" when the run ended.
    QString NextStop()
    {
        std::unique_lock lock(m_mutex);
        // The condition is tested before waiting, so a stop that came early is not lost. Queued
        // stops are handed out before the end is reported, and since m_finished is never cleared,
        // later calls return "<end>" again.
        m_changed.wait(lock, [this] { return !m_stops.empty() || m_finished; });
        if (m_stops.empty())
            return QStringLiteral("<end>");
        QString stop = m_stops.front();
        m_stops.pop_front();
        return stop;
    }

    // Call this only after NextStop has returned a stop, while the run is waiting.
    void Answer(TBreakPointStatus command)
    {
        EXPECT_EQ(m_script.BreakPointStatus(), bpsBreakPoint);
        // The mode is set before the status, so that it is already in place when the new status
        // lets the run go on.
        m_script.SetExecuteMode(emRun);
        m_script.SetBreakPointStatus(command);
    }

private:
    TJuxtornScript &m_script;
    // Guards m_stops and m_finished, which the callbacks write and the test's thread reads.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QString> m_stops;
    bool m_finished = false;
};

// A (breakpoint), G { B, C }, D; every log action says "ran".
struct DebugScript
{
    MessageLog log; // outlives the script, which may still send while it goes
    TJuxtornScript script;
    TRunTestLog *a, *b, *c, *d;
    TRunTestGroup *g;

    // Only A gets a breakpoint, so any stop further on comes from a stepping command or the
    // cursor.
    DebugScript()
    {
        RegisterScriptTestActions();
        log.Attach(script);
        a = Log(script, "A");
        a->SetBreakPoint(true);
        g = AddAction<TRunTestGroup>(script, script, "G");
        b = Log(*g, "B");
        c = Log(*g, "C");
        d = Log(script, "D");
        script.SetDebugMode(true);
    }

    // The parent decides the level: B and C go under G, the others directly under the script.
    TRunTestLog *Log(TJuxScriptObject &parent, const QString &name)
    {
        auto *action = AddAction<TRunTestLog>(script, parent, name);
        action->Text = QStringLiteral("ran");
        return action;
    }

    void Start()
    {
        script.PrepareForRun();
        script.Run();
    }

    // "<end>" is reported from inside OnFinished, when the run thread may not be done yet. Waiting
    // for it makes the results final; without a running thread there is nothing to wait for.
    void WaitForEnd()
    {
        if (TProjectThread *thread = script.RunningThread())
            thread->WaitFor();
    }
};

// The action expected at a stop and the command given there.
struct Step
{
    const char *stop;
    TBreakPointStatus command;
};

} // namespace

TEST(ScriptDebugger, CommandsAtBreakpointsDriveTheRun)
{
    const struct
    {
        const char *name;
        std::vector<Step> steps;
        TExecuteStatus status;
        // The log actions whose text arrived, in order. An action is stopped at before it runs, so
        // B is missing when it is answered with bpsStop.
        QStringList ran;
        QStringList actionErrors;
        QString closing;
    } cases[] = {
        {"continue", {{"A", bpsNone}}, esSuccess, {"A", "B", "C", "D"}, {}, "Success"},
        {"step over stops at the next action that starts, children included",
         {{"A", bpsStepOver}, {"G", bpsStepOver}, {"B", bpsStepOver}, {"C", bpsStepOver}, {"D", bpsStepOver}},
         esSuccess, {"A", "B", "C", "D"}, {}, "Success"},
        {"trace into a container stops at its first child only",
         {{"A", bpsStepOver}, {"G", bpsTraceInto}, {"B", bpsNone}}, esSuccess, {"A", "B", "C", "D"}, {},
         "Success"},
        {"trace into an action without children steps over it",
         {{"A", bpsTraceInto}, {"G", bpsNone}}, esSuccess, {"A", "B", "C", "D"}, {}, "Success"},
        {"skip leaves the action out and stops at the next",
         {{"A", bpsSkip}, {"G", bpsNone}}, esSuccess, {"B", "C", "D"}, {}, "Success"},
        {"skipping a container leaves out its children",
         {{"A", bpsStepOver}, {"G", bpsSkip}, {"D", bpsNone}}, esSuccess, {"A", "D"}, {}, "Success"},
        {"stop ends the run as a break",
         {{"A", bpsStepOver}, {"G", bpsStop}}, esBreak, {"A"}, {"G: Stopped by user"}, "Break at G"},
        {"stop inside a container is reported for the top-level action",
         {{"A", bpsStepOver}, {"G", bpsStepOver}, {"B", bpsStop}}, esBreak, {"A"}, {"G: Stopped by user"},
         "Break at B"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // A new script for each case, so that no result, message or stepping state carries over.
        DebugScript debug;
        Debugger debugger(debug.script);
        debug.Start();
        for (const Step &step : test.steps) {
            ASSERT_EQ(debugger.NextStop(), step.stop);
            debugger.Answer(step.command);
        }
        // Also catches a stop that the case did not list.
        EXPECT_EQ(debugger.NextStop(), "<end>");
        debug.WaitForEnd();
        EXPECT_EQ(debug.script.Status(), test.status);
        // However the run ended, the last command must not linger.
        EXPECT_EQ(debug.script.BreakPointStatus(), bpsNone);
        QStringList ran;
        // A text such as "D: ran" is trimmed and cut at the first colon, which leaves the action's
        // name.
        for (const QString &text : debug.log.Texts(mtInfo))
            ran.append(text.trimmed().section(u':', 0, 0));
        EXPECT_EQ(ran, test.ran);
        EXPECT_EQ(debug.log.Texts(mtActionError), test.actionErrors);
        const QStringList finished = debug.log.Texts(mtFinished);
        ASSERT_EQ(finished.size(), 1);
        // Only the part after the first "s  " is compared; what precedes it is left unchecked.
        EXPECT_EQ(finished.first().section(QStringLiteral("s  "), 1), test.closing);
    }
}

TEST(ScriptDebugger, SkippedActionsReportSkipped)
{
    DebugScript debug;
    Debugger debugger(debug.script);
    debug.Start();
    ASSERT_EQ(debugger.NextStop(), "A");
    debugger.Answer(bpsSkip);
    // G has no breakpoint of its own; the skip of A makes the run stop here.
    ASSERT_EQ(debugger.NextStop(), "G");
    debugger.Answer(bpsSkip);
    ASSERT_EQ(debugger.NextStop(), "D");
    debugger.Answer(bpsNone);
    EXPECT_EQ(debugger.NextStop(), "<end>");
    debug.WaitForEnd();
    EXPECT_EQ(debug.a->ExecuteResult(), esSkipped);
    EXPECT_EQ(debug.g->ExecuteResult(), esSkipped);
    // B lies inside the skipped G and is never reached, so it keeps esNone instead of being marked
    // as skipped.
    EXPECT_EQ(debug.b->ExecuteResult(), esNone);
    EXPECT_EQ(debug.d->ExecuteResult(), esSuccess);
}

TEST(ScriptDebugger, NoStopsWithoutDebugModeOrWithBreakpointsSwitchedOff)
{
    // The first round has breakpoints on but no debug mode, the second has debug mode with
    // breakpoints off. Either way the breakpoint on A must be ignored.
    for (const bool debugMode : {false, true}) {
        SCOPED_TRACE(debugMode);
        DebugScript debug;
        debug.script.SetDebugMode(debugMode);
        BreakpointsEnabled = !debugMode; // the one case where the switch matters
        Debugger debugger(debug.script);
        debug.Start();
        EXPECT_EQ(debugger.NextStop(), "<end>");
        debug.WaitForEnd();
        // The switch is global, so it is turned on again for the tests that follow, and only after
        // the run has ended.
        BreakpointsEnabled = true;
        EXPECT_EQ(debug.log.Texts(mtInfo).size(), 4);
    }
}

TEST(ScriptDebugger, SkipToCursorSkipsUntilTheCursorAction)
{
    DebugScript debug;
    // With the breakpoint gone, only the cursor can cause a stop.
    debug.a->SetBreakPoint(false);
    Debugger debugger(debug.script);
    debug.script.PrepareForRun();
    // Cursor and mode are set before Run, so the run thread finds them from its first action on.
    debug.d->SetRunToCursor(true);
    debug.script.SetExecuteMode(emSkipToCursor);
    debug.script.Run();
    ASSERT_EQ(debugger.NextStop(), "D");
    debugger.Answer(bpsNone); // sets emRun, as the designer does
    EXPECT_EQ(debugger.NextStop(), "<end>");
    debug.WaitForEnd();
    EXPECT_EQ(debug.a->ExecuteResult(), esSkipped);
    EXPECT_EQ(debug.g->ExecuteResult(), esSkipped);
    EXPECT_EQ(debug.d->ExecuteResult(), esSuccess);
    EXPECT_EQ(debug.log.Texts(mtInfo), QStringList{"D: ran"});
}

TEST(ScriptDebugger, DebugRunsReachTheMainThreadThroughTheInstalledHook)
{
    // Atomic, because calls made on the run thread raise it while the test's thread reads it.
    std::atomic<int> synchronised{0};
    InstallSynchronizeHook([&](const std::function<void()> &call) {
        ++synchronised;
        call();
    });
    {
        // The inner block destroys the script before the hook is removed, so no late call can miss
        // the counter.
        DebugScript debug;
        Debugger debugger(debug.script);
        debug.Start();
        ASSERT_EQ(debugger.NextStop(), "A");
        // The run is waiting at A, so this is a steady base for the count below.
        const int beforeAnswer = synchronised;
        EXPECT_GE(beforeAnswer, 2); // the start message and the breakpoint
        debugger.Answer(bpsNone);
        EXPECT_EQ(debugger.NextStop(), "<end>");
        debug.WaitForEnd();
        // Every later message and the end of the run went through it too.
        EXPECT_GE(synchronised, beforeAnswer + 5);
    }
    InstallSynchronizeHook({});
}

TEST(ScriptDebugger, DestroyingAScriptWaitingAtABreakpointStopsAndJoinsTheRun)
{
    // Held by pointer so that the test can destroy it in the middle of a run.
    auto debug = std::make_unique<DebugScript>();
    // Lives on past the reset below, so callbacks made while the script is going still have a
    // target.
    Debugger debugger(debug->script);
    debug->Start();
    ASSERT_EQ(debugger.NextStop(), "A");
    debug.reset();
    // Getting this far is the result: a run that was not stopped would leave the destructor
    // waiting.
    SUCCEED();
}

TEST(ScriptDebugger, TheStopOfAnEarlierRunIsForgottenWhenTheNextIsPrepared)
{
    DebugScript debug;
    Debugger debugger(debug.script);
    debug.Start();
    ASSERT_EQ(debugger.NextStop(), "A");
    debugger.Answer(bpsNone);
    EXPECT_EQ(debugger.NextStop(), "<end>");
    debug.WaitForEnd();
    // After the end both pointers still name actions of the finished run.
    EXPECT_EQ(debug.script.BreakPointAction(), debug.a);
    EXPECT_EQ(debug.script.RunningAction(), debug.d);
    // Deleted before the next preparation, so a pointer that was kept would now refer to an action
    // that is gone.
    delete debug.a;
    debug.script.PrepareForRun();
    EXPECT_EQ(debug.script.BreakPointAction(), nullptr);
    EXPECT_EQ(debug.script.RunningAction(), nullptr);
}
