/*
 * Runs one small script several times through a trigger and reads from the log of each run what
 * was reused. TReuseTestSession logs the name of its Qt connection and TRunTestLog a text from the
 * script; Seen() picks both out of the log. Equal names mean the same database session, and the
 * counter of ScriptFileCache tells whether the file was parsed again. Run() works in the thread
 * that calls it, which matters because sessions are kept for each thread.
 */
#include "RunTestSupport.h"

#include "connections/ConnectionRegistry.h"
#include "connections/TConnectionSQLite.h"
#include "connections/ThreadConnectionPool.h"
#include "core/script/ActionRegistry.h"
#include "core/script/ScriptFileCache.h"
#include "core/script/TJuxScriptDatabase.h"
#include "server/TMobileAppTrigger.h"
#include "server/TTriggerThread.h"

#include "tests/support/DataFolderGuard.h"

#include <gtest/gtest.h>

#include <thread>

// Opens the script database named by Database and logs the Qt connection
// its session came on ("session <name>").
class TReuseTestSession : public TJuxScriptAction
{
    Q_OBJECT
    Q_PROPERTY(QString Database MEMBER Database)

public:
    using TJuxScriptAction::TJuxScriptAction;
    static QString GetActionDescription() { return QStringLiteral("Reuse test session"); }

    void Execute() override
    {
        TJuxScriptDatabase *database = GetProject()->Databases()->FindDatabase(Database, true);
        database->Open();
        const auto *connection = qobject_cast<TConnectionUni *>(database->Connection());
        GetProject()->AddMessage(Prefix, this, "session " + connection->Handle().connectionName(), mtInfo,
                                 false, false);
    }

    QString Database;
};

namespace {

// What one run left in its log: the session and the text it said.
struct RunSeen
{
    QString Session;
    QString Said;
};

RunSeen Seen(const QStringList &log)
{
    RunSeen seen;
    for (const QString &line : log) {
        const int session = line.indexOf("Session: session ");
        // 17 is the length of the text searched for, as 5 is for "Say: ". "Say: v1" gives "v1",
        // whatever stands before it in the line. A field stays empty when the log has no such
        // line.
        if (session >= 0)
            seen.Session = line.mid(session + 17);
        const int said = line.indexOf("Say: ");
        if (said >= 0)
            seen.Said = line.mid(said + 5);
    }
    return seen;
}

class RunReuse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterRunTestClasses();
        RegisterConnections();
        RegisterJuxScriptAction<TReuseTestSession>();
        // No session kept by an earlier test may be there, or the first run could pick it up.
        ThreadConnectionPool::CloseAll();
        // SQLite takes an empty file as a database without tables.
        QFile(m_data.path() + "orders.db").open(QIODevice::WriteOnly);
        m_trigger = MakeTrigger<TMobileAppTrigger>("Orders");
        m_trigger->SetScriptFileName(WriteOrders("v1"));
    }
    void TearDown() override { ThreadConnectionPool::CloseAll(); }

    // The script: a database on orders.db, the session action, and a log
    // action that says the text.
    QString WriteOrders(const QString &text)
    {
        const QString database = m_data.path() + "orders.db";
        return WriteScript(m_data.path() + "orders.jux", [&](TJuxtornScript &script) {
            TJuxScriptDatabase *item = script.Databases()->Add();
            item->SetDatabaseName("Db");
            item->SetConnectionType("TConnectionSQLite");
            static_cast<TConnectionSQLite *>(item->Connection())->SetDatabase(database);
            // The names "Session" and "Say" are what Seen() looks for, so they must change
            // together.
            AddAction<TReuseTestSession>(script, script, "Session")->Database = "Db";
            AddAction<TRunTestLog>(script, script, "Say")->Text = text;
        });
    }

    // One run carried out in the calling thread, as a request that waits
    // for its answer is.
    RunSeen Run()
    {
        std::unique_ptr<TTriggerThread> thread = m_trigger->PrepareThread();
        m_trigger->RunAndWait(*thread);
        EXPECT_EQ(thread->Status, esSuccess) << thread->ErrorMessage.toStdString();
        // Taken before RunToFree(), which takes over the thread object.
        const QStringList log = thread->Log();
        TTriggerThread::RunToFree(std::move(thread));
        return Seen(log);
    }

    DataFolderGuard m_data;
    std::shared_ptr<TMobileAppTrigger> m_trigger;
};

} // namespace

TEST_F(RunReuse, RunsOnOneThreadShareTheParseAndTheDatabaseSession)
{
    // The cache is shared by the whole program, so only the difference counts.
    const quint64 parses = ScriptFileCache::Shared().Parses();
    const RunSeen first = Run();
    const RunSeen second = Run();
    EXPECT_EQ(ScriptFileCache::Shared().Parses() - parses, 1u);
    // Two empty names would be equal as well, so this check gives the next one its meaning.
    EXPECT_FALSE(first.Session.isEmpty());
    EXPECT_EQ(second.Session, first.Session);
    EXPECT_EQ(second.Said, "v1");
}

// Saved again at the same size, within the same second as likely as not.
TEST_F(RunReuse, ARewrittenScriptIsSeenByTheNextRun)
{
    const quint64 parses = ScriptFileCache::Shared().Parses();
    EXPECT_EQ(Run().Said, "v1");
    WriteOrders("v2");
    const RunSeen after = Run();
    EXPECT_EQ(after.Said, "v2");
    EXPECT_EQ(ScriptFileCache::Shared().Parses() - parses, 2u);
}

TEST_F(RunReuse, ARunOnAnotherThreadHasASessionOfItsOwn)
{
    const RunSeen here = Run();
    RunSeen there;
    std::thread other([&] { there = Run(); });
    other.join();
    EXPECT_FALSE(there.Session.isEmpty());
    EXPECT_NE(there.Session, here.Session);
    // The first thread still has its session after the other one has come and gone.
    EXPECT_EQ(Run().Session, here.Session);
}

#include "test_RunReuse.moc"
