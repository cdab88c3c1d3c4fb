/*
 * Drives trigger runs from start to finish: a trigger file and scripts are written to a data
 * folder, the server module loads them, a clock set by the test makes triggers due, and the
 * results are read back from the history database and the error log. Runs go on in threads of
 * their own, so a test waits for them before it reads rows. Where a run has to be caught in
 * progress, a sleeping action holds it until the test opens it or cancels it. The sleeping
 * action's state is shared by the whole process and is reset before each test.
 */
#include "RunTestSupport.h"

#include "actions/RegisterActionClasses.h"
#include "actions/TCallScriptAction.h"
#include "core/values/DateTimeCodec.h"
#include "server/ErrorMail.h"
#include "server/RunningThreadList.h"
#include "server/THistoryDatabase.h"
#include "server/TJuxtornServerFile.h"
#include "server/TJuxtornTriggerGroup.h"
#include "server/TMobileAppTrigger.h"
#include "server/TTriggerThread.h"
#include "server/TriggerClock.h"
#include "core/script/TriggerLogLine.h"
#include "server/module/TServerDataModule.h"

#include "tests/support/DataFolderGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Times are day counts with the time of day as fraction, so 10:00 adds 10/24 and a second is
// 1/86400. The fixed start lets the tests compare stored times as text.
const double Monday10 = DateTimeCodec::encodeDate(2026, 3, 2) + DateTimeCodec::encodeTime(10, 0, 0, 0);
const double OneSecond = 1.0 / 86400;

// The guard is a member, so each test has its own. TearDown runs before members are destroyed,
// which means runs are waited for while the data folder is still in place.
class TriggerRuns : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The classes have to be registered before a script that names them is written or read.
        RegisterRunTestClasses();
        TRunTestSleep::Reset();
    }
    void TearDown() override { EXPECT_TRUE(SpawnedRunThreads::WaitAll(60000)); }

    // The name is appended without a separator, so the folder's path has to end with one.
    QString Path(const QString &name) const { return m_data.path() + name; }
    QString History() const { return THistoryDatabase::EmbeddedFileName(); }
    QStringList ErrorLines() const { return FileLines(Path("errors.log")); }

    // A script that logs a message of two lines.
    QString LoggingScript(const QString &name = "log.jux")
    {
        // The CR LF inside the text is deliberate: the log has to turn it into a space, or this
        // one message would count as two lines.
        return WriteScript(Path(name), [](TJuxtornScript &script) {
            AddAction<TRunTestLog>(script, script, "Say")->Text = "first\r\nsecond";
        });
    }

    void Tick(TServerDataModule &module, double at)
    {
        // The clock stays in place until the runs have ended, so times taken during a run come
        // from it too. A failed ASSERT here leaves only Tick, and the test itself goes on.
        ScopedTriggerClock clock([at] { return at; });
        module.CheckTriggers();
        ASSERT_TRUE(SpawnedRunThreads::WaitAll(60000));
    }

    double m_now = Monday10;
    DataFolderGuard m_data;
};

} // namespace

TEST(TriggerLogLine, StatusWordsTimesAndLineBreaks)
{
    struct Case
    {
        TMessageType type;
        QString msg;
        bool logTimes;
        quint32 time;
        QString line;
    };
    // The text starts in the same column for every status: "[Info]" gets five spaces and
    // "[Finished]" one. Line breaks become single spaces for mtInfo but stay for mtStarted. With
    // logTimes set, mtInfo shows its 1234ms, while mtStarted and mtFinished leave their time of 5
    // out.
    const Case cases[] = {
        {mtStarted, "10:00:00", true, 5, "[Started]  10:00:00"},
        {mtFinished, "    1.234s  Success", true, 5, "[Finished]     1.234s  Success"},
        {mtOk, "done", false, 0, "[Success]  done"},
        {mtActionExecuted, "A: done", false, 0, "[Success]  A: done"},
        {mtError, "bad", false, 0, "[Error]    bad"},
        {mtActionError, "A: bad", false, 0, "[Error]    A: bad"},
        {mtInfo, "one\r\ntwo\r\nthree", false, 0, "[Info]     one two three"},
        {mtRunning, "A", false, 0, "[Running]  A"},
        {mtInfo, "slow", true, 1234, "[Info]         1234ms slow"},
        {mtStarted, "a\r\nb", false, 0, "[Started]  a\r\nb"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TriggerLogLine(c.type, c.msg, c.logTimes, c.time), c.line) << c.line.toStdString();
}

TEST_F(TriggerRuns, DueTimeTriggerRunsOncePerPeriodAndWritesItsRow)
{
    WriteTriggerFile(Path("Triggers.juxserver"), NotListened, TimeTriggerBlock("Every", LoggingScript()));
    TServerDataModule module;
    module.Load();

    // The first tick finds a trigger that has never run, so it is due at once. After 30 seconds it
    // is not due again, after 61 it is, which gives one row and then two.
    Tick(module, m_now);
    Tick(module, m_now + 30 * OneSecond);
    EXPECT_EQ(SqliteCount(History()), 1);
    Tick(module, m_now + 61 * OneSecond);
    EXPECT_EQ(SqliteCount(History()), 2);

    const QJsonArray rows = SqliteRows(History(), "SELECT * FROM History ORDER BY Id");
    ASSERT_EQ(rows.size(), 2);
    const QJsonObject row = rows.first().toObject();
    EXPECT_EQ(row["TriggerName"].toString(), "Every");
    EXPECT_EQ(row["Status"].toInt(), 0);
    EXPECT_EQ(row["Started"].toString(), "2026-03-02 10:00:00.000");
    EXPECT_EQ(row["TriggerNote"].toString(), "");
    const QStringList lines = row["Log"].toString().split("\r\n");
    ASSERT_EQ(lines.last(), ""); // every line ends with CR LF
    // Splitting leaves an empty item after the last CR LF: three lines give four items, and
    // LogCount is 4 - 1 = 3.
    EXPECT_EQ(row["LogCount"].toInt(), lines.size() - 1);
    // This has to be an ASSERT, as the lines below index the list up to 2.
    ASSERT_EQ(lines.size() - 1, 3) << row["Log"].toString().toStdString();
    EXPECT_TRUE(lines[0].startsWith("[Started]  "));
    EXPECT_TRUE(lines[1].startsWith("[Info]     ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith("first second")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("[Finished] "));
    EXPECT_TRUE(lines[2].endsWith("Success"));
    // The second run started at 10:00:00 plus 61 seconds. The tick at 30 seconds left no trace.
    EXPECT_EQ(rows.last().toObject()["Started"].toString(), "2026-03-02 10:01:01.000");
    EXPECT_TRUE(ErrorLines().isEmpty());
}

TEST_F(TriggerRuns, FailingActionWritesAnErrorRow)
{
    const QString script = WriteScript(Path("fail.jux"), [](TJuxtornScript &s) {
        AddAction<TRunTestFail>(s, s, "Fails")->Text = "disk full";
    });
    WriteTriggerFile(Path("Triggers.juxserver"), NotListened, TimeTriggerBlock("Failing", script));
    TServerDataModule module;
    module.Load();
    Tick(module, m_now);

    const QJsonArray rows = SqliteRows(History(), "SELECT * FROM History");
    ASSERT_EQ(rows.size(), 1);
    const QJsonObject row = rows.first().toObject();
    EXPECT_EQ(row["Status"].toInt(), int(esException));
    // The class [^\r]* cannot cross a line end, so the message has to stand on the same log line
    // as its [Error] mark.
    EXPECT_TRUE(row["Log"].toString().contains(QRegularExpression("\\[Error\\]    [^\r]*disk full")))
        << row["Log"].toString().toStdString();
    EXPECT_TRUE(row["Log"].toString().contains("Error at Fails"));
}

TEST_F(TriggerRuns, MissingScriptWritesAnEmptyErrorRowAndTheMailFailureGoesToTheErrorLog)
{
    QTcpServer holder;
    holder.listen(QHostAddress::LocalHost, 0);
    // Port 0 lets the system pick a free port, which has to be read before close(), as a closed
    // server reports 0. Nothing listens there afterwards, so the mail connection is refused
    // quickly.
    const quint16 closedPort = holder.serverPort();
    holder.close();
    const QString mail = QStringLiteral("      ErrorMail = True\n"
                                        "      Host = '127.0.0.1'\n"
                                        "      Port = %1\n"
                                        "      UserName = 'server@example.org'\n"
                                        "      SendTo = 'admin@example.org'\n")
                             .arg(closedPort);
    WriteTriggerFile(Path("Triggers.juxserver"), NotListened, TimeTriggerBlock("Lost", Path("missing.jux"), 1, mail));
    TServerDataModule module;
    module.Load();
    Tick(module, m_now);

    const QJsonArray rows = SqliteRows(History(), "SELECT * FROM History");
    ASSERT_EQ(rows.size(), 1);
    const QJsonObject row = rows.first().toObject();
    // The script could not be read, so the row has the error status but no log at all, not even a
    // [Started] line.
    EXPECT_EQ(row["Status"].toInt(), 3);
    EXPECT_EQ(row["Log"].toString(), "");
    EXPECT_EQ(row["LogCount"].toInt(), 0);
    const QStringList errors = ErrorLines();
    // The single line is about the mail. The missing script is recorded by the row's status and
    // adds no line here.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QRegularExpression(
        "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d: Error sending error mail: ")))
        << errors.first().toStdString();
}

TEST_F(TriggerRuns, RunStillGoingAtTheNextTickIsNotStartedAgain)
{
    const QString script = WriteScript(Path("sleep.jux"), [](TJuxtornScript &s) {
        AddAction<TRunTestSleep>(s, s, "Wait");
    });
    WriteTriggerFile(Path("Triggers.juxserver"), NotListened, TimeTriggerBlock("Slow", script));
    TServerDataModule module;
    module.Load();
    double at = m_now;
    // The clock reads at by reference, so changing the variable later moves the time while the run
    // is still held.
    ScopedTriggerClock clock([&at] { return at; });
    module.CheckTriggers();
    // Without this wait the list could be read before the run has entered itself.
    TRunTestSleep::WaitUntilSleeping();
    const QList<RunningThreadList::Item> running = RunningThreadList::Items();
    ASSERT_EQ(running.size(), 1);
    EXPECT_EQ(running.first().Name, "Slow");
    EXPECT_EQ(running.first().Started, m_now);
    EXPECT_NE(running.first().Id, 0);
    at = m_now + 61 * OneSecond;
    // At 61 seconds the period is over, so the run still in progress is the reason that no second
    // one starts.
    module.CheckTriggers();
    EXPECT_EQ(SpawnedRunThreads::Count(), 1);
    // The run is released only after the count was checked. Opened earlier, it could have ended
    // and hidden a second start.
    TRunTestSleep::Open();
    ASSERT_TRUE(SpawnedRunThreads::WaitAll(60000));
    EXPECT_TRUE(RunningThreadList::Items().isEmpty());
    EXPECT_EQ(SqliteCount(History()), 1);
}

TEST_F(TriggerRuns, StoppingCancelsRunsInProgress)
{
    const QString script = WriteScript(Path("sleep.jux"), [](TJuxtornScript &s) {
        AddAction<TRunTestSleep>(s, s, "Wait");
    });
    WriteTriggerFile(Path("Triggers.juxserver"), NotListened, TimeTriggerBlock("Slow", script));
    TServerDataModule module;
    module.Load();
    {
        ScopedTriggerClock clock([this] { return m_now; });
        module.CheckTriggers();
    }
    TRunTestSleep::WaitUntilSleeping();
    // Nothing opens the sleeping action here, so the run can end only by being cancelled, and true
    // means it did so within the time allowed.
    EXPECT_TRUE(TServerDataModule::StopRuns(60000));
    EXPECT_TRUE(TRunTestSleep::SawCancel());
    // A cancelled run still writes its history row.
    EXPECT_EQ(SqliteCount(History()), 1);
}

TEST_F(TriggerRuns, StoppingCancelsAndJoinsAScriptCalledInTheBackground)
{
    // The caller's script names TCallScriptAction, so that class has to be known when the script
    // is read from its file.
    RegisterActionClasses();
    const QString sleeper = WriteScript(Path("sleep.jux"), [](TJuxtornScript &s) {
        AddAction<TRunTestSleep>(s, s, "Wait");
    });
    const QString caller = WriteScript(Path("caller.jux"), [&sleeper](TJuxtornScript &s) {
        auto *call = AddAction<TCallScriptAction>(s, s, "Call");
        call->FileName = sleeper;
        // With this off the caller goes on at once, and its run ends while the called script still
        // sleeps in a thread of its own.
        call->WaitToExecute = false;
    });
    WriteTriggerFile(Path("Triggers.juxserver"), NotListened, TimeTriggerBlock("Caller", caller));
    TServerDataModule module;
    module.Load();
    {
        ScopedTriggerClock clock([this] { return m_now; });
        module.CheckTriggers();
    }
    // The trigger's run has ended; the called script sleeps on.
    TRunTestSleep::WaitUntilSleeping();
    EXPECT_TRUE(TServerDataModule::StopRuns(60000));
    EXPECT_TRUE(TRunTestSleep::SawCancel());
    // There is no WaitAll before this check: StopRuns itself has to join the background script's
    // thread, not just the trigger's run.
    EXPECT_EQ(SpawnedRunThreads::Count(), 0);
}

TEST_F(TriggerRuns, SixtyFourConcurrentRunsEachWriteTheirRow)
{
    const QString script = WriteScript(Path("gate.jux"), [](TJuxtornScript &s) {
        AddAction<TRunTestSleep>(s, s, "Wait");
        AddAction<TRunTestLog>(s, s, "Say")->Text = "after the gate";
    });
    auto trigger = MakeTrigger<TMobileAppTrigger>("Busy");
    trigger->SetScriptFileName(script);
    // All 64 runs share one trigger, so its count is raised and lowered from many threads at once
    // and has to end at exactly 0.
    for (int i = 0; i < 64; ++i)
        trigger->Run(trigger->PrepareThread());
    TRunTestSleep::WaitUntilSleeping();
    // Opening the gate lets the sleeping runs go on together, so their rows reach the database
    // close to each other.
    TRunTestSleep::Open();
    ASSERT_TRUE(SpawnedRunThreads::WaitAll(120000));
    EXPECT_EQ(trigger->TriggerThreads(), 0);
    // Three log lines are the start, the message and the finish. The sleeping action logs nothing.
    EXPECT_EQ(SqliteCount(History(), "TriggerName = 'Busy' AND Status = 0 AND LogCount = 3"), 64);
    EXPECT_TRUE(ErrorLines().isEmpty()) << ErrorLines().join("\n").toStdString();
}

TEST_F(TriggerRuns, UnreachableHistoryDatabaseGoesToTheErrorLogAndANoteFile)
{
    QTcpServer holder;
    holder.listen(QHostAddress::LocalHost, 0);
    const quint16 closedPort = holder.serverPort();
    holder.close();
    const QString script = LoggingScript();
    QFile file(Path("Triggers.juxserver"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // %1 is the closed port and %2 the trigger's block. The history settings belong to the file
    // object, so they stand before the group.
    file.write(QStringLiteral("object TJuxtornServerFile\n"
                              "  HistoryProvider = 'PostgreSQL'\n"
                              "  HistoryServer = '127.0.0.1:%1'\n"
                              "  HistoryDatabase = 'none'\n"
                              "  object DefaultGroup: TJuxtornTriggerGroup\n%2  end\n"
                              "end\n")
                   .arg(closedPort)
                   .arg(TimeTriggerBlock("Noted", script))
                   .toUtf8());
    file.close();
    TServerDataModule module;
    module.Load();
    Tick(module, m_now);

    const QStringList errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(": Error writing history for trigger Noted: ")) << errors.first().toStdString();
    EXPECT_TRUE(errors.first().contains(QRegularExpression(" \\(log size \\d+\\)$"))) << errors.first().toStdString();
    // The name is made of the trigger and its start time, with spaces where a time has colons. The
    // fixed clock makes it predictable, and without wildcards the filter matches this one name.
    const QStringList notes = QDir(m_data.path()).entryList({"Noted 2026 03 02 10 00 00.log"});
    EXPECT_EQ(notes.size(), 1);
}

TEST_F(TriggerRuns, DailyCleanUpKeepsEachScriptsDaysAndGoesOnPastAMissingScript)
{
    const QString keepsThree = WriteScript(Path("three.jux"), [](TJuxtornScript &s) { s.DaysToKeepLog = 3; });
    // Lost comes first on purpose: Three is cleaned up only if the pass goes on after the error.
    WriteTriggerFile(Path("Triggers.juxserver"), NotListened,
                     TimeTriggerBlock("Lost", Path("missing.jux"), 1440)
                         + TimeTriggerBlock("Three", keepsThree, 1440));
    {
        // The inner block destroys this database object before the module starts its own clean-up
        // on the same file.
        THistoryDatabase database(HistorySettings{});
        database.Open();
        for (const QString &name : {QStringLiteral("Lost"), QStringLiteral("Three")}) {
            // The ages lie on both sides of the three-day limit. Rows of 4 days and of 3 days plus
            // a minute go, those of 3 days less a minute and of 1 day stay. The minute keeps
            // rounding of the day fraction from deciding the result.
            for (const double age : {4.0, 3.0 + 60 * OneSecond, 3.0 - 60 * OneSecond, 1.0}) {
                THistoryRow row;
                row.TriggerName = name;
                row.Started = m_now - age;
                row.Finished = row.Started;
                database.Insert(row);
            }
        }
    }
    TServerDataModule module;
    module.Load();
    {
        ScopedTriggerClock clock([this] { return m_now; });
        module.ClearHistory();
    }
    EXPECT_EQ(SqliteCount(History(), "TriggerName = 'Three'"), 2);
    // Without its script the number of days to keep is unknown, so all four rows stay.
    EXPECT_EQ(SqliteCount(History(), "TriggerName = 'Lost'"), 4);
    const QStringList errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(": Error deleting logs for trigger Lost: ")) << errors.first().toStdString();

    // Once a day only.
    {
        // Half a day later the pass is skipped. A second pass would have met the missing script
        // again and added another error line.
        ScopedTriggerClock clock([this] { return m_now + 0.5; });
        module.ClearHistory();
    }
    EXPECT_EQ(ErrorLines().size(), 1);
    {
        // A full day after the first pass the next one runs. Three's two rows are now a minute
        // short of 4 days and 2 days old, so one more goes and one is left.
        ScopedTriggerClock clock([this] { return m_now + 1; });
        module.ClearHistory();
    }
    EXPECT_EQ(ErrorLines().size(), 2);
    EXPECT_EQ(SqliteCount(History(), "TriggerName = 'Three'"), 1);
}

TEST_F(TriggerRuns, ConcurrentRunsWriteTheirRowsToPostgres)
{
    if (!HavePostgres())
        GTEST_SKIP() << "no PostgreSQL test server (scripts/test starts one)";
    // The server's database can hold rows of other test runs. Process number and time make the
    // name unique, so the counts below see this test's rows alone.
    const QString name = "Pg" + QString::number(QCoreApplication::applicationPid()) + "x"
                         + QString::number(QDateTime::currentMSecsSinceEpoch());
    const QString script = WriteScript(Path("gate.jux"), [](TJuxtornScript &s) {
        AddAction<TRunTestSleep>(s, s, "Wait");
        AddAction<TRunTestLog>(s, s, "Say")->Text = "after the gate";
    });
    TJuxtornServerFile serverFile;
    const HistorySettings pg = PostgresHistory();
    serverFile.SetHistoryProvider(pg.Provider);
    serverFile.SetHistoryServer(pg.Server);
    serverFile.SetHistoryUserName(pg.UserName);
    serverFile.SetHistoryDatabase(pg.Database);
    auto trigger = MakeTrigger<TMobileAppTrigger>(name);
    trigger->SetScriptFileName(script);
    // The trigger reaches the history settings through its server file, so it has to be in a group
    // before it runs. In the test with 64 runs it belongs to no file, and the rows go to the
    // embedded database.
    serverFile.DefaultGroup()->Add(trigger);
    for (int i = 0; i < 16; ++i)
        trigger->Run(trigger->PrepareThread());
    TRunTestSleep::WaitUntilSleeping();
    TRunTestSleep::Open();
    // The runs use the settings of serverFile, so they have to end before it goes out of scope at
    // the end of the test.
    ASSERT_TRUE(SpawnedRunThreads::WaitAll(120000));
    EXPECT_TRUE(ErrorLines().isEmpty()) << ErrorLines().join("\n").toStdString();
    // The value comes back as text, hence the comparison with "16" instead of a number.
    EXPECT_EQ(PsqlValue("SELECT COUNT(*) FROM History WHERE TriggerName = '" + name
                        + "' AND Status = 0 AND LogCount = 3"),
              "16");
    EXPECT_EQ(PsqlValue("SELECT COUNT(*) FROM History WHERE TriggerName = '" + name
                        + "' AND Finished >= Started AND Log LIKE '[Started]  %'"),
              "16");

    // The clean-up deletes by date in the same database.
    {
        THistoryDatabase database(pg);
        database.Open();
        // A limit one day ahead of the real time is later than every start above, so all 16 rows
        // of this name go, and the shared database is left without them.
        database.DeleteOlder(name, DateTimeCodec::now() + 1);
    }
    EXPECT_EQ(PsqlValue("SELECT COUNT(*) FROM History WHERE TriggerName = '" + name + "'"), "0");
}
