/*
 * Runs query datasets against a real SQLite file in a temporary folder, covering cached and
 * one-way reading, parameter binding, reuse of prepared statements and the life of the connection.
 * Each dataset works through a pointer to a shared handle, so the handle has to be open first. The
 * usual path is SetSQL, then values by parameter name, then Open for rows or ExecSQL for a row
 * count. The text comes before the values because a name that it does not contain is refused.
 */
#include "core/support/Exception.h"
#include "platform/data/SqlDatabaseHandle.h"
#include "platform/data/TQueryDataSet.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

class QueryDataSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without a folder.
        ASSERT_TRUE(dir.isValid());
        // The callback sets the file name before the connection opens; SQLite then creates the
        // file.
        handle.open([this](QSqlDatabase &db) { db.setDatabaseName(dir.filePath("test.db")); });
        exec("CREATE TABLE People (Id INTEGER PRIMARY KEY, Name TEXT, Born DATETIME, Score REAL)");
        // The names are given in varying case to show that parameters match regardless of it.
        // Score is 1.5 times the Id, so row 3 holds 4.5. Born is left out and stays Null in all
        // five rows, which a later test counts.
        for (int i = 1; i <= 5; ++i) {
            TQueryDataSet insert(&handle);
            insert.SetSQL("INSERT INTO People (Id, Name, Score) VALUES (:Id, :Name, :Score)");
            insert.SetParamValue("Id", i);
            insert.SetParamValue("name", QStringLiteral("Person %1").arg(i));
            insert.SetParamValue("SCORE", i * 1.5);
            EXPECT_EQ(insert.ExecSQL(), 1);
        }
    }

    void exec(const QString &sql)
    {
        TQueryDataSet query(&handle);
        query.SetSQL(sql);
        query.ExecSQL();
    }

    // Declared before the handle and so destroyed after it: the folder outlives the object that
    // uses the file in it.
    QTemporaryDir dir;
    SqlDatabaseHandle handle{"QSQLITE"};
};

TEST_F(QueryDataSetTest, CachedQueryMovesFreely)
{
    TQueryDataSet query(&handle);
    query.SetSQL("SELECT Id, Name, Score FROM People WHERE Id >= :From ORDER BY Id");
    query.SetParamValue("From", 2);
    query.Open();
    // From is 2, which leaves rows 2 to 5.
    EXPECT_EQ(query.RecordCount(), 4);
    ASSERT_EQ(query.FieldCount(), 3);
    EXPECT_EQ(query.Fields(1)->DataType(), ftWideString);
    EXPECT_EQ(query.FieldByName("score")->DataType(), ftFloat);
    query.Last();
    EXPECT_EQ(query.FieldByName("Id")->AsInteger(), 5);
    query.Prior();
    EXPECT_EQ(query.FieldByName("Name")->AsString(), "Person 4");
    const TBookmark bookmark = query.GetBookmark();
    query.First();
    query.GotoBookmark(bookmark);
    EXPECT_EQ(query.FieldByName("Id")->AsInteger(), 4);
    EXPECT_TRUE(query.Locate("Name", "person 3", loCaseInsensitive));
    EXPECT_EQ(query.FieldByName("Score")->AsFloat(), 4.5);
    EXPECT_THROW(query.Edit(), Exception); // rows change through statements
}

TEST_F(QueryDataSetTest, UniDirectionalQueryMovesForwardOnly)
{
    TQueryDataSet query(&handle);
    query.SetUniDirectional(true);
    query.SetSQL("SELECT Id FROM People ORDER BY Id");
    query.Open();
    QList<int> ids;
    // Open already stands on the first row, so the loop starts without First, which this mode
    // refuses.
    while (!query.Eof()) {
        ids.append(query.FieldByName("Id")->AsInteger());
        query.Next();
    }
    EXPECT_EQ(ids, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(query.FieldByName("Id")->AsInteger(), 5); // the last row stays readable
    // Rows are not read ahead, so the count is unknown and reported as -1.
    EXPECT_EQ(query.RecordCount(), -1);
    EXPECT_THROW(query.Prior(), Exception);
    EXPECT_THROW(query.First(), Exception);
    // The mode cannot change while the query is open.
    EXPECT_THROW(query.SetUniDirectional(false), Exception);
}

TEST_F(QueryDataSetTest, ValuesAreBoundNeverSpliced)
{
    exec("INSERT INTO People (Id, Name) VALUES (6, 'O''Brien')");
    TQueryDataSet query(&handle);
    query.SetSQL("SELECT Id FROM People WHERE Name = :Name");
    query.SetParamValue("Name", "O'Brien");
    query.Open();
    EXPECT_EQ(query.FieldByName("Id")->AsInteger(), 6);
    query.Close();
    // Written into the statement, this value would make the condition true for every row. Bound,
    // it is just a name that nobody has.
    query.SetParamValue("Name", "x' OR '1'='1");
    query.Open();
    EXPECT_TRUE(query.IsEmpty());
}

TEST_F(QueryDataSetTest, NullParameterBindsNull)
{
    TQueryDataSet query(&handle);
    query.SetSQL("SELECT COUNT(*) AS N FROM People WHERE Born IS :Born");
    query.Open(); // never set: Null
    // IS matches Null where = would not, so all five rows count.
    EXPECT_EQ(query.FieldByName("N")->AsInteger(), 5);
    EXPECT_THROW(query.SetParamValue("Missing", 1), Exception);
}

TEST_F(QueryDataSetTest, EmptyTextParameterBindsAnEmptyTextNotNull)
{
    // A template that expands to nothing gives a text without characters;
    // it must compare as '' in SQL, not as NULL.
    const std::pair<Variant, int> cases[] = {{Variant(QString()), 1}, {Variant(QStringLiteral("")), 1},
                                             {Variant::null(), 0}};
    // Id = 1 limits the query to one row, so the count is 1 when the comparison holds. For Null,
    // comparing with '' yields NULL, which is not true, and the count is 0.
    for (const auto &[value, count] : cases) {
        TQueryDataSet query(&handle);
        query.SetSQL("SELECT COUNT(*) AS N FROM People WHERE :Phrase = '' AND Id = 1");
        query.SetParamValue("Phrase", value);
        query.Open();
        EXPECT_EQ(query.FieldByName("N")->AsInteger(), count) << value.typeName().toStdString();
    }
}

TEST_F(QueryDataSetTest, DateTimesAreStoredAsSortableText)
{
    // The date is a day number whose fraction is the time: 13:45:30.25 is 49530.25 seconds,
    // divided by the 86400 of a day.
    TQueryDataSet update(&handle);
    update.SetSQL("UPDATE People SET Born = :Born WHERE Id = 1");
    // 2020-11-18 13:45:30.250
    update.SetParamValue("Born", Variant::fromDateTime(44153 + (13 * 3600 + 45 * 60 + 30.25) / 86400));
    EXPECT_EQ(update.ExecSQL(), 1);
    // A plain QSqlQuery reads the stored form directly, so no conversion in the dataset can hide
    // it. With the year first and fixed widths, text order is also time order.
    QSqlQuery check(handle.database());
    ASSERT_TRUE(check.exec("SELECT typeof(Born), Born FROM People WHERE Id = 1"));
    ASSERT_TRUE(check.next());
    EXPECT_EQ(check.value(0).toString(), "text");
    EXPECT_EQ(check.value(1).toString(), "2020-11-18 13:45:30.250");
}

TEST_F(QueryDataSetTest, StatementErrorsCarryTheDriverMessage)
{
    TQueryDataSet query(&handle);
    query.SetSQL("SELECT * FROM Missing");
    try {
        query.Open();
        FAIL();
    } catch (const Exception &e) {
        EXPECT_TRUE(e.message().contains("Missing")) << e.message().toStdString();
    }
    // A failed Open leaves the dataset closed.
    EXPECT_FALSE(query.Active());
}

TEST_F(QueryDataSetTest, ConnectionBelongsToTheThreadThatOpenedIt)
{
    bool raised = false;
    std::thread other([&] {
        // The exception has to be caught inside the thread, since one that escapes a thread
        // function ends the program. The flag is read only after join, so the two threads never
        // touch it at once.
        try {
            handle.database();
        } catch (const Exception &) {
            raised = true;
        }
    });
    other.join();
    EXPECT_TRUE(raised);
}

// A statement with parameters stays prepared with the SQLite connection: a
// later dataset of the same text takes it, with its own values, and sees
// the tables as they are then. One whose columns follow the table ("*") is
// prepared anew every time.
TEST_F(QueryDataSetTest, StatementsWithParametersStayPrepared)
{
    // SetUp has already run statements with parameters, so the test compares with this count and
    // does not assume zero.
    const int before = handle.KeptStatementCount();
    // Returns the column count followed by the names. The dataset is destroyed on return, which
    // frees its statement for the next call with the same text.
    const auto rows = [this](const QString &sql, int from) {
        TQueryDataSet query(&handle);
        query.SetSQL(sql);
        query.SetParamValue("From", from);
        query.Open();
        QStringList values{QString::number(query.FieldCount())};
        for (; !query.Eof(); query.Next())
            values.append(query.FieldByName("Name")->AsString());
        return values;
    };
    const QString listed = QStringLiteral("SELECT Id, Name FROM People WHERE Id >= :From ORDER BY Id");
    const QString star = QStringLiteral("SELECT * FROM People WHERE Id >= :From ORDER BY Id");
    EXPECT_EQ(rows(listed, 4), (QStringList{"2", "Person 4", "Person 5"}));
    EXPECT_EQ(rows(listed, 5), (QStringList{"2", "Person 5"}));
    EXPECT_EQ(rows(star, 5), (QStringList{"4", "Person 5"}));
    // Three runs add one statement: the second run of the listed text took the first one's, and
    // the "*" text is not kept.
    EXPECT_EQ(handle.KeptStatementCount(), before + 1);

    // Neither a reset statement nor a changed table is in the way.
    exec("ALTER TABLE People ADD COLUMN Nick TEXT");
    exec("DELETE FROM People WHERE Id = 5");
    EXPECT_EQ(rows(listed, 4), (QStringList{"2", "Person 4"}));
    // The "*" query follows the table: four columns at first, five with Nick, four again without
    // Score. The listed query stays at two throughout.
    EXPECT_EQ(rows(star, 4), (QStringList{"5", "Person 4"}));
    exec("ALTER TABLE People DROP COLUMN Score");
    EXPECT_EQ(rows(listed, 4), (QStringList{"2", "Person 4"}));
    EXPECT_EQ(rows(star, 4), (QStringList{"4", "Person 4"}));
    exec("DROP TABLE People");
    // A kept statement must not hide that its table is gone.
    EXPECT_THROW(rows(listed, 1), Exception);
}

TEST_F(QueryDataSetTest, KeptStatementsAreBoundedAndFreedOnClose)
{
    // Every pass has a different text, so more statements are prepared than may be kept, and the
    // count must stop at the limit.
    for (int i = 0; i < SqlDatabaseHandle::KeptStatementLimit + 3; ++i) {
        TQueryDataSet query(&handle);
        query.SetSQL(QStringLiteral("SELECT %1 + :Value").arg(i));
        query.SetParamValue("Value", 1);
        query.Open();
        EXPECT_EQ(query.Fields(0)->AsInteger(), i + 1);
    }
    EXPECT_EQ(handle.KeptStatementCount(), SqlDatabaseHandle::KeptStatementLimit);

    // A one-way reading keeps no statement; a failed one leaves none.
    TQueryDataSet oneWay(&handle);
    oneWay.SetUniDirectional(true);
    oneWay.SetSQL("SELECT Name FROM People WHERE Id = :Id");
    oneWay.SetParamValue("Id", 2);
    oneWay.Open();
    EXPECT_EQ(oneWay.Fields(0)->AsString(), "Person 2");
    oneWay.Close();
    TQueryDataSet wrong(&handle);
    wrong.SetSQL("SELECT * FROM Missing WHERE Id = :Id");
    EXPECT_THROW(wrong.Open(), Exception);
    EXPECT_EQ(handle.KeptStatementCount(), SqlDatabaseHandle::KeptStatementLimit);

    handle.close();
    // Kept statements belong to the connection, so closing it has to release them too.
    EXPECT_EQ(handle.KeptStatementCount(), 0);
}

TEST(SqlDatabaseHandleTest, NamesAreUniqueAndRemovedOnClose)
{
    QTemporaryDir dir;
    SqlDatabaseHandle first("QSQLITE");
    SqlDatabaseHandle second("QSQLITE");
    // Qt registers connections by name for the whole process, and adding a second one under the
    // same name would replace the first.
    EXPECT_NE(first.connectionName(), second.connectionName());
    first.open([&](QSqlDatabase &db) { db.setDatabaseName(dir.filePath("a.db")); });
    EXPECT_TRUE(QSqlDatabase::contains(first.connectionName()));
    first.close();
    EXPECT_FALSE(QSqlDatabase::contains(first.connectionName()));
    try {
        first.database();
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "The database connection is not open");
    }

    SqlDatabaseHandle missing("QNOSUCHDRIVER");
    EXPECT_THROW(missing.open({}), Exception);
    SqlDatabaseHandle bad("QSQLITE");
    // SQLite creates a missing file but not the folders above it, so opening fails, and the handle
    // must not count as open afterwards.
    EXPECT_THROW(bad.open([&](QSqlDatabase &db) {
        db.setDatabaseName(dir.filePath("no/such/folder/x.db"));
    }), Exception);
    EXPECT_FALSE(bad.isOpen());
}

} // namespace
