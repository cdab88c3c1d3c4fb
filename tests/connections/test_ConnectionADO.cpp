// The free connection-string kind: translating provider strings to ODBC,
// the form Qt's ODBC driver passes on, the login switch, the masked info,
// and real ODBC sources (the SQLite and PostgreSQL ODBC drivers registered
// in a private ODBC folder) by data source and by driver string.

#include "connections/AdoConnectionTarget.h"
#include "connections/ConnectionTexts.h"
#include "connections/LoginPrompt.h"
#include "connections/MdbFileTables.h"
#include "connections/TConnectionADO.h"
#include "connections/TConnectionMDBXLS.h"
#include "core/support/Exception.h"
#include "platform/data/TMemoryDataSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <mdbtools.h>

#include <memory>

namespace {

// Runs a string through the parser and back to its ODBC form. An unsupported provider raises, so a
// failing call is wrapped in Raised.
QString Odbc(const char *connectionString)
{
    return AdoConnectionTarget::FromConnectionString(QString::fromUtf8(connectionString)).OdbcString();
}

// Turns the outcome into one string that can be compared. Only the project's Exception is caught;
// other exceptions go on to the test framework.
QString Raised(const std::function<void()> &work)
{
    try {
        work();
    } catch (const Exception &e) {
        return e.message();
    }
    // A marker instead of an empty string, so that work which raised nothing cannot be mistaken
    // for an exception without a message.
    return QStringLiteral("(nothing raised)");
}

} // namespace

// Compares the parsed form of provider strings with the ODBC string expected from each, then
// checks a file provider and a refused one.
TEST(AdoConnectionTarget, TranslatesProviderStrings)
{
    struct Case
    {
        const char *input;
        const char *odbc;
    };
    // In the first SQL Server case Data Source=db1 becomes SERVER=db1, Initial Catalog=Shop
    // becomes DATABASE=Shop, and the user and password become UID and PWD; the driver goes in
    // front and the character set at the end. Integrated Security=SSPI and Trusted_Connection=yes
    // both come out as Trusted_Connection=Yes. Braces that are not needed are dropped, as around
    // SQLite3, while those around a value with a semicolon stay.
    const Case cases[] = {
        // Without a provider the string is ODBC; braces and quotes keep ";".
        {"DSN=Orders;UID=ann;PWD={se;cret}", "DSN=Orders;UID=ann;PWD={se;cret}"},
        {"DRIVER={SQLite3};Database=/tmp/a b.db", "DRIVER=SQLite3;Database=/tmp/a b.db"},
        // ODBC's own provider goes; its extended properties are the string.
        {"Provider=MSDASQL.1;Extended Properties=\"DSN=Sales;UID=bob\"", "DSN=Sales;UID=bob"},
        {"Provider=MSDASQL;DSN=Sales;Persist Security Info=False", "DSN=Sales;Persist Security Info=False"},
        // The SQL Server providers become the SQL Server kind's string.
        {"Provider=SQLOLEDB.1;Data Source=db1;Initial Catalog=Shop;User ID=sa;Password=p;",
         "DRIVER=FreeTDS;SERVER=db1;DATABASE=Shop;UID=sa;PWD=p;ClientCharset=UTF-8"},
        {"Provider=SQLNCLI11;Server=db2;Database=Shop;Integrated Security=SSPI",
         "DRIVER=FreeTDS;SERVER=db2;DATABASE=Shop;Trusted_Connection=Yes;ClientCharset=UTF-8"},
        {"Provider=MSOLEDBSQL;Data Source=db3;Trusted_Connection=yes",
         "DRIVER=FreeTDS;SERVER=db3;Trusted_Connection=Yes;ClientCharset=UTF-8"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Odbc(c.input), QString::fromUtf8(c.odbc)) << c.input;

    // A file provider yields a file target instead of an ODBC source. The quoted extended
    // properties hold a semicolon of their own, which must not end the item, and the file name
    // keeps its upper-case ending.
    const AdoConnectionTarget jet = AdoConnectionTarget::FromConnectionString(
        QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/data/Book.XLSX;"
                       "Extended Properties=\"Excel 12.0;HDR=Yes\""));
    EXPECT_TRUE(jet.IsFile);
    EXPECT_EQ(jet.FileName, QStringLiteral("/data/Book.XLSX"));
    // The message names the refused provider as it was written in the string.
    EXPECT_EQ(Raised([] { Odbc("Provider=OraOLEDB.Oracle;Data Source=x"); }),
              ConnectionTexts::AdoProviderNotSupported.arg(QStringLiteral("OraOLEDB.Oracle")));
}

// Qt's ODBC driver may put a prefix in front of the database name before it passes it on.
// QtDatabaseName therefore gives a form that is right once Qt has done so.
TEST(AdoConnectionTarget, GivesQtsDriverAFormItLeavesAlone)
{
    struct Case
    {
        const char *input;
        const char *databaseName;
    };
    // UID=ann;DSN=Orders becomes Orders;UID=ann: the source has to move to the front, because the
    // prefix is put before the whole text. A DSN together with SERVER stays complete, since Qt
    // adds no prefix to a string that names a server.
    const Case cases[] = {
        // Qt puts "DSN=" in front of these itself.
        {"DSN=Orders;UID=ann", "Orders;UID=ann"},
        {"UID=ann;DSN=Orders", "Orders;UID=ann"},
        {"DSN={my;source}", "{my;source}"},
        // Strings naming a driver or server go as they are.
        {"DRIVER={SQLite3};Database=/tmp/a.db", "DRIVER=SQLite3;Database=/tmp/a.db"},
        {"DSN=x;SERVER=h", "DSN=x;SERVER=h"},
        // Qt puts "FILEDSN=" in front of a string holding ".dsn".
        {"FILEDSN=/etc/odbc/sales.dsn;UID=u", "/etc/odbc/sales.dsn;UID=u"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AdoConnectionTarget::FromConnectionString(QString::fromUtf8(c.input)).QtDatabaseName(),
                  QString::fromUtf8(c.databaseName))
            << c.input;
    // A login alone names no source, driver or server, so there is nothing to connect to and the
    // call raises.
    EXPECT_EQ(Raised([] {
                  AdoConnectionTarget::FromConnectionString(QStringLiteral("UID=ann;PWD=x")).QtDatabaseName();
              }),
              ConnectionTexts::AdoNoSource);
    // The database file name ends in .dsn, which would make Qt treat the whole driver string as a
    // file data source. Such a string cannot be passed on unchanged, so it is refused with its own
    // message.
    EXPECT_EQ(Raised([] {
                  AdoConnectionTarget::FromConnectionString(QStringLiteral("DRIVER=x;Database=/a.dsn"))
                      .QtDatabaseName();
              }),
              ConnectionTexts::AdoDsnSuffix);
}

// A new login replaces values in place and keeps the item names the string already uses, here User
// ID and Password. Items are added only where the string has none.
TEST(AdoConnectionTarget, LoginReplacesTheStringsUserAndPassword)
{
    AdoConnectionTarget target =
        AdoConnectionTarget::FromConnectionString(QStringLiteral("DSN=s;User ID=ann;Password=old"));
    EXPECT_EQ(target.UserName(), QStringLiteral("ann"));
    EXPECT_EQ(target.Password(), QStringLiteral("old"));
    // The new password contains a semicolon, so it is written in braces; otherwise the rest of it
    // would be read as another item.
    target.SetLogin(QStringLiteral("bob"), QStringLiteral("n;ew"));
    EXPECT_EQ(target.OdbcString(), QStringLiteral("DSN=s;User ID=bob;Password={n;ew}"));
    AdoConnectionTarget bare = AdoConnectionTarget::FromConnectionString(QStringLiteral("DSN=s"));
    bare.SetLogin(QStringLiteral("bob"), QStringLiteral("pw"));
    // With no login items to replace, the ODBC names UID and PWD are appended at the end.
    EXPECT_EQ(bare.OdbcString(), QStringLiteral("DSN=s;UID=bob;PWD=pw"));
}

// Checks the texts shown to a user: the full string with password values masked, and the short
// form that names the source.
TEST(ConnectionADO, InfoMasksEveryPasswordItemAndParametersNameTheSource)
{
    // In the info column # stands for the mask, which is put in when the texts are compared. The
    // expected strings thus do not depend on how the mask looks.
    struct Case
    {
        const char *input;
        const char *info;
    };
    const QString mask = ConnectionTexts::PasswordMask;
    // An item is masked when its name contains password or pwd in either case, so MyPwdHint is
    // covered too. A value in braces or quotes is replaced as a whole: had it been cut at its
    // semicolon, the second half would remain readable.
    const Case cases[] = {
        {"DSN=a;PWD=x;UID=u", "DSN=a;PWD=#;UID=u"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password={a;b};Data Source=c.mdb",
         "Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=#;Data Source=c.mdb"},
        {"Provider=X;password=\"q;r\";Mode=Read", "Provider=X;password=#;Mode=Read"},
        {"DSN=a;MyPwdHint=h", "DSN=a;MyPwdHint=#"},
    };
    for (const Case &c : cases) {
        TConnectionADO connection;
        connection.SetConnectionString(QString::fromUtf8(c.input));
        QStringList info;
        connection.GetInfo(info);
        EXPECT_EQ(info, QStringList({QStringLiteral("Connection string:"),
                                     QStringLiteral("  ") + QString::fromUtf8(c.info).replace(u'#', mask)}))
            << c.input;
    }
    TConnectionADO connection;
    connection.SetConnectionString(
        QStringLiteral("Provider=SQLOLEDB;Data Source=srv;Initial Catalog=;Persist Security Info=True"));
    // Only provider and data source are named. The empty Initial Catalog is left out, and so is
    // the Persist Security Info item.
    EXPECT_EQ(connection.GetParameters(), QStringLiteral("Provider SQLOLEDB, Data Source srv"));
    EXPECT_EQ(connection.ConnectionName(), QStringLiteral("ADO"));
}

// The plain string and the stored form are reached in two ways: the setter and getter work with
// the plain text, the ConnectionString property with the encoded one.
TEST(ConnectionADO, StoresItsStringInTheStoredForm)
{
    TConnectionADO connection;
    connection.SetConnectionString(QStringLiteral("DSN=a;PWD=secret"));
    const QString stored = connection.property("ConnectionString").toString();
    EXPECT_FALSE(stored.contains(QStringLiteral("secret")));
    TConnectionADO read;
    // Writing the property decodes the stored form, so the getter then answers the original
    // string.
    read.setProperty("ConnectionString", stored);
    EXPECT_EQ(read.ConnectionString(), QStringLiteral("DSN=a;PWD=secret"));
    TConnectionADO copy;
    copy.Assign(&read);
    EXPECT_EQ(copy.ConnectionString(), read.ConnectionString());
}

// --- Access files ------------------------------------------------------------

TEST(AccessFiles, JetColumnTypesMapToFieldTypes)
{
    // Several Jet types share one field type: byte and 16-bit integer both become ftSmallint, and
    // float, double and numeric all become ftFloat. A replication id is carried as text, and a
    // complex column as an integer.
    const std::pair<int, TFieldType> cases[] = {
        {MDB_BOOL, ftBoolean},      {MDB_BYTE, ftSmallint},   {MDB_INT, ftSmallint},
        {MDB_LONGINT, ftInteger},   {MDB_MONEY, ftCurrency},  {MDB_FLOAT, ftFloat},
        {MDB_DOUBLE, ftFloat},      {MDB_NUMERIC, ftFloat},   {MDB_DATETIME, ftDateTime},
        {MDB_TEXT, ftWideString},   {MDB_MEMO, ftWideMemo},   {MDB_OLE, ftBlob},
        {MDB_BINARY, ftBlob},       {MDB_REPID, ftWideString}, {MDB_COMPLEX, ftInteger},
    };
    for (const auto &[jet, field] : cases)
        EXPECT_EQ(JetFieldType(jet), field) << jet;
}

// A missing file has its own message, while a damaged and a foreign one share a second message.
// Both messages contain the path.
TEST(AccessFiles, MissingDamagedAndForeignFilesFailWithAMessage)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.mdb"));
    const QString truncated = dir.filePath(QStringLiteral("short.mdb"));
    const QString foreign = dir.filePath(QStringLiteral("text.mdb"));
    {
        // The block closes the file, so its bytes are on disk before the connection reads it.
        QFile file(truncated);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The start of a Jet header, cut off.
        file.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20));
    }
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // These bytes contain no Jet header at all, whereas the truncated file begins like a real
        // one. The two reach the same message from different content.
        file.write(QByteArray(8192, 'x'));
    }
    struct Case
    {
        QString file;
        QString message;
    };
    const Case cases[] = {
        {missing, ConnectionTexts::MdbFileMissing.arg(missing)},
        {truncated, ConnectionTexts::MdbFileUnreadable.arg(truncated)},
        {foreign, ConnectionTexts::MdbFileUnreadable.arg(foreign)},
    };
    for (const Case &c : cases) {
        TConnectionMDBXLS connection;
        connection.SetFileName(c.file);
        EXPECT_EQ(Raised([&] { connection.Open(); }), c.message) << c.file.toStdString();
        // A failed open must leave the connection inactive.
        EXPECT_FALSE(connection.GetActive());
    }
}

// --- real ODBC sources --------------------------------------------------------

namespace {

// Registers the SQLite and PostgreSQL ODBC drivers, and a data source for
// the SQLite file, in a private ODBC folder for this test process (once:
// the driver manager reads its catalogue only once per process).
class OdbcFolder
{
public:
    // Built on the first call and kept until the process ends, so the folder and the environment
    // variables stay valid for each later ODBC test.
    static OdbcFolder &Shared()
    {
        static OdbcFolder folder;
        return folder;
    }

private:
    // Has to run before the first ODBC connection of the process, as the driver manager would
    // otherwise have read its catalogue without these entries. The files are therefore written
    // first and the variables that point to them set afterwards.
    OdbcFolder()
    {
        m_sqliteFile = m_dir.filePath(QStringLiteral("orders.db"));
        Write(QStringLiteral("odbcinst.ini"),
              "[SQLite3]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n\n"
              "[PostgreSQL Unicode]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\n");
        // Driver=SQLite3 refers to the section of that name in odbcinst.ini, so the two names must
        // stay equal.
        QByteArray sources = "[BrimvaleSqlite]\nDriver=SQLite3\nDatabase=" + m_sqliteFile.toUtf8() + "\n";
        Write(QStringLiteral("odbc.ini"), sources);
        // ODBCSYSINI is a folder, in which odbcinst.ini is looked for, while ODBCINI is the path
        // of the data source file itself.
        qputenv("ODBCSYSINI", QFile::encodeName(m_dir.path()));
        qputenv("ODBCINI", QFile::encodeName(m_dir.filePath(QStringLiteral("odbc.ini"))));
        // The drivers load unixODBC's ini library and it goes with them,
        // keeping its parsed ini files (scripts/lsan.supp): kept loaded, the
        // leak checker can still name it.
        dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
    }

public:
    QString SqliteFile() const { return m_sqliteFile; }

private:
    void Write(const QString &name, const QByteArray &text)
    {
        QFile file(m_dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }
    QTemporaryDir m_dir;
    QString m_sqliteFile;
};

// Rebuilds the table from nothing, because the tests share one file and change its rows. The three
// rows include a NULL quantity for Pear, which the parameter tests need.
void MakeSqliteTable(const QString &file)
{
    QFile::remove(file);
    {
        // Uses Qt's own SQLite driver under a separate connection name, so preparing the data does
        // not depend on the ODBC path being tested.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        database.setDatabaseName(file);
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, qty INTEGER)")));
        ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO items VALUES (1, 'Apple', 5), (2, 'Pear', NULL), (3, 'Plum', 7)")));
    }
    // Called after the block has destroyed the query and the database object. Qt warns that a
    // connection is still in use when it is removed while such objects exist.
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
}

// Counts by walking the rows to the end, so it does not rely on the driver reporting a record
// count.
int Count(TConnection &connection, const QString &sql)
{
    std::unique_ptr<TDataSet> data(connection.OpenQuery(nullptr, sql, {}, false));
    data->Open();
    int rows = 0;
    for (; !data->Eof(); data->Next())
        ++rows;
    return rows;
}

} // namespace

// Runs its tests once for each connection string given in the instantiation below.
class OdbcSqliteTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        MakeSqliteTable(odbc.SqliteFile());
        QString text = QString::fromUtf8(GetParam());
        // The file path is known only at run time, after the folder has been made, so the constant
        // strings carry a placeholder. Strings without it pass unchanged.
        text.replace(QStringLiteral("%FILE%"), odbc.SqliteFile());
        connection.SetConnectionString(text);
        connection.Open();
    }
    // Declared before the connection and so initialised first: the drivers are registered before a
    // connection can look for them.
    OdbcFolder &odbc = OdbcFolder::Shared();
    TConnectionADO connection;
};

TEST_P(OdbcSqliteTest, ReadsQueriesTablesAndParameters)
{
    ASSERT_TRUE(connection.GetActive());
    QStringList tables;
    connection.GetTables(tables, true);
    EXPECT_EQ(tables, QStringList({QStringLiteral("items")}));
    QStringList fields;
    connection.GetFields(QStringLiteral("items"), fields, true);
    EXPECT_EQ(fields, QStringList({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("qty")}));

    TPrettyParams params;
    // The parameters are found in the SQL text and listed in the order of their appearance, id
    // before q.
    connection.ProcessParameters(QStringLiteral("SELECT * FROM items WHERE id = :id OR qty = :q"), params);
    ASSERT_EQ(params.size(), 2);
    EXPECT_EQ(params.at(0).ParamName, QStringLiteral("id"));

    // A Null parameter matches nothing; a value matches its row.
    EXPECT_EQ(Count(connection, QStringLiteral("SELECT * FROM items WHERE qty = 5")), 1);
    // In SQL a comparison with NULL is not true, even for a NULL value. Pear, whose quantity is
    // NULL, is therefore not found.
    std::unique_ptr<TDataSet> none(connection.OpenQuery(
        nullptr, QStringLiteral("SELECT name FROM items WHERE qty = :q"), {{"q", Variant::null()}}, false));
    none->Open();
    EXPECT_TRUE(none->Eof());
    EXPECT_EQ(connection.Find(QStringLiteral("SELECT * FROM items"), QStringLiteral("id"), QStringLiteral("name"),
                              {{"id", 3}})
                  .toText(),
              QStringLiteral("Plum"));

    std::unique_ptr<TDataSet> table(connection.OpenTable(nullptr, QStringLiteral("items"), QStringLiteral("qty = 7")));
    table->Open();
    ASSERT_FALSE(table->Eof());
    EXPECT_EQ(table->FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("Plum"));
    table->Next();
    EXPECT_TRUE(table->Eof());

    std::unique_ptr<TDataSet> filtered(connection.OpenQuery(nullptr, QStringLiteral("SELECT id, name FROM items"), {}, false));
    // The filter text P finds Pear and Plum. Apple also contains the letter p but is not counted,
    // so Like matches from the beginning of the value.
    connection.ApplyFilter(filtered.get(), QStringLiteral("SELECT id, name FROM items"), {},
                           {{QStringLiteral("name"), TConnectionFilterItem::Like, ftString, "P", {}}});
    EXPECT_EQ(filtered->RecordCount(), 2);
}

TEST_P(OdbcSqliteTest, WritesImportsAndKeepsTransactions)
{
    connection.StartTransaction();
    // The count of 1 shows that the row was really deleted inside the transaction. The rollback
    // then has something to undo, and three rows are there again.
    EXPECT_EQ(connection.ExecuteQuery(QStringLiteral("DELETE FROM items WHERE id = :id"), {{"id", 1}}), 1);
    connection.Rollback();
    EXPECT_EQ(Count(connection, QStringLiteral("SELECT * FROM items")), 3);

    TMemoryDataSet source;
    // The source fields are called Code and Name, the target columns id and name. The first source
    // field thus goes to the first column in the list, whatever its own name.
    source.FieldDefs().Add("Code", ftInteger, 0);
    source.FieldDefs().Add("Name", ftString, 40);
    source.Open();
    source.AppendRecord({2, "Quince"});
    source.AppendRecord({9, "Fig"});
    source.First();
    // Id 2 exists, so Pear is overwritten with Quince; id 9 is new and is added. Three rows and
    // one more make 4.
    const TImportResult result = connection.Import(&source, QStringLiteral("items"), "id,name", "id", "OVERWRITE");
    EXPECT_EQ(result.Failed, 0);
    EXPECT_EQ(Count(connection, QStringLiteral("SELECT * FROM items")), 4);
    EXPECT_EQ(connection.Find(QStringLiteral("SELECT * FROM items"), QStringLiteral("id"), QStringLiteral("name"),
                              {{"id", 2}})
                  .toText(),
              QStringLiteral("Quince"));
}

// Reaches the same SQLite file by data source name, by driver and path, and through a provider
// string whose extended properties hold the data source. Persist Security Info=True marks the
// login as complete, so no prompt belongs to these opens.
INSTANTIATE_TEST_SUITE_P(ByDataSourceAndByDriver, OdbcSqliteTest,
                         ::testing::Values("DSN=BrimvaleSqlite;Persist Security Info=True",
                                           "DRIVER={SQLite3};Database=%FILE%;Persist Security Info=True",
                                           "Provider=MSDASQL;Extended Properties=\"DSN=BrimvaleSqlite\";"
                                           "Persist Security Info=True"));

// Goes through four opens in turn: prompted and accepted, prompted and cancelled, not prompted
// because of the string, and with the earlier prompter put back.
TEST(OdbcLogin, APrompterSeesTheStringsLoginAndCancelFailsTheOpen)
{
    OdbcFolder &odbc = OdbcFolder::Shared();
    MakeSqliteTable(odbc.SqliteFile());
    class Prompter : public ILoginPrompter
    {
    public:
        bool LoginPrompt(QString &UserName, QString &Password, bool, bool) override
        {
            // Records the login as it is offered, before an answer is given. It comes from the UID
            // and PWD items of the string.
            Seen = UserName + u'/' + Password;
            return Answer;
        }
        QString Seen;
        bool Answer = true;
    };
    auto prompter = std::make_shared<Prompter>();
    auto old = InstallLoginPrompter(prompter);
    TConnectionADO connection;
    connection.SetConnectionString(QStringLiteral("DSN=BrimvaleSqlite;UID=ann;PWD=pw"));
    connection.Open();
    EXPECT_EQ(prompter->Seen, QStringLiteral("ann/pw"));
    connection.Close();
    prompter->Answer = false;
    // Here a cancelled prompt raises an exception with a message of its own.
    EXPECT_EQ(Raised([&] { connection.Open(); }), ConnectionTexts::AdoLoginCancelled);
    // Emptied so that text found afterwards could only come from a new prompt.
    prompter->Seen.clear();
    // The value is written in capitals to show that its case does not matter.
    connection.SetConnectionString(QStringLiteral("DSN=BrimvaleSqlite;Persist Security Info=TRUE"));
    connection.Open();
    EXPECT_TRUE(prompter->Seen.isEmpty());
    InstallLoginPrompter(old);

    // Without a prompter (the server) the string opens as it is.
    connection.Close();
    connection.SetConnectionString(QStringLiteral("DSN=BrimvaleSqlite"));
    connection.Open();
    EXPECT_TRUE(connection.GetActive());
}

// Needs a running PostgreSQL server described by environment variables. The first part uses a
// login without a password in the string, the second a login that the server must refuse.
TEST(OdbcPostgres, OpensByDriverStringAndHidesAWrongPassword)
{
    const QString host = qEnvironmentVariable("BRIMVALE_TEST_PG_HOST");
    if (host.isEmpty()) {
        // On the build server a missing setting is an error, so the test cannot drop out
        // unnoticed; elsewhere it is merely skipped.
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "BRIMVALE_TEST_PG_HOST is not set";
        GTEST_SKIP() << "BRIMVALE_TEST_PG_HOST is not set";
    }
    // Called only for its effect: it registers the PostgreSQL driver that the string below names.
    OdbcFolder::Shared();
    // The three values are filled in by a single arg call, so a percent sign inside one of them is
    // not taken for another placeholder.
    const QString base = QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=%1;PORT=%2;DATABASE=%3;")
                             .arg(host, qEnvironmentVariable("BRIMVALE_TEST_PG_PORT"),
                                  qEnvironmentVariable("BRIMVALE_TEST_PG_DATABASE"));
    TConnectionADO connection;
    connection.SetConnectionString(base + QStringLiteral("UID=") + qEnvironmentVariable("BRIMVALE_TEST_PG_USER"));
    connection.Open();
    // The process id in the name keeps test runs that use the same database at the same time
    // apart.
    const QString table = QStringLiteral("bv_odbc_%1").arg(QCoreApplication::applicationPid());
    connection.ExecuteQuery(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, name VARCHAR(20))").arg(table), {});
    // Binds a NULL to a text column. Reading it back below must give a null field and not an empty
    // string.
    connection.ExecuteQuery(QStringLiteral("INSERT INTO %1 VALUES (:id, :name)").arg(table),
                            {{"id", 1}, {"name", Variant::null()}});
    std::unique_ptr<TDataSet> data(connection.OpenQuery(
        nullptr, QStringLiteral("SELECT name FROM %1 WHERE id = :id").arg(table), {{"id", 1}}, false));
    data->Open();
    ASSERT_FALSE(data->Eof());
    EXPECT_TRUE(data->Fields(0)->IsNull());
    // Ends the open query before the table it reads from is dropped.
    data.reset();
    connection.ExecuteQuery(QStringLiteral("DROP TABLE %1").arg(table), {});
    connection.Close();

    const QString wrong = QStringLiteral("Wrong-pw-4711");
    TConnectionADO refused;
    refused.SetConnectionString(base + QStringLiteral("UID=%1;PWD=%2")
                                           .arg(qEnvironmentVariable("BRIMVALE_TEST_PG_PW_USER"), wrong));
    const QString message = Raised([&] { refused.Open(); });
    // The marker text would mean that the server accepted the login, and the check after it would
    // then prove nothing.
    EXPECT_NE(message, QStringLiteral("(nothing raised)"));
    // Driver messages can repeat parts of the connection string, so the error text is searched for
    // the password that was used.
    EXPECT_FALSE(message.contains(wrong)) << message.toStdString();
}
