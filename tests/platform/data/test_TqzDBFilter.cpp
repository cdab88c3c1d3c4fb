/*
 * Runs filter texts through TqzDBFilter against small memory data sets and compares the Ids of the
 * records that stay visible. The data set calls the filter through its filter event, and the
 * filter in turn reads the record the data set stands on. Setting a text does not compile it:
 * errors surface when the filter is built or evaluated. The first fixture serves operators,
 * grouping, messages, regional settings and the compiled form; the second checks wildcard matching
 * against a database on random texts.
 */
#include "core/support/Exception.h"
#include "core/values/DateTimeFormat.h"
#include "platform/data/SqlDatabaseHandle.h"
#include "platform/data/TMemoryDataSet.h"
#include "platform/data/TqzDBFilter.h"

#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <random>

namespace {

// Gives a date-time value rather than text, so the Day column is compared by time and not letter
// by letter.
Variant day(const char *text)
{
    return Variant::fromDateTime(DateTimeFormat::textToDate(QString::fromLatin1(text)));
}

// Orders: a memory dataset filtered by a TqzDBFilter through its filter
// event, so every field kind can hold every value (also empty texts).
class FilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        data.setObjectName("Orders");
        data.FieldDefs().Add("Id", ftInteger);
        data.FieldDefs().Add("Name", ftString, 20);
        data.FieldDefs().Add("Country", ftString, 2);
        data.FieldDefs().Add("Amount", ftFloat);
        data.FieldDefs().Add("Price", ftCurrency);
        data.FieldDefs().Add("Day", ftDateTime);
        data.FieldDefs().Add("Paid", ftBoolean);
        data.FieldDefs().Add("Qty", ftInteger);
        data.FieldDefs().Add("Ordered", ftInteger);
        data.FieldDefs().Add("Flags", ftLargeint);
        data.Open();
        const Variant null = Variant::null();
        // Ids rise in the order of appending, so the lists of visible Ids can be compared with the
        // expected ones as they stand. The rows hold the edge cases: record 4 has a Null Name,
        // Amount, Price and Paid beside a zero Day, record 2 a Null Ordered, and record 5 a name
        // with a literal star.
        data.AppendRecord({1, "Anna", "SE", 50.5, 10.25, day("15.01.2024"), true, 5, 5, 6});
        data.AppendRecord({2, "anders", "NO", 150.0, 99.99, day("01.02.2024"), false, 3, null, 7});
        data.AppendRecord({3, "Bo", "SE", 200.0, 0.5, day("31.12.2023"), true, 2, 4, 2});
        data.AppendRecord({4, null, "DK", null, null, Variant::fromDateTime(0), null, 1, 1, 4});
        data.AppendRecord({5, "A*", "FI", 100.0, 100.0, null, false, 0, 0, 14});
        data.AppendRecord({6, "", "SE", 100.5, 1.0, day("15.01.2024"), true, 7, 8, 0});
        // The event ignores its argument, as the filter was given a pointer to the same data set
        // and reads the current record there.
        data.SetOnFilterRecord([this](TDataSet &) { return filter.Evaluate(); });
    }

    QList<int> ids(const QString &text, TFilterOptions options = {})
    {
        filter.SetFilter(text);
        filter.SetOptions(options);
        // The data set sees the filter just through its event, so filtering is switched off and on
        // again to have the records judged by the new text and options. The text is compiled on
        // the way, and a compile error leaves through this call.
        data.SetFiltered(false);
        data.SetFiltered(true);
        return visibleIds();
    }

    QList<int> visibleIds()
    {
        QList<int> result;
        data.First();
        // IsEmpty covers a filter that hides the whole table, where the body must not run. Once a
        // record is visible, the loop ends through the Eof test after Next.
        while (!data.IsEmpty()) {
            result.append(data.FieldByName("Id")->AsInteger());
            data.Next();
            if (data.Eof())
                break;
        }
        return result;
    }

    // Turns the raised message into a value that can be compared; a filter that works gives a text
    // that matches none of the expected messages.
    QString error(const QString &text)
    {
        try {
            ids(text);
        } catch (const Exception &e) {
            return e.message();
        }
        return "no error";
    }

    TMemoryDataSet data;
    // Takes the address of data and is therefore declared after it; members are destroyed in
    // reverse order, so the filter goes first.
    TqzDBFilter filter{&data};
};

struct FilterCase
{
    const char *filter;
    TFilterOptions options;
    QList<int> expected;
};

// AND and OR have no precedence: the right side of an operator takes in what follows. Amount > 100
// AND NOT Country = 'SE' OR Country = 'NO' therefore reads as Amount > 100 AND NOT (SE OR NO) and
// selects nothing, as the records above 100 are from NO, SE and SE. Brackets are needed for the
// other reading.
TEST_F(FilterTest, SelectsTheRecordsOfEveryOperator)
{
    // With foNoPartialCompare, 'A*' finds just record 5, whose name is that very text. The ordered
    // operators use the text before the first wildcard: >= 'An?a' compares with An, so Anna,
    // anders and Bo pass while A* sorts below it. A Null field fails a comparison with a value,
    // which is why <> 'A*' leaves out record 4.
    const FilterCase cases[] = {
        // text: wildcards by default, case-sensitive (ordered cases ignore
        // case, as letter order otherwise follows the system's collation)
        {"Name = 'A*'", {}, {1, 5}},
        {"Name = 'A*'", foCaseInsensitive, {1, 2, 5}},
        {"Name = 'A*'", foNoPartialCompare, {5}},
        {"Name = 'a??ers'", {}, {2}},
        {"Name = '*'", {}, {1, 2, 3, 5, 6}},
        {"Name = ''", {}, {6}},
        {"Name <> 'A*'", {}, {2, 3, 6}},
        {"Name > 'B'", foCaseInsensitive, {3}},
        {"Name >= 'Bo'", foCaseInsensitive, {3}},
        {"Name < 'B'", foCaseInsensitive, {1, 2, 5, 6}},
        {"Name <= 'A*'", {}, {6}},
        {"Name > 'A*'", foCaseInsensitive, {1, 2, 3, 5}},
        {"Name >= 'An?a'", foCaseInsensitive, {1, 2, 3}},
        {"Name < 'Anna'", foNoPartialCompare, {5, 6}},
        {"Name >= 'anna'", foCaseInsensitive | foNoPartialCompare, {1, 3}},
        // Null tests: the written operator does not matter
        {"Name = NULL", {}, {4}},
        {"Name <> NULL", {}, {4}},
        {"NOT (Name = NULL)", {}, {1, 2, 3, 5, 6}},
        {"Amount = null", {}, {4}},
        // numbers
        {"Amount > 100", {}, {2, 3, 6}},
        {"Amount >= 100", {}, {2, 3, 5, 6}},
        {"Amount < 100.5", {}, {1, 5}},
        {"Amount <= 100.5", {}, {1, 5, 6}},
        {"Amount <> 100", {}, {1, 2, 3, 6}},
        {"Amount = -1", {}, {}},
        {"Amount = '150'", {}, {2}},
        {"Price = 99.99", {}, {2}},
        {"Price < 1", {}, {3}},
        {"Id >= 5", {}, {5, 6}},
        {"Id = +3", {}, {3}},
        {"Flags && 6", {}, {1, 2, 5}},
        {"Flags && 0", {}, {1, 2, 3, 4, 5, 6}},
        // Booleans, dates
        {"Paid = TRUE", {}, {1, 3, 6}},
        {"Paid = false", {}, {2, 5}},
        {"Paid < TRUE", {}, {2, 5}},
        {"Day = \"15.01.2024\"", {}, {1, 6}},
        {"Day > \"15.01.2024\"", {}, {2}},
        {"Day < \"01.02.2024\"", {}, {1, 3, 6}}, // 0 is never < or <=
        {"Day <= \"01.02.2024 00:00:00\"", {}, {1, 2, 3, 6}},
        {"Day >= \"\"", {}, {1, 2, 3, 4, 6}},
        // field against field; a Null second field rejects
        {"Qty = Ordered", {}, {1, 4, 5}},
        {"Qty > Ordered", {}, {}},
        {"Qty < Ordered", {}, {3, 6}},
        // logic
        {"Country = 'SE' AND Amount >= 100", {}, {3, 6}},
        {"Country = 'NO' OR Country = 'DK'", {}, {2, 4}},
        {"Amount > 100 AND NOT Country = 'SE' OR Country = 'NO'", {}, {}},
        {"Amount > 100 AND NOT (Country = 'SE' OR Country = 'DK')", {}, {2}},
        {"(Amount > 100 AND NOT Country = 'SE') OR Country = 'FI'", {}, {2, 5}},
        {"Country = 'SE' and (Id = 1 or Id = 6) and Paid = True", {}, {1, 6}},
        {"not not Id = 2", {}, {2}},
        // what follows the last complete condition is ignored
        {"Id = 1 Id = 2", {}, {1}},
        {"Name = 'O'Brien'", {}, {}},
        {"Name = 'Bo' ) OR Id = 1", {}, {3}},
        {"", {}, {1, 2, 3, 4, 5, 6}},
    };
    // In the table, && asks for all the given bits together: 6 accepts the Flags 6, 7 and 14 but
    // not 2 or 4, which have one of the two bits, and 0 accepts any value.
    for (const FilterCase &c : cases)
        EXPECT_EQ(ids(c.filter, c.options), c.expected) << c.filter;
}

TEST_F(FilterTest, ReportsErrorsWithTheDatasetName)
{
    // Messages about fields and grammar start with the object name of the data set; those about
    // unterminated literals and undefined operators have no such prefix. The quoted token is
    // compared exactly, including the blank that some messages show after a word ('AND ') and
    // others do not ('AND').
    const struct {
        const char *filter;
        const char *message;
    } cases[] = {
        {"Missing = 1", "Orders: Field 'Missing' not found."},
        {"Id = Missing", "Orders: Field 'Missing' not found."},
        {"Name 'x'", "Orders: Compare operator expected but 'x' found."},
        {"Name", "Orders: Compare operator expected but '' found."},
        {"Name = (", "Orders: NULL, FieldName, string, number, date, time or bool expected but '(' found."},
        {"Name = AND", "Orders: NULL, FieldName, string, number, date, time or bool expected but 'AND' found."},
        {"AND Name = 'x'", "Orders: NOT operator expected but 'AND ' found."},
        {"Id = 1 OR or Id = 2", "Orders: NOT operator expected but 'or ' found."},
        {"(Name = 'x'", "Orders: ) expected but ' ' found."},
        {"(Name = 'x' Id = 1)", "Orders: ) expected but 'Id ' found."},
        {"Name = 'x' NOT Id = 1", "Orders: Unexpected token 'NOT'"},
        {"   ", "Orders: Unexpected token ''"},
        {")", "Orders: Unexpected token ')'"},
        {"'x' = Name", "Orders: Unexpected token 'x'"},
        {"# Id = 1", "Orders: Unexpected token '#'"},
        {"Name = 'abc", "String not terminated."},
        {"Day = \"01.01.2024", "Date not terminated."},
        {"Name == 'x'", "Undefined operator."},
        {"Name && 'x'", "Undefined operator."},
        {"Name && 'x'", "Undefined operator."},
        {"Amount && 2", "Undefined operator."},
        {"Id => 2", "Undefined operator."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(error(c.filter), c.message) << c.filter;

    // With wildcards switched off, && on a text must still raise. Evaluate is called directly
    // here, without the data set's event.
    filter.SetOptions(foNoPartialCompare);
    filter.SetFilter("Name && 'x'");
    EXPECT_THROW(filter.Evaluate(), Exception);
}

TEST_F(FilterTest, UnreadableLiteralsRaiseConversionErrors)
{
    // A minus inside a number belongs to the token, so 1-2 is one unreadable number and not a
    // subtraction. Quoted text compared with a number field is converted too: '150' works there,
    // 'many' cannot.
    EXPECT_THROW(ids("Amount = 1-2"), EConvertError);
    EXPECT_THROW(ids("Day = \"31.02.2024\""), EConvertError);
    EXPECT_THROW(ids("Amount = 'many'"), EConvertError);
}

TEST_F(FilterTest, AnUnnamedDatasetGivesAnEmptyName)
{
    // The colon and the blank of the prefix stay even when there is no name to put before them.
    data.setObjectName(QString());
    EXPECT_EQ(error("Missing = 1"), ": Field 'Missing' not found.");
}

TEST_F(FilterTest, LiteralsMeanTheSameUnderEveryRegionalSetting)
{
    // The settings belong to the whole program, so they are saved here and put back at the end for
    // the tests that follow.
    const RegionalSettings saved = RegionalSettings::program();
    RegionalSettings comma = saved;
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    comma.DateSeparator = u'/';
    comma.ShortDateFormat = "mm/dd/yyyy";
    RegionalSettings::setProgram(comma);
    EXPECT_EQ(ids("Amount = 50.5"), (QList<int>{1}));
    // With the point taken as thousand separator, 100.4 would become 1004 and no record would
    // pass; read as written, it lets 100.5, 150 and 200 through.
    EXPECT_EQ(ids("Amount > 100.4"), (QList<int>{2, 3, 6}));
    // Read in the order month, day, this text would have no valid month.
    EXPECT_EQ(ids("Day = \"15.01.2024\""), (QList<int>{1, 6}));
    EXPECT_EQ(ids("Price = '99.99'"), (QList<int>{2}));
    RegionalSettings::setProgram(saved);
}

TEST_F(FilterTest, CompilesOnceIntoPostfixOrder)
{
    filter.SetFilter("A = 1");
    // There is no field A, yet nothing is raised: the text is just kept, and the list of
    // expressions stays empty until it is built.
    EXPECT_TRUE(filter.IsEmpty());
    filter.SetFilter("Amount > 100 AND NOT Country = 'SE' OR Country = 'NO'");
    filter.BuildFilter();
    QList<quint16> codes;
    for (const TCustomExpr &e : filter.List())
        codes.append(e.Operator);
    // The conditions come first: 2 is > for Amount, then 1 is = for SE and again for NO. After
    // them 8 joins the last two by OR, 9 negates that result and 7 joins it with the first by AND.
    EXPECT_EQ(codes, (QList<quint16>{2, 1, 1, 8, 9, 7}));
    // The compiled form holds the field object, not its name, so it is tied to the fields the data
    // set has at that moment.
    EXPECT_EQ(filter.List().at(0).Field, data.FindField("Amount"));
    EXPECT_EQ(filter.List().at(0).Value.toDouble(), 100.0);
    filter.SetFilter("Name <> NULL");
    filter.BuildFilter();
    // Both = NULL and <> NULL become this one test; asking for values that are present takes a NOT
    // in front.
    EXPECT_EQ(filter.List().at(0).Operator, TCustomExpr::opIsNull);
}

TEST(FilterTokens, WordsBlanksAndWideCharacters)
{
    TMemoryDataSet data;
    data.FieldDefs().Add("Net-Amount", ftInteger);
    data.FieldDefs().Add("A.B", ftString, 5);
    data.Open();
    data.AppendRecord({5, "x"});
    data.AppendRecord({15, "y"});
    TqzDBFilter filter(&data);
    // A minus and a point may be part of a field name, so Net-Amount is one word, and no blank is
    // needed before an operator. Case does not matter in names: net-amount finds the field, or an
    // exception would end the test.
    const struct {
        QString text;
        bool firstAccepted;
    } cases[] = {
        {"Net-Amount < 10", true},
        {"net-amount>10", false},
        {"A.B = 'x'", true},
        {QString::fromUtf8("A.B\xE2\x80\x83=\xE2\x80\x83'x'"), true}, // above 255: passed over
        {"\tA.B\r\n=\n'y'", false},
    };
    // Evaluate works on the current record, here the one with 5 and x. The cases expected to fail
    // would pass on the second record, 15 and y.
    data.First();
    for (const auto &c : cases) {
        filter.SetFilter(c.text);
        EXPECT_EQ(filter.Evaluate(), c.firstAccepted) << c.text.toStdString();
    }
}

TEST_F(FilterTest, FindFieldEventSuppliesTheFields)
{
    // The event answers the filter's lookup by name, so an alias can stand in a filter text:
    // Nation leads to the Country field.
    filter.SetOnFindField([this](const QString &name) {
        return data.FindField(name == "Nation" ? QStringLiteral("Country") : name);
    });
    EXPECT_EQ(ids("Nation = 'SE'"), (QList<int>{1, 3, 6}));
}

// The wildcard match against SQLite's GLOB on the same random data.
class WildcardAgainstGlob : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An SQLite :memory: database lives as long as its connection, so the table and the later
        // queries all go through this one handle.
        handle.open([](QSqlDatabase &db) { db.setDatabaseName(":memory:"); });
        QSqlQuery query(handle.database());
        ASSERT_TRUE(query.exec("CREATE TABLE t (id INTEGER, v TEXT)"));
        data.FieldDefs().Add("Id", ftInteger);
        data.FieldDefs().Add("V", ftString, 20);
        data.Open();
        ASSERT_TRUE(query.prepare("INSERT INTO t VALUES (?, ?)"));
        for (int id = 1; id <= 300; ++id) {
            // The same value goes into both stores under the same id, so equal matching must give
            // equal lists of ids.
            const QString value = randomText("abcAB", 7);
            data.AppendRecord({id, value});
            query.addBindValue(id);
            query.addBindValue(value);
            ASSERT_TRUE(query.exec());
        }
        data.SetOnFilterRecord([this](TDataSet &) { return filter.Evaluate(); });
    }

    QString randomText(const char *alphabet, int maxLength)
    {
        const int size = int(strlen(alphabet));
        QString text(""); // bound as an empty text, not as NULL
        // The length is drawn from 0 to maxLength, both included, so empty texts occur as well.
        for (int n = std::uniform_int_distribution(0, maxLength)(random); n > 0; --n)
            text += QChar(alphabet[std::uniform_int_distribution(0, size - 1)(random)]);
        return text;
    }

    QList<int> byFilter(const QString &pattern, TFilterOptions options)
    {
        filter.SetFilter("V = '" + pattern + "'");
        filter.SetOptions(options);
        data.SetFiltered(false);
        data.SetFiltered(true);
        QList<int> result;
        data.First();
        while (!data.IsEmpty()) {
            result.append(data.FieldByName("Id")->AsInteger());
            data.Next();
            if (data.Eof())
                break;
        }
        return result;
    }

    // The statements passed in sort by id, which is also the order in which SetUp appended the
    // records; the two lists can be compared directly.
    QList<int> byGlob(const QString &sql, const QString &pattern)
    {
        QSqlQuery query(handle.database());
        EXPECT_TRUE(query.prepare(sql));
        query.addBindValue(pattern);
        EXPECT_TRUE(query.exec());
        QList<int> result;
        while (query.next())
            result.append(query.value(0).toInt());
        return result;
    }

    // The fixed seed repeats the same texts and patterns on each run, so a failing pattern turns
    // up again.
    std::mt19937 random{20261217};
    SqlDatabaseHandle handle{"QSQLITE"};
    TMemoryDataSet data;
    TqzDBFilter filter{&data};
};

TEST_F(WildcardAgainstGlob, MatchesLikeGlob)
{
    for (int i = 0; i < 250; ++i) {
        // The alphabet has no [, which GLOB would read as the start of a character set, and no
        // quote, which would end the literal in the filter text.
        const QString pattern = randomText("abA*?", 6);
        EXPECT_EQ(byFilter(pattern, {}),
                  byGlob("SELECT id FROM t WHERE v GLOB ? ORDER BY id", pattern))
            << pattern.toStdString();
    }
}

TEST_F(WildcardAgainstGlob, MatchesLikeGlobIgnoringCase)
{
    for (int i = 0; i < 250; ++i) {
        const QString pattern = randomText("aBc*?", 6);
        // GLOB respects case, so both sides are put in upper case first. The letters are plain
        // ASCII, which SQLite's upper can convert.
        EXPECT_EQ(byFilter(pattern, foCaseInsensitive),
                  byGlob("SELECT id FROM t WHERE upper(v) GLOB upper(?) ORDER BY id", pattern))
            << pattern.toStdString();
    }
}

} // namespace
