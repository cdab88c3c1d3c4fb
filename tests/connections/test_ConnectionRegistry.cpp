/*
 * Checks the registry that lists connection classes by name and creates them on request. The tests
 * share one process-wide list that may already hold entries, so they measure its growth against a
 * size taken at the start instead of expecting fixed totals.
 */
#include "SqliteTestConnection.h"

#include "connections/ConnectionRegistry.h"
#include "core/support/Exception.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ConnectionRegistryTest, TheThirteenKindsInTheirFixedOrder)
{
    EXPECT_EQ(ConnectionKindOrder(),
              (QStringList{"TConnectionMDBXLS", "TConnectionADO", "TConnectionDBF", "TConnectionTXT",
                           "TConnectionMySQL", "TConnectionSQLite", "TConnectionInterbase",
                           "TConnectionXML", "TConnectionABS", "TConnectionMSSQL", "TConnectionOracle",
                           "TConnectionPostgre", "TConnectionLocal"}));
}

TEST(ConnectionRegistryTest, RegisteredKindsFollowTheOrderAndRegisterOnce)
{
    const qsizetype before = ConnectionClassNames().size();
    RegisterConnections();
    const QStringList registered = ConnectionClassNames().mid(before);
    // The second call must add nothing, unlike RegisterConnectionClass, which appends on each
    // call.
    RegisterConnections();
    EXPECT_EQ(ConnectionClassNames().size(), before + registered.size());
    // Every kind this build carries, in the fixed order.
    qsizetype last = -1;
    for (const QString &name : registered) {
        const qsizetype position = ConnectionKindOrder().indexOf(name);
        // The position must rise strictly. A name missing from the order gives -1 and fails even
        // as the first entry, since -1 is not greater than the starting -1.
        EXPECT_GT(position, last) << name.toStdString();
        last = position;
    }
}

TEST(ConnectionRegistryTest, RegisterCreateAndName)
{
    const qsizetype before = ConnectionClassNames().size();
    RegisterConnectionClass<TSqliteTestConnection>();
    RegisterConnectionClass<TSqliteTestConnection>(); // no duplicate check
    ASSERT_EQ(ConnectionClassNames().size(), before + 2);
    EXPECT_EQ(ConnectionClassNames().last(), "TSqliteTestConnection");

    QString seen;
    // The class is found without regard to letter case. The callback is kept by the connection and
    // may rewrite the string in place; it refers to seen, which is declared earlier and so
    // outlives the connection.
    std::unique_ptr<TConnection> connection(CreateConnection(
        "tsqlitetestconnection", [&seen](QString &text) { seen = text; text = "changed"; }));
    ASSERT_NE(qobject_cast<TSqliteTestConnection *>(connection.get()), nullptr);
    EXPECT_FALSE(connection->Active());
    EXPECT_TRUE(connection->ValidateSelect);
    EXPECT_EQ(connection->ModifyConnectionString("setting"), "changed");
    EXPECT_EQ(seen, "setting");
    EXPECT_EQ(ConnectionNameOf("TSqliteTestConnection"), "SQLite test");

    EXPECT_THROW(CreateConnection("TConnectionNobody"), Exception);
    EXPECT_THROW(CreateConnection("TTestDatabaseHolder"), Exception); // registered, but no connection
}

} // namespace
