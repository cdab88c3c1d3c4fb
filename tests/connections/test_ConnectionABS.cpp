/*
 * Tests the embedded database connection against real SQLite files, with the sqlite3 command-line
 * shell as an independent second program that creates the data and reads back the results. The
 * fixture makes a fresh file with two Stock rows for each test and skips when the shell is not
 * installed. Because the shell runs as its own process, it sees only what the connection has
 * committed. Password questions go to a recording prompter, installed for one scope and then
 * replaced by the earlier one. A small holder component carries a connection as a property, so
 * that its stored text form can be written and read.
 */
#include "connections/ConnectionTexts.h"
#include "connections/LoginPrompt.h"
#include "connections/TConnectionABS.h"
#include "core/support/Exception.h"
#include "platform/data/TMemoryDataSet.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/Component.h"
#include "platform/streaming/ComponentText.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The embedded database kind on SQLite files that the sqlite3 shell makes
// and reads.

namespace {

// Streaming starts at a root component, so the connection is put inside one. Its settings then
// appear in the text as Connection.DatabaseName and so on, under the object name Db.
class TABSDatabaseHolder : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(TConnectionABS *Connection READ Connection)

public:
    TABSDatabaseHolder()
        : m_connection(new TConnectionABS(this))
    {
        setObjectName("Db");
    }
    TConnectionABS *Connection() const { return m_connection; }

private:
    // Constructed with this holder as its owner, so it is not deleted here.
    TConnectionABS *m_connection;
};

// Records what the open asks and answers as told.
class RecordingPrompter : public ILoginPrompter
{
public:
    // Set to false to act as a place without a user. LoginPrompt is then not expected to be called
    // at all.
    bool canAsk = true;
    bool answer = true;
    QString typed = "typed secret";
    int asked = 0;
    // The start text differs from an empty string, so a test can tell a prompt that showed nothing
    // from one that did not happen.
    QString shownUser = "not asked";
    QString shownPassword = "not asked";
    // Both flags start opposite to the values the password test expects, so that test can pass
    // only if the prompt really set them.
    bool userEnabled = true;
    bool passwordEnabled = false;

    bool CanAsk() const override { return canAsk; }
    bool LoginPrompt(QString &UserName, QString &Password, bool UserEnabled, bool PasswordEnabled) override
    {
        ++asked;
        shownUser = UserName;
        shownPassword = Password;
        userEnabled = UserEnabled;
        passwordEnabled = PasswordEnabled;
        // A refusal leaves Password as it came in; only an accepted prompt hands back the typed
        // one.
        if (!answer)
            return false;
        Password = typed;
        return true;
    }
};

// Puts the earlier prompter back in its destructor, so it is restored even when an ASSERT leaves
// the test early.
class ScopedPrompter
{
public:
    explicit ScopedPrompter(std::shared_ptr<ILoginPrompter> prompter)
        : m_previous(InstallLoginPrompter(std::move(prompter)))
    {
    }
    ~ScopedPrompter() { InstallLoginPrompter(m_previous); }

private:
    std::shared_ptr<ILoginPrompter> m_previous;
};

TPrettyParams Params(const QList<std::pair<QString, Variant>> &values)
{
    TPrettyParams params;
    for (const auto &[name, value] : values)
        params.append(TPrettyParam{name, value});
    return params;
}

class ConnectionABSTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ClassRegistry::registerClass<TABSDatabaseHolder>(); }

    // A skip or a failed assertion here keeps the test body from running, so the tests can rely on
    // the file and its two rows, A1 with 5 and B2 with 0.
    void SetUp() override
    {
        shell = QStandardPaths::findExecutable("sqlite3");
        if (shell.isEmpty())
            GTEST_SKIP() << "sqlite3 shell not installed";
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("shop.abs");
        Shell("CREATE TABLE Stock (Code TEXT PRIMARY KEY, Qty INTEGER, Price REAL);"
              "INSERT INTO Stock VALUES ('A1', 5, 2.5), ('B2', 0, 10);");
        connection.SetDatabaseName(file);
        // With the password saved, opening does not ask for one. The prompt tests use a connection
        // with this switched off.
        connection.SetSavePassword(true);
    }

    // Runs the shell on the file; answers what it prints.
    QString Shell(const QString &sql)
    {
        QProcess process;
        process.start(shell, {file, sql});
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        // Trimming removes only the outer white space, so several result rows stay separated by
        // single line breaks, as in A1:5, B2:0, C3:7.
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    QString shell;
    QTemporaryDir dir;
    QString file;
    // Declared after dir and therefore destroyed first, which releases the database file before
    // its folder is removed.
    TConnectionABS connection;
};

TEST_F(ConnectionABSTest, QueriesAndStatementsReachTheFile)
{
    connection.Open();
    ASSERT_TRUE(connection.Active());
    // With Min bound to 0, B2 drops out because 0 is not greater than 0, and A1 is the one row
    // left.
    std::unique_ptr<TDataSet> query(connection.OpenQuery(nullptr, "SELECT * FROM Stock WHERE Qty > :Min ORDER BY Code",
                                                         Params({{"Min", 0}}), false));
    query->Open();
    ASSERT_EQ(query->RecordCount(), 1);
    EXPECT_EQ(query->FieldByName("Code")->AsString(), "A1");
    query.reset();
    EXPECT_EQ(connection.ExecuteQuery("INSERT INTO Stock VALUES (:Code, :Qty, :Price)",
                                      Params({{"Code", "C3"}, {"Qty", 7}, {"Price", 1.25}})),
              1);
    // Looks up the row whose Code is C3 and answers its Qty. Integers come back as 64-bit values,
    // hence 7LL.
    EXPECT_EQ(connection.Find("SELECT * FROM Stock", "Code", "Qty", Params({{"Code", "C3"}})), Variant(7LL));
    std::unique_ptr<TDataSet> table(connection.OpenTable(nullptr, "Stock", "Qty = 0"));
    table->Open();
    EXPECT_EQ(table->FieldByName("Code")->AsString(), "B2");
    table->Next();
    EXPECT_TRUE(table->Eof());
    table.reset();
    EXPECT_EQ(Shell("SELECT Code || ':' || Qty FROM Stock ORDER BY Code"), "A1:5\nB2:0\nC3:7");

    QStringList tables;
    connection.GetTables(tables, true);
    EXPECT_EQ(tables, QStringList{"Stock"});
    QStringList fields;
    connection.GetFields("Stock", fields, true);
    EXPECT_EQ(fields, (QStringList{"Code", "Qty", "Price"}));
    // The list is filled beforehand to show that asking for the fields of an unknown table neither
    // clears nor extends it.
    QStringList none{"kept"};
    connection.GetFields("Missing", none, false);
    EXPECT_EQ(none, QStringList{"kept"});
    connection.Close();
    EXPECT_FALSE(connection.Active());
}

TEST_F(ConnectionABSTest, CommitAndRollback)
{
    connection.Open();
    connection.StartTransaction();
    EXPECT_TRUE(connection.InTransaction());
    connection.ExecuteQuery("UPDATE Stock SET Qty = 99", {});
    connection.Rollback();
    EXPECT_FALSE(connection.InTransaction());
    // 5 and 0 add up to 5. Had the update been kept, both rows would hold 99 and the sum would be
    // 198.
    EXPECT_EQ(Shell("SELECT SUM(Qty) FROM Stock"), "5");
    connection.StartTransaction();
    connection.ExecuteQuery("DELETE FROM Stock WHERE Code = 'B2'", {});
    connection.Commit();
    EXPECT_EQ(Shell("SELECT COUNT(*) FROM Stock"), "1");
}

TEST_F(ConnectionABSTest, ImportIntoATable)
{
    TMemoryDataSet source;
    source.FieldDefs().Add("Code", ftString, 10);
    source.FieldDefs().Add("Qty", ftInteger);
    source.Open();
    source.AppendRecord({"A1", 50});
    source.AppendRecord({"Z9", 1});
    // Appending leaves the source on its last record, so it is moved back to the first before the
    // import.
    source.First();
    connection.Open();
    // Code is the key. A1 exists and has its quantity changed from 5 to 50, Z9 is new and is
    // inserted, and B2 is not in the source and stays as it was. Both source records count as
    // done.
    const TImportResult result = connection.Import(&source, "Stock", "Code, Qty", "Code", "OVERWRITE");
    EXPECT_EQ(result.Done, 2);
    EXPECT_EQ(result.Failed, 0);
    EXPECT_EQ(Shell("SELECT Code || ':' || Qty FROM Stock ORDER BY Code"), "A1:50\nB2:0\nZ9:1");
}

TEST_F(ConnectionABSTest, WaitsForAnotherProgramsWriteWithinTheBusyTimeOut)
{
    connection.Open();
    // The shell holds the file locked until its write is committed; it
    // marks when it holds the lock.
    const QString marker = dir.filePath("locked");
    QProcess writer;
    // The shell runs its arguments in order: take the lock, insert, create the marker file, sleep
    // one second, commit. The marker therefore appears only while the lock is held.
    writer.start(shell, {file, "BEGIN EXCLUSIVE;", "INSERT INTO Stock VALUES ('W1', 1, 1);",
                         ".shell touch '" + marker + "'", ".shell sleep 1", "COMMIT;"});
    ASSERT_TRUE(writer.waitForStarted());
    // Polls in steps of 20 milliseconds and also ends when the shell has stopped, so a failed
    // start of the lock cannot hang the test.
    while (!QFile::exists(marker) && writer.state() != QProcess::NotRunning)
        writer.waitForFinished(20);
    ASSERT_TRUE(QFile::exists(marker));
    // Starts while the shell still holds the lock, so it succeeds only by waiting for the commit
    // instead of failing at once as busy.
    EXPECT_EQ(connection.ExecuteQuery("INSERT INTO Stock VALUES ('X1', 2, 2)", {}), 1);
    ASSERT_TRUE(writer.waitForFinished(60000));
    EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    EXPECT_EQ(Shell("SELECT COUNT(*) FROM Stock WHERE Code IN ('W1', 'X1')"), "2");
}

TEST_F(ConnectionABSTest, TwoConnectionsOpenAtOnceUnderTheirOwnNames)
{
    TConnectionABS second;
    second.Assign(&connection);
    connection.Open();
    second.Open();
    // Qt keeps its database connections in a registry by name, and adding a name again replaces
    // the earlier connection. Two open connections therefore need different names.
    EXPECT_NE(connection.Handle().connectionName(), second.Handle().connectionName());
    second.ExecuteQuery("INSERT INTO Stock VALUES ('S2', 3, 3)", {});
    std::unique_ptr<TDataSet> seen(connection.OpenQuery(nullptr, "SELECT COUNT(*) AS N FROM Stock", {}, false));
    seen->Open();
    EXPECT_EQ(seen->FieldByName("N")->AsInteger(), 3);
}

TEST_F(ConnectionABSTest, MissingAndForeignFilesFailBeforeOpening)
{
    auto prompter = std::make_shared<RecordingPrompter>();
    ScopedPrompter scope(prompter);
    // With the password not saved, an open that got past the file checks would ask. The count of 0
    // at the end shows that both checks come before the prompt.
    connection.SetSavePassword(false);

    connection.SetDatabaseName(dir.filePath("missing.abs"));
    try {
        connection.Open();
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), ConnectionTexts::DatabaseFileMissing.arg(dir.filePath("missing.abs")));
    }
    // SQLite creates a missing file when it opens one, so the check has to happen before SQLite
    // sees the name.
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.abs")));

    const QString foreign = dir.filePath("windows.abs");
    QFile windows(foreign);
    ASSERT_TRUE(windows.open(QIODevice::WriteOnly));
    // The length is given because the text ends in zero bytes, at which a plain C string would
    // stop: 43 characters and 4 zeros make 47.
    windows.write(QByteArray("A database file of another kind, not SQLite\0\0\0\0", 47));
    windows.close();
    connection.SetDatabaseName(foreign);
    try {
        connection.Open();
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), ConnectionTexts::NotAnSqliteFile.arg(foreign));
        EXPECT_TRUE(e.message().contains("exported to SQLite"));
    }
    EXPECT_FALSE(connection.Active());
    EXPECT_EQ(prompter->asked, 0);
}

TEST_F(ConnectionABSTest, PasswordAskedOnEveryOpenAndNeverStoredUnsaved)
{
    auto prompter = std::make_shared<RecordingPrompter>();
    ScopedPrompter scope(prompter);
    TABSDatabaseHolder holder;
    TConnectionABS &asked = *holder.Connection();
    asked.SetDatabaseName(file);
    asked.SetPassword("old");
    asked.Open();
    EXPECT_EQ(prompter->asked, 1);
    EXPECT_EQ(prompter->shownUser, "");
    // The password set above is not offered in the prompt, because it is not marked as saved.
    EXPECT_EQ(prompter->shownPassword, "");
    EXPECT_FALSE(prompter->userEnabled);
    EXPECT_TRUE(prompter->passwordEnabled);
    EXPECT_EQ(asked.Password(), "typed secret");
    asked.Close();
    asked.Open();
    // Asked again although the connection still holds the password typed at the first open.
    EXPECT_EQ(prompter->asked, 2);
    asked.Close();

    // The typed password stays out of the script.
    QStringList text;
    WriteComponentToText(&holder, text);
    // The text has no Password line at all while SavePassword is False, not even an encoded one.
    EXPECT_EQ(text, (QStringList{"object Db: TABSDatabaseHolder", "  Connection.DatabaseName = '" + file + "'",
                                 "  Connection.SavePassword = False", "end"}));

    // A cancelled prompt is the silent abort, and nothing opens.
    prompter->answer = false;
    EXPECT_THROW(asked.Open(), EAbort);
    EXPECT_FALSE(asked.Active());

    // Where nobody can be asked, the open goes on: the password guards nothing.
    prompter->canAsk = false;
    asked.Open();
    EXPECT_TRUE(asked.Active());
    // Two accepted prompts and one cancelled make 3. The last open did not ask, so the count
    // stays.
    EXPECT_EQ(prompter->asked, 3);
}

TEST_F(ConnectionABSTest, StoredFormAndSettings)
{
    TABSDatabaseHolder holder;
    TConnectionABS &stored = *holder.Connection();
    // Nothing is opened in this test, so the file does not have to exist.
    stored.SetDatabaseName("C:\\data\\shop.abs");
    stored.SetPassword("s3cret");
    stored.SetSavePassword(true);
    QStringList text;
    WriteComponentToText(&holder, text);
    ASSERT_EQ(text.size(), 5);
    EXPECT_EQ(text[1], "  Connection.DatabaseName = 'C:\\data\\shop.abs'");
    // The password is stored in an encoded form behind a fixed prefix. Only the prefix is compared
    // here; reading the text back below shows that the password can be restored.
    EXPECT_TRUE(text[2].startsWith("  Connection.Password = 'EncPwd:")) << text[2].toStdString();
    EXPECT_EQ(text[3], "  Connection.SavePassword = True");
    EXPECT_FALSE(text.join('\n').contains("s3cret"));

    TABSDatabaseHolder read;
    ReadRootFromText(&read, text, false);
    EXPECT_EQ(read.Connection()->Password(), "s3cret");
    EXPECT_TRUE(read.Connection()->SavePassword());

    QStringList info;
    stored.GetInfo(info);
    // The mask has eight signs for a password of six, so it does not give away the length.
    EXPECT_EQ(info, (QStringList{"Database name: C:\\data\\shop.abs", "Password: ********"}));
    EXPECT_EQ(stored.GetParameters(), "C:\\data\\shop.abs");
    EXPECT_EQ(stored.ConnectionName(), "AbsoluteDatabase");
    // The row limit of 5 leaves no trace in the statement for this kind of connection.
    EXPECT_EQ(stored.GetSelectSQL("Stock", 5, false), "SELECT * FROM Stock");
    EXPECT_TRUE(stored.SupportsSQL() && stored.SupportsTable() && stored.SupportsFilter()
                && stored.SupportsTransaction());
    EXPECT_FALSE(stored.SupportsGetStruct() || stored.ReadOnly());
}

} // namespace

#include "test_ConnectionABS.moc"
