#include "ServerKindFixture.h"

#include "connections/ConnectionRegistry.h"
#include "connections/TConnectionPostgre.h"
#include "connections/TConnectionSQLite.h"
#include "connections/ThreadConnectionPool.h"
#include "core/script/ActionRegistry.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "core/support/TickCount.h"
#include "platform/data/TDataSet.h"

#include <QProcess>
#include <QSqlDriver>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

#include <sqlite3.h>
#include <unistd.h>

// Opens the script database named by Database and runs its Statements on
// it, recording what a run can see: whether the database was connected
// before the action opened it, the Qt connection the session came on, and the
// first column of the first row of every statement that begins with SELECT
// (or SHOW). "start transaction" starts one through the connection, "fail"
// fails the action, "cursor " followed by a query opens it one-way and
// reads only its first row, leaving it open, and "reprepares" answers how
// many times SQLite prepared the session's statements again.
class TPoolTestSql : public TJuxScriptAction
{
    Q_OBJECT
    Q_PROPERTY(QString Database MEMBER Database)
    Q_PROPERTY(QStringList Statements MEMBER Statements)

public:
    using TJuxScriptAction::TJuxScriptAction;
    static QString GetActionDescription() { return QStringLiteral("Pool test SQL"); }

    void Execute() override
    {
        TJuxScriptDatabase *database = GetProject()->Databases()->FindDatabase(Database, true);
        ConnectedBefore = database->Connection()->Connected();
        database->Open();
        auto *connection = qobject_cast<TConnectionUni *>(database->Connection());
        Session = connection->Handle().connectionName();
        for (const QString &statement : Statements)
            RunStatement(*connection, statement);
    }

    QString Database;
    QStringList Statements;
    bool ConnectedBefore = true;
    QString Session;
    QStringList Answers;

private:
    void RunStatement(TConnectionUni &connection, const QString &statement)
    {
        if (statement == QLatin1String("start transaction")) {
            connection.StartTransaction();
        } else if (statement == QLatin1String("fail")) {
            throw Exception(QStringLiteral("failed on purpose"));
        } else if (statement == QLatin1String("reprepares")) {
            Answers.append(QString::number(Reprepares(connection)));
        } else if (statement.startsWith(QLatin1String("cursor "))) {
            m_cursor.reset(connection.OpenQuery(nullptr, statement.mid(7), {}, true));
            m_cursor->Open();
        } else if (statement.startsWith(QLatin1String("SELECT")) || statement.startsWith(QLatin1String("SHOW"))) {
            std::unique_ptr<TDataSet> rows(connection.OpenQuery(nullptr, statement, {}, false));
            rows->Open();
            Answers.append(rows->IsEmpty() ? QStringLiteral("(none)") : rows->Fields(0)->Value().toText());
        } else {
            connection.ExecuteQuery(statement, {});
        }
    }

    static int Reprepares(const TConnectionUni &connection)
    {
        const QVariant handle = connection.Handle().database().driver()->handle();
        sqlite3 *session = *static_cast<sqlite3 *const *>(handle.constData());
        int count = 0;
        for (sqlite3_stmt *statement = sqlite3_next_stmt(session, nullptr); statement;
             statement = sqlite3_next_stmt(session, statement))
            count += sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0);
        return count;
    }

    std::unique_ptr<TDataSet> m_cursor;
};

namespace {

std::atomic<quint32> fakeNow{0};
quint32 fakeTickCount()
{
    return fakeNow.load();
}

// One script run inline on the calling thread: a database "Db" with the
// settings of a model connection, and one action that runs the statements.
struct PoolRun
{
    std::unique_ptr<TJuxtornScript> Script;
    TPoolTestSql *Action = nullptr;

    PoolRun(const TConnectionUni &settings, const QStringList &statements)
        : Script(std::make_unique<TJuxtornScript>())
    {
        TJuxScriptDatabase *database = Script->Databases()->Add();
        database->SetDatabaseName("Db");
        database->SetConnectionType(QString::fromLatin1(settings.metaObject()->className()));
        static_cast<TConnectionUni *>(database->Connection())->Assign(&settings);
        Action = new TPoolTestSql(Script.get());
        Action->setObjectName("Sql");
        Action->Database = "Db";
        Action->Statements = statements;
        Script->Add(Action);
        Script->SetWaitForExecute(true);
        Script->PrepareAndRun();
    }

    TExecuteStatus Status() const { return Script->Status(); }
    QString Session() const { return Action->Session; }
    QStringList Answers() const { return Action->Answers; }
};

// A value read by the sqlite3 program, a process of its own.
QString sqlite3Value(const QString &file, const QString &sql)
{
    QProcess process;
    process.start("sqlite3", {file, sql});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

class ThreadConnectionPoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterConnections();
        RegisterJuxScriptAction<TPoolTestSql>();
        ThreadConnectionPool::CloseAll();
        ThreadConnectionPool::SetLimits({});
        main = sqlite("main.db");
        PoolRun setup(*main, {"CREATE TABLE Items (Id INTEGER)"});
        ASSERT_EQ(setup.Status(), esSuccess);
        ThreadConnectionPool::CloseAll();
    }

    void TearDown() override
    {
        ThreadConnectionPool::CloseAll();
        ThreadConnectionPool::SetLimits({});
    }

    // A connection to a database file made empty (an empty file is an empty
    // database) unless it is there.
    std::unique_ptr<TConnectionSQLite> sqlite(const QString &name)
    {
        QFile file(dir.filePath(name));
        if (!file.exists())
            file.open(QIODevice::WriteOnly);
        auto connection = std::make_unique<TConnectionSQLite>();
        connection->SetDatabase(dir.filePath(name));
        return connection;
    }

    QTemporaryDir dir;
    std::unique_ptr<TConnectionSQLite> main;
};

} // namespace

TEST_F(ThreadConnectionPoolTest, TwoRunsOnOneThreadShareOneSessionThatStartsClean)
{
    PoolRun first(*main, {"CREATE TEMP TABLE Scratch (A INTEGER)", "ATTACH DATABASE ':memory:' AS side",
                          "start transaction", "INSERT INTO Items VALUES (1)"});
    ASSERT_EQ(first.Status(), esSuccess);
    EXPECT_FALSE(first.Script->Databases()->GetItem(0)->Connection()->Connected());
    EXPECT_EQ(ThreadConnectionPool::Count(), 1);
    // Not committed: another process sees no row.
    EXPECT_EQ(sqlite3Value(dir.filePath("main.db"), "SELECT COUNT(*) FROM Items"), "0");

    PoolRun second(*main, {"SELECT COUNT(*) FROM Items", "SELECT COUNT(*) FROM temp.sqlite_master",
                           "ATTACH DATABASE ':memory:' AS side"});
    ASSERT_EQ(second.Status(), esSuccess) << second.Script->ErrorMessage().toStdString();
    EXPECT_FALSE(second.Action->ConnectedBefore);
    EXPECT_EQ(second.Session(), first.Session());
    EXPECT_EQ(second.Answers(), (QStringList{"0", "0"}));
}

// A transaction begun by a statement of the script, not through the
// connection, is rolled back too; what was committed stays.
TEST_F(ThreadConnectionPoolTest, ATransactionBegunByAStatementIsRolledBack)
{
    PoolRun first(*main, {"INSERT INTO Items VALUES (1)", "BEGIN", "INSERT INTO Items VALUES (2)"});
    ASSERT_EQ(first.Status(), esSuccess);
    EXPECT_EQ(ThreadConnectionPool::Count(), 1);
    PoolRun second(*main, {"SELECT group_concat(Id) FROM Items", "BEGIN", "COMMIT"});
    ASSERT_EQ(second.Status(), esSuccess) << second.Script->ErrorMessage().toStdString();
    EXPECT_EQ(second.Session(), first.Session());
    EXPECT_EQ(second.Answers(), QStringList{"1"});
    EXPECT_EQ(sqlite3Value(dir.filePath("main.db"), "SELECT group_concat(Id) FROM Items"), "1");
}

TEST_F(ThreadConnectionPoolTest, AFailedRunOrAnOpenQueryLeavesNoSession)
{
    for (const QString &last : {QStringLiteral("fail"), QStringLiteral("cursor SELECT * FROM Items")}) {
        SCOPED_TRACE(last.toStdString());
        PoolRun kept(*main, {"INSERT INTO Items VALUES (1)"});
        ASSERT_EQ(ThreadConnectionPool::Count(), 1);
        PoolRun taken(*main, {"INSERT INTO Items VALUES (2)", "start transaction", "INSERT INTO Items VALUES (3)", last});
        EXPECT_EQ(taken.Session(), kept.Session());
        EXPECT_EQ(ThreadConnectionPool::Count(), 0);
        PoolRun after(*main, {"SELECT COUNT(*) FROM Items WHERE Id = 3"});
        EXPECT_NE(after.Session(), kept.Session());
        EXPECT_EQ(after.Answers(), QStringList{"0"});
        PoolRun cleanUp(*main, {"DELETE FROM Items"});
    }
}

// A query with parameters stays prepared with the kept session; the
// session is kept with it, and not kept when a one-way query of the same
// text is still open at the run's end.
TEST_F(ThreadConnectionPoolTest, PreparedQueriesStayWithTheKeptSession)
{
    const QString count = QStringLiteral("SELECT COUNT(Id) FROM Items WHERE :Unset IS NULL");
    PoolRun first(*main, {"INSERT INTO Items VALUES (1)", count});
    PoolRun second(*main, {"INSERT INTO Items VALUES (2)", count});
    ASSERT_EQ(second.Status(), esSuccess) << second.Script->ErrorMessage().toStdString();
    EXPECT_EQ(second.Session(), first.Session());
    EXPECT_EQ(first.Answers(), QStringList{"1"});
    EXPECT_EQ(second.Answers(), QStringList{"2"});
    EXPECT_EQ(ThreadConnectionPool::Count(), 1);

    PoolRun cursor(*main, {count, "cursor " + count});
    EXPECT_EQ(cursor.Session(), first.Session());
    EXPECT_EQ(cursor.Answers(), QStringList{"2"});
    EXPECT_EQ(ThreadConnectionPool::Count(), 0);
}

// The next run on a kept session uses its prepared statements as they are:
// the open's session settings do not make SQLite prepare them again.
// Uncommitted reads are on in every run, as in a new session, even after a
// run turned them off.
TEST_F(ThreadConnectionPoolTest, AKeptSessionsStatementsAreNotPreparedAgain)
{
    const QString count = QStringLiteral("SELECT COUNT(Id) FROM Items WHERE :Unset IS NULL");
    const QString uncommitted = QStringLiteral("SELECT read_uncommitted FROM pragma_read_uncommitted");
    PoolRun first(*main, {count, uncommitted});
    PoolRun second(*main, {count, "reprepares"});
    PoolRun third(*main, {count, uncommitted, "reprepares"});
    ASSERT_EQ(third.Status(), esSuccess) << third.Script->ErrorMessage().toStdString();
    EXPECT_EQ(third.Session(), first.Session());
    EXPECT_EQ(first.Answers(), (QStringList{"0", "1"}));
    EXPECT_EQ(second.Answers(), (QStringList{"0", "0"}));
    EXPECT_EQ(third.Answers(), (QStringList{"0", "1", "0"}));

    // However the statement is written.
    for (const QString &off :
         {QStringLiteral("PRAGMA read_uncommitted = 0"), QStringLiteral("pragma main.READ_UNCOMMITTED=off")}) {
        SCOPED_TRACE(off.toStdString());
        PoolRun turnedOff(*main, {off, uncommitted});
        PoolRun after(*main, {uncommitted});
        EXPECT_EQ(turnedOff.Answers(), QStringList{"0"});
        EXPECT_EQ(after.Session(), first.Session());
        EXPECT_EQ(after.Answers(), QStringList{"1"});
    }
}

TEST_F(ThreadConnectionPoolTest, AnotherThreadOpensASessionOfItsOwn)
{
    PoolRun here(*main, {"INSERT INTO Items VALUES (1)"});
    QString thereSession;
    int keptThere = -1;
    std::thread other([&] {
        PoolRun there(*main, {"INSERT INTO Items VALUES (2)"});
        thereSession = there.Session();
        keptThere = ThreadConnectionPool::Count();
    });
    other.join();
    EXPECT_FALSE(thereSession.isEmpty());
    EXPECT_NE(thereSession, here.Session());
    EXPECT_EQ(keptThere, 1);
    PoolRun again(*main, {"SELECT COUNT(*) FROM Items"});
    EXPECT_EQ(again.Session(), here.Session());
    EXPECT_EQ(again.Answers(), QStringList{"2"});
}

TEST_F(ThreadConnectionPoolTest, DifferentSettingsOrAnotherFileGetSessionsOfTheirOwn)
{
    auto other = sqlite("other.db");
    auto forced = sqlite("main.db");
    forced->SetForceCreate(true);
    PoolRun first(*main, {});
    PoolRun otherFile(*other, {});
    PoolRun otherSetting(*forced, {});
    EXPECT_NE(otherFile.Session(), first.Session());
    EXPECT_NE(otherSetting.Session(), first.Session());
    EXPECT_EQ(ThreadConnectionPool::Count(), 3);
    EXPECT_EQ(PoolRun(*main, {}).Session(), first.Session());
}

// A session kept for the old file goes on reading it: the file now at the
// path gets a session of its own.
TEST_F(ThreadConnectionPoolTest, AReplacedDatabaseFileIsReadAsItIsNow)
{
    PoolRun old(*main, {"INSERT INTO Items VALUES (1)"});
    ASSERT_EQ(ThreadConnectionPool::Count(), 1);
    {
        QFile replacement(dir.filePath("new.db"));
        ASSERT_TRUE(replacement.open(QIODevice::WriteOnly));
    }
    // Renamed over it, as files are saved.
    ASSERT_EQ(std::rename(QFile::encodeName(dir.filePath("new.db")).constData(),
                          QFile::encodeName(dir.filePath("main.db")).constData()),
              0);
    for (int run = 0; run < 2; ++run) {
        PoolRun replaced(*main, {"SELECT COUNT(*) FROM sqlite_master", "CREATE TABLE Fresh (A INTEGER)",
                                 "DROP TABLE Fresh"});
        EXPECT_EQ(replaced.Status(), esSuccess) << replaced.Script->ErrorMessage().toStdString();
        EXPECT_NE(replaced.Session(), old.Session());
        EXPECT_EQ(replaced.Answers(), QStringList{"0"});
    }
    EXPECT_EQ(sqlite3Value(dir.filePath("main.db"), "SELECT COUNT(*) FROM sqlite_master"), "0");
}

TEST_F(ThreadConnectionPoolTest, AnInMemoryDatabaseIsNeverKept)
{
    TConnectionSQLite memory;
    memory.SetDatabase(":memory:");
    PoolRun first(memory, {"CREATE TABLE Gone (A INTEGER)"});
    EXPECT_EQ(first.Status(), esSuccess);
    EXPECT_EQ(ThreadConnectionPool::Count(), 0);
    PoolRun second(memory, {"SELECT COUNT(*) FROM sqlite_master"});
    EXPECT_EQ(second.Answers(), QStringList{"0"});
}

TEST_F(ThreadConnectionPoolTest, ThePoolIsBoundedInNumberAndIdleTime)
{
    TickCountSource previous = SetTickCountSource(&fakeTickCount);
    fakeNow = 1000;
    ThreadConnectionPool::SetLimits({2, 60});
    auto second = sqlite("second.db");
    auto third = sqlite("third.db");
    const QString firstSession = PoolRun(*main, {}).Session();
    const QString secondSession = PoolRun(*second, {}).Session();
    PoolRun(*third, {});
    EXPECT_EQ(ThreadConnectionPool::Count(), 2);
    EXPECT_EQ(PoolRun(*second, {}).Session(), secondSession);
    EXPECT_NE(PoolRun(*main, {}).Session(), firstSession); // the oldest went

    fakeNow += 59999;
    EXPECT_EQ(PoolRun(*second, {}).Session(), secondSession);
    fakeNow += 60000;
    EXPECT_NE(PoolRun(*second, {}).Session(), secondSession);
    EXPECT_EQ(ThreadConnectionPool::Count(), 1);

    ThreadConnectionPool::CloseAll();
    ThreadConnectionPool::SetLimits({0, 60});
    PoolRun(*main, {});
    EXPECT_EQ(ThreadConnectionPool::Count(), 0);
    SetTickCountSource(previous);
}

// The test server of scripts/test: one session across two runs, which the
// second finds as a new session would be (no transaction, no temporary
// table, no changed setting, the driver's own settings in place).
TEST_F(ThreadConnectionPoolTest, PostgresSessionIsKeptAndCleared)
{
    ServerKindTest env(PostgresKind());
    std::unique_ptr<TConnectionUni> settings = env.Connection();
    if (!settings) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << env.skipReason.toStdString();
        GTEST_SKIP() << env.skipReason.toStdString();
    }
    const QString table = env.UniqueTable("pool");
    const QString sessionSettings =
        "SELECT string_agg(name || '=' || setting, ',' ORDER BY name) FROM pg_settings WHERE source = 'session'";
    PoolRun setup(*settings, {"CREATE TABLE " + table + " (Id INTEGER)", sessionSettings});
    ASSERT_EQ(setup.Status(), esSuccess) << setup.Script->ErrorMessage().toStdString();
    const QString driverSettings = setup.Answers().value(0);
    EXPECT_TRUE(driverSettings.contains("DateStyle=")) << driverSettings.toStdString();
    ThreadConnectionPool::CloseAll();

    PoolRun first(*settings, {"SELECT pg_backend_pid()", "CREATE TEMP TABLE scratch (A INTEGER)",
                              "SET search_path TO pg_catalog", "SET statement_timeout TO 1234",
                              "SET DateStyle TO German", "start transaction",
                              "INSERT INTO public." + table + " VALUES (1)"});
    ASSERT_EQ(first.Status(), esSuccess) << first.Script->ErrorMessage().toStdString();
    EXPECT_EQ(ThreadConnectionPool::Count(), 1);

    PoolRun second(*settings, {"SELECT pg_backend_pid()", "SELECT COUNT(*) FROM " + table,
                               "SELECT COUNT(*) FROM pg_tables WHERE tablename = 'scratch'",
                               "SHOW statement_timeout", sessionSettings});
    ASSERT_EQ(second.Status(), esSuccess) << second.Script->ErrorMessage().toStdString();
    EXPECT_EQ(second.Session(), first.Session());
    EXPECT_EQ(second.Answers(),
              (QStringList{first.Answers().value(0), "0", "0", "0", driverSettings}));

    PoolRun failed(*settings, {"start transaction", "SELECT missing_column FROM " + table});
    EXPECT_EQ(failed.Status(), esException);
    EXPECT_EQ(ThreadConnectionPool::Count(), 0);
    PoolRun(*settings, {"DROP TABLE " + table});
}

#include "test_ThreadConnectionPool.moc"
