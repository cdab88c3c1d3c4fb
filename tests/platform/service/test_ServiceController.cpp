/*
 * Tests the service controllers without touching real services. For systemd, a shell script found
 * first on PATH plays systemctl: it hands out prepared unit states and logs its calls, and the
 * tests compare that log with the commands they expect in order. The stub must be in place before
 * a controller runs a command, since it works by changing the PATH of the whole test process. The
 * process controller is tested with a pid file in a temporary folder.
 */
#include "platform/service/ProcessServiceController.h"
#include "platform/service/ServiceTexts.h"
#include "platform/service/SystemdServiceController.h"

#include "core/support/Exception.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A stand-in "systemctl" first on PATH. Each "show" answers the next line
// of the file "states" ("LoadState ActiveState CanStop"; the last line
// repeats); "start" and "stop" exit with the code in "fail" (0 without the
// file) and print "refused" on the error stream when it is not 0. Every
// call is written to "calls".
class SystemctlStub
{
public:
    explicit SystemctlStub(const QStringList &States)
        : m_oldPath(qgetenv("PATH"))
    {
        // The script picks its answer by line number, so each state gets a line of its own, the
        // last one included.
        Write("states", States.join(u'\n') + u'\n');
        Write("systemctl", QStringLiteral(R"(#!/bin/sh
dir=$(dirname "$0")
echo "$*" >> "$dir/calls"
case "$1" in
show)
    n=$(cat "$dir/count" 2>/dev/null || echo 0)
    n=$((n + 1))
    echo "$n" > "$dir/count"
    line=$(sed -n "${n}p" "$dir/states")
    [ -n "$line" ] || line=$(tail -n 1 "$dir/states")
    set -- $line
    printf 'LoadState=%s\nActiveState=%s\nSubState=x\nCanStop=%s\n' "$1" "$2" "$3"
    ;;
start|stop)
    code=$(cat "$dir/fail" 2>/dev/null || echo 0)
    [ "$code" = 0 ] || echo refused >&2
    exit "$code"
    ;;
esac
)"));
        // The search along PATH needs the execute bit, and the shell needs read access to run the
        // script.
        QFile::setPermissions(m_folder.filePath("systemctl"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The old PATH stays behind the folder because the script itself calls cat, sed, tail and
        // dirname.
        qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_oldPath);
    }
    // The body runs before the members are destroyed, so PATH is restored before the folder is
    // deleted.
    ~SystemctlStub() { qputenv("PATH", m_oldPath); }

    void FailWith(int Code) { Write("fail", QString::number(Code)); }
    // One entry per call, its arguments joined by blanks. The log does not exist until the first
    // call, so no calls gives an empty list.
    QStringList Calls() const
    {
        QFile file(m_folder.filePath("calls"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    void Write(const QString &Name, const QString &Text)
    {
        QFile file(m_folder.filePath(Name));
        file.open(QIODevice::WriteOnly);
        file.write(Text.toUtf8());
    }

    QTemporaryDir m_folder;
    QByteArray m_oldPath;
};

// Compared as a whole with logged calls, so a change to the properties the controller asks for, or
// to their order, must be made here too.
const QString Show = QStringLiteral("show -p LoadState,ActiveState,SubState,CanStop BrimvaleSvc.service");

SystemdServiceController Controller()
{
    SystemdServiceController controller(QStringLiteral("BrimvaleSvc"));
    controller.SetTimeouts(2000, 1);
    return controller;
}

// Gives an empty text when nothing is thrown, so a call that succeeds cannot pass for one that
// failed with "refused". Exceptions of other types pass through to the test framework.
QString MessageOf(const std::function<void()> &Call)
{
    try {
        Call();
    } catch (const Exception &error) {
        return error.message();
    }
    return {};
}

} // namespace

TEST(SystemdServiceController, StatesOfTheUnit)
{
    struct Case
    {
        QString line;
        bool found;
        TServiceState state;
    };
    // A failed unit counts as stopped and a reloading one as still running. A unit that is not
    // found also reads as stopped, so only Find tells the two apart.
    const Case cases[] = {
        {"not-found inactive no", false, TServiceState::ssStopped},
        {"loaded inactive yes", true, TServiceState::ssStopped},
        {"loaded failed yes", true, TServiceState::ssStopped},
        {"loaded activating yes", true, TServiceState::ssStartPending},
        {"loaded active yes", true, TServiceState::ssRunning},
        {"loaded reloading yes", true, TServiceState::ssRunning},
        {"loaded deactivating yes", true, TServiceState::ssStopPending},
    };
    for (const Case &test : cases) {
        // A new stub per case starts with an empty log and count; its single line answers both
        // Find and State.
        SystemctlStub stub({test.line});
        SystemdServiceController controller = Controller();
        EXPECT_EQ(controller.Find(), test.found) << test.line.toStdString();
        EXPECT_EQ(controller.State(), test.state) << test.line.toStdString();
        EXPECT_EQ(stub.Calls().value(0), Show);
    }
}

TEST(SystemdServiceController, StartWaitsUntilTheUnitIsActive)
{
    // The third query is the first to see "active" and ends the wait, hence three "show" calls
    // after "start".
    SystemctlStub stub({"loaded activating yes", "loaded activating yes", "loaded active yes"});
    SystemdServiceController controller = Controller();
    controller.ServiceStart(true);
    EXPECT_EQ(stub.Calls(), QStringList({"start BrimvaleSvc.service", Show, Show, Show}));
}

TEST(SystemdServiceController, AUnitStuckActivatingFailsTheWaitAfterTheTimeOut)
{
    // The one line repeats without end, so only the time limit can finish the wait.
    SystemctlStub stub({"loaded activating yes"});
    SystemdServiceController controller(QStringLiteral("BrimvaleSvc"));
    controller.SetTimeouts(300, 20);
    EXPECT_EQ(MessageOf([&] { controller.ServiceStart(true); }), ServiceTexts::NoReaction);
}

TEST(SystemdServiceController, StopIsRefusedWhenTheUnitCannotStop)
{
    SystemctlStub stub({"loaded active no"});
    SystemdServiceController controller = Controller();
    EXPECT_EQ(MessageOf([&] { controller.ServiceStop(true); }), ServiceTexts::CannotStop);
    // The refusal must come from the CanStop answer, before any stop command is sent.
    for (const QString &call : stub.Calls())
        EXPECT_FALSE(call.startsWith("stop")) << call.toStdString();
}

TEST(SystemdServiceController, StopWaitsUntilTheUnitIsInactive)
{
    // The first state answers the CanStop query made before the stop; the other two serve the wait
    // after it.
    SystemctlStub stub({"loaded active yes", "loaded deactivating yes", "loaded inactive yes"});
    SystemdServiceController controller = Controller();
    controller.ServiceStop(true);
    EXPECT_EQ(stub.Calls(), QStringList({Show, "stop BrimvaleSvc.service", Show, Show}));
}

TEST(SystemdServiceController, ARefusedStartRaisesSystemctlsReason)
{
    SystemctlStub stub({"loaded inactive yes"});
    // The script prints the word with a line feed on its error stream; the message is expected
    // without the line feed.
    stub.FailWith(1);
    SystemdServiceController controller = Controller();
    EXPECT_EQ(MessageOf([&] { controller.ServiceStart(true); }), "refused");
}

TEST(ProcessServiceController, AStaleOrForeignPidIsNoRunningService)
{
    QTemporaryDir folder;
    const QString pidFile = folder.filePath("Brimvale.pid");
    ProcessServiceController controller(QStringLiteral("/bin/true"), pidFile);
    EXPECT_TRUE(controller.Find());
    EXPECT_EQ(controller.State(), TServiceState::ssStopped); // no pid file

    // This test's own process lives, but it is not the service's program.
    ServicePidFile(pidFile).Write();
    // A live pid is not enough, since the system can give a dead service's number to another
    // program.
    EXPECT_EQ(controller.State(), TServiceState::ssStopped);
    EXPECT_FALSE(controller.AcceptsStop());
    EXPECT_EQ(MessageOf([&] { controller.ServiceStop(false); }), ServiceTexts::CannotStop);

    // A process that is gone.
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Far above the highest pid Linux hands out (4194304), so no process can have it.
    file.write("999999999\n");
    // Closing flushes the buffer; otherwise State could read an empty file.
    file.close();
    EXPECT_EQ(controller.State(), TServiceState::ssStopped);

    // Find depends on the program file, even though the pid file exists here.
    EXPECT_FALSE(ProcessServiceController(folder.filePath("missing"), pidFile).Find());
}

TEST(ServicePidFile, RemoveLeavesAnotherProcesssFile)
{
    QTemporaryDir folder;
    const ServicePidFile pidFile(folder.filePath("Brimvale.pid"));
    pidFile.Write();
    EXPECT_EQ(pidFile.Read(), ::getpid());
    pidFile.Remove();
    EXPECT_FALSE(QFile::exists(pidFile.FileName()));

    // The file now names process 1, so Remove must leave it in place, and Read still returns 1.
    QFile file(pidFile.FileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\n");
    file.close();
    pidFile.Remove();
    EXPECT_EQ(pidFile.Read(), 1);
}
