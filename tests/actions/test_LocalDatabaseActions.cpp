#include "ActionTestSupport.h"

#include "actions/TDbExecuteAction.h"
#include "actions/TDbSelectAction.h"
#include "connections/ConnectionRegistry.h"
#include "connections/TConnectionLocal.h"
#include "core/script/TJuxScriptDatabase.h"

// A script's local tables through the database actions: rows written and
// read in one run, and gone when the run has closed the database.

namespace {

class LocalDatabaseActionsTest : public ActionRunTest
{
protected:
    void SetUp() override
    {
        RegisterConnections();
        TJuxScriptDatabase *database = script.Databases()->Add();
        database->SetDatabaseName("Memory");
        database->SetConnectionType("TConnectionLocal");
        auto *local = qobject_cast<TConnectionLocal *>(database->Connection());
        ASSERT_NE(local, nullptr);
        TLocalTable *orders = local->Tables()->Add();
        orders->TableName = "Orders";
        orders->FieldDefs()->Add("Id", ftInteger);
        orders->FieldDefs()->Add("Customer", ftString, 20);
    }
};

TEST_F(LocalDatabaseActionsTest, RowsLiveForOneRun)
{
    auto *insert = Add<TDbExecuteAction>(script, "Fill");
    insert->Database = "Memory";
    insert->SQL = "INSERT INTO Orders (Id, Customer) VALUES (1, 'Ada'), (2, 'Bo')";
    auto *select = Add<TDbSelectAction>(script, "Rows");
    select->Database = "Memory";
    select->SQL = "SELECT * FROM Orders ORDER BY Id";
    auto *row = Add<TRunTestValue>(*select, "Row");
    row->Template = "%Rows.Id% %Rows.Customer%";

    // The log keeps both runs: two rows each, none left from the first.
    for (int run = 1; run <= 2; ++run) {
        RunScript();
        ASSERT_EQ(script.Status(), esSuccess) << log.Texts(mtActionError).join("|").toStdString();
        const QStringList trace = Trace();
        EXPECT_TRUE(trace.contains("Row: 1 Ada")) << trace.join("|").toStdString();
        EXPECT_EQ(trace.filter("Row: ").size(), 2 * run) << trace.join("|").toStdString();
    }
}

} // namespace
