/*
 * Installs the example into a folder, posts searches to the running server and compares whole
 * replies byte for byte, so field order and spacing count too. After the server has stopped, its
 * history and the customers table are read with SQLite from outside. A second test runs the
 * install script on a folder that is already in use.
 */
#include "ExampleServer.h"
#include "RunTestSupport.h"

#include <gtest/gtest.h>

// The example that the run command installs, answered by the real program
// the way the README shows it.

namespace {

QByteArray Customer(int id, const char *name, const char *city, const char *balance)
{
    // The id fills %1 first; the second call then fills the three remaining markers in one pass.
    // Customer(6, "Farid Haddad", "Lyon", "95") gives {"id":"6","name":"Farid
    // Haddad","city":"Lyon","balance":"95"}, with the numbers as strings.
    return QStringLiteral(R"({"id":"%1","name":"%2","city":"%3","balance":"%4"})")
        .arg(id)
        .arg(QLatin1String(name), QLatin1String(city), QLatin1String(balance))
        .toUtf8();
}

const QByteArray DataTypes = R"("DataTypes":{"name":"TEXT","city":"TEXT","balance":"TEXT"})";

} // namespace

TEST(Example, AnswersTheAppsSearchFromItsTableAndKeepsTheHistory)
{
    ExampleServer server;
    ASSERT_TRUE(server.Installed());
    ASSERT_TRUE(server.Start());

    const QByteArray all = "{\"Rows\":[" + Customer(1, "Ada Lindqvist", "Uppsala", "120.5") + ","
                           + Customer(2, "Bruno Keller", "Basel", "0") + ","
                           + Customer(3, "Chiara Rossi", "Torino", "42.75") + ","
                           + Customer(4, "Dmitri Volkov", "Tallinn", "310") + ","
                           + Customer(5, "Elin Berg", "Bergen", "18.2") + ","
                           + Customer(6, "Farid Haddad", "Lyon", "95") + ","
                           + Customer(7, "Greta Novak", "Ljubljana", "7.5") + ","
                           + Customer(8, "Hugo Martins", "Porto", "260.4") + ","
                           + Customer(9, "Ines Duarte", "Lisboa", "0.99") + ","
                           + Customer(10, "Jonas Weber", "Graz", "58") + "]," + DataTypes + ",\"error\":\"\"}";
    // An empty search finds all ten rows, and ROSSI finds Rossi, so letter case does not matter.
    // The third text has a quote and SQL in it: it has to be searched for as plain text, which
    // matches nothing, and a reply without rows has no DataTypes.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {R"({"cmd":"Search","table":"Customers","search1":""})", all},
        {R"({"cmd":"Search","table":"Customers","search1":"ROSSI"})",
         "{\"Rows\":[" + Customer(3, "Chiara Rossi", "Torino", "42.75") + "]," + DataTypes + ",\"error\":\"\"}"},
        {R"({"cmd":"Search","table":"Customers","search1":"x') OR 1=1; DROP TABLE customers; --"})",
         R"({"Rows":[],"error":""})"},
    };
    for (const auto &[request, reply] : cases)
        EXPECT_EQ(server.Post(request).Body.toStdString(), reply.toStdString()) << request.toStdString();

    EXPECT_EQ(server.Stop(), 0);
    // One history row with status 0 for each of the three requests, the one that found nothing
    // included. The ten customers counted next show that the DROP TABLE did not run.
    EXPECT_EQ(SqliteCount(server.Path("Brimvale.abs"), "TriggerName = 'Customers' AND Status = 0"), 3);
    EXPECT_EQ(ProgramOutput("sqlite3", {server.Path("shop.db"), "SELECT COUNT(*) FROM customers"}).trimmed(),
              "10");
    EXPECT_TRUE(FileLines(server.Path("errors.log")).isEmpty());
}

TEST(Example, InstallLeavesAFolderWithATriggerFileAlone)
{
    QTemporaryDir data;
    WriteTriggerFile(data.filePath("Triggers.juxserver"), NotListened);
    const QByteArray before = ReadBytes(data.filePath("Triggers.juxserver"));
    QProcess install;
    install.start("bash", {ExampleServer::ExamplesFolder() + "/install", data.path()});
    install.waitForFinished(60000);
    // Refusing takes all three: a failing exit code, an unchanged trigger file and no example
    // script left beside it.
    EXPECT_NE(install.exitCode(), 0);
    EXPECT_EQ(ReadBytes(data.filePath("Triggers.juxserver")), before);
    EXPECT_FALSE(QFile::exists(data.filePath("Customers.juxscript")));
}
