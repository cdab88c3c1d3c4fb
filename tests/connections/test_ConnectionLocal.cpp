/*
 * Checks a connection that keeps its own in-memory style tables: definitions are set up first,
 * opening creates empty tables from them, and closing drops the rows. Most tests share one helper
 * that defines Orders and Notes, another that builds query parameters and a third that counts rows
 * through a query. They cover SQL and filters, listing and table datasets, and the copying of
 * definitions. The rest stream a holder component to text and back, run connections in parallel
 * threads and create one through the registry.
 */
#include "connections/ConnectionRegistry.h"
#include "connections/ConnectionTexts.h"
#include "connections/TConnectionLocal.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "platform/data/TQueryDataSet.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/Component.h"
#include "platform/streaming/ComponentText.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// What a script database is to its connection: the holder that stores the
// connection's settings nested in its own block.
class TLocalDatabaseHolder : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(TConnectionLocal *Connection READ Connection)

public:
    // The connection exists from construction and its property has no setter, so reading a stored
    // form fills this same object instead of replacing it.
    TLocalDatabaseHolder()
        : m_connection(new TConnectionLocal(this))
    {
        // The name shows up in the first line of the stored text, "object Db: ...".
        setObjectName("Db");
    }
    TConnectionLocal *Connection() const { return m_connection; }

private:
    TConnectionLocal *m_connection;
};

// Adds definitions only, no rows. Tests call it before Open, since the tables are built from these
// definitions then. Only the two text fields are given a size, which the stored form depends on.
void DefineOrders(TConnectionLocal &connection)
{
    TLocalTable *orders = connection.Tables()->Add();
    orders->TableName = "Orders";
    orders->FieldDefs()->Add("Id", ftInteger);
    orders->FieldDefs()->Add("Customer", ftString, 30);
    orders->FieldDefs()->Add("Due", ftDate);
    orders->FieldDefs()->Add("Paid", ftBoolean);
    TLocalTable *notes = connection.Tables()->Add();
    notes->TableName = "Notes";
    notes->FieldDefs()->Add("Text", ftWideString, 100);
}

// Keeps the order of the pairs. Names are given without the colon, so "Id" supplies the value for
// :Id.
TPrettyParams Params(const QList<std::pair<QString, Variant>> &values)
{
    TPrettyParams params;
    for (const auto &[name, value] : values)
        params.append(TPrettyParam{name, value});
    return params;
}

// Needs an open connection. The table name is joined straight into the SQL, and the dataset is
// released on return, so no query stays behind between steps.
int CountRows(TConnectionLocal &connection, const QString &table)
{
    std::unique_ptr<TDataSet> count(
        connection.OpenQuery(nullptr, "SELECT COUNT(*) AS N FROM " + table, {}, false));
    count->Open();
    return count->FieldByName("N")->AsInteger();
}

// A date held as a day number, so due + 1 is the following day, 18 May 2024.
const double due = DateTimeCodec::encodeDate(2024, 5, 17);

TEST(ConnectionLocalTest, RowsLiveFromOpenToClose)
{
    TConnectionLocal connection;
    DefineOrders(connection);
    EXPECT_FALSE(connection.Active());
    connection.Open();
    ASSERT_TRUE(connection.Active());
    const QString insert = "INSERT INTO Orders (Id, Customer, Due, Paid) VALUES (:Id, :Customer, :Due, :Paid)";
    EXPECT_EQ(connection.ExecuteQuery(insert, Params({{"Id", 1}, {"Customer", "Ada"},
                                                      {"Due", Variant::fromDateTime(due)}, {"Paid", true}})),
              1);
    // This row differs from the first in two ways that later steps rely on: its date is a day
    // later, so the search by Due skips it, and Paid is null, so it alone is changed by the
    // UPDATE.
    EXPECT_EQ(connection.ExecuteQuery(insert, Params({{"Id", 2}, {"Customer", "Bo"},
                                                      {"Due", Variant::fromDateTime(due + 1)},
                                                      {"Paid", Variant::null()}})),
              1);
    std::unique_ptr<TDataSet> query(connection.OpenQuery(nullptr, "SELECT * FROM Orders WHERE Due = :Due",
                                                         Params({{"Due", Variant::fromDateTime(due)}}), false));
    query->Open();
    ASSERT_EQ(query->RecordCount(), 1);
    EXPECT_EQ(query->FieldByName("Customer")->AsString(), "Ada");
    // The result column keeps the type from the table definition, not just a number that happens
    // to be a date.
    EXPECT_EQ(query->FieldByName("Due")->DataType(), ftDate);
    EXPECT_EQ(query->FieldByName("Paid")->Value(), Variant(true));
    query.reset();
    EXPECT_EQ(connection.ExecuteQuery("UPDATE Orders SET Paid = :p WHERE Paid IS NULL", Params({{"p", false}})),
              1);
    EXPECT_EQ(CountRows(connection, "Orders"), 2);

    // The definitions survive closing but the rows do not. After reopening, both tables can be
    // queried and count 0.
    connection.Close();
    EXPECT_FALSE(connection.Active());
    connection.Open();
    EXPECT_EQ(CountRows(connection, "Orders"), 0);
    EXPECT_EQ(CountRows(connection, "Notes"), 0);
}

TEST(ConnectionLocalTest, QueryOperationsOfTheBaseWork)
{
    TConnectionLocal connection;
    DefineOrders(connection);
    connection.Open();
    // Due and Paid are left out of the insert, so rows 1 to 4 carry only an id and a name such as
    // "Customer 3".
    for (int id = 1; id <= 4; ++id) {
        connection.ExecuteQuery("INSERT INTO Orders (Id, Customer) VALUES (:Id, :Name)",
                                Params({{"Id", id}, {"Name", QStringLiteral("Customer %1").arg(id)}}));
    }
    EXPECT_TRUE(connection.SupportsSQL());
    EXPECT_TRUE(connection.SupportsTable());
    EXPECT_TRUE(connection.SupportsFilter());
    EXPECT_FALSE(connection.SupportsTransaction());
    EXPECT_FALSE(connection.SupportsGetStruct());
    EXPECT_FALSE(connection.ReadOnly());
    EXPECT_TRUE(connection.ThreadReady());

    // Column filters on a query of the kind.
    std::unique_ptr<TDataSet> query(connection.OpenQuery(nullptr, "SELECT * FROM Orders", {}, false));
    TConnectionFilterItem between;
    between.ColumnName = "Id";
    between.FilterOperation = TConnectionFilterItem::Between;
    between.DataType = ftInteger;
    between.Value = 2;
    between.UpperValue = 3;
    // Both bounds are included, so 2 to 3 keeps two of the four rows. The count is read without a
    // call to Open here, so ApplyFilter has to leave the dataset open.
    connection.ApplyFilter(query.get(), "SELECT * FROM Orders", {}, {between});
    EXPECT_EQ(query->RecordCount(), 2);
    // Lookups.
    EXPECT_EQ(connection.Find("SELECT * FROM Orders", "Id", "Customer", Params({{"Id", 3}})),
              Variant("Customer 3"));
    // A key with no matching row gives a null value, not an exception.
    EXPECT_TRUE(connection.Find("SELECT * FROM Orders", "Id", "Customer", Params({{"Id", 9}})).isNull());
    // A prepared query run again with other values.
    auto *prepared = qobject_cast<TQueryDataSet *>(query.get());
    ASSERT_NE(prepared, nullptr);
    // Replaces the SQL of the same dataset that was just filtered; query still owns it. This
    // overload of ExecuteQuery takes its statement from the dataset and only the values from the
    // caller. Deleting id 4 leaves 3 rows.
    prepared->SetSQL("DELETE FROM Orders WHERE Id = :Id");
    EXPECT_EQ(connection.ExecuteQuery(query.get(), Params({{"Id", 4}})), 1);
    EXPECT_EQ(CountRows(connection, "Orders"), 3);
    // Only SELECT opens as a query.
    try {
        // The leading line break, the spaces and the lower case show that the check looks at the
        // first word, not the raw start of the text. OpenQuery itself raises the error, before any
        // dataset is opened.
        connection.OpenQuery(nullptr, "\n  delete from Orders", {}, false);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), ConnectionTexts::OnlySelect);
    }
    // It describes no settings.
    QStringList info{"kept"};
    // The entry placed in the list beforehand shows that GetInfo neither clears it nor adds to it.
    connection.GetInfo(info);
    EXPECT_EQ(info, QStringList{"kept"});
    EXPECT_EQ(connection.GetParameters(), "");
    TPrettyParams found;
    // The statement does contain :Id, yet no parameter is reported for it.
    connection.ProcessParameters("SELECT * FROM Orders WHERE Id = :Id", found);
    EXPECT_TRUE(found.isEmpty());
}

TEST(ConnectionLocalTest, TablesFieldsAndTableDatasets)
{
    TConnectionLocal connection;
    DefineOrders(connection);
    QStringList tables;
    // The connection is still closed here: tables and fields are listed from the definitions, in
    // the order they were added.
    connection.GetTables(tables, true);
    EXPECT_EQ(tables, (QStringList{"Orders", "Notes"}));
    QStringList fields;
    // The table name is matched without regard to case. The last argument chooses between
    // bracketed names, [Id], and bare ones, Id.
    connection.GetFields("orders", fields, true);
    EXPECT_EQ(fields, (QStringList{"[Id]", "[Customer]", "[Due]", "[Paid]"}));
    fields.clear();
    connection.GetFields("Orders", fields, false);
    EXPECT_EQ(fields.first(), "Id");
    fields.clear();
    connection.GetFields("Missing", fields, true);
    EXPECT_TRUE(fields.isEmpty());
    EXPECT_EQ(connection.ConnectionName(), "Local database");
    // The row limit of 10 leaves no trace in the SQL for this kind.
    EXPECT_EQ(connection.GetSelectSQL("Orders", 10, false), "SELECT * FROM Orders");

    connection.Open();
    connection.ExecuteQuery("INSERT INTO Orders (Id) VALUES (1), (2), (3)", {});
    // The filter becomes a WHERE clause on a line of its own, so ids 2 and 3 remain out of three.
    // With an empty filter no WHERE is added.
    std::unique_ptr<TDataSet> table(connection.OpenTable(nullptr, "Orders", "Id >= 2"));
    EXPECT_EQ(qobject_cast<TQueryDataSet *>(table.get())->SQL(), "SELECT * FROM Orders\r\nWHERE Id >= 2");
    table->Open();
    EXPECT_EQ(table->RecordCount(), 2);
    std::unique_ptr<TDataSet> whole(connection.OpenTable(nullptr, "Orders", ""));
    EXPECT_EQ(qobject_cast<TQueryDataSet *>(whole.get())->SQL(), "SELECT * FROM Orders");
}

TEST(ConnectionLocalTest, StoredFormRoundTrip)
{
    // Registers the holder class with the streaming system before it is written and read.
    ClassRegistry::registerClass<TLocalDatabaseHolder>();
    TLocalDatabaseHolder holder;
    DefineOrders(*holder.Connection());
    QStringList text;
    WriteComponentToText(&holder, text);
    // Sizes only where they are not 0.
    const QStringList expected{
        "object Db: TLocalDatabaseHolder",
        "  Connection.Tables = <",
        "    item",
        "      TableName = 'Orders'",
        "      FieldDefs = <",
        "        item",
        "          Name = 'Id'",
        "          DataType = ftInteger",
        "        end",
        "        item",
        "          Name = 'Customer'",
        "          DataType = ftString",
        "          Size = 30",
        "        end",
        "        item",
        "          Name = 'Due'",
        "          DataType = ftDate",
        "        end",
        "        item",
        "          Name = 'Paid'",
        "          DataType = ftBoolean",
        "        end>",
        "    end",
        "    item",
        "      TableName = 'Notes'",
        "      FieldDefs = <",
        "        item",
        "          Name = 'Text'",
        "          DataType = ftWideString",
        "          Size = 100",
        "        end>",
        "    end>",
        "end",
    };
    EXPECT_EQ(text, expected);

    // Starts without any table definitions, so whatever is found below came from the text.
    TLocalDatabaseHolder read;
    ReadRootFromText(&read, text, false);
    TLocalTables *tables = read.Connection()->Tables();
    ASSERT_EQ(tables->count(), 2);
    const TFieldDefs orders = tables->FindTable("ORDERS")->FieldDefs()->ToFieldDefs();
    ASSERT_EQ(orders.Count(), 4);
    EXPECT_EQ(orders.Items(1).Name, "Customer");
    EXPECT_EQ(orders.Items(1).DataType, ftString);
    EXPECT_EQ(orders.Items(1).Size, 30);
    EXPECT_EQ(orders.Items(2).DataType, ftDate);
    EXPECT_EQ(tables->GetItem(1)->FieldDefs()->GetItem(0)->DataType, ftWideString);
    QStringList again;
    WriteComponentToText(&read, again);
    // Writing the copy again must give identical text, which would also reveal a property lost on
    // reading that the checks above do not look at.
    EXPECT_EQ(again, text);
    EXPECT_EQ(tables->FindTable("nothing"), nullptr);
}

TEST(ConnectionLocalTest, AssignCopiesTheTables)
{
    TConnectionLocal source;
    DefineOrders(source);
    TConnectionLocal copy;
    copy.Assign(&source);
    // Renaming a field in the source after Assign must not reach the copy, which proves that
    // tables and their fields are duplicated down to the lowest level and not shared.
    source.Tables()->GetItem(0)->FieldDefs()->GetItem(0)->Name = "Changed";
    ASSERT_EQ(copy.Tables()->count(), 2);
    EXPECT_EQ(copy.Tables()->GetItem(0)->FieldDefs()->GetItem(0)->Name, "Id");
    // A source of the plain base type is refused with an exception.
    TConnection other;
    EXPECT_THROW(copy.Assign(&other), Exception);
}

// Each run thread opens a connection of its own, with its own rows.
TEST(ConnectionLocalTest, RunThreadsHaveTheirOwnDatabases)
{
    constexpr int threads = 2;
    int counts[threads] = {};
    QString failures[threads];
    std::vector<std::thread> workers;
    // The index is captured by value because the loop changes it, while the arrays are captured by
    // reference. Each thread writes only to its own slot, so no lock is needed.
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t, &counts, &failures] {
            // An exception leaving a thread function would end the whole process, so its text is
            // kept and checked after the join.
            try {
                TConnectionLocal connection;
                DefineOrders(connection);
                connection.Open();
                // Thread 0 inserts 1 row and thread 1 inserts 4 (i from 0 to 3), matching t * 3 +
                // 1. Unequal numbers make rows shared between the connections show up in the
                // counts.
                for (int i = 0; i <= t * 3; ++i)
                    connection.ExecuteQuery("INSERT INTO Orders (Id) VALUES (:Id)", Params({{"Id", i}}));
                counts[t] = CountRows(connection, "Orders");
                connection.Close();
            } catch (const std::exception &e) {
                failures[t] = QString::fromUtf8(e.what());
            }
        });
    }
    // The results may be read only after the threads have finished, and the arrays must outlive
    // them.
    for (std::thread &worker : workers)
        worker.join();
    for (int t = 0; t < threads; ++t) {
        EXPECT_EQ(failures[t], "");
        EXPECT_EQ(counts[t], t * 3 + 1);
    }
}

TEST(ConnectionLocalTest, RegisteredAsItsKind)
{
    RegisterConnections();
    // The caller owns the created connection. The cast confirms that the class name yields the
    // matching type and not merely some connection.
    std::unique_ptr<TConnection> connection(CreateConnection("TConnectionLocal"));
    EXPECT_NE(qobject_cast<TConnectionLocal *>(connection.get()), nullptr);
    EXPECT_EQ(ConnectionNameOf("TConnectionLocal"), "Local database");
}

} // namespace

#include "test_ConnectionLocal.moc"
