/*
 * Tests the lock action, the shared locks behind it and the kill task action with real threads and
 * processes. For the locks, a LockScript builds a run, a HoldingRun keeps one inside its lock on
 * another thread, and a Journal shared by the runs records who got in when. Latches fix the order
 * of the steps, so no test depends on delays. Two of the kill task tests copy an executable under
 * a name made with the process id, so that a kill by that name reaches just the processes they
 * started.
 */
#include "ActionTestSupport.h"

#include "actions/ActionLocks.h"
#include "actions/ActionTexts.h"
#include "actions/ProcessSnapshot.h"
#include "actions/TKillTaskAction.h"
#include "actions/TLockAction.h"
#include "core/support/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <future>
#include <latch>
#include <mutex>
#include <thread>

namespace {

// Runs the test's code when the run reaches it.
class TCallbackAction : public TJuxScriptAction
{
public:
    using TJuxScriptAction::TJuxScriptAction;
    void Execute() override { OnExecute(); }
    // Has to be set before the run, since calling an empty std::function throws. It is called on
    // the thread that runs the script, so what it captures must outlive that run.
    std::function<void()> OnExecute;
};

// What the runs of a test did, in order, from whichever thread.
class Journal
{
public:
    void Add(const QString &line)
    {
        std::lock_guard lock(m_mutex);
        m_lines.append(line);
    }
    QStringList Lines() const
    {
        // The copy is made under the mutex, so a caller can go through the lines while other runs
        // still add to them.
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

class LockScript : public ActionScript
{
public:
    // The number decides which kind of lock is taken. In the tests below 5 takes the numbered lock
    // even though an id is given, while 0, -7 and 9 go by the id.
    TLockAction *AddLock(TJuxScriptObject &parent, int number, const QString &id = {})
    {
        auto *lock = Add<TLockAction>(parent, "Lock");
        lock->Lock = number;
        lock->LockId = id;
        return lock;
    }
    TCallbackAction *Callback(TJuxScriptObject &parent, std::function<void()> callback)
    {
        auto *action = Add<TCallbackAction>(parent, "Callback");
        action->OnExecute = std::move(callback);
        return action;
    }
    // The async policy forces a thread of its own; a deferred run would start only at get(), and a
    // test waiting on a latch before that would hang. The script must outlive the future, as the
    // thread uses this object.
    std::future<void> RunOnThread()
    {
        return std::async(std::launch::async, [this] { RunScript(); });
    }
};

class Lock : public ::testing::Test
{
};

// A run that holds its lock until the test lets it go.
struct HoldingRun
{
    // Returns only when the run is inside its lock and has written its "in" line, because the
    // callback counts entered down after both. The callback keeps the address of this object,
    // which therefore has to stay where it is.
    HoldingRun(int number, const QString &id, Journal &journal, const QString &name)
    {
        TLockAction *lock = run.AddLock(run.script, number, id);
        run.Callback(*lock, [this, &journal, name] {
            journal.Add(name + " in");
            entered.count_down();
            release.wait();
            journal.Add(name + " out");
        });
        done = run.RunOnThread();
        entered.wait();
    }
    // To be called exactly once. Without it the future's destructor would wait for a run that
    // itself still waits on release; a second call would have no latch count and no result left to
    // take.
    void Release()
    {
        release.count_down();
        done.get();
    }

    LockScript run;
    std::latch entered{1};
    std::latch release{1};
    // Declared last and so destroyed first: its destructor waits for the thread while the script
    // and the latches still exist.
    std::future<void> done;
};

// Only prepares the run; the caller decides on which thread it goes.
void AddJournalRun(LockScript &run, int number, const QString &id, Journal &journal, const QString &name)
{
    TLockAction *lock = run.AddLock(run.script, number, id);
    run.Callback(*lock, [&journal, name] { journal.Add(name + " in"); });
}

} // namespace

TEST_F(Lock, TheSameLockFromTwoRunsGoesInTurn)
{
    struct Case
    {
        int number;
        QString id;
        QString logText;
    };
    for (const Case &c : {Case{3, {}, "3"}, Case{0, "orders", "orders"}, Case{-7, "orders", "orders"}}) {
        SCOPED_TRACE(c.logText.toStdString());
        Journal journal;
        HoldingRun first(c.number, c.id, journal, "first");
        LockScript second;
        AddJournalRun(second, c.number, c.id, journal, "second");
        std::future<void> secondDone = second.RunOnThread();
        // The expected order does not depend on whether the second run has already reached the
        // lock. The first writes its "out" line while still holding it, so "second in" can only
        // come later.
        first.Release();
        secondDone.get();
        EXPECT_EQ(journal.Lines(), (QStringList{"first in", "first out", "second in"}));
        EXPECT_EQ(second.Trace(), (QStringList{"Lock: " + ActionTexts::LockOn.arg(c.logText)}));
        EXPECT_EQ(second.script.Status(), esSuccess);
    }
    // A name is listed only while some run holds it, so the list has to be empty again.
    EXPECT_TRUE(ActionLocks::instance().NamedLocks().isEmpty());
}

TEST_F(Lock, DifferentNamesDoNotWaitForEachOther)
{
    Journal journal;
    HoldingRun first(0, "A", journal, "A");
    LockScript second;
    AddJournalRun(second, 0, "B", journal, "B");
    // This runs on the test's own thread while A is still held on the other one, so both locks are
    // in use at once.
    second.RunScript(); // would hang if B waited for A
    EXPECT_EQ(journal.Lines(), (QStringList{"A in", "B in"}));
    EXPECT_EQ(ActionLocks::instance().NamedLocks(), QStringList{"A"});
    first.Release();
    EXPECT_TRUE(ActionLocks::instance().NamedLocks().isEmpty());
}

TEST_F(Lock, AFailingChildReleasesTheLock)
{
    // Once with a numbered lock and once with the name F.
    for (const int number : {4, 0}) {
        LockScript failing;
        TLockAction *lock = failing.AddLock(failing.script, number, "F");
        auto *fail = failing.Add<TRunTestFail>(*lock, "Fail");
        fail->Text = "broken";
        failing.RunScript();
        EXPECT_EQ(failing.script.Status(), esException);
        EXPECT_TRUE(ActionLocks::instance().NamedLocks().isEmpty());
        // Another thread gets the same lock at once.
        Journal journal;
        LockScript later;
        AddJournalRun(later, number, "F", journal, "later");
        // This has to be another thread: a numbered lock can be taken again by the thread that
        // holds it, so one left locked would go unnoticed here.
        later.RunOnThread().get();
        EXPECT_EQ(journal.Lines(), QStringList{"later in"});
    }
}

// Numbered locks are recursive mutexes, so the inner action gets the lock its own thread already
// holds instead of waiting for itself.
TEST_F(Lock, ANumberedLockNestsInItselfOnOneThread)
{
    LockScript run;
    TLockAction *outer = run.AddLock(run.script, 1);
    TLockAction *inner = run.AddLock(*outer, 1);
    inner->setObjectName("Inner");
    run.Log(*inner, "Body");
    run.RunScript();
    EXPECT_EQ(run.script.Status(), esSuccess);
    EXPECT_EQ(run.Trace(), (QStringList{"Lock: lock on 1", "Inner: lock on 1", "Body: ran"}));
}

TEST_F(Lock, ARunAskingAgainForANameItHoldsFailsAndReleasesIt)
{
    LockScript run;
    TLockAction *outer = run.AddLock(run.script, 0, "held");
    // The number 9 differs from the outer 0, but both lead to the lock named "held". A named lock
    // is not recursive, so the inner action fails rather than wait for its own run, and the outer
    // one gives the name back as the error passes through.
    TLockAction *inner = run.AddLock(*outer, 9, "held");
    inner->setObjectName("Inner");
    run.Log(*inner, "Body");
    run.RunScript();
    EXPECT_EQ(run.script.Status(), esException);
    EXPECT_TRUE(run.script.ErrorMessage().contains(ActionTexts::LockAlreadyHeld.arg("held")))
        << run.script.ErrorMessage().toStdString();
    EXPECT_FALSE(run.Trace().contains("Body: ran"));
    EXPECT_TRUE(ActionLocks::instance().NamedLocks().isEmpty());
}

TEST_F(Lock, CancellingTheRunEndsItsWait)
{
    for (const int number : {5, 0}) {
        SCOPED_TRACE(number);
        ActionLocks &locks = ActionLocks::instance();
        // Held by the test's thread, so the run has to wait.
        QRecursiveMutex &numbered = locks.NumberedLock(5);
        if (number == 5)
            numbered.lock();
        else
            ASSERT_TRUE(locks.AcquireNamedLock("busy"));
        LockScript run;
        // The callback stands before the lock action, so the cancel comes once the script is under
        // way: either just before the lock is reached or during the wait. Both must end with the
        // abort message.
        std::latch started{1};
        run.Callback(run.script, [&started] { started.count_down(); });
        TLockAction *lock = run.AddLock(run.script, number, "busy");
        run.Log(*lock, "Body");
        std::future<void> done = run.RunOnThread();
        started.wait();
        run.script.SetCancel(true);
        // The lock is still held at this point, so the run can only end because its wait notices
        // the cancel.
        done.get();
        EXPECT_EQ(run.script.Status(), esException);
        EXPECT_TRUE(run.script.ErrorMessage().contains(EAbort().message())) << run.script.ErrorMessage().toStdString();
        EXPECT_FALSE(run.Trace().contains("Body: ran"));
        // Released on the thread that took it, as a mutex requires, so that the next pass and
        // later tests find the lock free.
        if (number == 5)
            numbered.unlock();
        else
            locks.ReleaseNamedLock("busy");
    }
}

TEST(KillTask, ProcessNamesMatchInAnyCaseAlsoWithoutExe)
{
    // A task name has to equal one of the three texts as a whole, in any case and also with an
    // .exe ending taken off. Worker.EXE matches as worker and work.exe as work, while worker-cli
    // is only the end of the path and does not match. Without its ending, .exe leaves nothing to
    // compare.
    const RunningProcess process{42, "worker", "work", "/opt/bin/worker-cli"};
    struct Case
    {
        QString taskName;
        bool matches;
    };
    for (const Case &c : {Case{"worker", true}, Case{"WORKER", true}, Case{"Worker.EXE", true}, Case{"work.exe", true},
                          Case{"/opt/bin/worker-cli", true}, Case{"worker-cli", false}, Case{"work", true},
                          Case{"worker.ex", false}, Case{"", false}, Case{".exe", false}}) {
        SCOPED_TRACE(c.taskName.toStdString());
        EXPECT_EQ(MatchesTaskName(process, c.taskName), c.matches);
    }
}

TEST(KillTask, EndsEveryCopyOfTheProgramAndRunsNoChild)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Seven letters and at most seven digits stay within the 15 characters that Linux keeps of a
    // process name, so the name is not cut short.
    const QString name = QStringLiteral("bvsleep%1").arg(QCoreApplication::applicationPid());
    const QString program = folder.filePath(name);
    ASSERT_TRUE(QFile::copy("/bin/sleep", program));
    QProcess first;
    QProcess second;
    QStringList expected;
    for (QProcess *process : {&first, &second}) {
        process->start(program, {"600"});
        ASSERT_TRUE(process->waitForStarted());
        expected.append("Kill: kill task " + QString::number(process->processId()));
    }
    ActionScript run;
    auto *kill = run.Add<TKillTaskAction>(run.script, "Kill");
    // The upper case and the added ending make the run depend on the loose matching: bvsleep42
    // would be asked for as BVSLEEP42.exe.
    kill->TaskName = name.toUpper() + ".exe";
    run.Log(*kill, "Child");
    run.RunScript();
    EXPECT_EQ(run.script.Status(), esSuccess);
    // The programs would sleep for 600 seconds, so an end within the 60 allowed comes from the
    // kill, and CrashExit shows that a signal caused it.
    for (QProcess *process : {&first, &second}) {
        EXPECT_TRUE(process->waitForFinished(60000));
        EXPECT_EQ(process->exitStatus(), QProcess::CrashExit);
    }
    QStringList trace = run.Trace();
    // The processes may be found in any order, so both lists are sorted before they are compared.
    trace.sort();
    expected.sort();
    EXPECT_EQ(trace, expected);
}

TEST(KillTask, AnUnknownNameLogsNothing)
{
    ActionScript run;
    auto *kill = run.Add<TKillTaskAction>(run.script, "Kill");
    kill->TaskName = "no-such-program-anywhere.exe";
    run.RunScript();
    EXPECT_EQ(run.script.Status(), esSuccess);
    EXPECT_TRUE(run.Trace().isEmpty());
}

// The file of the running test program (these tests have no application
// object to ask).
QString ThisProgram()
{
    // The link leads to the executable of the process that asks, so inside the copy this gives the
    // copy's own unique name.
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

// The own name is asked for in a copy of this program with a name no other
// process has, so that the tests running beside this one under the
// program's own name are never reached. The copy runs this same test with
// the variable set, and then asks to kill its own name.
TEST(KillTask, NeverEndsItsOwnProcess)
{
    const char *inCopy = "BRIMVALE_TEST_KILL_OWN_NAME";
    // Only the copy sees the variable, so it takes this branch and does not start a further copy
    // of itself.
    if (qEnvironmentVariableIsSet(inCopy)) {
        ActionScript run;
        auto *kill = run.Add<TKillTaskAction>(run.script, "Kill");
        kill->KillProcessesByName(QFileInfo(ThisProgram()).fileName());
        EXPECT_TRUE(run.log.All().empty()); // this process still runs, and nothing was logged
        return;
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString copy = folder.filePath(QStringLiteral("bvself%1").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(QFile::copy(ThisProgram(), copy));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(inCopy), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    // The filter keeps the copy to this one test; otherwise it would run the whole program again.
    child.start(copy, {"--gtest_filter=KillTask.NeverEndsItsOwnProcess"});
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    const QByteArray output = child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A filter that matches no test can also end with code 0, so this line proves that the test
    // ran in the copy.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}

// Process one is asked for by its name only where no other process shares
// that name (in a container it may be a shell, and every other shell would go).
TEST(KillTask, NeverEndsProcessOne)
{
    QFile initName("/proc/1/comm");
    ASSERT_TRUE(initName.open(QIODevice::ReadOnly));
    // The kernel ends the name with a line break, which has to go or the name would match no
    // process.
    const QString name = QString::fromLocal8Bit(initName.readAll()).trimmed();
    // Uses the same matching as the action, so whatever else the kill could reach is found
    // beforehand and leads to a skip.
    for (const RunningProcess &process : TakeProcessSnapshot())
        if (process.Pid != 1 && MatchesTaskName(process, name))
            GTEST_SKIP() << "another process shares the name of process one";
    ActionScript run;
    auto *kill = run.Add<TKillTaskAction>(run.script, "Kill");
    kill->KillProcessesByName(name);
    // A process that is killed leaves a "kill task" line, so the empty log shows that process one
    // was passed over.
    EXPECT_TRUE(run.log.All().empty());
}
