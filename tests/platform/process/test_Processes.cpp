/*
 * Starts real programs, mostly short shell scripts, and checks how they are captured, spawned
 * detached and reaped. The scripts often print their own process id first, so that a test can look
 * the process up in /proc after the call under test has returned. Processes left running on
 * purpose are long sleeps, which the tests kill themselves. The tests need a Linux-style /proc and
 * the usual command-line tools.
 */
#include "platform/process/CapturedProcess.h"
#include "platform/process/ProcessReaper.h"
#include "platform/process/ProcessSpawn.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

ProcessSpawnRequest Shell(const QString &script)
{
    return {QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, {}, ProcessStreams::Detached, -1};
}

CapturedRun Capture(const ProcessSpawnRequest &request, std::chrono::milliseconds timeout = 10s,
                    qsizetype capacity = 1 << 20)
{
    return RunAndCapture(request, timeout, capacity);
}

// The process's state letter from /proc, or 0 when no such process exists.
char ProcessState(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The program name stands in parentheses and may itself contain spaces or a ')', so the search
    // runs from the end. In "42 (a) b) S 1" the last ')' is followed by a space and then the state
    // letter, hence close + 2.
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() ? line.at(close + 2) : 0;
}

bool Alive(pid_t pid)
{
    const char state = ProcessState(pid);
    // A zombie still has its /proc entry but has already ended, so it does not count as alive.
    return state != 0 && state != 'Z';
}

// Waits (without a time limit of its own; ctest's limit ends a hang) until
// the condition holds.
template<class Condition>
void AwaitCondition(Condition condition)
{
    while (!condition())
        std::this_thread::sleep_for(20ms);
}

} // namespace

TEST(CapturedProcess, EndedProcessesGiveTheirOutputAndExit)
{
    struct Case { QString script; QByteArray output; bool signalled; int code; };
    // Standard error lands in the same output as standard output, in the order written. Code holds
    // the exit status, or the signal number when Signalled is true; 255 is an ordinary status and
    // not a failure to start.
    const Case cases[] = {
        {"echo one; echo two", "one\ntwo\n", false, 0},
        {"echo out; echo err >&2; echo out2", "out\nerr\nout2\n", false, 0},
        {"printf partial; exit 3", "partial", false, 3},
        {"kill -TERM $$", "", true, SIGTERM},
        {"exit 255", "", false, 255},
    };
    for (const Case &c : cases) {
        const CapturedRun run = Capture(Shell(c.script));
        SCOPED_TRACE(c.script.toStdString());
        EXPECT_EQ(run.Result, CapturedRun::Ended);
        EXPECT_EQ(run.Output, c.output);
        EXPECT_EQ(run.Exit.Signalled, c.signalled);
        EXPECT_EQ(run.Exit.Code, c.code);
    }
}

TEST(CapturedProcess, ArgumentsReachTheProgramAsTheyAre)
{
    // No shell is involved here, so quotes, semicolons and $HOME must come out unchanged. printf
    // repeats its format for each further argument, which gives one bracketed line per argument
    // and shows where each one begins and ends.
    const ProcessSpawnRequest request{QStringLiteral("printf"),
                                      {QStringLiteral("[%s]\\n"), QStringLiteral("a b"),
                                       QStringLiteral("c\"d; echo x"), QStringLiteral("$HOME")},
                                      {}, ProcessStreams::Detached, -1};
    const CapturedRun run = Capture(request);
    EXPECT_EQ(run.Result, CapturedRun::Ended);
    EXPECT_EQ(run.Output, "[a b]\n[c\"d; echo x]\n[$HOME]\n");
}

TEST(CapturedProcess, RunsInTheGivenFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProcessSpawnRequest request{QStringLiteral("pwd"), {}, dir.path(), ProcessStreams::Detached, -1};
    const CapturedRun run = Capture(request);
    // pwd may print the resolved path when the temporary folder lies behind a symbolic link, so
    // the expected path is made canonical too.
    EXPECT_EQ(run.Output.trimmed(), QDir(dir.path()).canonicalPath().toLocal8Bit());
}

TEST(CapturedProcess, AProgramThatCannotStartTellsWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plainFile = dir.filePath("plain");
    const QString noProgram = dir.filePath("no-program");
    {
        QFile plain(plainFile);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write("echo never\n");
        QFile text(noProgram);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("\x01\x02 not a program");
        // The file may be executed but has no format the kernel knows, which leads to ENOEXEC.
        // Both files are closed at the end of this block, before the runs below, so that their
        // text is on disk and no open write handle affects the start.
        ASSERT_TRUE(text.setPermissions(text.permissions() | QFileDevice::ExeOwner));
    }
    struct Case { QString program; QString workDir; int error; };
    // The third case has a valid program, so its ENOENT comes from the missing working folder. The
    // plain file exists but lacks the execute permission, which gives EACCES.
    const Case cases[] = {
        {"/nonexistent/program", {}, ENOENT},
        {"no-such-program-anywhere", {}, ENOENT},
        {"/bin/true", "/nonexistent/folder", ENOENT},
        {plainFile, {}, EACCES},
        {noProgram, {}, ENOEXEC},
    };
    for (const Case &c : cases) {
        const CapturedRun run
            = Capture({c.program, {}, c.workDir, ProcessStreams::Detached, -1});
        SCOPED_TRACE(c.program.toStdString());
        EXPECT_EQ(run.Result, CapturedRun::NotStarted);
        EXPECT_EQ(run.Error, c.error);
    }
}

TEST(CapturedProcess, AProcessPastTheDeadlineGoesOnRunning)
{
    // exec replaces the shell without changing the process id, so the number printed by echo is
    // also that of the sleep.
    const CapturedRun run = Capture(Shell("echo $$; exec sleep 30"), 300ms);
    EXPECT_EQ(run.Result, CapturedRun::StillRunning);
    const pid_t pid = run.Output.trimmed().toInt();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(Alive(pid));
    kill(pid, SIGKILL);
    // State 0 means the /proc entry is gone. A killed child stays as a zombie until it is waited
    // for, so this ends only when something has reaped the process after the capture gave up on
    // it.
    AwaitCondition([pid] { return ProcessState(pid) == 0; });
}

TEST(CapturedProcess, AFullBufferEndsTheCaptureAtItsCapacity)
{
    // The process id goes out first and so survives the cut at 1000 bytes; the 5000 zero bytes
    // after it overfill the buffer. The sleep then shows that the process outlives its capture.
    const CapturedRun run = Capture(Shell("echo $$; head -c 5000 /dev/zero; exec sleep 30"), 10s, 1000);
    EXPECT_EQ(run.Result, CapturedRun::BufferFull);
    EXPECT_EQ(run.Output.size(), 1000);
    const pid_t pid = run.Output.left(run.Output.indexOf('\n')).toInt();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(Alive(pid));
    kill(pid, SIGKILL);
}

TEST(CapturedProcess, AChildHoldingThePipeDoesNotKeepTheCallerWaiting)
{
    // The background sleep keeps the pipe's write end open after the shell
    // ended; the capture ends with the shell all the same.
    const CapturedRun run = Capture(Shell("sleep 30 & echo $!; echo done"), 60s);
    EXPECT_EQ(run.Result, CapturedRun::Ended);
    const QList<QByteArray> lines = run.Output.split('\n');
    // The first line is the id of the background sleep, needed for the kill below, and the second
    // is the shell's last word. The check guards both accesses by index.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(1), "done");
    kill(lines.at(0).toInt(), SIGKILL);
}

TEST(CapturedProcess, TheChildGetsOnlyTheStandardStreams)
{
    // A descriptor the program opened without close-on-exec stays out.
    const int leaked = open("/dev/null", O_RDONLY);
    ASSERT_GE(leaked, 0);
    const CapturedRun run = Capture(Shell("ls /proc/$$/fd"));
    close(leaked);
    EXPECT_EQ(run.Output, "0\n1\n2\n");
}

TEST(ProcessSpawn, DetachedProcessesHaveTheirOwnSessionAndNoStreams)
{
    const SpawnedProcess process = SpawnProcess(Shell("exec sleep 30"));
    ASSERT_TRUE(process.Started());
    // The spawned process is a shell at first. Waiting until its executable is sleep makes sure
    // that the exec is over before the session and the descriptors are read.
    AwaitCondition([&] { return QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(process.Pid)).endsWith("sleep"); });
    // A session's id is the process id of its leader, so equality means the child leads a new
    // session.
    EXPECT_EQ(getsid(process.Pid), process.Pid);
    for (int fd = 0; fd < 3; ++fd)
        EXPECT_EQ(QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/%2").arg(process.Pid).arg(fd)),
                  QStringLiteral("/dev/null"));
    kill(process.Pid, SIGKILL);
    const ProcessExit exit = WaitForProcess(process.Pid);
    EXPECT_TRUE(exit.Signalled);
    EXPECT_EQ(exit.Code, SIGKILL);
}

TEST(ProcessReaper, AdoptedProcessesLeaveNoZombie)
{
    const SpawnedProcess process = SpawnProcess(Shell("exit 0"));
    ASSERT_TRUE(process.Started());
    ProcessReaper::Adopt(process.Pid);
    // The test never waits for the child itself, so the entry can vanish from /proc only because
    // the adopted process was reaped elsewhere.
    AwaitCondition([&] { return ProcessState(process.Pid) == 0; });
    EXPECT_EQ(ProcessReaper::Pending(), 0);
}
