#include "RunTestSupport.h"

#include "core/files/IniFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QRegularExpression errorLine(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d: (.*)$"));

// A free loopback port, held by the returned server until it is closed.
quint16 HoldPort(QTcpServer &holder)
{
    holder.listen(QHostAddress::LocalHost, 0);
    return holder.serverPort();
}

void WriteSettings(const QString &folder, int timerInterval = 60000)
{
    IniFile ini(folder + QStringLiteral("/Brimvale.ini"));
    ini.writeString("Settings", "ListenAddress", "127.0.0.1");
    ini.writeInteger("Settings", "TimerInterval", timerInterval);
}

} // namespace

TEST(ServerProgram, StartsWithoutTriggerFileServesDefaultPortAndStopsOnSigterm)
{
    QTemporaryDir data;
    WriteSettings(data.path());
    ServerProcess server(data.path());
    server.Start();
    ASSERT_TRUE(WaitFor([] { return Accepts(8090); }));
    EXPECT_TRUE(server.Running());

    EXPECT_EQ(server.Stop(SIGTERM), 0);
    EXPECT_TRUE(PortFree(8090));
    EXPECT_TRUE(FileLines(data.filePath("errors.log")).isEmpty());
}

TEST(ServerProgram, SigintStopsItToo)
{
    QTemporaryDir data;
    WriteSettings(data.path());
    QTcpServer holder;
    const quint16 port = HoldPort(holder);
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
    const quint16 port = HoldPort(holder);
    const QString script = WriteScript(data.filePath("empty.jux"));
    WriteTriggerFile(data.filePath("Triggers.juxserver"), port, TimeTriggerBlock("Every", script));
    WriteSettings(data.path(), 200);

    ServerProcess server(data.path());
    server.Start();
    const QString log = data.filePath("errors.log");
    ASSERT_TRUE(WaitFor([&] { return !FileLines(log).isEmpty(); }));
    EXPECT_TRUE(server.Running());
    const QStringList lines = FileLines(log);
    ASSERT_EQ(lines.size(), 1);
    const QRegularExpressionMatch match = errorLine.match(lines.first());
    ASSERT_TRUE(match.hasMatch()) << lines.first().toStdString();
    EXPECT_TRUE(match.captured(1).startsWith("Error starting server: ")) << lines.first().toStdString();

    // The time trigger runs all the same: its row reaches the history.
    const QString history = data.filePath("Brimvale.abs");
    EXPECT_TRUE(WaitFor([&] { return SqliteCount(history, "TriggerName = 'Every' AND Status = 0") >= 1; }));

    EXPECT_EQ(server.Stop(SIGTERM), 0);
    EXPECT_EQ(FileLines(log).size(), 1);
}

TEST(ServerProgram, InstallAndUninstallWriteAndRemoveTheUnit)
{
    QTemporaryDir root;
    const QString unitPath = root.filePath("etc/systemd/system/BrimvaleSvc.service");
    QString output;
    ASSERT_EQ(ServerProcess::RunToEnd({"/INSTALL", "--root=" + root.path()}, &output), 0)
        << output.toStdString();
    EXPECT_TRUE(output.contains("installed")) << output.toStdString();
    QFile unit(unitPath);
    ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(unit.readAll());
    EXPECT_TRUE(text.contains("Description=Juxtorn Brim Vale\n"));
    EXPECT_TRUE(text.contains("ExecStart=" + QFileInfo(ServerProcess::Executable()).canonicalFilePath() + "\n")
                || text.contains("ExecStart=" + ServerProcess::Executable() + "\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("WantedBy=multi-user.target\n"));
    unit.close();

    ASSERT_EQ(ServerProcess::RunToEnd({"--uninstall", "/Silent", "--root=" + root.path()}, &output), 0)
        << output.toStdString();
    EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();
    EXPECT_FALSE(QFile::exists(unitPath));
}

TEST(ServerProgram, SilentInstallSaysNothing)
{
    QTemporaryDir root;
    QString output;
    ASSERT_EQ(ServerProcess::RunToEnd({"/install", "/silent", "--root=" + root.path()}, &output), 0);
    EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();
    EXPECT_TRUE(QFile::exists(root.filePath("etc/systemd/system/BrimvaleSvc.service")));
}
