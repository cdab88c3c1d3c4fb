/*
 * Starts the real server program as a process of its own, each time on a fresh temporary data
 * folder, and judges it from outside: by its port, its exit code, its error log and its history
 * database. A test first writes the settings and, where it needs one, a trigger file, since the
 * server finds them in that folder when it starts. It then polls with WaitFor until the server
 * shows the awaited state, and sends a signal to end it. The install tests run the program to its
 * end against a temporary root folder instead.
 */
#include "ExampleServer.h"
#include "RunTestSupport.h"

#include "core/files/IniFile.h"
#include "server/TJuxtornServerFile.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Group 1 is the message after the time stamp, so a test can check the text without knowing when
// the line was written.
const QRegularExpression errorLine(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d: (.*)$"));

// A free loopback port, held by the returned server until it is closed.
quint16 HoldPort(QTcpServer &holder)
{
    // Port 0 lets the system pick a free port, which is then read back from the listening socket.
    holder.listen(QHostAddress::LocalHost, 0);
    return holder.serverPort();
}

// Writes the settings the server reads at its start; tests that depend on a time trigger pass a
// shorter interval than the default.
void WriteSettings(const QString &folder, int timerInterval = 60000)
{
    IniFile ini(folder + QStringLiteral("/Brimvale.ini"));
    ini.writeString("Settings", "ListenAddress", "127.0.0.1");
    ini.writeInteger("Settings", "TimerInterval", timerInterval);
}

} // namespace

TEST(ServerProgram, StartsWithoutTriggerFileServesDefaultPortAndStopsOnSigterm)
{
    // The default port on a loopback address of the test's own (all of
    // 127.0.0.0/8 is this machine), so that whatever listens on that port
    // elsewhere, or another test run at the same time, is not in the way.
    const quint32 host = QRandomGenerator::global()->bounded(1u << 16);
    // The upper byte of host gives the third part, the lower byte the fourth, kept within 1 to
    // 254. For host 0x0AFF that is 10 and 1 + 255 % 254 = 2, so 127.101.10.2.
    const QString address = QStringLiteral("127.%1.%2.%3").arg(101).arg(host >> 8).arg(1 + (host & 0xff) % 254);
    const quint16 port = quint16(TJuxtornServerFile().Port());
    // Another program may listen on this port on all addresses at once, which no choice of
    // loopback address gets around; the test is then skipped, not failed.
    if (!PortFree(port, address))
        GTEST_SKIP() << "the default port is taken on all local addresses";
    QTemporaryDir data;
    WriteSettings(data.path());
    // Replaces the listen address that WriteSettings has just put in, before the server is
    // started.
    IniFile(data.filePath("Brimvale.ini")).writeString("Settings", "ListenAddress", address);
    ServerProcess server(data.path());
    server.Start();
    ASSERT_TRUE(WaitFor([&] { return Accepts(port, address); }));
    EXPECT_TRUE(server.Running());

    EXPECT_EQ(server.Stop(SIGTERM), 0);
    // A clean exit code alone would not show that the listening socket is gone.
    EXPECT_TRUE(PortFree(port, address));
    EXPECT_TRUE(FileLines(data.filePath("errors.log")).isEmpty());
}

TEST(ServerProgram, SigtermEndsTheServerWhileARequestsRunLoopsForEver)
{
    QTemporaryDir data;
    WriteSettings(data.path());
    // The condition is true on each pass, so this run ends by being cancelled and not by itself.
    WriteBytes(data.filePath("forever.juxscript"), "object TJuxtornScript\n"
                                                   "  Version = '1.4'\n"
                                                   "  object Forever: TWhileLoopAction\n"
                                                   "    Expression = '1 = 1'\n"
                                                   "  end\n"
                                                   "end\n");
    const quint16 port = FreePort();
    WriteTriggerFile(data.filePath("Triggers.juxserver"), port,
                     QStringLiteral("    object Forever: TMobileAppTrigger\n"
                                    "      Enabled = True\n"
                                    "      ScriptFileName = '%1'\n"
                                    "      WaitForResult = True\n"
                                    "    end\n")
                         .arg(data.filePath("forever.juxscript")));
    // No trigger is running yet at this point; the loop begins with the request sent below.
    ServerProcess server(data.path());
    server.Start();
    ASSERT_TRUE(WaitFor([port] { return Accepts(port); }));
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    // The run goes on inside the request, on the connection's thread.
    CurlPost looping(url, R"({"cmd":"Search","table":"Forever"})");
    // Polls with further requests until the run is listed, so that the signal surely arrives in
    // the middle of it. An earlier signal would test no more than an idle server.
    ASSERT_TRUE(WaitFor([&] {
        return CurlPost(url, R"({"cmd":"RunningThreads"})").Finish().Body.contains(R"("name":"Forever")");
    }));

    // The run is cancelled, so the stop neither hangs nor waits out the
    // runs' time to end (which would leave a line in the error log).
    EXPECT_EQ(server.Stop(SIGTERM, 10000), 0);
    // Collects the curl process whose request was cut off; what it received does not matter here.
    looping.Finish();
    EXPECT_TRUE(FileLines(data.filePath("errors.log")).isEmpty())
        << FileLines(data.filePath("errors.log")).join("\n").toStdString();
}

TEST(ServerProgram, SigintStopsItToo)
{
    QTemporaryDir data;
    WriteSettings(data.path());
    QTcpServer holder;
    const quint16 port = HoldPort(holder);
    // Frees the port again for the server; the next test leaves the holder listening to get the
    // opposite case.
    holder.close();
    WriteTriggerFile(data.filePath("Triggers.juxserver"), port);
    ServerProcess server(data.path());
    server.Start();
    ASSERT_TRUE(WaitFor([port] { return Accepts(port); }));
    EXPECT_EQ(server.Stop(SIGINT), 0);
    EXPECT_TRUE(PortFree(port));
}

TEST(ServerProgram, PortInUseGivesOneErrorLineAndTheServerGoesOn)
{
    QTemporaryDir data;
    QTcpServer holder;
    // The holder listens until the test ends, so the server cannot get this port at any time.
    const quint16 port = HoldPort(holder);
    const QString script = WriteScript(data.filePath("empty.jux"));
    WriteTriggerFile(data.filePath("Triggers.juxserver"), port, TimeTriggerBlock("Every", script));
    // A short interval brings the time trigger up soon after the start.
    WriteSettings(data.path(), 200);

    ServerProcess server(data.path());
    server.Start();
    const QString log = data.filePath("errors.log");
    // The port is taken by the holder, so Accepts would prove nothing; the first log line is the
    // sign that the server has tried to listen.
    ASSERT_TRUE(WaitFor([&] { return !FileLines(log).isEmpty(); }));
    EXPECT_TRUE(server.Running());
    const QStringList lines = FileLines(log);
    ASSERT_EQ(lines.size(), 1);
    const QRegularExpressionMatch match = errorLine.match(lines.first());
    ASSERT_TRUE(match.hasMatch()) << lines.first().toStdString();
    EXPECT_TRUE(match.captured(1).startsWith("Error starting server: ")) << lines.first().toStdString();

    // The time trigger runs all the same: its row reaches the history.
    const QString history = data.filePath("Brimvale.abs");
    // Waits for at least one row, as the trigger may have run more than once by the time the
    // history is read.
    EXPECT_TRUE(WaitFor([&] { return SqliteCount(history, "TriggerName = 'Every' AND Status = 0") >= 1; }));

    EXPECT_EQ(server.Stop(SIGTERM), 0);
    // Counted again after the stop: neither the time spent running nor the shutdown may have added
    // a line.
    EXPECT_EQ(FileLines(log).size(), 1);
}

TEST(ServerProgram, InstallAndUninstallWriteAndRemoveTheUnit)
{
    // The unit goes below this folder instead of the machine's own /etc, so the test needs no
    // special rights and leaves no service behind.
    QTemporaryDir root;
    const QString unitPath = root.filePath("etc/systemd/system/BrimvaleSvc.service");
    QString output;
    // The switches are written in mixed ways across these tests, with a slash or two dashes and in
    // upper or lower case, and all forms must be understood.
    ASSERT_EQ(ServerProcess::RunToEnd({"/INSTALL", "--root=" + root.path()}, &output), 0)
        << output.toStdString();
    EXPECT_TRUE(output.contains("installed")) << output.toStdString();
    QFile unit(unitPath);
    ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(unit.readAll());
    EXPECT_TRUE(text.contains("Description=Juxtorn Brim Vale\n"));
    // Either form of the path is accepted, because the two differ when the program is reached
    // through a symbolic link.
    EXPECT_TRUE(text.contains("ExecStart=" + QFileInfo(ServerProcess::Executable()).canonicalFilePath() + "\n")
                || text.contains("ExecStart=" + ServerProcess::Executable() + "\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("WantedBy=multi-user.target\n"));
    unit.close();

    ASSERT_EQ(ServerProcess::RunToEnd({"--uninstall", "/Silent", "--root=" + root.path()}, &output), 0)
        << output.toStdString();
    // With the silent switch the exit code and the missing unit file are the signs of success.
    EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();
    EXPECT_FALSE(QFile::exists(unitPath));
}

TEST(ServerProgram, SilentInstallSaysNothing)
{
    QTemporaryDir root;
    QString output;
    // The switch must silence the message but not the work, so the unit file is checked as well.
    ASSERT_EQ(ServerProcess::RunToEnd({"/install", "/silent", "--root=" + root.path()}, &output), 0);
    EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();
    EXPECT_TRUE(QFile::exists(root.filePath("etc/systemd/system/BrimvaleSvc.service")));
}
