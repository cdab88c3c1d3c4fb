/*
 * Runs LocalSqlEngine from table creation through loading to querying, and checks that values and
 * field types survive the trip through SQL storage. Tables come either from field definitions,
 * filled by a row callback or from a data set, or from plain SQL statements; a LocalSqlQuery then
 * reads them back. Each test opens its own engine, so tables are not shared between tests. The
 * last tests cover the layer below: how declared column types become field types, and how date and
 * time values are written as text and read again.
 */
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "platform/data/LocalSqlEngine.h"
#include "platform/data/LocalSqlQuery.h"
#include "platform/data/LocalSqlTypes.h"
#include "platform/data/SqlValue.h"
#include "platform/data/TMemoryDataSet.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives a day count with the time as its fraction. The two parts go through combine because before
// day zero the fraction counts away from zero: 1899-12-29 06:00 is day -1 with time 0.25 and must
// become -1.25, where plain addition would give -0.75.
double dateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0)
{
    return DateTimeCodec::combine(DateTimeCodec::encodeDate(year, month, day),
                                  DateTimeCodec::encodeTime(hour, minute, second, msec));
}

double timeOfDay(int hour, int minute, int second = 0, int msec = 0)
{
    return DateTimeCodec::encodeTime(hour, minute, second, msec);
}

// The size goes into the field definition and must come back unchanged from the query's field,
// also where it is 0.
struct TypeCase
{
    TFieldType type;
    int size;
    Variant value;
};

// One column per field type, each with a value and a Null, read back by
// a query with the column's type and value.
TEST(LocalSqlEngineTest, EachFieldTypeAndNullInAndOut)
{
    // Several values sit on a limit. 9007199254740993 is 2^53 + 1, which a double cannot hold, so
    // a detour through floating point would show. The lowest integer is written as a subtraction
    // because 2147483648 does not fit an int. The blob states its length of 10 because it starts
    // with a zero byte, which would otherwise end the string at once.
    const TypeCase cases[] = {
        {ftString, 20, Variant("Ölfass 'quoted' ; --")},
        {ftString, 5, Variant("00123")}, // text stays text
        {ftWideString, 10, Variant("wide ∑")},
        {ftFixedChar, 3, Variant("abc")},
        {ftMemo, 0, Variant(QString(3000, u'm'))},
        {ftSmallint, 0, Variant::fromInt16(-32768)},
        {ftWord, 0, Variant::fromUInt16(65535)},
        {ftInteger, 0, Variant(-2147483647 - 1)},
        {ftLargeint, 0, Variant(9007199254740993LL)},
        {ftBoolean, 0, Variant(true)},
        {ftBoolean, 0, Variant(false)},
        {ftFloat, 0, Variant(-1234.5678e10)},
        {ftCurrency, 0, Variant(Currency::fromScaled(-123456789))},
        {ftDate, 0, Variant::fromDateTime(dateTime(2024, 2, 29))},
        {ftDate, 0, Variant::fromDateTime(dateTime(1850, 7, 1))},
        {ftTime, 0, Variant::fromDateTime(timeOfDay(23, 59, 59, 999))},
        {ftDateTime, 0, Variant::fromDateTime(dateTime(1899, 12, 29, 6, 0))}, // before the day count's start
        {ftDateTime, 0, Variant::fromDateTime(dateTime(1, 1, 1, 0, 0, 0, 1))},
        {ftDateTime, 0, Variant::fromDateTime(dateTime(9999, 12, 31, 12, 30, 15, 250))},
        {ftBlob, 0, Variant(QString::fromLatin1(QByteArray("\x00\x01\xff binary", 10)))},
    };
    LocalSqlEngine engine;
    engine.Open();
    for (const TypeCase &c : cases) {
        const QString label = FieldTypeName(c.type) + u' ' + c.value.toText();
        SCOPED_TRACE(label.toStdString());
        TFieldDefs defs;
        defs.Add("Value", c.type, c.size);
        engine.CreateTable("T", defs);
        const QList<QList<Variant>> rows{{c.value}, {Variant::null()}};
        qsizetype next = 0;
        // The callback fills one row per call and returns true, or returns false when there are no
        // more; the result is the number of rows stored. The table was created as "T" and is
        // addressed as "t", so this also needs table names to match regardless of case.
        EXPECT_EQ(engine.AppendRows("t", [&](QList<Variant> &row) {
                      if (next == rows.size())
                          return false;
                      row = rows[next++];
                      return true;
                  }),
                  2);
        // Value IS NULL is 0 for the value and 1 for the Null, so the value comes first and the
        // Null second.
        std::unique_ptr<LocalSqlQuery> query(engine.NewQuery("SELECT Value FROM T ORDER BY Value IS NULL"));
        query->Open();
        ASSERT_EQ(query->RecordCount(), 2);
        EXPECT_EQ(query->Fields(0)->DataType(), c.type);
        EXPECT_EQ(query->Fields(0)->Size(), c.size);
        EXPECT_EQ(query->Fields(0)->Value(), c.value);
        query->Next();
        EXPECT_TRUE(query->Fields(0)->Value().isNull());
        // The query must be gone before the table is dropped, since SQLite refuses to drop a table
        // that a statement is still reading. The drop lets the next case create T again.
        query.reset();
        engine.Execute("DROP TABLE T");
    }
}

TEST(LocalSqlEngineTest, ParametersOfEachKindCompareEqualToStoredValues)
{
    LocalSqlEngine engine;
    engine.Open();
    TFieldDefs defs;
    defs.Add("Name", ftString, 20);
    defs.Add("Qty", ftInteger);
    defs.Add("Price", ftCurrency);
    defs.Add("Weight", ftFloat);
    defs.Add("Active", ftBoolean);
    defs.Add("Day", ftDate);
    defs.Add("At", ftTime);
    defs.Add("Stamp", ftDateTime);
    engine.CreateTable("Items", defs);
    const double day = dateTime(1888, 3, 4);
    const double at = timeOfDay(8, 15, 30, 5);
    const double stamp = dateTime(2021, 3, 5, 14, 7, 9, 45);
    // The two rows differ in every column, so each comparison below can match only the first.
    const QList<QList<Variant>> rows{
        {"first", 1, Variant(Currency::fromScaled(12500)), 0.5, true, Variant::fromDateTime(day),
         Variant::fromDateTime(at), Variant::fromDateTime(stamp)},
        {"second", 2, Variant(Currency::fromScaled(20000)), 1.25, false, Variant::fromDateTime(day + 1),
         Variant::fromDateTime(at / 2), Variant::fromDateTime(stamp + 1)},
    };
    qsizetype next = 0;
    engine.AppendRows("Items", [&](QList<Variant> &row) {
        if (next == rows.size())
            return false;
        row = rows[next++];
        return true;
    });

    struct ParamCase
    {
        const char *column;
        Variant value;
    };
    const ParamCase params[] = {
        {"Name", "first"},
        {"Qty", 1},
        {"Price", Variant(Currency::fromScaled(12500))},
        {"Weight", 0.5},
        {"Active", true},
        {"Day", Variant::fromDateTime(day)},
        {"At", Variant::fromDateTime(at)},
        {"Stamp", Variant::fromDateTime(stamp)},
    };
    for (const ParamCase &p : params) {
        SCOPED_TRACE(p.column);
        // The column name is put into the text because a parameter can stand only for a value, not
        // for a name. The value itself is bound as :v.
        std::unique_ptr<LocalSqlQuery> query(
            engine.NewQuery(QStringLiteral("SELECT Name FROM Items WHERE %1 = :v").arg(p.column)));
        query->SetParamValue("v", p.value);
        query->Open();
        ASSERT_EQ(query->RecordCount(), 1);
        EXPECT_EQ(query->Fields(0)->AsString(), "first");
    }
    // Ranges over the stored date text follow time order, also before 1900.
    std::unique_ptr<LocalSqlQuery> range(
        engine.NewQuery("SELECT COUNT(*) AS N FROM Items WHERE Day BETWEEN :a AND :b"));
    // The day lies before day zero, where fractions count away from zero. So day - 0.5 is noon on
    // 4 March 1888 and day + 0.5 is noon on 5 March. Of the stored days, 4 and 5 March, only the
    // second falls between them, which gives the count of 1.
    range->SetParamValue("a", Variant::fromDateTime(day - 0.5));
    range->SetParamValue("b", Variant::fromDateTime(day + 0.5));
    range->Open();
    EXPECT_EQ(range->Fields(0)->AsInteger(), 1);
    // A Null parameter binds NULL.
    std::unique_ptr<LocalSqlQuery> null(engine.NewQuery("SELECT :p IS NULL AS Missing"));
    // Opened without any SetParamValue call: a parameter that was given no value counts as Null.
    null->Open();
    EXPECT_EQ(null->Fields(0)->AsInteger(), 1);
}

TEST(LocalSqlEngineTest, JoinOfTwoTablesKeepsTheColumnTypes)
{
    LocalSqlEngine engine;
    engine.Open();
    TMemoryDataSet customers;
    customers.FieldDefs().Add("Id", ftInteger);
    customers.FieldDefs().Add("Name", ftString, 30);
    customers.Open();
    customers.AppendRecord({1, "Ada"});
    customers.AppendRecord({2, "Brendan"});
    customers.First();
    engine.CreateTable("Customers", customers.FieldDefs());
    EXPECT_EQ(engine.AppendDataSet("Customers", customers), 2);

    TFieldDefs orders;
    orders.Add("Customer", ftInteger);
    orders.Add("Due", ftDate);
    orders.Add("Paid", ftBoolean);
    engine.CreateTable("Orders", orders);
    const double due = dateTime(2020, 1, 31);
    QList<QList<Variant>> rows{{1, Variant::fromDateTime(due), false},
                               {2, Variant::fromDateTime(due + 1), true},
                               {1, Variant::fromDateTime(due + 2), true}};
    // Uses the list up from the front and ends when it is empty, so rows cannot be loaded a second
    // time.
    engine.AppendRows("Orders", [&](QList<Variant> &row) {
        if (rows.isEmpty())
            return false;
        row = rows.takeFirst();
        return true;
    });

    // The filter drops Ada's unpaid order of 31 January. Of the paid ones, Brendan's is due on 1
    // February and Ada's on 2 February, so Brendan comes first. The window count is there to put a
    // computed column beside the typed ones.
    std::unique_ptr<LocalSqlQuery> query(engine.NewQuery(
        "SELECT c.Name, o.Due, o.Paid, COUNT(*) OVER (PARTITION BY c.Id) AS Orders "
        "FROM Customers c JOIN Orders o ON o.Customer = c.Id WHERE o.Paid = :paid ORDER BY o.Due"));
    query->SetParamValue("paid", true);
    query->Open();
    ASSERT_EQ(query->RecordCount(), 2);
    EXPECT_EQ(query->FieldByName("Name")->DataType(), ftString);
    EXPECT_EQ(query->FieldByName("Due")->DataType(), ftDate);
    EXPECT_EQ(query->FieldByName("Paid")->DataType(), ftBoolean);
    EXPECT_EQ(query->FieldByName("Name")->AsString(), "Brendan");
    EXPECT_EQ(query->FieldByName("Due")->Value(), Variant::fromDateTime(due + 1));
    EXPECT_EQ(query->FieldByName("Paid")->Value(), Variant(true));
    query->Next();
    EXPECT_EQ(query->FieldByName("Name")->AsString(), "Ada");
}

TEST(LocalSqlEngineTest, LoadingIsAllOrNothing)
{
    LocalSqlEngine engine;
    engine.Open();
    TFieldDefs defs;
    defs.Add("N", ftInteger);
    engine.CreateTable("T", defs);
    int given = 0;
    EXPECT_THROW(engine.AppendRows("T",
                                   [&](QList<Variant> &row) {
                                       // Calls one and two deliver the valid rows 1 and 2, and
                                       // call three delivers two values for a single column. The
                                       // count of 0 afterwards shows that the two good rows were
                                       // taken back as well.
                                       if (++given == 3)
                                           row = {1, 2}; // more values than columns
                                       else
                                           row = {given};
                                       return given <= 3;
                                   }),
                 Exception);
    std::unique_ptr<LocalSqlQuery> count(engine.NewQuery("SELECT COUNT(*) FROM T"));
    count->Open();
    EXPECT_EQ(count->Fields(0)->AsInteger(), 0);
    // A value the column cannot hold fails the load with the conversion error.
    EXPECT_THROW(engine.AppendRows("T",
                                   [done = false](QList<Variant> &row) mutable {
                                       row = {"not a number"};
                                       // exchange returns the old flag, so the first call offers
                                       // its row and a second call would end the load. The lambda
                                       // is mutable because it changes its own copy of the flag.
                                       return !std::exchange(done, true);
                                   }),
                 EConvertError);
    // The callback offers no row at all, so the error has to come from the table name alone.
    EXPECT_THROW(engine.AppendRows("Missing", [](QList<Variant> &) { return false; }), Exception);
}

TEST(LocalSqlEngineTest, NamesAreQuotedAndEverythingGoesWithClose)
{
    LocalSqlEngine engine;
    engine.Open();
    TFieldDefs defs;
    // A reserved word and a name holding double quotes work as column names only if the engine
    // quotes them and doubles the inner quotes in the SQL it builds. The statements written by
    // hand below must quote the table name themselves.
    defs.Add("order", ftString, 10);
    defs.Add("a \"b\"", ftInteger);
    engine.CreateTable("select", defs);
    engine.Execute("INSERT INTO \"select\" VALUES ('x', 1)");
    std::unique_ptr<LocalSqlQuery> query(engine.NewQuery("SELECT * FROM \"select\""));
    query->Open();
    EXPECT_EQ(query->Fields(1)->FieldName(), "a \"b\"");
    EXPECT_EQ(query->Fields(1)->DataType(), ftInteger);
    query.reset();
    engine.Close();
    EXPECT_EQ(engine.TableFieldDefs("select"), nullptr);
    // Opening again starts with an empty database: the table is gone, not merely forgotten by
    // TableFieldDefs.
    engine.Open();
    EXPECT_THROW(engine.Execute("SELECT * FROM \"select\""), Exception);
}

TEST(LocalSqlTypesTest, DeclaredTypesOfStatementsAndComputedColumns)
{
    LocalSqlEngine engine;
    engine.Open();
    engine.Execute("CREATE TABLE T (a INT, b VARCHAR(12), c REAL, d BIT, e DATETIME, f STRANGE, g)");
    engine.Execute("INSERT INTO T VALUES (7, 'x', 1.5, 1, '2020-01-02 03:04:05.006', 'odd', 3)");
    // SQLite keeps text in an INT column when it does not look like a number, so 'seven' is stored
    // as it stands.
    engine.Execute("INSERT INTO T (a, e) VALUES ('seven', '2020-01-02')");
    // There is no ORDER BY, so the checks rely on the rows coming back in the order they were
    // inserted.
    std::unique_ptr<LocalSqlQuery> query(engine.NewQuery("SELECT a, b, c, d, e, f, g, a + 1 AS h FROM T"));
    query->Open();
    // Covers only columns a to e. For f, with an unknown type name, and h, which is computed, the
    // values are checked instead.
    const TFieldType expected[] = {ftInteger, ftString, ftFloat, ftBoolean, ftDateTime};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(query->Fields(i)->DataType(), expected[i]) << i;
    EXPECT_EQ(query->Fields(1)->Size(), 12);
    EXPECT_EQ(query->FieldByName("e")->Value(), Variant::fromDateTime(dateTime(2020, 1, 2, 3, 4, 5, 6)));
    EXPECT_EQ(query->FieldByName("f")->AsString(), "odd");
    EXPECT_EQ(query->FieldByName("h")->AsInteger(), 8);
    query->Next();
    // Values a statement stored that do not fit the column read as stored;
    // a date without time reads as that day.
    EXPECT_EQ(query->FieldByName("a")->Value(), Variant("seven"));
    EXPECT_EQ(query->FieldByName("e")->Value(), Variant::fromDateTime(dateTime(2020, 1, 2)));
}

TEST(LocalSqlTypesTest, StoredDateTimeText)
{
    struct Case
    {
        const char *text;
        bool reads;
        double value;
    };
    // The fraction is read as decimals of a second, so .4 means 400 milliseconds, and more than
    // three digits are refused. A time alone gives just the fraction of a day. Refused too are a
    // day that does not exist, such as 29 February 2021, hour 25, a T between date and time, and
    // empty text.
    const Case cases[] = {
        {"2021-03-05 14:07:09.045", true, dateTime(2021, 3, 5, 14, 7, 9, 45)},
        {"2021-03-05 14:07:09.4", true, dateTime(2021, 3, 5, 14, 7, 9, 400)},
        {"2021-03-05 14:07", true, dateTime(2021, 3, 5, 14, 7)},
        {"1899-12-29 06:00:00.000", true, -1.25},
        {"0001-01-01", true, DateTimeCodec::MinDate},
        {"14:07:09", true, timeOfDay(14, 7, 9)},
        {"2021-02-29", false, 0},
        {"2021-03-05T14:07:09", false, 0},
        {"2021-03-05 25:00", false, 0},
        {"2021-03-05 14:07:09.0456", false, 0},
        {"yesterday", false, 0},
        {"", false, 0},
    };
    for (const Case &c : cases) {
        double read = 0;
        EXPECT_EQ(ReadSqliteDateTimeText(QString::fromLatin1(c.text), &read), c.reads) << c.text;
        // The value is compared only after a successful read; what a failed read leaves in the
        // output is not laid down here.
        if (c.reads) {
            EXPECT_EQ(read, c.value) << c.text;
        }
    }
    EXPECT_EQ(SqliteDateTimeText(-1.25), "1899-12-29 06:00:00.000");
    // The year is padded to four digits. Without that, "999" would sort after "2021" and text
    // comparison would no longer follow time order.
    EXPECT_EQ(SqliteDateTimeText(dateTime(999, 1, 2, 3, 4, 5, 6)), "0999-01-02 03:04:05.006");
    // Parameters of the SQLite dialect bind the same text.
    EXPECT_EQ(SqlBindValue(Variant::fromDateTime(-1.25), sdSQLite).toString(), "1899-12-29 06:00:00.000");
}

} // namespace
