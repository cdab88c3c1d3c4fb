/*
 * Exercises the connection base class and its SQLite test kind against a real database file:
 * cached table and field lists, query ownership, parameters, filters, key lookups, settings and
 * login prompts. The fixture fills a small People table, and most query tests compare the Ids that
 * come back with those expected. A kind that overrides nothing shows which operations the base
 * refuses and which it answers with a default. The last test has several threads write to one
 * file, each through its own connection.
 */
#include "SqliteTestConnection.h"

#include "connections/ConnectionTexts.h"
#include "connections/EAbstractError.h"
#include "connections/LoginPrompt.h"
#include "core/support/Exception.h"
#include "platform/data/TMemoryDataSet.h"
#include "platform/data/TQueryDataSet.h"

#include <QMetaProperty>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

class ConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        connection.SetDatabase(dir.filePath("c.db"));
        connection.Open();
        connection.ExecuteQuery("CREATE TABLE People (Id INTEGER, Name TEXT, City TEXT, Born TEXT)", {});
        connection.ExecuteQuery("CREATE TABLE Empty (X INTEGER)", {});
        // The Ids are passed as text, and the INTEGER column converts them, so numeric filters
        // work later. Born is never filled and stays null.
        const char *rows[][3] = {{"1", "Anna", "Oslo"},     {"2", "O'Brien", "Cork"},
                                 {"3", "Carl", "Oslo"},     {"4", "Dora", "Bergen"},
                                 {"5", "100% Ann", "Oslo"}};
        for (const auto &row : rows) {
            EXPECT_EQ(connection.ExecuteQuery("INSERT INTO People (Id, Name, City) VALUES (:Id, :Name, :City)",
                                              {{"Id", row[0]}, {"Name", row[1]}, {"City", row[2]}}),
                      1);
        }
    }

    // Starts with First, so the dataset's current position does not matter, but it must be open
    // and have an Id field. Row order is kept, which lets callers check sorting too.
    QList<int> ids(TDataSet &data)
    {
        QList<int> result;
        for (data.First(); !data.Eof(); data.Next())
            result.append(data.FieldByName("Id")->AsInteger());
        return result;
    }

    QTemporaryDir dir;
    TSqliteTestConnection connection;
};

TEST_F(ConnectionTest, RuntimeCachesAreReadOnceAndKept)
{
    const QStringList &tables = connection.RuntimeTables();
    EXPECT_TRUE(tables.contains("People"));
    connection.ExecuteQuery("CREATE TABLE Later (Y INTEGER)", {});
    // Compares addresses, not contents: the same list object must come back, not an equal copy.
    EXPECT_EQ(&connection.RuntimeTables(), &tables);
    EXPECT_FALSE(connection.RuntimeTables().contains("Later")); // nothing refreshes the cache

    const QStringList *fields = connection.RuntimeFields("people");
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(*fields, (QStringList{"Id", "Name", "City", "Born"}));
    // The table name is matched without regard to case. Later yields null because it was created
    // after the table list had been read.
    EXPECT_EQ(connection.RuntimeFields("PEOPLE"), fields);
    EXPECT_EQ(connection.RuntimeFields("Later"), nullptr);

    connection.Close();
    connection.Open();
    EXPECT_EQ(connection.RuntimeFields("People"), fields); // kept across close and open
}

TEST_F(ConnectionTest, OpenQueryRefusesChangingStatementsWithoutRunningThem)
{
    EXPECT_THROW(connection.OpenQuery(nullptr, "delete from People", {}, false), Exception);
    // Without an owner the caller must free the dataset, hence the unique_ptr. The five rows
    // counted below also prove that the refused DELETE did not run.
    std::unique_ptr<TDataSet> all(connection.OpenQuery(nullptr, "SELECT * FROM People", {}, false));
    EXPECT_FALSE(all->Active()); // prepared, not opened
    all->Open();
    EXPECT_EQ(all->RecordCount(), 5);
}

TEST_F(ConnectionTest, QueriesOwnedByTheOwnerPassedIn)
{
    QObject owner;
    // The query is now a child of owner and is deleted with it, so it must not go into a
    // unique_ptr as well.
    TDataSet *query = connection.OpenQuery(&owner, "SELECT * FROM People", {}, false);
    EXPECT_EQ(query->parent(), &owner);
}

TEST_F(ConnectionTest, ParametersOfAStatement)
{
    TPrettyParams params;
    // The text in quotes is not a parameter, and :a repeats :A because case is ignored. That
    // leaves two entries, A in its first spelling and then D.
    connection.ProcessParameters("SELECT * FROM T WHERE a = :A AND b = ':no' AND c = :a OR d = :D", params);
    ASSERT_EQ(params.size(), 2);
    EXPECT_EQ(params[0].ParamName, "A");
    EXPECT_TRUE(params[0].ParamValue.isNull());
    EXPECT_EQ(params[1].ParamName, "D");

    // A value whose name matches no parameter, such as Unknown, is ignored rather than raising.
    std::unique_ptr<TDataSet> query(connection.OpenQuery(
        nullptr, "SELECT Id FROM People WHERE City = :City", {{"City", "Oslo"}, {"Unknown", 1}}, false));
    query->Open();
    EXPECT_EQ(ids(*query), (QList<int>{1, 3, 5}));
    query->Close();
    // City = NULL is not true for any row in SQL, so binding a null empties the result instead of
    // finding rows without a city.
    connection.ApplyParameters(query.get(), {{"city", Variant::null()}});
    query->Open();
    EXPECT_TRUE(query->IsEmpty());
}

TEST_F(ConnectionTest, ExecuteAPreparedQuery)
{
    std::unique_ptr<TQueryDataSet> update(new TQueryDataSet(&connection.Handle()));
    update->SetSQL("UPDATE People SET City = :City WHERE Id = :Id");
    EXPECT_EQ(connection.ExecuteQuery(update.get(), {{"City", "Rome"}, {"Id", 4}}), 1);
    EXPECT_EQ(connection.Find("SELECT * FROM People", "Id", "City", {{"Id", 4}}), Variant("Rome"));
}

struct FilterCase
{
    const char *name;
    QString sql;
    TConnectionFilterItems filters;
    TPrettyParams params;
    QList<int> ids;
};

TEST_F(ConnectionTest, FilteredQueriesWrapTheStatementAndBindEveryValue)
{
    using F = TConnectionFilterItem;
    // Equals takes a star literally, so "O*" finds nothing. Like is not anchored at the end: "*n"
    // also finds Anna. Between includes both bounds. A like on a number keeps its condition but
    // leaves the parameter unbound, so no row matches, while an unknown operation adds no
    // condition and all five rows remain. The statement's own WHERE and ORDER BY still apply: Oslo
    // gives 1, 3 and 5, the range 1 to 3 leaves 1 and 3, and the descending order returns 3, 1. A
    // condition must not end up behind a trailing comment or semicolon.
    const FilterCase cases[] = {
        {"no filter", "SELECT * FROM People", {}, {}, {1, 2, 3, 4, 5}},
        {"equals", "SELECT * FROM People", {{"City", F::Equals, ftString, "Oslo", {}}}, {}, {1, 3, 5}},
        {"equals with wildcard", "SELECT * FROM People WHERE Id > 1",
         {{"City", F::Equals, ftString, "O*", {}}}, {}, {}},
        {"like", "SELECT * FROM People", {{"Name", F::Like, ftString, "*n", {}}}, {}, {1, 2, 5}},
        {"between numbers", "SELECT * FROM People", {{"Id", F::Between, ftInteger, 2, 4}}, {}, {2, 3, 4}},
        {"statement with its own where, lower case",
         "select * from People where City = :City ORDER BY Id DESC",
         {{"Id", F::Between, ftInteger, 1, 3}}, {{"City", "Oslo"}}, {3, 1}},
        {"where inside a text does not confuse it",
         "SELECT * FROM People WHERE Name <> 'WHERE'", {{"City", F::Equals, ftString, "Cork", {}}}, {}, {2}},
        {"a quote in a value", "SELECT * FROM People", {{"Name", F::Equals, ftString, "O'Brien", {}}}, {}, {2}},
        {"injection attempt stays a value", "SELECT * FROM People",
         {{"Name", F::Equals, ftString, "x' OR '1'='1", {}}}, {}, {}},
        {"like on a number binds nothing", "SELECT * FROM People", {{"Id", F::Like, ftInteger, 1, {}}}, {}, {}},
        {"unknown operation adds nothing", "SELECT * FROM People", {{"Id", 5, ftInteger, 1, {}}}, {}, {1, 2, 3, 4, 5}},
        {"trailing comment", "SELECT * FROM People -- all",
         {{"Id", F::Equals, ftInteger, 4, {}}}, {}, {4}},
        {"trailing semicolon", "SELECT * FROM People ;",
         {{"Id", F::Equals, ftInteger, 4, {}}}, {}, {4}},
    };
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TQueryDataSet> query(new TQueryDataSet(&connection.Handle()));
        connection.ApplyFilter(query.get(), c.sql, c.params, c.filters);
        // ApplyFilter opens the query itself; the test never calls Open.
        EXPECT_TRUE(query->Active());
        EXPECT_EQ(ids(*query), c.ids);
    }
}

TEST_F(ConnectionTest, FindNarrowsAStatementByKey)
{
    EXPECT_EQ(connection.Find("SELECT * FROM People", "Name", "Id", {{"Name", "O'Brien"}}).toInt(), 2);
    // The list serves two purposes: City fills the statement's own parameter, and Id, named as the
    // key, narrows the result to one row.
    EXPECT_EQ(connection.Find("SELECT * FROM People where City = :City", "Id", "Name",
                              {{"City", "Oslo"}, {"Id", 3}}),
              Variant("Carl"));
    EXPECT_TRUE(connection.Find("SELECT * FROM People", "Id", "Name", {{"Id", 9}}).isNull());
}

TEST_F(ConnectionTest, OpenSimpleQueryOpensTheConnection)
{
    connection.Close();
    const int opens = connection.OpenCount;
    std::unique_ptr<TDataSet> query(connection.OpenSimpleQuery("SELECT * FROM People"));
    EXPECT_TRUE(connection.Active());
    EXPECT_EQ(connection.OpenCount, opens + 1);
    EXPECT_TRUE(query->Active());
    EXPECT_FALSE(query->IsUniDirectional());
}

TEST_F(ConnectionTest, SettingsPassThroughTheHook)
{
    connection.Close();
    connection.SetDatabase("%Script.Folder%/c.db");
    // Installed after SetDatabase, so the placeholder has to be expanded when the connection
    // opens, not when the name is set.
    connection.OnModifyString = [this](QString &text) {
        text.replace("%Script.Folder%", dir.path());
    };
    connection.Open();
    EXPECT_TRUE(connection.Active());
    EXPECT_EQ(connection.ModifyConnectionString("%Script.Folder%"), dir.path());
}

TEST_F(ConnectionTest, InfoNeverShowsThePassword)
{
    connection.SetPassword("s3cret!");
    QStringList info;
    connection.GetInfo(info);
    // The mask has eight stars for a password of seven characters, so it does not give away the
    // length. An empty password shows no stars at all.
    EXPECT_EQ(info.last(), "Password: ********");
    EXPECT_FALSE(info.join('\n').contains("s3cret!"));
    connection.SetPassword("");
    info.clear();
    connection.GetInfo(info);
    EXPECT_EQ(info.last(), "Password: ");
}

// A kind that provides nothing: what the base does on its own.
class TBareConnection : public TConnection
{
public:
    using TConnection::TConnection;
};

TEST(ConnectionBaseTest, UnprovidedOperationsRaiseTheAbstractError)
{
    TBareConnection bare;
    QStringList list;
    EXPECT_THROW(bare.Open(), EAbstractError);
    EXPECT_THROW(bare.GetActive(), EAbstractError);
    EXPECT_THROW(bare.GetTables(list, true), EAbstractError);
    EXPECT_THROW(bare.OpenQuery(nullptr, "SELECT 1", {}, false), EAbstractError);
    EXPECT_THROW(bare.SupportsSQL(), EAbstractError);
    EXPECT_THROW(bare.CreateEditFrame(), EAbstractError); // no frames in a headless program
    EXPECT_THROW(bare.ConnectionName(), EAbstractError);
    try {
        TMemoryDataSet source;
        // Import raises an ordinary exception with a readable message, unlike the abstract errors
        // above.
        bare.Import(&source, "T", "A", "", "");
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "Importing not supported.");
    }
    TMemoryDataSet memory;
    EXPECT_THROW(bare.ApplyFilter(&memory, "SELECT 1", {}, {}), EAbstractError);
    EXPECT_NO_THROW(bare.ApplyParameters(&memory, {{"A", 1}})); // nothing to set
    // Transactions do nothing in the base: starting one is accepted, yet InTransaction stays
    // false.
    EXPECT_NO_THROW(bare.StartTransaction());
    EXPECT_FALSE(bare.InTransaction());
    EXPECT_FALSE(bare.SupportsGetStruct());
    EXPECT_FALSE(bare.ReadOnly());
    EXPECT_TRUE(bare.ThreadReady());
    EXPECT_TRUE(bare.ValidateSelect);
    EXPECT_EQ(bare.TranslateException(Exception("duplicate key")), pexUnknown);
}

TEST(ConnectionBaseTest, PublishedSettingsInOrder)
{
    TBareConnection bare;
    const QMetaObject *meta = bare.metaObject();
    const int first = meta->indexOfProperty("Coded");
    ASSERT_GE(first, 0);
    EXPECT_EQ(meta->indexOfProperty("SQL"), first + 1);
    // A property that is not stored is left out when the component is written as text.
    EXPECT_FALSE(meta->property(first + 1).isStored());
    EXPECT_FALSE(bare.Coded());
}

// Stands in for a user at the login dialog. When answer is false it returns before touching either
// argument, as a cancelled dialog would.
class RecordingPrompter : public ILoginPrompter
{
public:
    bool answer = true;
    bool LoginPrompt(QString &UserName, QString &Password, bool, bool) override
    {
        if (!answer)
            return false;
        UserName = "typed";
        Password = "pw";
        return true;
    }
};

TEST(LoginPromptTest, HeadlessAnswersCancelAndTheOpenAbortsSilently)
{
    QString user = "u";
    QString password;
    // With no prompter installed the answer counts as cancelled and the user name stays as it was.
    // LoginOrAbort turns that answer into EAbort.
    EXPECT_FALSE(LoginPrompt(user, password, true, true));
    EXPECT_EQ(user, "u");
    EXPECT_THROW(LoginOrAbort(user, password, true, true), EAbort);
    EXPECT_FALSE(LoginCanBeAsked());

    auto prompter = std::make_shared<RecordingPrompter>();
    // The prompter is shared by the whole program, so the previous one is kept and put back at the
    // end; otherwise later tests would find this one.
    auto previous = InstallLoginPrompter(prompter);
    EXPECT_TRUE(LoginCanBeAsked());
    EXPECT_NO_THROW(LoginOrAbort(user, password, true, true));
    EXPECT_EQ(user, "typed");
    EXPECT_EQ(password, "pw");
    // The installed prompter is the same object, so changing it here changes the next answer.
    prompter->answer = false;
    EXPECT_THROW(LoginOrAbort(user, password, true, true), EAbort);
    InstallLoginPrompter(previous);
}

} // namespace

namespace {

// Connections on run threads: each opens, works and closes on its own
// thread under a name of its own, beside one on the main thread.
TEST(ConnectionThreadTest, ConnectionsOnSeveralThreadsKeepApart)
{
    QTemporaryDir dir;
    TSqliteTestConnection main;
    main.SetDatabase(dir.filePath("shared.db"));
    main.Open();
    main.ExecuteQuery("CREATE TABLE Hits (Worker INTEGER)", {});
    std::atomic<int> failures{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        // The worker number is captured by value because the loop goes on changing w while the
        // threads run.
        workers.emplace_back([&, w] {
            try {
                TSqliteTestConnection own;
                own.SetDatabase(dir.filePath("shared.db"));
                own.Open();
                for (int i = 0; i < 20; ++i) {
                    // SQLite allows one writer at a time, so an insert can fail while another
                    // thread holds the file. Each failure waits 5 ms and tries again; the 202nd
                    // failure in a row is passed on, after about a second of waiting.
                    for (int attempt = 0;; ++attempt) {
                        try {
                            own.ExecuteQuery("INSERT INTO Hits VALUES (:W)", {{"W", w}});
                            break;
                        } catch (const Exception &) {
                            if (attempt > 200)
                                throw; // the file stayed locked
                            std::this_thread::sleep_for(std::chrono::milliseconds(5));
                        }
                    }
                }
                own.Close();
            } catch (const Exception &) {
                // An exception leaving a thread function would end the whole process, so it is
                // counted here and checked after the join.
                ++failures;
            }
        });
    }
    // All workers must finish before the count: 4 threads with 20 inserts each make the 80 rows
    // expected.
    for (std::thread &worker : workers)
        worker.join();
    EXPECT_EQ(failures, 0);
    std::unique_ptr<TDataSet> count(main.OpenSimpleQuery("SELECT COUNT(*) AS N FROM Hits"));
    EXPECT_EQ(count->FieldByName("N")->AsInteger(), 80);
}

} // namespace
