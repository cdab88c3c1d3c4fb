/*
 * Runs scripts of small test actions and checks what a failure, stop, exit, break or cancel does
 * to the rest of the run, which messages and events come out, and what state the script is left
 * in. A run has to be prepared first, which clears the results of the one before. With
 * WaitForExecute on, Run returns when the run is over; otherwise the tests wait for OnFinished and
 * join the thread with WaitFor. A test clock supplies the ticks, so times can be compared exactly,
 * and sleeping or gated actions hold a run at a known point.
 */
#include "tests/support/ScriptTestActions.h"

#include "core/script/ScriptExceptions.h"
#include "core/script/TJuxtornScript.h"
#include "core/script/TProjectThread.h"
#include "core/support/CoreTexts.h"
#include "core/support/DesignMode.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <future>
#include <stdexcept>
#include <thread>

namespace {

class ScriptRun : public ::testing::Test
{
protected:
    ScriptRun()
    {
        RegisterScriptTestActions();
        // This fills OnMessage, so a test that sets a handler of its own has to call the old one
        // to keep the log going.
        log.Attach(script);
        // Makes runs finish inside Run, so results can be read on the next line. Tests that need a
        // running script switch it off again.
        script.SetWaitForExecute(true);
    }

    void RunInline()
    {
        script.PrepareForRun();
        script.Run();
    }

    // The status part of the closing message.
    QString ClosingStatus() const
    {
        // The closing message is a time, an s, two spaces and the status: "    0.000s  Error at F"
        // gives "Error at F".
        const QStringList finished = log.Texts(mtFinished);
        // With none or several closing messages there is no status to give, so the text returned
        // matches no real status and shows the count.
        if (finished.size() != 1)
            return QStringLiteral("<%1 closing messages>").arg(finished.size());
        return finished.first().section(QStringLiteral("s  "), 1);
    }

    TestClock clock;
    MessageLog log;
    // Declared last and so destroyed first: its destructor cancels and joins a run that is still
    // going, while the log and the clock it uses still exist.
    TJuxtornScript script;
};

struct RunCase
{
    const char *name;
    // Gets an empty script and adds the actions of the case.
    std::function<void(TJuxtornScript &)> build;
    TExecuteStatus status;
    QString errorMessage;
    // Texts carry two spaces for each level below the top one, so an action inside two groups
    // gives "    F: boom".
    QStringList actionErrors;
    QStringList infos;
    // Only the status after the time, as the time is checked elsewhere.
    QString closing;
};

template<class T>
T *Add(TJuxtornScript &script, TJuxScriptObject &parent, const QString &name)
{
    return AddAction<T>(script, parent, name);
}

// A log action that says "ran".
TRunTestLog *L(TJuxtornScript &script, TJuxScriptObject &parent, const QString &name)
{
    auto *action = AddAction<TRunTestLog>(script, parent, name);
    action->Text = QStringLiteral("ran");
    return action;
}

// The name follows from abort, and shows up in the closing message: an abort ends with "Error at
// Ab".
TRunTestStop *Stop(TJuxtornScript &script, TJuxScriptObject &parent, const QString &text, bool abort)
{
    auto *stop = Add<TRunTestStop>(script, parent, abort ? "Ab" : "St");
    stop->Text = text;
    stop->Abort = abort;
    return stop;
}

} // namespace

TEST(ScriptRunTable, FailureStopExitAndLoopRules)
{
    using S = TJuxtornScript;
    // The values of each row stand in the order of the fields in RunCase: name, builder, status,
    // error message, action errors, info texts and closing status.
    const RunCase cases[] = {
        {"all succeed",
         [](S &s) {
             L(s, s, "L1");
             // The group sends no text of its own; it shows only in the indent of L2.
             L(s, *Add<TRunTestGroup>(s, s, "G"), "L2");
         },
         esSuccess, "", {}, {"L1: ran", "  L2: ran"}, "Success"},
        {"a top-level failure ends the run",
         [](S &s) {
             L(s, s, "L1");
             Add<TRunTestFail>(s, s, "F");
             L(s, s, "L2");
         },
         esException, "F - boom", {"F: boom"}, {"L1: ran"}, "Error at F"},
        {"a deep failure is reported once, by its action",
         [](S &s) {
             // The failure passes through G2 and G1 on its way out. Neither adds an error, and L
             // after them is not reached.
             auto *g2 = Add<TRunTestGroup>(s, *Add<TRunTestGroup>(s, s, "G1"), "G2");
             Add<TRunTestFail>(s, *g2, "F");
             L(s, s, "L");
         },
         esException, "F - boom", {"    F: boom"}, {}, "Error at F"},
        {"IgnoreFailure on the failing action lets the run go on",
         [](S &s) {
             Add<TRunTestFail>(s, s, "F")->SetIgnoreFailure(true);
             L(s, s, "L");
         },
         esSuccess, "", {"F: boom"}, {"L: ran"}, "Success"},
        {"an ignored failure inside a group goes on inside it",
         [](S &s) {
             auto *g = Add<TRunTestGroup>(s, s, "G");
             Add<TRunTestFail>(s, *g, "F")->SetIgnoreFailure(true);
             L(s, *g, "L1");
             L(s, s, "L2");
         },
         esSuccess, "", {"  F: boom"}, {"  L1: ran", "L2: ran"}, "Success"},
        {"an enclosing action passes a failure on even when it ignores failures",
         [](S &s) {
             auto *g = Add<TRunTestGroup>(s, s, "G");
             // The flag is on G only. What counts is the flag of the action that fails, and F does
             // not have it.
             g->SetIgnoreFailure(true);
             Add<TRunTestFail>(s, *g, "F");
             L(s, s, "L");
         },
         esException, "F - boom", {"  F: boom"}, {}, "Error at F"},
        {"the stop action ends the run as a success with its message",
         [](S &s) {
             L(s, s, "L1");
             // The text becomes the error message although the status is a success, and no action
             // error is sent.
             Stop(s, *Add<TRunTestGroup>(s, s, "G"), "done", false);
             L(s, s, "L2");
         },
         esSuccess, "done", {}, {"L1: ran"}, "Success"},
        {"the abort action ends the run as an error with its message alone",
         [](S &s) {
             // An ordinary failure reads "F - boom", with the action's name in front; here the
             // message is the bare text.
             Stop(s, *Add<TRunTestGroup>(s, s, "G"), "bad", true);
             L(s, s, "L");
         },
         esException, "bad", {}, {}, "Error at Ab"},
        {"after the exit flag only actions that always execute run",
         [](S &s) {
              Add<TRunTestExit>(s, s, "X");
             L(s, s, "L1");
             // L2 is an ordinary action. It runs because the finally above it runs, while L1 and
             // L3 beside that finally are skipped.
             L(s, *Add<TRunTestFinally>(s, s, "Fin"), "L2");
             L(s, s, "L3");
         },
         esSuccess, "", {}, {"  L2: ran"}, "Success"},
        {"an exit inside a group skips the rest of the script but its finally",
         [](S &s) {
              // The flag raised inside G also holds outside it, so L3 is skipped. L2 lies two
              // levels down, hence its four spaces.
              auto *g = Add<TRunTestGroup>(s, s, "G");
             Add<TRunTestExit>(s, *g, "X");
             L(s, *g, "L1");
             L(s, *Add<TRunTestFinally>(s, *g, "Fin"), "L2");
             L(s, s, "L3");
         },
         esSuccess, "", {}, {"    L2: ran"}, "Success"},
        {"a failure inside a finally after the exit still fails the run",
         [](S &s) {
             // The exit alone would end as a success; the failure that follows turns the status
             // into an exception.
             Add<TRunTestExit>(s, s, "X");
             Add<TRunTestFail>(s, *Add<TRunTestFinally>(s, s, "Fin"), "F");
         },
         esException, "F - boom", {"  F: boom"}, {}, "Error at F"},
        {"a disabled action does not run",
         [](S &s) {
             // F would fail the run if it were executed, so the success shows that a disabled
             // action is passed over.
             L(s, s, "L1")->SetEnabled(false);
             Add<TRunTestFail>(s, s, "F")->SetEnabled(false);
             L(s, s, "L2");
         },
         esSuccess, "", {}, {"L2: ran"}, "Success"},
        {"a break ends the loop's pass right after the breaking child",
         [](S &s) {
              // Three passes are set but L1 speaks once, so the break leaves the whole loop and
              // not only the first pass. L3 shows that the script itself goes on.
              auto *loop = Add<TRunTestLoop>(s, s, "Loop");
             loop->Count = 3;
             L(s, *loop, "L1");
             Add<TRunTestBreak>(s, *loop, "B");
             L(s, *loop, "L2");
             L(s, s, "L3");
         },
         esSuccess, "", {}, {"  L1: ran", "L3: ran"}, "Success"},
        {"a loop ends its pass when the exit flag goes up, finally or not",
         [](S &s) {
              // Unlike in a group, a finally after the exit is not reached here: the loop stops at
              // once, after L1 of the first pass.
              auto *loop = Add<TRunTestLoop>(s, s, "Loop");
             loop->Count = 3;
             L(s, *loop, "L1");
             Add<TRunTestExit>(s, *loop, "X");
             L(s, *Add<TRunTestFinally>(s, *loop, "Fin"), "L2");
             L(s, s, "L3");
         },
         esSuccess, "", {}, {"  L1: ran"}, "Success"},
        {"a loop runs every pass",
         [](S &s) {
             auto *loop = Add<TRunTestLoop>(s, s, "Loop");
             loop->Count = 2;
             L(s, *loop, "L");
         },
         esSuccess, "", {}, {"  L: ran", "  L: ran"}, "Success"},
    };
    RegisterScriptTestActions();
    for (const RunCase &test : cases) {
        SCOPED_TRACE(test.name);
        // A new script for each case, so no status, error or message of the case before carries
        // over.
        TJuxtornScript fresh;
        MessageLog messages;
        messages.Attach(fresh);
        fresh.SetWaitForExecute(true);
        test.build(fresh);
        fresh.PrepareForRun();
        fresh.Run();
        EXPECT_EQ(fresh.Status(), test.status);
        EXPECT_EQ(fresh.ErrorMessage(), test.errorMessage);
        EXPECT_EQ(messages.Texts(mtActionError), test.actionErrors);
        EXPECT_EQ(messages.Texts(mtInfo), test.infos);
        const QStringList finished = messages.Texts(mtFinished);
        ASSERT_EQ(finished.size(), 1);
        EXPECT_EQ(finished.first().section(QStringLiteral("s  "), 1), test.closing);
        EXPECT_FALSE(fresh.Running());
    }
}

TEST_F(ScriptRun, ExecuteResultsAfterAFailureAndAfterPreparing)
{
    auto *g1 = AddAction<TRunTestGroup>(script, script, "G1");
    auto *g2 = AddAction<TRunTestGroup>(script, *g1, "G2");
    auto *ignored = AddAction<TRunTestFail>(script, *g2, "Ignored");
    // Set on the first failing action only, so the run goes on to F, which ends it.
    ignored->SetIgnoreFailure(true);
    auto *failing = AddAction<TRunTestFail>(script, *g2, "F");
    auto *notRun = L(script, script, "NotRun");
    RunInline();
    // Enclosing actions pass the reported failure on and record nothing.
    EXPECT_EQ(g1->ExecuteResult(), esNone);
    EXPECT_EQ(g2->ExecuteResult(), esNone);
    EXPECT_EQ(ignored->ExecuteResult(), esException);
    EXPECT_EQ(failing->ExecuteResult(), esException);
    EXPECT_EQ(notRun->ExecuteResult(), esNone);
    // The first failure is the one kept, although F ended the run.
    EXPECT_EQ(script.ExceptionAction(), ignored);
    // The first failing action names the run's error even when it was
    // ignored and a later one ended the run.
    EXPECT_EQ(script.ErrorMessage(), "Ignored - boom");

    // Preparing clears the results and sets each Prefix from the depth: none for G1, two spaces
    // for G2, four for F.
    script.PrepareForRun();
    EXPECT_EQ(g1->ExecuteResult(), esNone);
    EXPECT_EQ(failing->ExecuteResult(), esNone);
    EXPECT_EQ(script.ExceptionAction(), nullptr);
    EXPECT_EQ(g1->Prefix, "");
    EXPECT_EQ(g2->Prefix, "  ");
    EXPECT_EQ(failing->Prefix, "    ");
}

TEST_F(ScriptRun, ClosingMessageCountsSecondsAndMillisecondsOfTheInjectedClock)
{
    // The elapsed value is what the action adds to the clock, in milliseconds: 61234 gives
    // 61.234s, with no minutes split off. In the last case the tick starts 256 before the wrap and
    // 0x150 is 336, so it ends at 80. Unsigned subtraction still gives 336, which is 0.336s.
    const struct
    {
        quint32 start;
        int elapsed;
        const char *expected;
    } cases[] = {
        {1000, 1005, "    1.005s  Success"},
        {1000, 12, "    0.012s  Success"},
        {0, 0, "    0.000s  Success"},
        {5, 61234, "    61.234s  Success"},
        {0xFFFFFF00u, 0x150, "    0.336s  Success"}, // the tick wraps during the run
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.expected);
        TJuxtornScript timed;
        MessageLog messages;
        messages.Attach(timed);
        timed.SetWaitForExecute(true);
        AddAction<TRunTestLog>(timed, timed, "Work")->Advance = test.elapsed;
        // Set anew for each case, as the clock still stands where the case before left it.
        TestClock::Set(test.start);
        timed.PrepareForRun();
        timed.Run();
        const std::vector<MessageLog::Message> all = messages.All();
        ASSERT_GE(all.size(), 2u);
        EXPECT_EQ(all.front().type, mtStarted);
        // The start message holds the time of day, which changes from run to run, so only its form
        // is checked.
        EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(all.front().text).hasMatch())
            << all.front().text.toStdString();
        EXPECT_EQ(all.back().type, mtFinished);
        EXPECT_EQ(all.back().text, test.expected);
    }
}

TEST_F(ScriptRun, StartAndClosingMessagesPassWithLogActionsOff)
{
    // Drops the text of Quiet but not the start, the error and the closing message, which make up
    // the three below.
    script.SetLogActions(false);
    L(script, script, "Quiet");
    AddAction<TRunTestFail>(script, script, "F");
    RunInline();
    const std::vector<MessageLog::Message> all = log.All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].type, mtStarted);
    EXPECT_EQ(all[1].type, mtActionError);
    EXPECT_EQ(all[1].text, "F: boom");
    EXPECT_EQ(all[2].text, "    0.000s  Error at F");
}

TEST_F(ScriptRun, AnActionWithLogOffReportsNothingButStillFails)
{
    // Switches off the report only: status and error message are those of any failure.
    AddAction<TRunTestFail>(script, script, "F")->SetLog(false);
    RunInline();
    EXPECT_TRUE(log.Texts(mtActionError).isEmpty());
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(script.ErrorMessage(), "F - boom");
}

TEST_F(ScriptRun, TimedActionsPassTheirProfileTime)
{
    script.SetLogTimes(true);
    // A start other than zero shows that the profile time is a difference: the clock ends at 542,
    // and 42 is reported.
    TestClock::Set(500);
    auto *work = AddAction<TRunTestLog>(script, script, "Work");
    work->Advance = 42;
    RunInline();
    const std::vector<MessageLog::Message> all = log.All();
    ASSERT_EQ(all.size(), 3u);
    // No text was set for this action, so nothing follows its name and the colon.
    EXPECT_EQ(all[1].text, "Work: ");
    EXPECT_EQ(all[1].profileTime, 42u);
}

TEST_F(ScriptRun, MessageRules)
{
    // Longer than the 255 characters an info message may have. The cut text keeps the first 255
    // and gives the full length, here 300.
    const QString longText(300, QLatin1Char('x'));
    const QString cut = QString(255, QLatin1Char('x')) + "... (300 bytes)";
    const struct
    {
        const char *name;
        TMessageType type;
        QString text;
        bool force;
        bool entire;
        bool logActions;
        // No value means that nothing is delivered, which differs from a message with an empty
        // text.
        std::optional<QString> delivered;
    } cases[] = {
        {"a long info message is cut", mtInfo, longText, false, false, true, "P:" + cut},
        {"a long error is whole", mtError, longText, false, false, true, "P:" + longText},
        {"a long action error is whole", mtActionError, longText, false, false, true, "P:" + longText},
        {"the caller may ask for the whole text", mtInfo, longText, false, true, true, "P:" + longText},
        {"255 characters are not cut", mtInfo, longText.left(255), false, false, true, "P:" + longText.left(255)},
        {"LogActions off drops an info", mtInfo, "i", false, false, false, std::nullopt},
        {"LogActions off passes a forced one", mtInfo, "i", true, false, false, "P:i"},
        {"LogActions off passes an error", mtError, "e", false, false, false, "P:e"},
        {"LogActions off passes an action error", mtActionError, "e", false, false, false, "P:e"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        TJuxtornScript target;
        MessageLog messages;
        messages.Attach(target);
        target.SetLogActions(test.logActions);
        // No run is needed: the message reaches OnMessage before AddMessage returns, with the
        // prefix and separator put in front.
        target.AddMessage("P", ":", test.text, test.type, 0, test.force, test.entire);
        const std::vector<MessageLog::Message> all = messages.All();
        if (!test.delivered) {
            EXPECT_TRUE(all.empty());
            continue;
        }
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].type, test.type);
        EXPECT_EQ(all[0].text, *test.delivered);
    }
}

TEST_F(ScriptRun, ActionMessagesCarryTheActionNameAndNothingWhenItsLogIsOff)
{
    auto *action = AddAction<TRunTestLog>(script, script, "Named");
    script.AddMessage("  ", action, "hello", mtInfo, false, false);
    action->SetLog(false);
    // An error that is forced would pass with LogActions off, but the action's own Log setting
    // outweighs both.
    script.AddMessage("  ", action, "dropped", mtError, true, true);
    EXPECT_EQ(log.Texts(mtInfo), QStringList{"  Named: hello"});
    EXPECT_TRUE(log.Texts(mtError).isEmpty());
}

TEST_F(ScriptRun, BaseGetValueKnowsNoValue)
{
    auto *action = AddAction<TRunTestLog>(script, script, "Orders");
    try {
        action->GetValue("Value", false);
        FAIL() << "no exception";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Action Orders does not know anything about the Value.");
    }
}

TEST_F(ScriptRun, ANewScriptHasAnEmptyVersionOneResponse)
{
    EXPECT_EQ(script.MobileApp().ResponseText(), R"({"Lines":[]})");
    // The second argument is the version of the request. It changes the empty response from Lines
    // to Rows.
    script.SetRequest(R"({"cmd":"get"})", 2);
    script.SetCustomResponse(R"({"x":1})");
    // Drops the custom response but keeps the version, so the new empty response still has Rows.
    script.ResetResponse();
    EXPECT_FALSE(script.CustomResponse());
    EXPECT_EQ(script.MobileApp().ResponseText(), R"({"Rows":[]})");
}

TEST_F(ScriptRun, TheDesignTimeRequestStandsInWhenNoneIsGiven)
{
    script.DesignTimeRequest()->RequestType = "get";
    script.DesignTimeRequest()->Fields = QStringList{"Name=Bolt", "Qty=4"};
    EXPECT_FALSE(script.Request().has_value());
    // Asking for the fields is what brings the design-time request in: there is no request before
    // this call and there is one after it. Of "Name=Bolt" only the part before the equals sign is
    // listed.
    EXPECT_EQ(script.GetRequestFields(), (QStringList{"Name", "Qty"}));
    ASSERT_TRUE(script.Request().has_value());
    EXPECT_EQ(script.Request()->find(u"Type")->toString(), "get");
}

namespace {

// Waits for a threaded run's OnFinished.
struct FinishedSignal
{
    std::promise<void> promise;
    // Declared after the promise because members are initialised in that order and this one is
    // taken from it.
    std::future<void> future = promise.get_future();
    void Attach(TJuxtornScript &script)
    {
        // A promise can be set only once, so each run needs a signal of its own. The handler keeps
        // a pointer to this object, which must therefore live until the run has finished.
        script.OnFinished = [this](QObject *) { promise.set_value(); };
    }
};

} // namespace

TEST_F(ScriptRun, CancelBetweenActionsAbortsTheRun)
{
    // The sleeping state is static and shared by all such actions, so what an earlier test left
    // behind has to go first.
    TRunTestSleep::Reset();
    script.SetWaitForExecute(false);
    AddAction<TRunTestSleep>(script, script, "Sleep");
    L(script, script, "After");
    FinishedSignal finished;
    finished.Attach(script);
    RunInline();
    // Makes sure that the run is inside Sleep, so the cancel arrives during an action and not
    // before the first one.
    TRunTestSleep::WaitUntilSleeping();
    EXPECT_TRUE(script.Running());
    script.SetCancel(true);
    finished.future.wait();
    EXPECT_FALSE(script.Running());
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(script.ErrorMessage(), CoreTexts::OperationAborted);
    EXPECT_TRUE(log.Texts(mtInfo).isEmpty());
    // The closing message names the action that was running when the cancel came, though that
    // action did not fail itself.
    EXPECT_EQ(ClosingStatus(), "Error at Sleep");
}

TEST_F(ScriptRun, ASecondRunWhileRunningIsRefusedAndLeavesTheFirstAlone)
{
    TRunTestSleep::Reset();
    script.SetWaitForExecute(false);
    AddAction<TRunTestSleep>(script, script, "Sleep");
    L(script, script, "After");
    FinishedSignal finished;
    finished.Attach(script);
    RunInline();
    TRunTestSleep::WaitUntilSleeping();

    std::atomic<int> refused{0};
    // Tried first from another thread and then from this one, since the refusal must not depend on
    // who calls.
    auto tryRun = [&] {
        try {
            script.Run();
        } catch (const EScriptBusy &error) {
            EXPECT_EQ(error.message(), "The script is already running.");
            ++refused;
        }
    };
    std::thread other(tryRun);
    other.join();
    tryRun();
    // Preparing is refused too, as it would clear results that the run in progress is still
    // writing.
    EXPECT_THROW(script.PrepareForRun(), EScriptBusy);
    EXPECT_EQ(refused, 2);

    // Lets the sleeping action return, so the first run ends as if nobody had tried to start
    // another.
    TRunTestSleep::Open();
    finished.future.wait();
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(log.Texts(mtInfo), QStringList{"After: ran"});
    // The refused attempts sent no start message.
    EXPECT_EQ(log.Texts(mtStarted).size(), 1);

    // Once the run has ended the script runs again.
    script.RunningThread()->WaitFor();
    // A fresh signal, as the promise in the first one is already used up.
    FinishedSignal again;
    again.Attach(script);
    RunInline();
    again.future.wait();
    script.RunningThread()->WaitFor();
    EXPECT_EQ(log.Texts(mtInfo).size(), 2);
}

TEST_F(ScriptRun, DestroyingARunningScriptCancelsAndJoinsTheRun)
{
    TRunTestSleep::Reset();
    // Made with new so that the test decides when it is destroyed. It leaves WaitForExecute alone,
    // so the run gets its own thread.
    auto *doomed = new TJuxtornScript;
    AddAction<TRunTestSleep>(*doomed, *doomed, "Sleep");
    AddAction<TRunTestFail>(*doomed, *doomed, "NeverRuns");
    MessageLog messages;
    messages.Attach(*doomed);
    doomed->PrepareForRun();
    doomed->Run();
    TRunTestSleep::WaitUntilSleeping();
    // The destructor returns only when the run thread has ended, so the checks below need no
    // further wait.
    delete doomed;
    EXPECT_TRUE(TRunTestSleep::SawCancel());
    EXPECT_TRUE(messages.Texts(mtActionError).isEmpty());
    // The closing message is still delivered while the script is being destroyed.
    EXPECT_EQ(messages.Texts(mtFinished).size(), 1);
}

TEST_F(ScriptRun, DatabasesAreClosedOnTheThreadThatUsedThem)
{
    script.SetWaitForExecute(false);
    TJuxScriptDatabase *database = script.Databases()->Add();
    database->SetDatabaseName("Sales");
    database->SetConnectionType("TRunTestConnection");
    // Written in capitals, while the database is named "Sales": the lookup ignores case.
    AddAction<TRunTestOpen>(script, script, "Open")->Text = "SALES";
    FinishedSignal finished;
    finished.Attach(script);
    RunInline();
    finished.future.wait();
    // The join makes the fields that the run thread wrote readable here without a lock.
    script.RunningThread()->WaitFor();
    auto *connection = static_cast<TRunTestConnection *>(database->Connection());
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(connection->Opens, 1);
    EXPECT_FALSE(connection->Connected());
    EXPECT_NE(connection->OpenedOn, std::this_thread::get_id());
    // The connection is closed by the thread that opened it, and this happens before that thread
    // ends.
    EXPECT_EQ(connection->ClosedOn, connection->OpenedOn);
}

TEST_F(ScriptRun, OnlyTheDesignerHearsOfStartEndAndNodeRepaints)
{
    L(script, script, "One");
    AddAction<TRunTestFail>(script, script, "Two")->SetIgnoreFailure(true);
    // The same script runs twice, so only design mode can explain the different events.
    for (const bool designer : {false, true}) {
        SCOPED_TRACE(designer);
        SetDesignMode(designer);
        QStringList events;
        // The handlers are set again in each pass because they hold a reference to events, which
        // is local to the pass.
        script.OnStart = [&](QObject *sender) {
            EXPECT_EQ(sender, &script);
            events.append("start");
        };
        script.OnEnd = [&](TProjectThread *sender) {
            EXPECT_EQ(sender, script.RunningThread());
            events.append("end");
        };
        script.OnInvalidateNode = [&](QObject *sender) { events.append(sender->objectName()); };
        script.OnFinished = [&](QObject *) { events.append("finished"); };
        RunInline();
        // Design mode is not part of the script, so it is switched off before another test can see
        // it.
        SetDesignMode(false);
        // Each action is repainted twice. The end event follows OnFinished, and outside the
        // designer OnFinished is the only one of these events.
        const QStringList expected = designer
                                         ? QStringList{"start", "One", "One", "Two", "Two", "finished", "end"}
                                         : QStringList{"finished"};
        EXPECT_EQ(events, expected);
    }
}

namespace {

// Where a listener throws during the end of a run.
enum class EndThrower { ClosingMessage, OnFinished, OnEnd };

struct EndFailureCase
{
    const char *name;
    EndThrower thrower;
    bool threaded;
    bool runFails;
    // What the script reports after the run: the listener's text, or the run's own error where
    // there already was one.
    QString errorMessage;
};

} // namespace

TEST(ScriptRunEnd, EveryStepOfTheEndRunsWhenAListenerThrows)
{
    const EndFailureCase cases[] = {
        {"closing message, inline", EndThrower::ClosingMessage, false, false, "listener failed"},
        {"closing message, threaded", EndThrower::ClosingMessage, true, false, "listener failed"},
        {"closing message after a failed run keeps the run's error", EndThrower::ClosingMessage, false, true,
         "F - boom"},
        {"OnFinished, threaded", EndThrower::OnFinished, true, false, "listener failed"},
        {"OnEnd, inline", EndThrower::OnEnd, false, false, "listener failed"},
    };
    RegisterScriptTestActions();
    for (const EndFailureCase &test : cases) {
        SCOPED_TRACE(test.name);
        // OnEnd is raised only in design mode, so every case needs it on.
        SetDesignMode(true);
        TJuxtornScript script;
        script.SetWaitForExecute(!test.threaded);
        TJuxScriptDatabase *database = script.Databases()->Add();
        database->SetDatabaseName("Sales");
        database->SetConnectionType("TRunTestConnection");
        // Opens the connection, so that finding it closed later shows that the closing step ran.
        AddAction<TRunTestOpen>(script, script, "Open")->Text = "Sales";
        if (test.runFails)
            AddAction<TRunTestFail>(script, script, "F");
        // Atomic because the threaded cases count on the run thread.
        std::atomic<int> finished{0};
        std::atomic<int> ended{0};
        std::atomic<int> closings{0};
        script.OnMessage = [&](QObject *, TMessageType type, const QString &, quint32, quint32) {
            if (type != mtFinished)
                return;
            ++closings;
            if (test.thrower == EndThrower::ClosingMessage)
                throw Exception("listener failed");
        };
        script.OnFinished = [&](QObject *) {
            ++finished;
            // A standard exception here, where the other two throw the program's own class, so the
            // end of a run has to cope with both.
            if (test.thrower == EndThrower::OnFinished)
                throw std::runtime_error("listener failed");
        };
        script.OnEnd = [&](TProjectThread *) {
            ++ended;
            if (test.thrower == EndThrower::OnEnd)
                throw Exception("listener failed");
        };
        script.PrepareForRun();
        // What a listener throws becomes the script's error and does not reach the caller of Run,
        // inline or not.
        EXPECT_NO_THROW(script.Run());
        script.RunningThread()->WaitFor();
        SetDesignMode(false);
        EXPECT_FALSE(script.Running());
        EXPECT_FALSE(script.Busy());
        EXPECT_EQ(closings, 1);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(database->Connection()->Connected());
        // Even a run whose actions all succeeded ends as an exception when a listener throws.
        EXPECT_EQ(script.Status(), esException);
        EXPECT_EQ(script.ErrorMessage(), test.errorMessage);
        // The script runs again.
        script.OnMessage = nullptr;
        script.OnFinished = nullptr;
        script.OnEnd = nullptr;
        script.PrepareForRun();
        script.Run();
        script.RunningThread()->WaitFor();
        // With the listeners gone the actions alone decide the status, so nothing of the earlier
        // error stays behind.
        EXPECT_EQ(script.Status(), test.runFails ? esException : esSuccess);
    }
}

TEST_F(ScriptRun, ARunCancelledBeforeItsFirstActionNamesNoActionOfAnEarlierRun)
{
    auto *gone = L(script, script, "Gone");
    RunInline();
    // After a run RunningAction still points to the last action. Once that is deleted the pointer
    // would dangle if preparing did not clear it.
    ASSERT_EQ(script.RunningAction(), gone);
    // The designer deletes the action the last run ended in.
    delete gone;
    L(script, script, "Fresh");
    script.PrepareForRun();
    EXPECT_EQ(script.RunningAction(), nullptr);
    EXPECT_EQ(script.BreakPointAction(), nullptr);
    // The stop command arrives before the first action starts.
    const TMessageEvent record = script.OnMessage;
    script.OnMessage = [&](QObject *sender, TMessageType type, const QString &text, quint32 thread, quint32 time) {
        record(sender, type, text, thread, time);
        // The start message is sent before the first action, so the cancel is in force before
        // Fresh can begin.
        if (type == mtStarted)
            script.SetCancel(true);
    };
    script.Run();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(script.ErrorMessage(), CoreTexts::OperationAborted);
    const QStringList finished = log.Texts(mtFinished);
    // The log still holds the closing message of the first run, hence two.
    ASSERT_EQ(finished.size(), 2);
    // No action had started, so nothing follows the last space. The name of the deleted action
    // must not turn up here.
    EXPECT_EQ(finished.last().section(QStringLiteral("s  "), 1), "Error at ");
}

namespace {

// Holds the first preparation of a run until the test lets it go on.
class TPreparationGate : public TJuxScriptAction
{
public:
    using TJuxScriptAction::TJuxScriptAction;
    void Execute() override {}
    void PrepareForRun() override
    {
        TJuxScriptAction::PrepareForRun();
        // Only the first preparation waits. A later one passes straight through, since setting the
        // promise again would throw.
        if (preparations++ > 0)
            return;
        preparing.set_value();
        // Blocks the starting thread in the middle of preparing until the test sets proceed. A
        // future can be taken from a promise once, so this line must not run twice.
        proceed.get_future().wait();
    }
    std::atomic<int> preparations{0};
    std::promise<void> preparing;
    std::promise<void> proceed;
};

// Refuses to be prepared, as an action with a bad setting.
class TPreparationFailure : public TJuxScriptAction
{
public:
    using TJuxScriptAction::TJuxScriptAction;
    void Execute() override {}
    // Throws while the actions are being prepared, before a run exists.
    void PrepareForRun() override { throw Exception("bad setting"); }
};

} // namespace

TEST(ScriptRunStart, AFailedPreparationLeavesTheScriptFreeToStart)
{
    RegisterScriptTestActions();
    TJuxtornScript script;
    script.SetWaitForExecute(true);
    auto *bad = new TPreparationFailure(&script);
    script.Add(bad);
    // Both ways to start are tried. The claim on the script is taken before the actions are
    // prepared, so each has to give it up again when one of them throws.
    EXPECT_THROW(script.PrepareAndRun(), Exception);
    EXPECT_FALSE(script.Busy());
    EXPECT_THROW(script.PrepareForRun(), Exception);
    EXPECT_FALSE(script.Busy());
    // Deleting the action takes it out of the script, so the next preparation meets only Work.
    delete bad;
    L(script, script, "Work");
    script.PrepareAndRun();
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_FALSE(script.Busy());
}

TEST(ScriptRunStart, NoSecondStartWhileARunIsBeingPrepared)
{
    using Start = std::function<void(TJuxtornScript &)>;
    // Two ways to start, each met by the three second starts below, which gives six pairs.
    const std::pair<const char *, Start> starts[] = {
        {"PrepareForRun, then Run",
         [](TJuxtornScript &s) {
             s.PrepareForRun();
             s.Run();
         }},
        {"PrepareAndRun", [](TJuxtornScript &s) { s.PrepareAndRun(); }},
    };
    const std::pair<const char *, Start> secondStarts[] = {
        {"Run", [](TJuxtornScript &s) { s.Run(); }},
        {"PrepareForRun", [](TJuxtornScript &s) { s.PrepareForRun(); }},
        {"PrepareAndRun", [](TJuxtornScript &s) { s.PrepareAndRun(); }},
    };
    RegisterScriptTestActions();
    for (const auto &[firstName, firstStart] : starts) {
        SCOPED_TRACE(firstName);
        TJuxtornScript script;
        MessageLog log;
        log.Attach(script);
        script.SetWaitForExecute(true);
        auto *gate = new TPreparationGate(&script);
        gate->setObjectName("Gate");
        script.Add(gate);
        L(script, script, "Work");
        // Needs a thread of its own because the gate holds the start inside the preparation.
        std::thread first([&script, &firstStart] { firstStart(script); });
        // Once this returns, the first start is known to be in the middle of preparing, so the
        // attempts below are not a race.
        gate->preparing.get_future().wait();
        for (const auto &[name, start] : secondStarts) {
            SCOPED_TRACE(name);
            try {
                start(script);
                ADD_FAILURE() << "a second start was accepted";
            } catch (const EScriptBusy &error) {
                // The message is that of a script already running, though no action has been
                // executed yet.
                EXPECT_EQ(error.message(), "The script is already running.");
            }
        }
        // Released only after every second start was refused. The join then makes sure that the
        // inline run is over before its results are read.
        gate->proceed.set_value();
        first.join();
        EXPECT_EQ(script.Status(), esSuccess);
        // A refused start that had got through would show as a second start message or a second
        // text from Work.
        EXPECT_EQ(log.Texts(mtStarted).size(), 1);
        EXPECT_EQ(log.Texts(mtInfo), QStringList{"Work: ran"});
        EXPECT_FALSE(script.Busy());
    }
}
