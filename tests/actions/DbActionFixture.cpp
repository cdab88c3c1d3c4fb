/*
 * Builds and removes the tables that the database action tests run against. SetUp configures the
 * script's database for the test parameter, takes its connection, and creates and fills two tables
 * through Exec. Tests then use the same connection through Exec and CountItems, and TearDown drops
 * the tables and closes it. The connection pointer doubles as the sign that setup got far enough
 * to have something to clean up.
 */
#include "DbActionFixture.h"

#include "connections/ConnectionRegistry.h"
#include "connections/TConnectionPostgre.h"
#include "connections/TConnectionSQLite.h"
#include "core/script/TJuxScriptDatabase.h"
#include "platform/data/TDataSet.h"

#include <QCoreApplication>

#include <memory>

void DbActionTest::SetUp()
{
    RegisterConnections();
    TJuxScriptDatabase *database = script.Databases()->Add();
    database->SetDatabaseName(QStringLiteral("Shop"));
    QString doubleType = QStringLiteral("REAL");
    if (GetParam() == "SQLite") {
        database->SetConnectionType(QStringLiteral("TConnectionSQLite"));
        // The connection type has to be set first, because the cast expects Connection() to be an
        // object of that kind.
        auto *sqlite = qobject_cast<TConnectionSQLite *>(database->Connection());
        sqlite->SetDatabase(dir.filePath(QStringLiteral("shop.db")));
        sqlite->SetForceCreate(true);
    } else {
        const char *names[] = {"BRIMVALE_TEST_PG_HOST", "BRIMVALE_TEST_PG_PORT", "BRIMVALE_TEST_PG_USER",
                               "BRIMVALE_TEST_PG_DATABASE"};
        for (const char *name : names) {
            if (qEnvironmentVariableIsEmpty(name)) {
                // With CI set, even to an empty value, a missing variable fails the test, so a
                // build server cannot pass by skipping the PostgreSQL tests unnoticed.
                if (qEnvironmentVariableIsSet("CI"))
                    FAIL() << name << " is not set";
                GTEST_SKIP() << name << " is not set";
            }
        }
        database->SetConnectionType(QStringLiteral("TConnectionPostgre"));
        auto *pg = qobject_cast<TConnectionPostgre *>(database->Connection());
        pg->SetServer(qEnvironmentVariable("BRIMVALE_TEST_PG_HOST"));
        pg->SetPort(qEnvironmentVariable("BRIMVALE_TEST_PG_PORT").toInt());
        pg->SetUserName(qEnvironmentVariable("BRIMVALE_TEST_PG_USER"));
        pg->SetDatabase(qEnvironmentVariable("BRIMVALE_TEST_PG_DATABASE"));
        pg->SetSavePassword(true);
        doubleType = QStringLiteral("DOUBLE PRECISION");
    }
    // Stays null when SetUp skips or fails above, and TearDown relies on that.
    connection = qobject_cast<TConnection *>(database->Connection());
    const QString suffix = QString::number(QCoreApplication::applicationPid());
    items = QStringLiteral("items_") + suffix;
    plain = QStringLiteral("plain_") + suffix;
    // A process id can come round again, so tables left by an aborted run on a lasting server are
    // dropped before the new ones are created.
    Exec(QStringLiteral("DROP TABLE IF EXISTS ") + items);
    Exec(QStringLiteral("DROP TABLE IF EXISTS ") + plain);
    Exec(QStringLiteral("CREATE TABLE %1 (id INTEGER, name VARCHAR(40), price %2, qty INTEGER, "
                        "\"Order No\" VARCHAR(20))")
             .arg(items, doubleType));
    Exec(QStringLiteral("CREATE TABLE %1 (name VARCHAR(40))").arg(plain));
    const QString insert = QStringLiteral("INSERT INTO %1 (id, name, price, qty, \"Order No\") "
                                          "VALUES (:id, :name, :price, :qty, :orderno)")
                               .arg(items);
    // Each row follows the column order of the insert, since the loop binds by index: row[3] is
    // qty, so Ben has no quantity and Cid no price.
    const QList<QList<Variant>> rows{{1, "Anna", 2.5, 3, "A-1"},
                                     {2, "Ben", 4.25, Variant::null(), "B-2"},
                                     {3, "Cid", Variant::null(), 7, "C 3"}};
    for (const QList<Variant> &row : rows)
        Exec(insert, {{"id", row[0]}, {"name", row[1]}, {"price", row[2]}, {"qty", row[3]}, {"orderno", row[4]}});
    for (const char *name : {"Anna", "Ben", "Cid"})
        Exec(QStringLiteral("INSERT INTO %1 (name) VALUES (:name)").arg(plain), {{"name", Variant(name)}});
}

void DbActionTest::TearDown()
{
    // GoogleTest calls TearDown also after a skipped or failed SetUp, when there may be no
    // connection to use.
    if (!connection)
        return;
    Exec(QStringLiteral("DROP TABLE IF EXISTS ") + items);
    Exec(QStringLiteral("DROP TABLE IF EXISTS ") + plain);
    connection->Close();
}

void DbActionTest::Exec(const QString &sql, const TPrettyParams &params)
{
    // Opens on demand, so a statement also works after a test has closed the connection.
    if (!connection->Active())
        connection->Open();
    connection->ExecuteQuery(sql, params);
}

int DbActionTest::CountItems()
{
    // The caller owns the returned data set, so the pointer frees it after counting. Unlike Exec,
    // this does not open the connection first.
    std::unique_ptr<TDataSet> count(connection->OpenSimpleQuery(QStringLiteral("SELECT * FROM ") + items));
    return count->RecordCount();
}
