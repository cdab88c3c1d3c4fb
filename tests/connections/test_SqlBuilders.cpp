/*
 * Pins the exact SQL text that connections generate: quoted names, statement templates, CREATE
 * TABLE text derived from a dataset, and filter conditions. The fixture opens three connections on
 * one database file, and a table of cases runs each builder against all three, so quoting
 * differences stand side by side. The later tests work on connections that are never opened, or on
 * static functions, because those texts depend on their arguments alone. Nearly all comparisons
 * cover the whole string, so line breaks, spaces and commas in the output count as behaviour.
 */
#include "SqliteTestConnection.h"

#include "connections/ConnectionTexts.h"
#include "core/support/Exception.h"
#include "platform/data/TMemoryDataSet.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Three kinds over one database holding table Orders (A, B): one without
// quote characters, one with brackets, one with backquotes.
class SqlBuildersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The casts give the braced list a single element type; with three different pointer types
        // the loop's list could not be deduced.
        for (TSqliteTestConnection *c : {&plain, static_cast<TSqliteTestConnection *>(&brackets),
                                         static_cast<TSqliteTestConnection *>(&backquotes)}) {
            c->SetDatabase(dir.filePath("b.db"));
            c->Open();
        }
        // Creating the table through one connection is enough, since all three have the same file
        // open. A second CREATE would fail on the existing name.
        plain.ExecuteQuery("CREATE TABLE Orders (A INTEGER, B TEXT)", {});
    }

    // Declared before the connections, so it is destroyed after them and the file is no longer
    // held when the directory is removed.
    QTemporaryDir dir;
    TSqliteTestConnection plain;
    TBracketTestConnection brackets;
    TBackquoteTestConnection backquotes;
};

struct BuilderCase
{
    const char *name;
    // Takes the base type, so one lambda serves all three kinds and any difference in the result
    // comes from the connection.
    std::function<QString(TConnection &)> build;
    QString plain;
    QString brackets;
    QString backquotes;
};

TEST_F(SqlBuildersTest, TextsPerQuoting)
{
    // B is null on purpose: the "where" case still expects B = :B, so the builder uses the names
    // and does not turn a null into IS NULL.
    const TPrettyParams ab = {{"A", 1}, {"B", Variant::null()}};
    // Some results are easy to break. A name already in brackets stays as it is for the bracket
    // kind, yet the backquote kind wraps it again. A schema-qualified name is quoted as a whole,
    // not part by part. Listing the fields of a table that does not exist falls back to *.
    // GetSelectAllSQL quotes nothing for any kind, and the update and insert templates quote the
    // table but not the columns, while GetWhereSQL quotes both.
    const BuilderCase cases[] = {
        {"table name", [](TConnection &c) { return c.GetTableNameForSql("Orders"); }, "Orders", "[Orders]", "`Orders`"},
        {"quoted table name", [](TConnection &c) { return c.GetTableNameForSql("[Orders]"); },
         "[Orders]", "[Orders]", "`[Orders]`"},
        {"schema", [](TConnection &c) { return c.GetTableNameForSql("dbo.Orders"); },
         "dbo.Orders", "[dbo.Orders]", "`dbo.Orders`"},
        {"select", [](TConnection &c) { return c.GetSelectSQL("Orders", 5, false); },
         "SELECT * FROM Orders", "SELECT * FROM [Orders]", "SELECT * FROM `Orders`"},
        {"select fields", [](TConnection &c) { return c.GetSelectSQL("Orders", 5, true); },
         "SELECT A, B FROM Orders", "SELECT [A], [B] FROM [Orders]", "SELECT `A`, `B` FROM `Orders`"},
        {"select fields of no table", [](TConnection &c) { return c.GetSelectSQL("Nope", 0, true); },
         "SELECT * FROM Nope", "SELECT * FROM [Nope]", "SELECT * FROM `Nope`"},
        {"select all", [](TConnection &c) { return c.GetSelectAllSQL("Orders"); },
         "SELECT * FROM Orders", "SELECT * FROM Orders", "SELECT * FROM Orders"},
        {"drop", [](TConnection &c) { return c.GetDropSQL("Orders"); }, "DROP TABLE Orders",
         "DROP TABLE [Orders]", "DROP TABLE `Orders`"},
        {"delete", [](TConnection &c) { return c.GetDeleteSQL("Orders"); },
         "DELETE FROM Orders\r\nWHERE conditions", "DELETE FROM [Orders]\r\nWHERE conditions", "DELETE FROM `Orders`\r\nWHERE conditions"},
        {"update", [](TConnection &c) { return c.GetUpdateSQL("Orders"); },
         "UPDATE Orders\r\nSET A=:A,\r\nB=:B\r\nWHERE conditions",
         "UPDATE [Orders]\r\nSET A=:A,\r\nB=:B\r\nWHERE conditions", "UPDATE `Orders`\r\nSET A=:A,\r\nB=:B\r\nWHERE conditions"},
        {"insert", [](TConnection &c) { return c.GetInsertSQL("Orders"); },
         "INSERT INTO Orders(\r\nA,\r\nB\r\n)\r\nVALUES (\r\n:A,\r\n:B\r\n)",
         "INSERT INTO [Orders](\r\nA,\r\nB\r\n)\r\nVALUES (\r\n:A,\r\n:B\r\n)", "INSERT INTO `Orders`(\r\nA,\r\nB\r\n)\r\nVALUES (\r\n:A,\r\n:B\r\n)"},
        {"where", [ab](TConnection &c) { return c.GetWhereSQL("Orders", ab); },
         "SELECT * FROM Orders\r\nWHERE A = :A AND B = :B",
         "SELECT * FROM [Orders]\r\nWHERE [A] = :A AND [B] = :B", "SELECT * FROM `Orders`\r\nWHERE `A` = :A AND `B` = :B"},
        {"where without parameters", [](TConnection &c) { return c.GetWhereSQL("Orders", {}); },
         "SELECT * FROM Orders", "SELECT * FROM [Orders]", "SELECT * FROM `Orders`"},
        {"create table", [](TConnection &c) { return c.GetCreateTable("Orders"); }, "", "", ""},
    };
    for (const BuilderCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.build(plain), c.plain);
        EXPECT_EQ(c.build(brackets), c.brackets);
        EXPECT_EQ(c.build(backquotes), c.backquotes);
    }
}

TEST(CreateTableTextTest, ColumnTypesOfADataset)
{
    struct Column
    {
        TFieldType type;
        int size;
        const char *text;
    };
    // The size reaches the text only for the four string types. ftInteger gives INT but ftLargeint
    // gives INTEGER, and a type with no mapping, such as ftBCD, yields UNKNOWN instead of raising.
    const Column columns[] = {
        {ftString, 20, "VARCHAR(20)"},  {ftFixedChar, 3, "VARCHAR(3)"},
        {ftWideString, 10, "NVARCHAR(10)"}, {ftFixedWideChar, 2, "NVARCHAR(2)"},
        {ftSmallint, 0, "SMALLINT"},    {ftWord, 0, "SMALLINT"},
        {ftInteger, 0, "INT"},          {ftLargeint, 0, "INTEGER"},
        {ftAutoInc, 0, "INTEGER IDENTITY"}, {ftBoolean, 0, "BIT"},
        {ftFloat, 0, "FLOAT"},          {ftCurrency, 0, "MONEY"},
        {ftDate, 0, "DATETIME"},        {ftTime, 0, "DATETIME"},
        {ftDateTime, 0, "DATETIME"},    {ftTimeStamp, 0, "DATETIME"},
        {ftBlob, 0, "BINARY"},          {ftMemo, 0, "TEXT"},
        {ftFmtMemo, 0, "TEXT"},         {ftWideMemo, 0, "NTEXT"},
        {ftGuid, 0, "UNIQUEIDENTIFIER"}, {ftBCD, 0, "UNKNOWN"},
        {ftFMTBcd, 0, "UNKNOWN"},       {ftBytes, 0, "UNKNOWN"},
    };
    TMemoryDataSet source;
    QString expected = "CREATE TABLE T (";
    int n = 0;
    for (const Column &column : columns) {
        const QString name = QStringLiteral("C%1").arg(++n);
        source.FieldDefs().Add(name, column.type, column.size);
        expected += "\r\n" + name + " " + column.text + ",";
    }
    // The loop puts a comma after each column, so the last one has to go before the closing
    // bracket: "C1 VARCHAR(20)," becomes "C1 VARCHAR(20)" when there is one column.
    expected.chop(1);
    expected += ")";
    TSqliteTestConnection connection;
    // The connection has not been opened; the field definitions of the dataset are all the builder
    // needs.
    EXPECT_EQ(connection.GetCreateTableFromDataset("T", &source), expected);

    // The same rule against a literal text, so a mistake in how the loop above assembles its
    // expectation cannot hide one in the builder.
    TMemoryDataSet two;
    two.FieldDefs().Add("A", ftString, 20);
    two.FieldDefs().Add("B", ftInteger);
    EXPECT_EQ(connection.GetCreateTableFromDataset("T", &two),
              "CREATE TABLE T (\r\nA VARCHAR(20),\r\nB INT)");
}

struct CheckSelectCase
{
    QString sql;
    bool raises;
};

TEST(CheckSelectTest, KeepsChangingStatementsOutOfQueries)
{
    // Leading blanks and line breaks are skipped and case is ignored before comparing. The check
    // rejects known changing statements rather than demanding SELECT, which is why WITH, an empty
    // text and the too short "sel" pass.
    const CheckSelectCase cases[] = {
        {"SELECT * FROM T", false},
        {" \r\n\t delete from T", true},
        {"Update T SET A = 1", true},
        {"INSERT INTO T VALUES (1)", true},
        {"WITH x AS (SELECT 1) SELECT * FROM x", false},
        {"DELETED", true}, // the first six characters decide
        {"", false},
        {"  sel", false},
    };
    TSqliteTestConnection connection;
    for (const CheckSelectCase &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        if (c.raises) {
            try {
                connection.CheckSelect(c.sql);
                // Records the failure without leaving the loop, so the remaining cases still run.
                ADD_FAILURE() << "no error";
            } catch (const Exception &e) {
                EXPECT_EQ(e.message(), "Only SELECT can be used in OpenQuery");
            }
        } else {
            EXPECT_NO_THROW(connection.CheckSelect(c.sql));
        }
    }
    // With the flag off, the same connection lets a DELETE through unchecked.
    connection.ValidateSelect = false;
    EXPECT_NO_THROW(connection.CheckSelect("DELETE FROM T"));
}

TEST(FilterTextTest, BuildSQLFromFilter)
{
    // Between needs two parameters, named with From and To after the field. Operation 5 matches no
    // known one, so Other adds neither a condition nor a stray AND.
    TConnectionFilterItems items = {
        {"Name", TConnectionFilterItem::Equals, ftString, "x", {}},
        {"Total", TConnectionFilterItem::Between, ftFloat, 1, 2},
        {"Other", 5, ftString, "y", {}},
    };
    EXPECT_EQ(TConnection::BuildSQLFromFilter(items),
              "Name = :FltName AND Total BETWEEN :FltTotalFrom AND :FltTotalTo");
    items.append({"City", TConnectionFilterItem::Like, ftString, "O*", {}});
    EXPECT_TRUE(TConnection::BuildSQLFromFilter(items).endsWith(" AND City LIKE :FltCity"));
    EXPECT_EQ(TConnection::BuildSQLFromFilter({}), "");
    // Each star becomes its own percent sign; neighbouring stars are not merged.
    EXPECT_EQ(TConnection::ReplaceWildCard("*a**b"), "%a%%b");
}

} // namespace
