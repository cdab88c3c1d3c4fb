/*
 * Checks the texts and settings that the connection kinds produce from their own state, with no
 * database behind them. Most tests are tables: a row names a class, Make creates it through the
 * registry, and the results are compared as exact strings, blanks and line ends included. The
 * others build a kind directly to look at defaults, copying, password storage or the static text
 * builders. The last test does call Open, but expects it to stop before a connection is made. No
 * objects are shared between tests, only the registry, which the code fills on demand.
 */
#include "connections/ConnectionRegistry.h"
#include "connections/ConnectionTexts.h"
#include "connections/OdbcConnectionString.h"
#include "core/script/StorePassword.h"
#include "connections/TConnectionInterbase.h"
#include "connections/TConnectionMSSQL.h"
#include "connections/TConnectionMySQL.h"
#include "connections/TConnectionOracle.h"
#include "connections/TConnectionPostgre.h"
#include "connections/TConnectionSQLite.h"
#include "core/support/Exception.h"
#include "platform/streaming/PublishedProperties.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// What the server kinds write without a server: select texts, settings
// lines, connection strings, names and the stored settings.

namespace {

// Registers the kinds on each call, so a test works when run alone or in another order, and hands
// ownership to the caller. The cast is unchecked: pass only names of classes derived from
// TConnectionUni.
std::unique_ptr<TConnectionUni> Make(const QString &className)
{
    RegisterConnections();
    return std::unique_ptr<TConnectionUni>(
        static_cast<TConnectionUni *>(CreateConnection(className)));
}

// Rows are filled by position, so a new member must be added at the same place in each row. Only
// the opening quote is stored, since the closing one can be derived from it.
struct KindCase
{
    const char *className;
    const char *connectionName;
    const char *provider;
    const char *quoteBegin;
    const char *selectTop5;
    const char *selectTop0;
    QStringList properties; // the kind's own, after TConnection's and TConnectionUni's
};

// The row limit takes a different form per kind: TOP, LIMIT, ROWNUM or FIRST. A limit of 0
// normally stays in the text and selects no rows, but for MySQL it drops the LIMIT line, so there
// 0 means no limit.
const KindCase kindCases[] = {
    {"TConnectionMSSQL", "MSSQL", "SQL Server", "[", "SELECT TOP 5 * FROM [Orders]",
     "SELECT TOP 0 * FROM [Orders]", {"Server", "Authentication", "Database"}},
    {"TConnectionPostgre", "PostgreSQL", "PostgreSQL", "", "SELECT * FROM Orders LIMIT 5",
     "SELECT * FROM Orders LIMIT 0", {"Server", "Port", "Database", "Schema"}},
    {"TConnectionMySQL", "MySQL", "MySQL", "`", " SELECT * \r\n FROM `Orders`\r\n LIMIT 5",
     " SELECT * \r\n FROM `Orders`", {"Server", "Port", "Database", "DatabaseName", "Host"}},
    {"TConnectionSQLite", "SQLite", "SQLite", "", "SELECT * FROM Orders LIMIT 5",
     "SELECT * FROM Orders LIMIT 0", {"Database", "ForceCreate", "DatabaseName"}},
    {"TConnectionOracle", "Oracle", "Oracle", "", "SELECT * FROM Orders WHERE ROWNUM <= 5",
     "SELECT * FROM Orders WHERE ROWNUM <= 0", {"Server"}},
    {"TConnectionInterbase", "Interbase/Firebird", "Interbase", "", "SELECT FIRST 5 * FROM Orders",
     "SELECT FIRST 0 * FROM Orders", {"Server", "Database"}},
};

TEST(ServerKindTexts, NamesQuotesSelectTextsAndPublishedSettings)
{
    for (const KindCase &k : kindCases) {
        SCOPED_TRACE(k.className);
        auto c = Make(k.className);
        EXPECT_EQ(c->ConnectionName(), k.connectionName);
        EXPECT_EQ(c->ProviderName(), k.provider);
        EXPECT_EQ(c->QuoteBegin(), k.quoteBegin);
        // Only "[" closes with a different character. A backquote closes itself, and an empty
        // quote stays empty at both ends.
        EXPECT_EQ(c->QuoteEnd(), QString(k.quoteBegin) == "[" ? QString("]") : QString(k.quoteBegin));
        EXPECT_EQ(c->GetSelectSQL("Orders", 5, false), k.selectTop5);
        EXPECT_EQ(c->GetSelectSQL("Orders", 0, false), k.selectTop0);
        // Not open: the column list cannot be read and falls back to "*".
        EXPECT_EQ(c->GetSelectSQL("Orders", 5, true), k.selectTop5);
        EXPECT_TRUE(c->SupportsSQL() && c->SupportsTable() && c->SupportsFilter()
                    && c->SupportsTransaction() && c->SupportsGetStruct());
        EXPECT_FALSE(c->ReadOnly());
        EXPECT_TRUE(c->ThreadReady());
        EXPECT_FALSE(c->Active());

        QStringList names;
        for (const QMetaProperty &p : PublishedProperties::of(c->metaObject()))
            names.append(QString::fromLatin1(p.name()));
        // The lists are compared in order, so this also fixes that inherited settings come before
        // the kind's own. Moving a Q_PROPERTY declaration would change the result.
        EXPECT_EQ(names, QStringList({"Coded", "SQL", "SavePassword", "UserName", "Password"}) + k.properties);
    }
}

TEST(ServerKindTexts, RegistryHoldsTheKindsInTheirSlots)
{
    RegisterConnections();
    // Presence has to be checked before the order: indexOf gives -1 for a missing name, and -1
    // would pass as smaller than any found position in the comparisons below.
    for (const char *name : {"TConnectionMySQL", "TConnectionSQLite", "TConnectionInterbase",
                             "TConnectionMSSQL", "TConnectionOracle", "TConnectionPostgre"})
        EXPECT_TRUE(ConnectionClassNames().contains(name)) << name;
    const QStringList &names = ConnectionClassNames();
    // Only relative places are compared, within two chains: MySQL, SQLite, Interbase and MSSQL,
    // Oracle, Postgre. Nothing is said about how the two chains lie to each other.
    EXPECT_LT(names.indexOf("TConnectionMySQL"), names.indexOf("TConnectionSQLite"));
    EXPECT_LT(names.indexOf("TConnectionSQLite"), names.indexOf("TConnectionInterbase"));
    EXPECT_LT(names.indexOf("TConnectionMSSQL"), names.indexOf("TConnectionOracle"));
    EXPECT_LT(names.indexOf("TConnectionOracle"), names.indexOf("TConnectionPostgre"));
    EXPECT_EQ(ConnectionNameOf("TConnectionPostgre"), "PostgreSQL");
}

TEST(ServerKindTexts, DefaultsAndParameterSummary)
{
    TConnectionPostgre pg;
    EXPECT_EQ(pg.Port(), 5432);
    EXPECT_FALSE(pg.SavePassword());
    pg.SetServer("db1");
    pg.SetDatabase("shop");
    // The summary has the form "database on server" when both are set. With just one of them, as
    // for the Oracle and Interbase objects below, it is that text alone, with no " on ".
    EXPECT_EQ(pg.GetParameters(), "shop on db1");
    TConnectionMySQL my;
    EXPECT_EQ(my.Port(), 3306);
    TConnectionMSSQL ms;
    EXPECT_EQ(ms.Authentication(), TConnectionMSSQL::auServer);
    TConnectionOracle ora;
    ora.SetServer("orcl");
    EXPECT_EQ(ora.GetParameters(), "orcl");
    TConnectionInterbase ib;
    ib.SetDatabase("/data/a.fdb");
    EXPECT_EQ(ib.GetParameters(), "/data/a.fdb");
}

// GetInfo lines per kind, with a password set: it shows only as the mask.
TEST(ServerKindTexts, InfoLinesMaskThePassword)
{
    const QString mask = QStringLiteral("Password: ") + ConnectionTexts::PasswordMask;
    // The setter receives the base class, so it reaches the kind's own settings by property name.
    // A misspelt name would not fail there but show up as a wrong line in the comparison.
    struct InfoCase
    {
        const char *className;
        std::function<void(TConnectionUni &)> set;
        QStringList lines;
    };
    const InfoCase cases[] = {
        {"TConnectionMSSQL",
         [](TConnectionUni &c) { c.setProperty("Server", "sql1"); c.setProperty("Database", "shop"); },
         {"Server: sql1", "Authentication: Server", "UserName: ann", mask, "Database: shop"}},
        {"TConnectionPostgre",
         [](TConnectionUni &c) { c.setProperty("Server", "pg1"); c.setProperty("Database", "shop");
                                 c.setProperty("Schema", "sales"); },
         {"Server: pg1", "Port: 5432", "UserName: ann", mask, "Database: shop", "Schema: sales"}},
        {"TConnectionMySQL",
         [](TConnectionUni &c) { c.setProperty("Server", "my1"); c.setProperty("Database", "shop"); },
         {"Server: my1", "Port: 3306", "UserName: ann", mask, "Database: shop"}},
        {"TConnectionSQLite", [](TConnectionUni &c) { c.setProperty("Database", "/d/a.db"); },
         {"Database: /d/a.db"}},
        {"TConnectionOracle", [](TConnectionUni &c) { c.setProperty("Server", "orcl"); },
         {"Server: orcl", "UserName: ann", mask}},
        {"TConnectionInterbase", [](TConnectionUni &c) { c.setProperty("Database", "/d/a.fdb"); },
         {"Database: /d/a.fdb", "UserName: ann", mask}},
    };
    for (const InfoCase &k : cases) {
        SCOPED_TRACE(k.className);
        auto c = Make(k.className);
        // User and password are given to each kind, also to SQLite, whose expected lines contain
        // neither. The semicolon in the password shows that masking replaces the whole value, not
        // just a part up to a separator.
        c->SetUserName("ann");
        c->SetPassword("s3cret;pw");
        k.set(*c);
        QStringList lines;
        c->GetInfo(lines);
        EXPECT_EQ(lines, k.lines);
    }

    // With Windows authentication the user and password lines disappear although a password is
    // set. Server and Database keep their lines while empty, unlike the Interbase row above, where
    // an unset server gives no line.
    TConnectionMSSQL windows;
    windows.SetAuthentication(TConnectionMSSQL::auWindows);
    windows.SetPassword("s3cret");
    QStringList lines;
    windows.GetInfo(lines);
    EXPECT_EQ(lines, (QStringList{"Server: ", "Authentication: Windows", "Database: "}));
    TConnectionOracle empty;
    lines.clear();
    empty.GetInfo(lines);
    // Without a password the line stays but carries no mask, so the mask tells that one is set.
    EXPECT_EQ(lines.last(), "Password: ");
}

// The property and the accessor differ on purpose: property("Password") yields the encoded text
// behind StoredSecretMarker, while Password() yields the clear one. Setting the property decodes a
// marked text and takes an unmarked one such as "plain" as it stands. The non-ASCII letter checks
// that the encoding keeps more than Latin basics.
TEST(ServerKindTexts, PasswordIsPublishedInItsStoredForm)
{
    TConnectionPostgre pg;
    pg.SetPassword("pä$$");
    const QString stored = pg.property("Password").toString();
    EXPECT_TRUE(stored.startsWith(StoredSecretMarker));
    EXPECT_FALSE(stored.contains("pä$$"));
    TConnectionPostgre read;
    read.setProperty("Password", stored);
    EXPECT_EQ(read.Password(), "pä$$");
    read.setProperty("Password", "plain");
    EXPECT_EQ(read.Password(), "plain");
}

TEST(ServerKindTexts, AssignCopiesTheSettingsOfTheSameKindOnly)
{
    TConnectionPostgre from;
    from.SetServer("pg1");
    from.SetPort(6543);
    from.SetDatabase("shop");
    from.SetSchema("sales");
    from.SetUserName("ann");
    from.SetPassword("pw");
    from.SetSavePassword(true);
    from.SetCoded(true);
    TConnectionPostgre to;
    to.Assign(&from);
    EXPECT_EQ(to.Server(), "pg1");
    EXPECT_EQ(to.Port(), 6543);
    EXPECT_EQ(to.Database(), "shop");
    EXPECT_EQ(to.Schema(), "sales");
    EXPECT_EQ(to.UserName(), "ann");
    EXPECT_EQ(to.Password(), "pw");
    EXPECT_TRUE(to.SavePassword());
    // Coded was set on the source and is still false here: Assign leaves it out, so a copy starts
    // with its own state.
    EXPECT_FALSE(to.Coded());

    TConnectionSQLite lite;
    lite.SetDatabase("/d/a.db");
    lite.SetForceCreate(true);
    lite.SetUserName("ignored");
    TConnectionSQLite liteCopy;
    liteCopy.Assign(&lite);
    EXPECT_EQ(liteCopy.Database(), "/d/a.db");
    EXPECT_TRUE(liteCopy.ForceCreate());
    // SQLite copies its file settings but not the user name, in line with its info lines, which
    // show no user.
    EXPECT_EQ(liteCopy.UserName(), "");

    try {
        // FAIL leaves the test if no exception comes. After the refusal the earlier server name
        // must still be there, so the kind has to be checked before a setting is overwritten.
        to.Assign(&lite);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "Cannot assign a TConnectionSQLite to a TConnectionPostgre.");
    }
    EXPECT_EQ(to.Server(), "pg1");
}

// The older names are aliases that write through to Server and Database. Being marked as not
// stored, they can be read from old texts but are not written again. SavePassword is the opposite
// case: it is stored even when it has its default value.
TEST(ServerKindTexts, MySqlReadsTheOlderSettingNames)
{
    TConnectionMySQL my;
    my.setProperty("Host", "old-host");
    my.setProperty("DatabaseName", "old-db");
    EXPECT_EQ(my.Server(), "old-host");
    EXPECT_EQ(my.Database(), "old-db");
    const QMetaObject *meta = my.metaObject();
    EXPECT_FALSE(meta->property(meta->indexOfProperty("Host")).isStored());
    EXPECT_FALSE(meta->property(meta->indexOfProperty("DatabaseName")).isStored());
    EXPECT_TRUE(PublishedProperties::isAlwaysStored(meta, meta->property(meta->indexOfProperty("SavePassword"))));
}

// A name is split at the dots outside quotes and each part is quoted once, so "[dbo].Orders"
// becomes "[dbo].[Orders]" without doubling the first pair. A closing bracket inside a part is
// doubled: "Order]s" becomes "[Order]]s]".
TEST(ServerKindTexts, TableNamesAreQuotedPartByPart)
{
    struct Case
    {
        const char *className;
        const char *name;
        const char *quoted;
    };
    const Case cases[] = {
        {"TConnectionMSSQL", "Orders", "[Orders]"},
        {"TConnectionMSSQL", "[Orders]", "[Orders]"},
        {"TConnectionMSSQL", "dbo.Orders", "[dbo].[Orders]"},
        {"TConnectionMSSQL", "[dbo].Orders", "[dbo].[Orders]"},
        {"TConnectionMSSQL", "Order]s", "[Order]]s]"},
        {"TConnectionMySQL", "shop.orders", "`shop`.`orders`"},
        {"TConnectionMySQL", "`orders`", "`orders`"},
        {"TConnectionPostgre", "sales.orders", "sales.orders"},
        {"TConnectionSQLite", "My Table", "My Table"}, // kinds without quotes: as given
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(Make(k.className)->GetTableNameForSql(k.name), k.quoted);
    }
    // The structure lookup needs the bare table name: only the last part is kept, and its brackets
    // are removed.
    EXPECT_EQ(TConnectionMSSQL::StructTableName("dbo.Orders"), "Orders");
    EXPECT_EQ(TConnectionMSSQL::StructTableName("[dbo].[Orders]"), "Orders");
    EXPECT_EQ(TConnectionMSSQL::StructTableName("Orders"), "Orders");
}

// A value that could end its attribute early is put in braces, and a closing brace inside it is
// doubled: "p;w}d" becomes "{p;w}}d}". So "a;DRIVER=x" stays one database name and cannot add an
// attribute. A leading blank also calls for braces, while a backslash does not.
TEST(ServerKindTexts, OdbcConnectionStringsKeepEverySettingInItsAttribute)
{
    EXPECT_EQ(TConnectionMSSQL::ConnectionString("sql1\\inst", "shop", TConnectionMSSQL::auServer,
                                                 "ann", "p;w}d"),
              "DRIVER=FreeTDS;SERVER=sql1\\inst;DATABASE=shop;UID=ann;PWD={p;w}}d};"
              "ClientCharset=UTF-8");
    // With Windows authentication the given user and password are left out and Trusted_Connection
    // takes their place.
    EXPECT_EQ(TConnectionMSSQL::ConnectionString("sql1", "a;DRIVER=x", TConnectionMSSQL::auWindows,
                                                 "ann", "pw"),
              "DRIVER=FreeTDS;SERVER=sql1;DATABASE={a;DRIVER=x};Trusted_Connection=Yes;"
              "ClientCharset=UTF-8");
    EXPECT_EQ(TConnectionOracle::ConnectionString("db:1521/orcl", "scott", " tiger"),
              "DRIVER=Oracle;DBQ=db:1521/orcl;UID=scott;PWD={ tiger}");
    // An attribute with an empty value is dropped altogether. "{x}" gets an outer pair, and its
    // own closing brace is doubled, which gives three at the end.
    EXPECT_EQ(OdbcConnectionString({{"A", ""}, {"B", "{x}"}}), "B={{x}}}");
}

TEST(ServerKindTexts, InterbaseTypeTexts)
{
    struct Case
    {
        int type;
        int length;
        const char *text;
    };
    // The length enters the text only for char, varchar and cstring; for the other types it is
    // ignored. Two codes, 17 and 23, both give boolean, and a code outside the list gives
    // "unknown" instead of an error.
    const Case cases[] = {{7, 2, "smallint"},     {8, 4, "integer"},   {14, 10, "char(10)"},
                          {16, 8, "int64"},       {17, 1, "boolean"},  {23, 1, "boolean"},
                          {27, 8, "double"},      {35, 8, "timestamp"}, {37, 40, "varchar(40)"},
                          {40, 5, "cstring(5)"},  {261, 8, "blob"},    {99, 1, "unknown"}};
    for (const Case &k : cases)
        EXPECT_EQ(TConnectionInterbase::FieldTypeText(k.type, k.length), k.text) << k.type;
}

TEST(ServerKindTexts, StructureQueriesBindTheName)
{
    // Newer PostgreSQL servers no longer have the adsrc catalog column, so a query naming it would
    // fail there. The name travels as the bound value :name in both queries, so its quotes cannot
    // alter the statement.
    EXPECT_FALSE(TConnectionPostgre::StructQuery().contains("adsrc"));
    EXPECT_TRUE(TConnectionPostgre::StructQuery().contains("pgc.relname = :name"));
    EXPECT_TRUE(TConnectionOracle::StructQuery().contains("get_ddl('TABLE', :name)"));
}

TEST(ServerKindTexts, SecretsAreMaskedInTexts)
{
    // Each occurrence is replaced, and the mask has eight characters for a secret of seven, so it
    // does not give the length away. An empty secret needs its own case: replacing an empty string
    // would match between all the characters.
    EXPECT_EQ(TConnectionUni::WithoutSecret("bad pw hunter2 for hunter2", "hunter2"),
              "bad pw ******** for ********");
    EXPECT_EQ(TConnectionUni::WithoutSecret("text", ""), "text");
}

TEST(ServerKindTexts, WithoutSavedPasswordAProgramThatCannotAskNamesTheDatabase)
{
    // Headless programs cannot show the login: the open fails with a
    // message of its own (never the silent abort), before anything is sent
    // to a server.
    struct Case
    {
        const char *className;
        const char *setting; // the setting that names the database
        const char *message;
    };
    // The message uses the provider name, as in "SQL Server" and not "MSSQL". Oracle has no
    // Database setting, so its Server names the database. SavePassword is left at its default of
    // false, which is what makes a login necessary.
    const Case cases[] = {
        {"TConnectionPostgre", "Database", "PostgreSQL database \"shop\""},
        {"TConnectionMySQL", "Database", "MySQL database \"shop\""},
        {"TConnectionMSSQL", "Database", "SQL Server database \"shop\""},
        {"TConnectionInterbase", "Database", "Interbase database \"shop\""},
        {"TConnectionOracle", "Server", "Oracle database \"shop\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.className);
        auto connection = Make(c.className);
        connection->setProperty(c.setting, "shop");
        // Kinds without a Port property just gain an unused dynamic one here, so the same line
        // serves the whole table.
        connection->setProperty("Port", 1);
        try {
            connection->Open();
            ADD_FAILURE() << "opened";
        } catch (const EAbort &) {
            ADD_FAILURE() << "silent abort";
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), QStringLiteral("No password is stored for the %1, and this program cannot ask "
                                                      "for one: save the password with the database's settings.")
                                           .arg(c.message));
        }
        EXPECT_FALSE(connection->Active());
    }
}

} // namespace
