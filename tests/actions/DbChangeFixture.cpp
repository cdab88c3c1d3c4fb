/*
 * Prepares tables for tests of actions that change data, and looks at the results from outside the
 * program. SetUp only configures the script's connection; the tables are created, filled, queried
 * and dropped by the database's own command line client, which RunClient starts as a separate
 * process. Client and Rows both go through it, so what a test reads back does not depend on the
 * connection code under test. The ready flag tells TearDown whether SetUp got as far as creating
 * tables.
 */
#include "DbChangeFixture.h"

#include "connections/ConnectionRegistry.h"
#include "connections/TConnectionMySQL.h"
#include "connections/TConnectionPostgre.h"
#include "connections/TConnectionSQLite.h"
#include "core/script/TJuxScriptDatabase.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

// Stops at the first name that is unset or empty and hands it back in missing, which is left
// untouched when all are set. An empty list gives true.
bool variablesSet(const QStringList &names, QString &missing)
{
    for (const QString &name : names) {
        if (qEnvironmentVariableIsEmpty(name.toLatin1().constData())) {
            missing = name;
            return false;
        }
    }
    return true;
}

QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

} // namespace

void DbChangeTest::SetUp()
{
    RegisterConnections();
    TJuxScriptDatabase *database = script.Databases()->Add();
    database->SetDatabaseName(QStringLiteral("Shop"));
    const std::string &kind = GetParam();
    // Stays empty for SQLite, which needs no server, so the check below passes at once. For
    // MariaDB an empty password counts as missing too.
    QStringList needed;
    if (kind == "PostgreSQL")
        needed = {"BRIMVALE_TEST_PG_HOST", "BRIMVALE_TEST_PG_PORT", "BRIMVALE_TEST_PG_USER", "BRIMVALE_TEST_PG_DATABASE"};
    else if (kind == "MariaDB")
        needed = {"BRIMVALE_TEST_MYSQL_HOST", "BRIMVALE_TEST_MYSQL_PORT", "BRIMVALE_TEST_MYSQL_USER",
                  "BRIMVALE_TEST_MYSQL_PASSWORD", "BRIMVALE_TEST_MYSQL_DATABASE"};
    QString missing;
    if (!variablesSet(needed, missing)) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << missing.toStdString() << " is not set";
        GTEST_SKIP() << missing.toStdString() << " is not set";
    }
    QString keyColumn;
    QString doubleType;
    if (kind == "SQLite") {
        database->SetConnectionType(QStringLiteral("TConnectionSQLite"));
        auto *sqlite = qobject_cast<TConnectionSQLite *>(database->Connection());
        sqlite->SetDatabase(dir.filePath(QStringLiteral("shop.db")));
        sqlite->SetForceCreate(true);
        // The three servers spell a self-numbering key differently, so the column definition is
        // chosen here and put into the shared CREATE TABLE text below.
        keyColumn = QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT");
        doubleType = QStringLiteral("REAL");
    } else if (kind == "PostgreSQL") {
        database->SetConnectionType(QStringLiteral("TConnectionPostgre"));
        auto *pg = qobject_cast<TConnectionPostgre *>(database->Connection());
        pg->SetServer(env("BRIMVALE_TEST_PG_HOST"));
        pg->SetPort(env("BRIMVALE_TEST_PG_PORT").toInt());
        pg->SetUserName(env("BRIMVALE_TEST_PG_USER"));
        pg->SetDatabase(env("BRIMVALE_TEST_PG_DATABASE"));
        pg->SetSavePassword(true);
        keyColumn = QStringLiteral("id SERIAL PRIMARY KEY");
        doubleType = QStringLiteral("DOUBLE PRECISION");
    } else {
        database->SetConnectionType(QStringLiteral("TConnectionMySQL"));
        auto *my = qobject_cast<TConnectionMySQL *>(database->Connection());
        my->SetServer(env("BRIMVALE_TEST_MYSQL_HOST"));
        my->SetPort(env("BRIMVALE_TEST_MYSQL_PORT").toInt());
        my->SetUserName(env("BRIMVALE_TEST_MYSQL_USER"));
        my->SetPassword(env("BRIMVALE_TEST_MYSQL_PASSWORD"));
        my->SetDatabase(env("BRIMVALE_TEST_MYSQL_DATABASE"));
        my->SetSavePassword(true);
        keyColumn = QStringLiteral("id INTEGER AUTO_INCREMENT PRIMARY KEY");
        doubleType = QStringLiteral("DOUBLE");
    }
    connection = qobject_cast<TConnection *>(database->Connection());
    const QString suffix = QString::number(QCoreApplication::applicationPid());
    goods = QStringLiteral("goods_") + suffix;
    loose = QStringLiteral("loose_") + suffix;
    // Set before the first client call, so that TearDown still drops the tables when creating or
    // filling them fails halfway.
    ready = true;
    Client(QStringLiteral("DROP TABLE IF EXISTS %1; DROP TABLE IF EXISTS %2;").arg(goods, loose));
    // The columns with defaults let a test tell an omitted value from an explicit NULL: a row
    // inserted without qty gets 5, while Ben's sold date stays NULL. The insert leaves out id,
    // which the server numbers, and big, which has no default and so is NULL in all three rows.
    // Ben and Cid share qty 7, so a condition on it matches two rows.
    Client(QStringLiteral("CREATE TABLE %1 (%2, name VARCHAR(40), qty INTEGER DEFAULT 5, price %3 DEFAULT 1.5, "
                          "sold DATE DEFAULT '2000-01-01', note VARCHAR(40) DEFAULT 'none', %4 VARCHAR(20), "
                          "big BIGINT);"
                          "INSERT INTO %1 (name, qty, price, sold, note, %4) VALUES "
                          "('Anna', 3, 2.5, '2024-02-28', '10', 'A-1'), ('Ben', 7, 4.25, NULL, '20', 'B-2'), "
                          "('Cid', 7, NULL, NULL, 'abc', 'C 3');"
                          "CREATE TABLE %5 (name VARCHAR(40), qty INTEGER);"
                          "INSERT INTO %5 (name, qty) VALUES ('Anna', 1), ('Ben', NULL);")
               .arg(goods, keyColumn, doubleType, Quoted("Order No"), loose));
}

void DbChangeTest::TearDown()
{
    if (!ready)
        return;
    // Closed before the client drops the tables, as an open connection may still hold locks that
    // would block another process.
    if (connection->Active())
        connection->Close();
    Client(QStringLiteral("DROP TABLE IF EXISTS %1; DROP TABLE IF EXISTS %2;").arg(goods, loose));
}

// MariaDB by default takes double quotes for text, so names such as Order No need backticks there;
// the other two use standard double quotes.
QString DbChangeTest::Quoted(const QString &name) const
{
    return GetParam() == "MariaDB" ? u'`' + name + u'`' : u'"' + name + u'"';
}

void DbChangeTest::Client(const QString &sql)
{
    RunClient(sql);
}

QStringList DbChangeTest::Rows(const QString &sql)
{
    return RunClient(sql);
}

QStringList DbChangeTest::RunClient(const QString &sql)
{
    // The options bring the three clients to one output form: no headings, columns parted by "|",
    // and NULL written out so that it differs from an empty text.
    const std::string &kind = GetParam();
    QString program;
    QStringList arguments;
    if (kind == "SQLite") {
        program = QStringLiteral("sqlite3");
        arguments = {"-batch", "-bail", "-nullvalue", "NULL", "-separator", "|", dir.filePath("shop.db"), sql};
    } else if (kind == "PostgreSQL") {
        program = QStringLiteral("psql");
        // -X keeps a user's own psql startup file from changing the output, and ON_ERROR_STOP asks
        // psql to stop at an error.
        arguments = {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-A", "-t", "-F", "|", "-P", "null=NULL",
                     "-h", env("BRIMVALE_TEST_PG_HOST"), "-p", env("BRIMVALE_TEST_PG_PORT"),
                     "-U", env("BRIMVALE_TEST_PG_USER"), "-d", env("BRIMVALE_TEST_PG_DATABASE"), "-c", sql};
    } else {
        program = QStringLiteral("mariadb");
        // --no-defaults must be the first option for the client to accept it; it keeps local
        // option files out.
        arguments = {"--no-defaults", "-h", env("BRIMVALE_TEST_MYSQL_HOST"), "-P", env("BRIMVALE_TEST_MYSQL_PORT"),
                     "-u", env("BRIMVALE_TEST_MYSQL_USER"), "-p" + env("BRIMVALE_TEST_MYSQL_PASSWORD"),
                     "-D", env("BRIMVALE_TEST_MYSQL_DATABASE"), "-N", "-B", "-e", sql};
    }
    QProcess client;
    client.start(program, arguments);
    // Waits up to 60 seconds. A client that is not installed also ends here, because waiting on a
    // process that did not start returns false. The failure is recorded without stopping the test,
    // and the caller gets an empty list.
    if (!client.waitForFinished(60000) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed on " << sql.toStdString() << ": "
                      << client.readAllStandardError().toStdString();
        return {};
    }
    QString output = QString::fromUtf8(client.readAllStandardOutput());
    // The batch output parts columns with tabs and writes a tab inside a value as an escape, so
    // this replaces separators only.
    if (kind == "MariaDB")
        output.replace(u'\t', u'|');
    // Every line is a row, also an empty one (a row of one empty text).
    if (output.isEmpty())
        return {};
    // Removes just the newline that ends the last row. "Anna|3\nBen|7\n" gives two rows, and a
    // lone "\n" gives one empty row.
    if (output.endsWith(u'\n'))
        output.chop(1);
    return output.split(u'\n');
}
