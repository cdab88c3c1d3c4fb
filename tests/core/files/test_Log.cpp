/*
 * Exercises TqzLog by writing lines and reading the log file back as a list of strings. The
 * LogTest cases share a fixture that turns the log on and points it at a file in a temporary
 * folder. Those LogAuto cases that call Auto() first write the Log section of the program's ini
 * file, since Auto() takes the settings from there. Between them they cover the line layout,
 * filtering by group and level, failed writes, concurrent writers and numbered session files.
 */
#include "core/files/IniFile.h"
#include "core/files/IniUtils.h"
#include "core/files/Log.h"
#include "core/values/RegionalSettings.h"

#include "tests/support/DataFolderGuard.h"
#include "tests/support/QtPrinters.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// A file that can't be opened gives an empty list, whereas an empty file gives one
// "<unterminated>" entry, so the two cases stay distinguishable.
QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (!text.endsWith('\n'))
        return {"<unterminated>" + text};
    // Without dropping the last newline, split would add an empty string at the end: "a\nb\n" has
    // to give two lines, not three.
    text.chop(1);
    return text.split('\n');
}

class LogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        log.setFileName(path());
        log.setEnabled(true);
    }
    QString path() const { return m_dir.path() + "/test.log"; }

    // Declared before the log, so the log is destroyed first and the folder is removed after it.
    QTemporaryDir m_dir;
    TqzLog log;
};

TEST_F(LogTest, LineIsTimeGroupAndText)
{
    EXPECT_EQ(log.DateFormat(), "dd.mm.yyyy hh:nn:ss");
    EXPECT_EQ(log.DetailLevel(), 0);
    log.Write("qzReport", "band printed");
    log.Write("no group");
    log.setWriteTimeAndGroup(false);
    log.Write("qzReport", QString::fromUtf8("text alone, ünïcödé"));
    const QStringList lines = linesOf(path());
    ASSERT_EQ(lines.size(), 3);
    // The stamp is 19 characters plus a semicolon, which is why the checks below take the rest of
    // the line from position 20.
    const QRegularExpression stamp("^(\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d);");
    const QRegularExpressionMatch match = stamp.match(lines[0]);
    ASSERT_TRUE(match.hasMatch()) << lines[0].toStdString();
    // Qt writes months as MM and minutes as mm, while the log's own format uses mm and nn.
    EXPECT_TRUE(QDateTime::fromString(match.captured(1), "dd.MM.yyyy hh:mm:ss").isValid());
    EXPECT_EQ(lines[0].mid(20), "qzReport;band printed");
    EXPECT_TRUE(stamp.match(lines[1]).hasMatch());
    // An absent group still leaves its separator, so the number of fields doesn't change.
    EXPECT_EQ(lines[1].mid(20), ";no group");
    EXPECT_EQ(lines[2], QString::fromUtf8("text alone, ünïcödé"));
}

TEST_F(LogTest, DateFormatUsesTheRegionalSeparators)
{
    RegionalSettings regional;
    regional.DateSeparator = '-';
    regional.TimeSeparator = '.';
    RegionalSettings::setProgram(regional);
    // "/" and ":" stand for the regional separators, here "-" and ".", and text in either kind of
    // quotes is copied literally.
    log.setDateFormat("yyyy/mm/dd hh:mm 'at' \"h\"");
    log.Write("g", "t");
    // The regional settings are program-wide, so they are put back before the first assertion that
    // could leave the test early.
    RegionalSettings::setProgram(RegionalSettings());
    const QStringList lines = linesOf(path());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d at h;g;t$")
                    .match(lines[0])
                    .hasMatch())
        << lines[0].toStdString();
}

TEST_F(LogTest, GroupsAndLevelsFilterLines)
{
    log.setValidGroups({"qzReport", "Other"});
    log.setDetailLevel(2);
    log.setWriteTimeAndGroup(false);
    // A line passes when its level is at least 2 and its group is listed, in either case, or
    // empty. "Third" at level 9 shows that a high level doesn't make up for an unlisted group.
    const struct
    {
        const char *group;
        int level;
        bool written;
    } cases[] = {
        {"qzReport", 2, true}, {"QZREPORT", 5, true}, {"Other", 2, true}, {"Third", 9, false},
        {"", 2, true},         {"qzReport", 1, false}, {"", 1, false},
    };
    QStringList expected;
    for (const auto &c : cases) {
        const QString text = QString("%1 at %2").arg(c.group).arg(c.level);
        log.Write(c.group, text, c.level);
        if (c.written)
            expected.append(text);
    }
    EXPECT_EQ(linesOf(path()), expected);
}

TEST_F(LogTest, DisabledLogWritesNothing)
{
    log.setEnabled(false);
    log.Write("g", "t");
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(LogTest, FailedWriteDoesNotFailTheWriter)
{
    // The folder doesn't exist, so the write fails without an exception. The line is dropped
    // rather than kept for later: after the name changes, the file holds just "written".
    log.setFileName(m_dir.path() + "/missing/folder/test.log");
    EXPECT_NO_THROW(log.Write("g", "lost"));
    log.setFileName(path());
    log.setWriteTimeAndGroup(false);
    log.Write("g", "written");
    EXPECT_EQ(linesOf(path()), QStringList({"written"}));
}

TEST_F(LogTest, ResetDeletesTheFile)
{
    log.Write("line");
    ASSERT_TRUE(QFile::exists(path()));
    log.Reset();
    EXPECT_FALSE(QFile::exists(path()));
    // Resetting again with no file left must be harmless too.
    log.Reset();
}

TEST_F(LogTest, EightThreadsWriteWholeLines)
{
    constexpr int Threads = 8;
    constexpr int LinesPerThread = 200;
    const QString payload(300, 'x');
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([this, t, &payload] {
            for (int i = 0; i < LinesPerThread; ++i)
                log.Write(QString("thread%1").arg(t), QString("%1 %2").arg(i).arg(payload));
        });
    }
    // The lambdas hold references to payload and this, so all threads must be joined before the
    // test goes on.
    for (std::thread &thread : threads)
        thread.join();

    const QStringList lines = linesOf(path());
    ASSERT_EQ(lines.size(), Threads * LinesPerThread);
    const QRegularExpression whole("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d;thread(\\d);(\\d+) x{300}$");
    QSet<QString> seen;
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = whole.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.left(80).toStdString();
        seen.insert(match.captured(1) + "/" + match.captured(2));
    }
    // The line count alone would miss one line lost and another written twice; 1600 distinct
    // thread and index pairs rule that out.
    EXPECT_EQ(seen.size(), Threads * LinesPerThread);
}

TEST(LogAuto, MissingEnabledKeyWritesNothing)
{
    DataFolderGuard data;
    IniFile(AppIniFileName()).writeString("Log", "FileName", data.path() + "auto.log");
    TqzLog log;
    log.Auto();
    EXPECT_FALSE(log.Enabled());
    log.Write("line");
    EXPECT_FALSE(QFile::exists(data.path() + "auto.log"));
}

TEST(LogAuto, SettingsOfTheProgramIni)
{
    DataFolderGuard data;
    IniFile ini(AppIniFileName());
    ini.writeString("Log", "Enabled", "1");
    // Empty entries are skipped and blanks around a name are trimmed, which leaves two groups.
    ini.writeString("Log", "EnabledGroups", "qzReport,, Other ,");
    ini.writeString("Log", "TimeAndGroup", "0");
    TqzLog log;
    log.Auto();
    EXPECT_TRUE(log.Enabled());
    // No FileName key was written, so this is the default name.
    EXPECT_EQ(log.FileName(), data.path() + "core_files_tests.log");
    EXPECT_EQ(log.ValidGroups(), QStringList({"qzReport", "Other"}));
    EXPECT_FALSE(log.WriteTimeAndGroup());
    log.Write("Third", "dropped");
    log.Write("", "without group");
    log.Write("other", "of a listed group");
    EXPECT_EQ(linesOf(log.FileName()), QStringList({"without group", "of a listed group"}));
}

TEST(LogAuto, SessionsStartTheNextNumberedFile)
{
    DataFolderGuard data;
    QTemporaryDir folder;
    // Number 3 is left free on purpose: a session takes the first unused number, not the highest
    // plus one, which would be 5.
    for (const char *name : {"log0001.log", "log0002.log", "log0004.log"}) {
        QFile file(folder.path() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    IniFile ini(AppIniFileName());
    ini.writeBool("Log", "Enabled", true);
    ini.writeBool("Log", "Sessions", true);
    ini.writeString("Log", "FileName", folder.path() + "/log.log");
    TqzLog log;
    log.Auto();
    EXPECT_EQ(log.FileName(), folder.path() + "/log0003.log");
    log.Write("session line");
    EXPECT_EQ(linesOf(folder.path() + "/log0003.log").size(), 1);
    EXPECT_TRUE(log.WriteTimeAndGroup());

    // With no extension to put the number in front of, it goes at the end.
    log.setFileName("noext");
    log.NewSession();
    EXPECT_EQ(log.FileName(), "noext0001");
}

TEST(LogAuto, GlobalLogIsOneInstanceAndStartsOff)
{
    EXPECT_EQ(&GlobalLog(), &GlobalLog());
    // Holds only while no earlier test in the same process has turned the shared log on.
    EXPECT_FALSE(GlobalLog().Enabled());
}

} // namespace
