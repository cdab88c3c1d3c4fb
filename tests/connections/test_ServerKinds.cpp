/*
 * Runs the connection kinds against real databases, one test body for several servers through
 * value parameters. The ServerKindTest object supplies a ready connection or the reason why there
 * is none, which skips the test, or fails it under CI so that a lost server is noticed.
 * ServerKindsTest opens the connection and creates a fresh table before each body, then drops it
 * afterwards. Two further groups cover refused logins and the login prompt, and single tests cover
 * Firebird and SQLite behaviour, down to two sessions locking one file.
 */
#include "ServerKindFixture.h"

#include "connections/ConnectionTexts.h"
#include "connections/LoginPrompt.h"
#include "connections/TConnectionSQLite.h"
#include "core/support/Exception.h"
#include "platform/data/TMemoryDataSet.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>

namespace {

// The parameter is a pointer, so the described kinds must outlive the whole test run. Members are
// destroyed in reverse order, so connection goes before the env that supplied it.
class ServerKindsTest : public ::testing::TestWithParam<const ServerKind *>
{
protected:
    void SetUp() override
    {
        connection = env.Connection();
        if (!connection) {
            if (qEnvironmentVariableIsSet("CI"))
                FAIL() << env.skipReason.toStdString();
            GTEST_SKIP() << env.skipReason.toStdString();
        }
        // The table comes after the open and gets a unique name, so leftovers of an aborted run or
        // a parallel one do not collide. Date-time and floating-point type names differ per server
        // and come from the parameter.
        connection->Open();
        table = env.UniqueTable(QStringLiteral("t"));
        Run(QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(40), "
                           "born %2, amount %3)")
                .arg(table, QLatin1String(GetParam()->dateTimeType),
                     QLatin1String(GetParam()->doubleType)));
    }

    void TearDown() override
    {
        // googletest calls TearDown even after a skipped or failed SetUp, so connection can be
        // null here. An open transaction is rolled back first; otherwise the DROP would run inside
        // it and could be refused or lost with it.
        if (connection && connection->Active()) {
            if (connection->InTransaction())
                connection->Rollback();
            Run(QStringLiteral("DROP TABLE ") + table);
            connection->Close();
        }
    }

    // Returns the number of affected rows, which the insert and update checks below rely on.
    int Run(const QString &sql, const TPrettyParams &params = {})
    {
        return connection->ExecuteQuery(sql, params);
    }

    // Counts through a query of its own, so it sees what the database holds and not what a dataset
    // has cached.
    int Count()
    {
        std::unique_ptr<TDataSet> data(
            connection->OpenQuery(nullptr, QStringLiteral("SELECT COUNT(*) FROM ") + table, {}, false));
        data->Open();
        return data->Fields(0)->AsInteger();
    }

    // Gives a column name in the letter case in which the server reports it. It is needed wherever
    // a name is compared with server output or looked up in a result, but not inside SQL text.
    QString Upper(const char *name) const { return env.AsReported(QLatin1String(name)); }

    ServerKindTest env{*GetParam()};
    std::unique_ptr<TConnectionUni> connection;
    QString table;
};

const QDateTime leapDay(QDate(2024, 2, 29), QTime(13, 45, 30));

TEST_P(ServerKindsTest, ListsTablesAndColumnsAndReadsTheStructure)
{
    QStringList tables;
    connection->GetTables(tables, false);
    EXPECT_TRUE(tables.contains(table)) << tables.join(u',').toStdString();

    QStringList fields;
    connection->GetFields(table, fields, false);
    EXPECT_EQ(fields, (QStringList{Upper("id"), Upper("name"), Upper("born"), Upper("amount")}));
    QStringList quoted;
    connection->GetFields(table, quoted, true);
    // Quotes are added around the name as reported. For kinds with empty quotes this equals the
    // plain name, so the same check holds for all of them.
    EXPECT_EQ(quoted.first(), connection->QuoteBegin() + Upper("id") + connection->QuoteEnd());

    const QString structure = connection->GetCreateTable(table);
    EXPECT_TRUE(structure.startsWith(QStringLiteral("CREATE TABLE ") + table)) << structure.toStdString();
    EXPECT_TRUE(structure.contains(Upper("amount"))) << structure.toStdString();
    // The text ends with the closing parenthesis: no semicolon or table option may follow.
    EXPECT_TRUE(structure.endsWith(u')'));

    // Names are bound, never spliced: a quote in the name finds nothing.
    EXPECT_EQ(connection->GetCreateTable(QStringLiteral("no_such'table")), ConnectionTexts::NoStruct);
}

TEST_P(ServerKindsTest, QueriesBindParametersNullsAndDates)
{
    const Variant born = Variant::fromQVariant(QVariant(leapDay));
    const QString insert = QStringLiteral("INSERT INTO %1 (id, name, born, amount) "
                                          "VALUES (:id, :name, :born, :amount)").arg(table);
    // The apostrophe and semicolon would break the statement if the value were pasted into it;
    // bound, they come back unchanged below.
    EXPECT_EQ(Run(insert, {{"id", 1}, {"name", "O'Brien; DROP"}, {"born", born}, {"amount", 2.5}}), 1);
    EXPECT_EQ(Run(insert, {{"id", 2}, {"name", Variant::null()}, {"born", Variant::null()},
                           {"amount", Variant::null()}}),
              1);

    // The date is used as a search value too, so it must be converted in the same way when written
    // and when compared. SQLite compares texts, where one differing digit or a missing ".000"
    // would find no row.
    std::unique_ptr<TDataSet> data(connection->OpenQuery(
        nullptr, QStringLiteral("SELECT id, name, born, amount FROM %1 WHERE born = :born").arg(table),
        {{"born", born}}, false));
    data->Open();
    ASSERT_FALSE(data->Eof());
    EXPECT_EQ(data->Fields(0)->AsInteger(), 1);
    EXPECT_EQ(data->Fields(1)->AsString(), "O'Brien; DROP");
    EXPECT_DOUBLE_EQ(data->Fields(3)->AsFloat(), 2.5);
    const Variant read = data->Fields(2)->Value();
    if (read.isDateTime())
        EXPECT_NEAR(read.toDateTime(), born.toDateTime(), 1e-8);
    else // SQLite keeps date-times as sortable text
        EXPECT_EQ(read.toText(), "2024-02-29 13:45:30.000");
    data->Next();
    EXPECT_TRUE(data->Eof());

    std::unique_ptr<TDataSet> nulls(connection->OpenQuery(
        nullptr, QStringLiteral("SELECT name, born FROM %1 WHERE id = :id").arg(table), {{"id", 2}},
        true));
    nulls->Open();
    EXPECT_TRUE(nulls->Fields(0)->IsNull());
    EXPECT_TRUE(nulls->Fields(1)->IsNull());

    // Without a WHERE both rows are touched, hence 2. An integer is bound to a floating-point
    // column here.
    EXPECT_EQ(Run(QStringLiteral("UPDATE %1 SET amount = :a").arg(table), {{"a", 7}}), 2);
    EXPECT_EQ(connection->Find(QStringLiteral("SELECT * FROM ") + table, QStringLiteral("id"),
                               Upper("name"), {{"id", 1}})
                  .toText(),
              "O'Brien; DROP");
    // OpenQuery itself refuses a statement that is not a query, before a dataset is returned, so
    // there is nothing to free and nothing has run.
    EXPECT_THROW(connection->OpenQuery(nullptr, QStringLiteral("delete from ") + table, {}, false),
                 Exception);
    EXPECT_EQ(Count(), 2); // nothing was deleted
}

// The first row is rolled back and must leave the table empty, so Count gives 0. The second is
// committed, and Count gives 1 and not 2. InTransaction has to follow each step, as TearDown
// depends on it.
TEST_P(ServerKindsTest, RollbackDropsAndCommitKeepsRows)
{
    const QString insert = QStringLiteral("INSERT INTO %1 (id) VALUES (:id)").arg(table);
    connection->StartTransaction();
    EXPECT_TRUE(connection->InTransaction());
    Run(insert, {{"id", 1}});
    connection->Rollback();
    EXPECT_FALSE(connection->InTransaction());
    EXPECT_EQ(Count(), 0);

    connection->StartTransaction();
    Run(insert, {{"id", 2}});
    connection->Commit();
    EXPECT_EQ(Count(), 1);
}

TEST_P(ServerKindsTest, ImportsRowsAndOverwritesByKey)
{
    TMemoryDataSet source;
    source.FieldDefs().Add("Code", ftInteger, 0);
    source.FieldDefs().Add("Who", ftString, 40);
    source.FieldDefs().Add("When", ftDateTime, 0);
    source.Open();
    source.AppendRecord({1, "Anna", Variant::fromQVariant(QVariant(leapDay))});
    source.AppendRecord({2, "Bert", Variant::null()});
    source.AppendRecord({3, "Carl", Variant::null()});
    source.First();
    // Source fields are matched to the listed columns by position: Code goes to id, Who to name,
    // When to born. No key is given, so the three records are plain inserts.
    const TImportResult first = connection->Import(&source, table, "id, name, born", "", "");
    EXPECT_EQ(first.Done, 3);
    EXPECT_EQ(first.Failed, 0);

    TMemoryDataSet change;
    change.FieldDefs().Add("Code", ftInteger, 0);
    change.FieldDefs().Add("Who", ftString, 40);
    change.Open();
    change.AppendRecord({2, "Berta"});
    change.AppendRecord({4, "Dora"});
    change.AppendRecord({1, QStringLiteral("x").repeated(60)}); // too long for the column on servers
    change.First();
    QStringList errors;
    // The hook must be set before the import, since it is called while records are processed.
    connection->OnImportRecordError = [&](const QString &e) { errors.append(e); };
    // With key id and OVERWRITE, record 2 replaces "Bert" by "Berta" and record 4 is added, which
    // makes four rows. Record 1 has 60 characters for a column of 40: where the server rejects it,
    // it counts as failed and the old row stays; SQLite does not enforce the length. The row count
    // is 4 either way, and the import goes on after a failure.
    const TImportResult second = connection->Import(&change, table, "id,name", "id", "OVERWRITE");
    EXPECT_EQ(second.Count(), 3);
    EXPECT_EQ(Count(), 4);
    EXPECT_EQ(connection->Find(QStringLiteral("SELECT * FROM ") + table, QStringLiteral("id"),
                               Upper("name"), {{"id", 2}})
                  .toText(),
              "Berta");
    // One error is reported per failed record, so the comparison holds for servers that reject the
    // long text and for SQLite, where both numbers are 0.
    EXPECT_EQ(second.Failed, int(errors.size()));
}

TEST_P(ServerKindsTest, SelectTextsRunOnTheServer)
{
    Run(QStringLiteral("INSERT INTO %1 (id, name) VALUES (1, 'a')").arg(table));
    Run(QStringLiteral("INSERT INTO %1 (id, name) VALUES (2, 'b')").arg(table));
    // Both forms of the select text are run, "*" and the column list read from the open
    // connection. With two rows present, a result of 1 proves that the limit works in the server's
    // own syntax.
    for (const bool withFields : {false, true}) {
        std::unique_ptr<TDataSet> data(
            connection->OpenQuery(nullptr, connection->GetSelectSQL(table, 1, withFields), {}, false));
        data->Open();
        EXPECT_EQ(data->RecordCount(), 1) << connection->GetSelectSQL(table, 1, withFields).toStdString();
    }
    std::unique_ptr<TDataSet> all(connection->OpenTable(nullptr, table, QString()));
    all->Open();
    EXPECT_EQ(all->RecordCount(), 2);
    // The third argument is a condition for the WHERE part; the empty one above returns the whole
    // table.
    std::unique_ptr<TDataSet> one(connection->OpenTable(nullptr, table, "name = 'b'"));
    one->Open();
    EXPECT_FALSE(one->Eof());
    EXPECT_EQ(one->FieldByName("id")->AsInteger(), 2);
    one->Next();
    EXPECT_TRUE(one->Eof());

    std::unique_ptr<TDataSet> filtered(connection->OpenQuery(
        nullptr, QStringLiteral("SELECT id, name FROM ") + table, {}, false));
    // The test does not open the dataset itself: the count is read straight after ApplyFilter. The
    // base query is passed again along with the conditions, and the field name must be in the
    // reported case.
    connection->ApplyFilter(filtered.get(), QStringLiteral("SELECT id, name FROM ") + table, {},
                            {{Upper("name"), TConnectionFilterItem::Like, ftString, "b", {}}});
    EXPECT_EQ(filtered->RecordCount(), 1);
    EXPECT_EQ(filtered->Fields(0)->AsInteger(), 2);
}

// The generator turns the kind's name into the test name. googletest accepts only letters, digits
// and underscores there, and the names must differ within the suite.
INSTANTIATE_TEST_SUITE_P(Servers, ServerKindsTest,
                         ::testing::Values(&SqliteKind(), &PostgresKind(), &MariaDbKind(),
                                           &FirebirdKind()),
                         [](const auto &info) { return std::string(info.param->name); });

// --- failing opens: the driver's message, never the password ----------------

class WrongPasswordTest : public ::testing::TestWithParam<const ServerKind *>
{
};

TEST_P(WrongPasswordTest, GivesTheDriversErrorWithoutThePassword)
{
    ServerKindTest env(*GetParam());
    QString password;
    // The call also fills password with the wrong one it used, so that the test can search for it
    // in the messages.
    std::unique_ptr<TConnectionUni> connection = env.WrongPasswordConnection(password);
    if (!connection) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << env.skipReason.toStdString();
        GTEST_SKIP() << env.skipReason.toStdString();
    }
    try {
        connection->Open();
        FAIL() << "opened with a wrong password";
    } catch (const Exception &e) {
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_FALSE(e.message().contains(password)) << e.message().toStdString();
        // Finding the user name shows that the driver's own text got through and was not replaced
        // by a general message, while the line above shows that the password was removed from it.
        EXPECT_TRUE(e.message().contains(connection->UserName())) << e.message().toStdString();
    }
    EXPECT_FALSE(connection->Active());
    QStringList info;
    connection->GetInfo(info);
    EXPECT_FALSE(info.join(u'\n').contains(password));
    EXPECT_TRUE(info.contains(QStringLiteral("Password: ") + ConnectionTexts::PasswordMask));
}

// Asks once and answers with prepared texts.
class AnsweringPrompter : public ILoginPrompter
{
public:
    AnsweringPrompter(QString user, QString password)
        : m_user(std::move(user))
        , m_password(std::move(password))
    {
    }
    // Takes the offered user name before overwriting it, so that a test can check what the login
    // would have shown. Returning true means that the user confirmed.
    bool LoginPrompt(QString &UserName, QString &Password, bool, bool) override
    {
        ++Asked;
        AskedUser = UserName;
        UserName = m_user;
        Password = m_password;
        return true;
    }
    int Asked = 0;
    QString AskedUser;

private:
    QString m_user;
    QString m_password;
};

TEST_P(WrongPasswordTest, WithoutSavedPasswordTheLoginsAnswerSignsIn)
{
    ServerKindTest env(*GetParam());
    QString wrong;
    std::unique_ptr<TConnectionUni> connection = env.WrongPasswordConnection(wrong);
    // The variable with the right password depends on the kind: one for MariaDB, the other for all
    // else, which here is just PostgreSQL. Another kind in this suite needs its own branch.
    const QString right = qEnvironmentVariable(QLatin1String(GetParam()->name) == QLatin1String("MariaDB")
                                                   ? "BRIMVALE_TEST_MYSQL_PASSWORD"
                                                   : "BRIMVALE_TEST_PG_PW_PASSWORD");
    if (!connection || right.isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << env.skipReason.toStdString();
        GTEST_SKIP() << env.skipReason.toStdString();
    }
    auto prompter = std::make_shared<AnsweringPrompter>(connection->UserName(), right);
    // The prompter is installed for the whole program, not for this connection, so the previous
    // one is kept and put back after the open.
    auto old = InstallLoginPrompter(prompter);
    // Turning SavePassword off makes Open ask instead of using the stored wrong password. The
    // connection can become active only if the prompter's answer was used.
    connection->SetSavePassword(false);
    connection->Open();
    InstallLoginPrompter(old);
    EXPECT_TRUE(connection->Active());
    EXPECT_EQ(prompter->Asked, 1);
    EXPECT_EQ(prompter->AskedUser, connection->UserName());
    EXPECT_EQ(connection->Password(), wrong); // the typed password is not kept in the settings
    connection->Close();
}

INSTANTIATE_TEST_SUITE_P(Servers, WrongPasswordTest,
                         ::testing::Values(&PostgresKind(), &MariaDbKind()),
                         [](const auto &info) { return std::string(info.param->name); });

TEST(FirebirdKind, BooleanColumnsAndAFailedOpenWithoutThePassword)
{
    ServerKindTest env(FirebirdKind());
    std::unique_ptr<TConnectionUni> connection = env.Connection();
    if (!connection) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << env.skipReason.toStdString();
        GTEST_SKIP() << env.skipReason.toStdString();
    }
    connection->Open();
    connection->ExecuteQuery("CREATE TABLE FLAGS (ID INTEGER, NAME VARCHAR(10), OK BOOLEAN)", {});
    // The text is rebuilt from the catalog, with lower-case type names and CRLF line ends. The ten
    // declared characters are reported as 40, four for each character.
    EXPECT_EQ(connection->GetCreateTable("FLAGS"),
              "CREATE TABLE FLAGS(\r\n ID integer,\r\n NAME varchar(40),\r\n OK boolean\r\n)");
    connection->ExecuteQuery("INSERT INTO FLAGS (ID, OK) VALUES (:id, :ok)", {{"id", 1}, {"ok", true}});
    std::unique_ptr<TDataSet> data(connection->OpenQuery(nullptr, "SELECT OK FROM FLAGS", {}, false));
    data->Open();
    EXPECT_TRUE(data->Fields(0)->AsBoolean());
    // The dataset is released before the connection it reads from is closed.
    data.reset();
    connection->Close();

    // The embedded engine does not check passwords; a server that is not
    // there fails the open, and its message carries no password.
    auto remote = static_cast<TConnectionUni *>(connection.get());
    remote->setProperty("Server", QStringLiteral("127.0.0.1/1"));
    remote->SetPassword(QStringLiteral("Fb-Secret-9"));
    try {
        remote->Open();
        FAIL() << "opened without a server";
    } catch (const Exception &e) {
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_FALSE(e.message().contains(QStringLiteral("Fb-Secret-9"))) << e.message().toStdString();
    }
}

TEST(SqliteKind, AMissingFileIsAnOpenErrorUnlessCreated)
{
    // The directory is declared before the connection and so destroyed after it: the database file
    // is closed by the time the folder is removed.
    QTemporaryDir dir;
    TConnectionSQLite connection;
    connection.SetDatabase(dir.filePath("missing.db"));
    EXPECT_THROW(connection.Open(), Exception);
    EXPECT_FALSE(connection.Active());
    // A failed open must not leave an empty file behind, or the next attempt would succeed on an
    // empty database. The same object can then be opened once ForceCreate is on.
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.db")));
    connection.SetForceCreate(true);
    connection.Open();
    EXPECT_TRUE(connection.Active());
    EXPECT_TRUE(QFile::exists(dir.filePath("missing.db")));
}

TEST(SqliteKind, SettingsPassThroughTheHookWhenOpening)
{
    QTemporaryDir dir;
    TConnectionSQLite connection;
    connection.SetDatabase("%Folder%/hooked.db");
    connection.SetForceCreate(true);
    // The hook changes a copy of the setting on its way to the driver. The file appears at the
    // resolved path, while GetInfo still shows the placeholder, so the settings remain portable
    // between folders.
    connection.OnModifyString = [&](QString &s) { s.replace("%Folder%", dir.path()); };
    connection.Open();
    EXPECT_TRUE(QFile::exists(dir.filePath("hooked.db")));
    QStringList info;
    connection.GetInfo(info);
    EXPECT_EQ(info, QStringList{"Database: %Folder%/hooked.db"}); // stored values
}

// Two sessions of one file on two threads, as two runs of the server: the
// second writer waits at the file's lock for the first to commit (the busy
// time-out) instead of failing, and a reader meanwhile reads the rows as
// committed.
TEST(SqliteKind, ASecondWriterWaitsForTheFirstToCommit)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("shared.db");
    // Each session has its own connection object, opened on the thread that uses it. ForceCreate
    // lets the first call create the file and does no harm on the second.
    const auto connect = [&file] {
        auto connection = std::make_unique<TConnectionSQLite>();
        connection->SetDatabase(file);
        connection->SetForceCreate(true);
        connection->Open();
        return connection;
    };
    // The dataset is gone when this returns, so no finished read keeps a lock on the file that
    // would hold up the other session's commit.
    const auto count = [](TConnectionSQLite &connection) {
        std::unique_ptr<TDataSet> rows(connection.OpenQuery(nullptr, "SELECT COUNT(*) FROM Items", {}, false));
        rows->Open();
        return rows->Fields(0)->AsString();
    };
    // Open and create the table before the thread starts, so that the first writer finds both the
    // file and the table.
    auto second = connect();
    second->ExecuteQuery("CREATE TABLE Items (A INTEGER)", {});

    // Two promises order the steps: written tells the main thread that the uncommitted row exists,
    // and counted tells the writer that the reader is done and it may go on to commit.
    std::promise<void> written;
    std::promise<void> counted;
    QString firstError;
    std::thread first([&] {
        bool signalled = false;
        try {
            auto connection = connect();
            connection->StartTransaction();
            connection->ExecuteQuery("INSERT INTO Items VALUES (1)", {});
            written.set_value();
            signalled = true;
            counted.get_future().wait();
            // Long enough for the second writer to find the file locked.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            connection->Commit();
            connection->Close();
        } catch (const Exception &e) {
            firstError = e.message();
            // If the writer fails before signalling, the main thread would wait forever, so the
            // signal is given here. The flag prevents a second set_value, which would throw. The
            // exception itself must not leave the thread, as that would end the program, so its
            // text is kept for the check after the join.
            if (!signalled)
                written.set_value();
        }
    });
    written.get_future().wait();
    // The row is written but not committed, so the other session still counts 0.
    EXPECT_EQ(count(*second), "0");
    counted.set_value();
    // The writer still holds the lock for about 300 ms at this point, so this insert passes only
    // by waiting.
    EXPECT_NO_THROW(second->ExecuteQuery("INSERT INTO Items VALUES (2)", {}));
    first.join();
    // firstError is read after the join, so the thread is finished and cannot be writing it. A
    // count of 2 then shows that both inserts were kept.
    EXPECT_EQ(firstError, QString());
    EXPECT_EQ(count(*second), "2");
}

} // namespace
