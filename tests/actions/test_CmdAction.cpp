/*
 * Runs real programs from /bin and /usr/bin through a command action in a script, then judges the
 * action by the script's status, its logged messages and the state of the child process. The log
 * is read by position: the first executed message shows the command line and the second the
 * program's output, both led by the action's name. Child processes are followed through /proc, so
 * the process checks need Linux.
 */
#include "ActionTestSupport.h"

#include "actions/ActionTexts.h"
#include "actions/TCmdAction.h"
#include "core/support/CodePage.h"

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/stat.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The process's state letter from /proc, or 0 when no such process exists.
char ProcessState(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The program name stands in parentheses and may hold blanks or a ')' itself, so the last ')'
    // is sought. In "42 (sh) S 1" it is at index 6 and the state letter at 8.
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() ? line.at(close + 2) : 0;
}

// Waits until the condition holds; ctest's time limit ends a hang.
template<class Condition>
void AwaitCondition(Condition condition)
{
    while (!condition())
        std::this_thread::sleep_for(20ms);
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CmdAction : public ActionRunTest
{
protected:
    TCmdAction *AddCmd(const QString &command, bool wait)
    {
        auto *cmd = Add<TCmdAction>(script, "C");
        cmd->Command = command;
        cmd->Wait = wait;
        return cmd;
    }

    QStringList Executed() const { return log.Texts(mtActionExecuted); }
    QStringList Errors() const { return log.Texts(mtActionError); }

    // A program that prints each of its arguments between angle brackets.
    QString ArgumentPrinter()
    {
        const QString path = m_folder.filePath("args");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // A for without a list walks the script's own arguments unsplit, so an argument that was
        // broken up on the way shows as an extra line.
        file.write("#!/bin/sh\nfor a; do printf '<%s>\\n' \"$a\"; done\n");
        // Closed before use because Linux refuses to execute a file that is still open for
        // writing.
        file.close();
        chmod(path.toLocal8Bit().constData(), 0755);
        return path;
    }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(CmdAction, AWaitedCommandLogsItsOutputAsOneMessage)
{
    AddCmd(R"(/bin/sh -c "echo one; echo two")", true);
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(Executed(), (QStringList{R"(C: execute /bin/sh -c "echo one; echo two")", "C: one\r\ntwo"}));
}

TEST_F(CmdAction, ANonZeroExitFailsAfterTheOutputIsLogged)
{
    struct Case { QString command; QString error; };
    // $$ is the shell's own process id, so the second command kills itself; signal 9 is reported
    // as 128 + 9 = 137.
    const Case cases[] = {
        {R"(/bin/sh -c "echo partial; exit 3")", "C: Error 3"},
        {R"(/bin/sh -c "echo partial; kill -KILL $$")", "C: Error 137"},
    };
    for (const Case &c : cases) {
        ActionScript run;
        auto *cmd = run.Add<TCmdAction>(run.script, "C");
        cmd->Command = c.command;
        cmd->Wait = true;
        run.RunScript();
        SCOPED_TRACE(c.command.toStdString());
        EXPECT_NE(run.script.Status(), esSuccess);
        EXPECT_EQ(run.log.Texts(mtActionExecuted).value(1), "C: partial");
        EXPECT_EQ(run.log.Texts(mtActionError), QStringList{c.error});
    }
}

TEST_F(CmdAction, ACommandStillRunningAfterTenSecondsFailsAndGoesOn)
{
    // exec puts sleep in the shell's place under the same process id, so the number printed by
    // echo is that of the process still running later.
    AddCmd(R"(/bin/sh -c "echo $$; exec sleep 30")", true);
    RunScript();
    EXPECT_EQ(Errors(), QStringList{"C: Error 259"});
    const pid_t pid = Executed().value(1).mid(3).toInt();
    ASSERT_GT(pid, 0);
    // State Z, a zombie, would mean the program had ended; the action gives up waiting but must
    // leave it running.
    const char state = ProcessState(pid);
    EXPECT_TRUE(state != 0 && state != 'Z') << state;
    kill(pid, SIGKILL);
    AwaitCondition([pid] { return ProcessState(pid) == 0; });
}

TEST_F(CmdAction, OutputOfOneMebibyteFillsTheBuffer)
{
    // 2097152 bytes are two mebibytes, twice the capacity in the test's name.
    AddCmd("/usr/bin/head -c 2097152 /dev/zero", true);
    RunScript();
    EXPECT_EQ(Errors(), QStringList{"C: " + ActionTexts::CaptureBufferFull});
}

TEST_F(CmdAction, OutputKeepsItsLettersInUtf8AndTheLegacyCodePage)
{
    struct Case { QString bytes; QString text; };
    const Case cases[] = {
        {R"(caf\303\251)", QStringLiteral("caf\u00e9")},  // UTF-8
        {R"(caf\351)", QStringLiteral("caf\u00e9")},      // Windows-1252
    };
    for (const Case &c : cases) {
        ActionScript run;
        auto *cmd = run.Add<TCmdAction>(run.script, "C");
        cmd->Command = "/usr/bin/printf " + c.bytes;
        cmd->Wait = true;
        run.RunScript();
        EXPECT_EQ(run.log.Texts(mtActionExecuted).value(1), "C: " + c.text) << c.bytes.toStdString();
    }
}

TEST_F(CmdAction, AnInsertedValueStaysOneArgument)
{
    auto *value = Add<TRunTestValue>(script, "V");
    value->Value = Variant(QStringLiteral(R"(two  blanks "quoted"; touch hacked)"));
    value->SetEnabled(false);
    AddCmd(ArgumentPrinter() + R"( %V.Value% "last one")", true);
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors().join('|').toStdString();
    EXPECT_EQ(Executed().value(1), R"(C: <two  blanks "quoted"; touch hacked>)" "\r\n<last one>");
    // Looked up in the working directory, where a shell would have created it had it run the text
    // after the semicolon.
    EXPECT_FALSE(QFile::exists("hacked"));
}

TEST_F(CmdAction, WithoutWaitTheActionGoesOnAtOnceAndLeavesNoZombie)
{
    // The command blocks until the test writes into the pipe, which it only
    // does after the run has ended.
    const QString fifo = m_folder.filePath("fifo");
    const QString out = m_folder.filePath("out");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // The id goes to a temporary name first and mv puts it in place, so once the file exists its
    // content is complete.
    AddCmd(QStringLiteral(R"(/bin/sh -c "read x < %1; echo $$ > %2.tmp; mv %2.tmp %2")").arg(fifo, out), false);
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    {
        QFile writer(fifo);
        ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
        writer.write("go\n");
    }
    AwaitCondition([&] { return QFile::exists(out); });
    const pid_t pid = ReadAll(out).trimmed().toInt();
    ASSERT_GT(pid, 0);
    // A zombie keeps its /proc entry, so 0 is reached only after the ended child has been reaped.
    AwaitCondition([pid] { return ProcessState(pid) == 0; });
}

TEST_F(CmdAction, AProgramThatCannotStart)
{
    struct Case { bool wait; QStringList errors; };
    const Case cases[] = {
        {true, {"C: Cannot execute /nonexistent/program: No such file or directory"}},
        {false, {}},
    };
    for (const Case &c : cases) {
        ActionScript run;
        auto *cmd = run.Add<TCmdAction>(run.script, "C");
        cmd->Command = "/nonexistent/program x";
        cmd->Wait = c.wait;
        run.RunScript();
        EXPECT_EQ(run.log.Texts(mtActionError), c.errors) << c.wait;
    }
}

TEST_F(CmdAction, AnEmptyCommandIsReported)
{
    TCmdAction *cmd = AddCmd({}, true);
    cmd->Validate();
    EXPECT_EQ(cmd->Errors, QStringList{"Define command."});
}
