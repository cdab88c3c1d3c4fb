/*
 * Checks the read-only connection over a folder of DBF files against real tables written into a
 * temporary directory. The fixture fills that directory before each test, and a helper returns a
 * connection whose folder is a placeholder resolved through a text hook. Two of the tests take
 * this connection through opening, listing and table datasets, including the failures. The others
 * use plain connections for the capability answers, the copying of the folder setting and the
 * registry entry.
 */
#include "connections/ConnectionRegistry.h"
#include "connections/ConnectionTexts.h"
#include "connections/EAbstractError.h"
#include "connections/TConnectionDBF.h"
#include "core/support/Exception.h"
#include "platform/data/EDBFException.h"
#include "platform/data/TDBFTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ConnectionDBFTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
        // The upper-case extension is deliberate: the listing test expects plain "Orders", so the
        // extension has to be recognised in this case and stripped.
        makeTable(dir.filePath(QStringLiteral("Orders.DBF")), {"Lund", "Malmo", "Lulea"});
        makeTable(dir.filePath(QStringLiteral("sub/inner.dbf")), {"x"});
        QFile other(dir.filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    }

    // Creates the table file first and then opens it to append one row per city. IDs count from 1,
    // so the Orders list gives 1 Lund, 2 Malmo, 3 Lulea. City names must fit the 10-character
    // column.
    static void makeTable(const QString &path, const QStringList &cities)
    {
        TDBFTable table;
        table.SetTableName(path);
        table.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
        table.FieldDefs().Add(QStringLiteral("CITY"), ftString, 10);
        table.CreateTable();
        table.Open();
        for (int i = 0; i < cities.size(); ++i) {
            table.Append();
            table.Fields(0)->SetValue(i + 1);
            table.Fields(1)->SetValue(cities[i]);
            table.Post();
        }
    }

    // A connection whose Database is "%Folder%", expanded by the hook.
    std::unique_ptr<TConnectionDBF> templated(const QString &folder)
    {
        auto connection = std::make_unique<TConnectionDBF>();
        connection->SetDatabase(QStringLiteral("%Folder%"));
        // The folder is captured by value because the hook outlives this function's parameter.
        connection->OnModifyString = [folder](QString &text) {
            text.replace(QStringLiteral("%Folder%"), folder);
        };
        return connection;
    }

    // Creates a unique directory for each test and removes it with its contents on destruction,
    // after the test body's own connections and datasets have gone.
    QTemporaryDir dir;
};

TEST_F(ConnectionDBFTest, TemplatedFolderListsAndOpensTheTablesDirectlyInIt)
{
    auto connection = templated(dir.path());
    connection->Open();
    EXPECT_TRUE(connection->GetActive());
    QStringList tables;
    connection->GetTables(tables, true);
    EXPECT_EQ(tables, QStringList{"Orders"}); // not the sub-folder's, not notes.txt
    QStringList fields;
    connection->GetFields(QStringLiteral("Orders"), fields, true);
    EXPECT_EQ(fields, (QStringList{"ID", "CITY"}));

    // The filter is set on the dataset before it opens. The trailing * matches any ending, so Lund
    // and Lulea stay in table order and Malmo drops out.
    std::unique_ptr<TDataSet> table(connection->OpenTable(nullptr, QStringLiteral("Orders"),
                                                          QStringLiteral("CITY = 'Lu*'")));
    EXPECT_TRUE(table->Filtered());
    table->Open();
    EXPECT_FALSE(table->CanModify());
    QStringList cities;
    for (table->First(); !table->Eof(); table->Next())
        cities.append(table->FieldByName(QStringLiteral("CITY"))->AsString());
    EXPECT_EQ(cities, (QStringList{"Lund", "Lulea"}));

    // An empty filter leaves filtering off, and OpenTable hands the dataset back still closed.
    std::unique_ptr<TDataSet> all(connection->OpenTable(nullptr, QStringLiteral("Orders"), QString()));
    EXPECT_FALSE(all->Filtered());
    EXPECT_FALSE(all->Active());
    QStringList info;
    connection->GetInfo(info);
    // GetInfo reports the expanded folder with a delimiter added, while GetParameters keeps the
    // unexpanded placeholder.
    EXPECT_EQ(info, QStringList{"Database: " + dir.path() + "/"});
    EXPECT_EQ(connection->GetParameters(), QStringLiteral("%Folder%"));
}

TEST_F(ConnectionDBFTest, MissingFolderFailsToOpenAndMissingTableWhenItsDatasetOpens)
{
    // filePath only builds the name, so this folder does not exist.
    const QString missing = dir.filePath(QStringLiteral("none"));
    auto connection = templated(missing);
    EXPECT_FALSE(connection->GetActive());
    try {
        connection->Open();
        ADD_FAILURE() << "opened";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), missing + " doesn't exists.");
    }
    // This connection is never opened itself. OpenTable accepts the unknown name, and the error
    // appears only when the dataset opens.
    auto present = templated(dir.path());
    std::unique_ptr<TDataSet> table(present->OpenTable(nullptr, QStringLiteral("absent"), QString()));
    EXPECT_THROW(table->Open(), EDBFException);
}

TEST_F(ConnectionDBFTest, AnswersWhatTheKindOffers)
{
    TConnectionDBF connection;
    EXPECT_FALSE(connection.SupportsSQL());
    EXPECT_TRUE(connection.SupportsTable());
    EXPECT_TRUE(connection.SupportsFilter());
    EXPECT_FALSE(connection.SupportsTransaction());
    EXPECT_FALSE(connection.SupportsGetStruct());
    EXPECT_TRUE(connection.ReadOnly());
    EXPECT_FALSE(connection.ThreadReady());
    EXPECT_EQ(connection.ConnectionName(), QStringLiteral("DBF Files"));
    // A lookup quietly gives an empty value, whereas running SQL in either form raises
    // EAbstractError.
    EXPECT_TRUE(connection.Find("x", "a", "b", {}).isEmpty());
    EXPECT_THROW(connection.OpenQuery(nullptr, QStringLiteral("SELECT 1"), {}, false), EAbstractError);
    EXPECT_THROW(connection.ExecuteQuery(QStringLiteral("DELETE"), {}), EAbstractError);
    try {
        connection.Import(nullptr, "t", "a", "", "APPEND");
        ADD_FAILURE() << "imported";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), ConnectionTexts::ImportingNotSupported);
    }
}

TEST_F(ConnectionDBFTest, AssignAddsTheTrailingDelimiterAndTheKindIsRegistered)
{
    TConnectionDBF source;
    source.SetDatabase(QStringLiteral("C:\\data"));
    TConnectionDBF target;
    target.Assign(&source);
    EXPECT_EQ(target.Database(), QStringLiteral("C:\\data/"));
    source.SetDatabase(QStringLiteral("C:\\data\\"));
    target.Assign(&source);
    EXPECT_EQ(target.Database(), QStringLiteral("C:\\data\\"));
    source.SetDatabase(QStringLiteral("/srv/dbf"));
    target.Assign(&source);
    EXPECT_EQ(target.Database(), QStringLiteral("/srv/dbf/"));

    RegisterConnections();
    EXPECT_TRUE(ConnectionClassNames().contains(QStringLiteral("TConnectionDBF")));
    EXPECT_EQ(ConnectionNameOf(QStringLiteral("TConnectionDBF")), QStringLiteral("DBF Files"));
}

} // namespace
