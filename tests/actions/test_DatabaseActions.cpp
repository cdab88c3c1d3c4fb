/*
 * Runs table, select and search actions in scripts and checks the trace, the errors and the values
 * that other actions read from the current row. The fixture's tests share a table of three rows in
 * the database Shop and run once on each database kind. Further tests use a connection without
 * SQL, where a search becomes a record filter. Tests that need several independent runs build a
 * fresh script and hand it the database settings before running it. Several cases hold quotes, SQL
 * or references in their values, which must be treated as plain text.
 */
#include "DbActionFixture.h"
#include "TextTableConnection.h"

#include "actions/TDbSearchAction.h"
#include "actions/TDbSelectAction.h"
#include "actions/TDbTableAction.h"
#include "actions/TElseAction.h"
#include "actions/TRequestLinesAction.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/support/DesignMode.h"
#include "core/support/Exception.h"
#include "core/values/Currency.h"
#include "core/values/DateTimeCodec.h"
#include "core/values/RegionalSettings.h"
#include "platform/streaming/ClassRegistry.h"
#include "tests/support/RegionalScope.h"

// Makes one run of every TEST_P for each of the two names. The lambda ends the test's name with
// the same word, for which GoogleTest allows only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, DbActionTest, ::testing::Values(std::string("SQLite"), std::string("PostgreSQL")),
                         [](const auto &info) { return info.param; });

namespace {

// A test value action that logs the template's expansion.
TRunTestValue *Show(ActionScript &s, TJuxScriptObject &parent, const QString &name, const QString &text)
{
    auto *action = s.Add<TRunTestValue>(parent, name);
    action->Template = text;
    return action;
}

} // namespace

TEST_P(DbActionTest, TableRunsTheChildrenForEveryRowAndKeepsTheLastRow)
{
    auto *table = Add<TDbTableAction>(script, "Items");
    // Neither name matches in case, shop for Shop and the table in capitals, yet both must be
    // found.
    table->Database = "shop";
    table->TableName = items.toUpper();
    Show(*this, *table, "Row", "%Items.name% %Items.OrderNo%");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << log.Texts(mtActionError).join("|").toStdString();
    EXPECT_EQ(Trace(), (QStringList{"Items: start", "Row: Anna A-1", "Row: Ben B-2", "Row: Cid C 3",
                                    "Items: executed 3 times"}));
    // The dataset stays on its last row for later readers.
    EXPECT_EQ(table->GetValue("RecordCount", false).toText(), "3");
    EXPECT_EQ(table->GetValue("ORDERNO", false).toText(), "C 3");
    // The second argument decides what a null becomes in this numeric column: with true it is
    // returned as null, with false as zero.
    EXPECT_TRUE(table->GetValue("price", true).isNull());
    EXPECT_EQ(table->GetValue("price", false).toText(), "0");
    // Blanks are not part of the value's name.
    EXPECT_THROW(table->GetValue("Order No", false), Exception);
}

TEST_P(DbActionTest, TableFilterAndBreak)
{
    auto *table = Add<TDbTableAction>(script, "Items");
    table->Database = "Shop";
    table->TableName = items;
    table->Filter = "name='Ben'";
    Show(*this, *table, "Row", "%Items.name%");
    auto *all = Add<TDbTableAction>(script, "All");
    all->Database = "Shop";
    all->TableName = items;
    Show(*this, *all, "First", "%All.id%");
    // Stops the loop in its first row: After is not reached, and the row that was broken off still
    // counts as executed.
    Add<TRunTestBreak>(*all, "Brk");
    Show(*this, *all, "After", "after");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << log.Texts(mtActionError).join("|").toStdString();
    EXPECT_EQ(Trace(), (QStringList{"Items: start", "Row: Ben", "Items: executed 1 times", "All: start",
                                    "First: 1", "All: executed 1 times"}));
}

TEST_P(DbActionTest, ValuesOfTheCurrentRow)
{
    auto *table = Add<TDbTableAction>(script, "Items");
    table->Database = "Shop";
    table->TableName = items;
    table->Filter = "id=2";
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << log.Texts(mtActionError).join("|").toStdString();
    EXPECT_TRUE(table->GetValue("qty", true).isNull());
    const Variant zero = table->GetValue("qty", false);
    EXPECT_TRUE(zero.isInteger());
    EXPECT_EQ(zero.toText(), "0");
    EXPECT_EQ(table->GetValue("name", false).toText(), "Ben");
    EXPECT_EQ(table->GetValue("price", false).toText(), "4.25");
    try {
        // RecordCount must be written exactly so. This spelling is looked up as a field instead,
        // and although field names ignore case, the table has no such field.
        table->GetValue("Recordcount", false);
        FAIL();
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Field Recordcount not found");
    }
    auto *unused = Add<TDbTableAction>(script, "Unused");
    try {
        unused->GetValue("name", false);
        FAIL();
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Dataset not active to read name");
    }
}

TEST_P(DbActionTest, SelectWithParametersCommentsAndPercentSigns)
{
    auto *limit = Add<TRunTestValue>(script, "Limit");
    limit->Value = 2.5;
    auto *select = Add<TDbSelectAction>(script, "Sel");
    select->Database = "Shop";
    // A line that begins with -- is removed before the query is sent, an indented one is not. The
    // percent signs in the LIKE text must survive as well, although a pair of them marks a
    // reference elsewhere.
    select->SQL = QStringLiteral("SELECT name, price FROM %1\r\n-- WHERE name = 'Anna'\r\n"
                                 "WHERE price >= :lowest AND name LIKE '%' || :start || '%'\r\n"
                                 "  -- an indented comment stays\r\nORDER BY id")
                      .arg(items);
    // Parameter values may hold references: lowest becomes 2.5, and start becomes n because Limit
    // has no template and so an empty Text. Anna (2.5) and Ben (4.25) satisfy both conditions;
    // Cid's null price fails the comparison. A parameter that the query does not mention, such as
    // unused, raises no error.
    select->SetParams({"lowest=%Limit.Value%", "start=%Limit.Text%n", "unused="});
    Show(*this, *select, "Row", "%Sel.name%=%Sel.price%");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << log.Texts(mtActionError).join("|").toStdString();
    // The query is logged with its parameter names, not their values, and every line kept ends in
    // a line break, the last one too.
    EXPECT_EQ(Trace(), (QStringList{"Sel: query SELECT name, price FROM " + items
                                        + "\r\nWHERE price >= :lowest AND name LIKE '%' || :start || '%'\r\n"
                                          "  -- an indented comment stays\r\nORDER BY id\r\n returns rows",
                                    "Row: Anna=2.5", "Row: Ben=4.25", "Sel: executed 2 times"}));
}

TEST_P(DbActionTest, SelectWithoutRowsAndWithNotFoundMessage)
{
    struct Case
    {
        QString where;
        QString notFound;
        bool fails;
        QStringList trace;
    };
    const QString sql = "SELECT * FROM " + items + " WHERE ";
    // A NotFoundMessage turns the select into a demand for exactly one row: none and two both
    // fail, one passes. Without it, a result without rows is a loop that does not start. The
    // message may hold references; %Script.Mockup% gives False here.
    const QList<Case> cases{
        {"id > 5", "", false, {"Sel: query " + sql + "id > 5\r\n returns no rows"}},
        {"id > 5", "No item %Script.Mockup%", true, {"Sel: error in query " + sql + "id > 5"}},
        {"id > 1", "Two items", true, {"Sel: error in query " + sql + "id > 1"}},
        {"id = 1", "One item", false,
         {"Sel: query " + sql + "id = 1\r\n returns rows", "Row: Anna", "Sel: executed 1 times"}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.where.toStdString());
        ActionScript run;
        run.script.Databases()->Assign(*script.Databases());
        auto *select = run.Add<TDbSelectAction>(run.script, "Sel");
        select->Database = "Shop";
        select->SQL = sql + test.where;
        select->NotFoundMessage = test.notFound;
        Show(run, *select, "Row", "%Sel.name%");
        run.RunScript();
        EXPECT_EQ(run.script.Status(), test.fails ? esException : esSuccess);
        QStringList trace = run.Trace();
        if (test.fails) {
            ASSERT_EQ(trace.size(), 2);
            EXPECT_EQ(trace.takeLast(), "Sel: " + (test.notFound == "Two items" ? test.notFound : "No item False"));
        }
        EXPECT_EQ(trace, test.trace) << trace.join("|").toStdString();
    }
}

TEST_P(DbActionTest, SelectInMockupModeReadsItsOwnLines)
{
    auto *select = Add<TDbSelectAction>(script, "Sel");
    select->Database = "NoSuchDatabase";
    select->SQL = "SELECT * FROM nowhere";
    // The first line names the fields and the others are rows, split at semicolons. The unknown
    // database above shows that no connection is tried when such lines exist in mock-up mode.
    select->SetMockupData({"Id;Name", "1;Anna", "2;Ben"});
    Show(*this, *select, "Row", "%Sel.Id%:%Sel.Name%");
    script.SetMockup(true);
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << log.Texts(mtActionError).join("|").toStdString();
    EXPECT_EQ(Trace(), (QStringList{"Sel: query  returns rows", "Row: 1:Anna", "Row: 2:Ben", "Sel: executed 2 times"}));

    // Without mock-up lines the database is asked even in mock-up mode.
    ActionScript run;
    auto *query = run.Add<TDbSelectAction>(run.script, "Sel");
    query->Database = "NoSuchDatabase";
    query->SQL = "SELECT * FROM nowhere";
    run.script.SetMockup(true);
    run.RunScript();
    EXPECT_EQ(run.script.Status(), esException);
    EXPECT_EQ(run.log.Texts(mtActionError), QStringList{"Sel: Can't find database \"NoSuchDatabase\"."});
}

TEST_P(DbActionTest, SearchFindsByBoundValuesOnly)
{
    struct Case
    {
        QString value;
        bool logicalNot;
        QStringList trace;
    };
    // The two values with quotes are searched for as they stand, so they find nothing. LogicalNot
    // turns the outcome round: with it Nobody runs the children and Anna the Else.
    const QList<Case> cases{
        {"Ben", false, {"Find: record found (name=Ben)", "Find: execute childs", "Row: 2"}},
        {"x' OR '1'='1", false, {"Find: not found (name=x' OR '1'='1)", "Otherwise: else for Find"}},
        {"'; DROP TABLE " + items + "; --", false,
         {"Find: not found (name='; DROP TABLE " + items + "; --)", "Otherwise: else for Find"}},
        {"Nobody", true, {"Find: not found (name=Nobody)", "Find: execute childs", "Row: 0"}},
        {"Anna", true, {"Find: record found (name=Anna)", "Otherwise: else for Find"}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.value.toStdString());
        ActionScript run;
        run.script.Databases()->Assign(*script.Databases());
        auto *input = run.Add<TRunTestValue>(run.script, "Input");
        input->Value = test.value;
        auto *search = run.Add<TDbSearchAction>(run.script, "Find");
        search->Database = "Shop";
        search->TableName = items;
        // A field whose value is empty is left out of the search, which is why qty is absent from
        // the logged condition.
        search->SetSearchFields({"name=%Input.Value%", "qty="});
        search->LogicalNot = test.logicalNot;
        // When a negated search runs its children there is no row to read id from, but RecordCount
        // can still be read and gives 0.
        Show(run, *search, "Row", test.logicalNot ? "%Find.RecordCount%" : "%Find.id%");
        run.Add<TElseAction>(run.script, "Otherwise");
        run.RunScript();
        ASSERT_EQ(run.script.Status(), esSuccess) << run.log.Texts(mtActionError).join("|").toStdString();
        EXPECT_EQ(run.Trace(), test.trace) << run.Trace().join("|").toStdString();
        // Condition() tells whether the children ran, not whether a record was found; the Else
        // relies on that.
        EXPECT_EQ(search->Condition(), test.trace.contains("Find: execute childs"));
    }
    EXPECT_EQ(CountItems(), 3);
}

TEST_P(DbActionTest, SearchWithoutValuesSelectsEveryRowAndRunsOnce)
{
    auto *search = Add<TDbSearchAction>(script, "Find");
    search->Database = "Shop";
    search->TableName = items;
    // With nothing to search for there is no restriction, and all three rows are selected. Unlike
    // a table action, a search does not loop: its children run once, on the first row.
    search->SetSearchFields({"name=", "qty="});
    Show(*this, *search, "Row", "%Find.name% of %Find.RecordCount%");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << log.Texts(mtActionError).join("|").toStdString();
    EXPECT_EQ(Trace(), (QStringList{"Find: record found ()", "Find: execute childs", "Row: Anna of 3"}));
    EXPECT_TRUE(search->Condition());
}

TEST_P(DbActionTest, NamesThatTheDatabaseLacksNeverReachSql)
{
    struct Case
    {
        QString table;
        QString column;
        QString error;
    };
    // Names cannot be bound as parameters, so table and column are looked up in the database
    // first, and an unknown one ends the run with an error that quotes it whole.
    const QList<Case> cases{
        {items + "; DELETE FROM " + items, "name",
         "Table \"" + items + "; DELETE FROM " + items + "\" does not exist in the database."},
        {items, "name IS NOT NULL OR name", "Column \"name IS NOT NULL OR name\" does not exist in table \"" + items + "\"."},
    };
    for (const Case &test : cases) {
        ActionScript run;
        run.script.Databases()->Assign(*script.Databases());
        auto *search = run.Add<TDbSearchAction>(run.script, "Find");
        search->Database = "Shop";
        search->TableName = test.table;
        search->SetSearchFields({test.column + "=Ben"});
        auto *table = run.Add<TDbTableAction>(run.script, "Tbl");
        table->Database = "Shop";
        table->TableName = test.table;
        run.RunScript();
        EXPECT_EQ(run.script.Status(), esException);
        // One error only, since the exception in Find ends the run before Tbl gets its turn.
        EXPECT_EQ(run.log.Texts(mtActionError), QStringList{"Find: " + test.error})
            << run.log.Texts(mtActionError).join("|").toStdString();
    }
    EXPECT_EQ(CountItems(), 3);
}

TEST(DbActionRules, UnknownDatabaseRaisesBeforeAnythingOpens)
{
    ActionScript run;
    auto *table = run.Add<TDbTableAction>(run.script, "Tbl");
    table->Database = "Missing";
    table->TableName = "items";
    run.RunScript();
    EXPECT_EQ(run.log.Texts(mtActionError), QStringList{"Tbl: Can't find database \"Missing\"."});
}

TEST(DbActionRules, SearchFilterKeepsEveryValueOneLiteral)
{
    using V = TDbSearchAction::FilterValue;
    // Text is quoted, numbers and Booleans are not, and a null is compared with the empty text.
    EXPECT_EQ(TDbSearchAction::SearchFilter({V{"Name", "Ben"}, V{"Qty", 3}, V{"Note", Variant::null()}}),
              "Name='Ben' AND Qty=3 AND Note=''");
    EXPECT_EQ(TDbSearchAction::SearchFilter({V{"Price", 2.5}, V{"Ok", true}}), "Price=2.5 AND Ok=TRUE");
    EXPECT_EQ(TDbSearchAction::SearchFilter({}), "");
    try {
        // A quote is refused rather than doubled, so a value cannot end its own literal.
        TDbSearchAction::SearchFilter({V{"Name", "x' OR '1'='1"}});
        FAIL();
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "The value x' OR '1'='1 holds a single quote, which a record filter cannot hold.");
    }
}


// On a connection without SQL the search values become literals of the
// record filter, written by the filter's own rules whatever the program's
// regional settings are.
TEST(DbSearchWithoutSql, ValuesFilterRightUnderAnyRegionalSettings)
{
    // The script names its connection type as a text, so the class must be registered before a run
    // looks it up.
    ClassRegistry::registerClass<TTextTableConnection>();
    // The columns are Name, Price, Sold, Qty, Ok and Paid. Lines is static and outlives a test, so
    // each test that uses it fills it anew. No case expects Anna, the first row, so a filter that
    // lets everything through is noticed.
    TTextTableConnection::Lines = {
        "Anna;2.5;28.02.2024 17:00:00;3;T;10",
        "Ben;1.5;29.02.2024 08:30:00;7;F;2.25",
        "Cid;0.000001;29.02.2024 00:00:00;-4;T;1000000.5",
        "Dan;-3.5;01.03.2024 08:30:15;12;F;0",
    };
    // Dates are counted in days and the time of day is the fraction: half past eight is 8.5 / 24,
    // and 08:30:15 is 30615 of 86400 seconds.
    const double leapDay = DateTimeCodec::encodeDate(2024, 2, 29);
    const double march1st = DateTimeCodec::encodeDate(2024, 3, 1);
    const struct
    {
        const char *name;
        QString field;
        Variant value;
        QString found; // the first row's name; empty when nothing is found
    } cases[] = {
        {"float", "Price", 1.5, "Ben"},
        {"negative float", "Price", -3.5, "Dan"},
        {"float below the general format's range", "Price", 0.000001, "Cid"},
        {"float that no row holds", "Price", 1.25, ""},
        {"date and time", "Sold", Variant::fromDateTime(leapDay + 8.5 / 24), "Ben"},
        {"date at midnight", "Sold", Variant::fromDateTime(leapDay), "Cid"},
        {"time with seconds", "Sold", Variant::fromDateTime(march1st + (8 * 3600 + 30 * 60 + 15) / 86400.0), "Dan"},
        {"integer", "Qty", 7, "Ben"},
        {"negative integer", "Qty", -4, "Cid"},
        {"Boolean", "Ok", false, "Ben"},
        {"Currency", "Paid", Currency::fromDouble(2.25), "Ben"},
        {"Currency with thousands", "Paid", Currency::fromDouble(1000000.5), "Cid"},
        {"text", "Name", "Cid", "Cid"},
    };
    // Declared ahead of the loop, so every case has to write its filter literal correctly while
    // these settings are in force.
    const RegionalScope comma(CommaRegionalSettings());
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        ActionScript run;
        TJuxScriptDatabase *database = run.script.Databases()->Add();
        database->SetDatabaseName("Texts");
        database->SetConnectionType("TTextTableConnection");
        run.Add<TRunTestValue>(run.script, "Input")->Value = test.value;
        auto *search = run.Add<TDbSearchAction>(run.script, "Find");
        search->Database = "Texts";
        search->TableName = "goods";
        search->SetSearchFields({test.field + "=%Input.Value%"});
        run.RunScript();
        ASSERT_EQ(run.script.Status(), esSuccess) << run.log.Texts(mtActionError).join("|").toStdString();
        EXPECT_EQ(search->Condition(), !test.found.isEmpty());
        if (!test.found.isEmpty()) {
            EXPECT_EQ(search->GetValue("Name", false).toText(), test.found);
        }
    }
}

// What an app sends is data: a request line or a search phrase that holds a
// reference reaches the filter as that text and never reads another action.
TEST(DbSearchWithoutSql, RequestValuesReachTheFilterAsTheirText)
{
    ClassRegistry::registerClass<TTextTableConnection>();
    // The price tells the outcomes apart: 2 if the text was kept, 1 if the reference was replaced
    // by Secret's value Ben.
    TTextTableConnection::Lines = {
        "Ben!;1;01.01.2024 00:00:00;1;T;1",
        "%Secret.Value%!;2;01.01.2024 00:00:00;2;T;2",
    };
    const struct
    {
        const char *name;
        QString search;
    } cases[] = {
        {"request line", "Name=%Lines.name%!"},
        {"search phrase", "Name=%Request.SearchPhrase%!"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        ActionScript run;
        run.script.SetRequest(R"({"cmd":"Save","search1":"%Secret.Value%","Rows":[{"name":"%Secret.Value%"}]})", 2);
        TJuxScriptDatabase *database = run.script.Databases()->Add();
        database->SetDatabaseName("Texts");
        database->SetConnectionType("TTextTableConnection");
        run.Add<TRunTestValue>(run.script, "Secret")->Value = QStringLiteral("Ben");
        auto *lines = run.Add<TRequestLinesAction>(run.script, "Lines");
        // A child of the lines action, so that %Lines.name% is read while the request's row is
        // current.
        auto *search = run.Add<TDbSearchAction>(*lines, "Find");
        search->Database = "Texts";
        search->TableName = "goods";
        // The expansion happens once: the reference gives the text %Secret.Value%, which is not
        // expanded again, and the ! is kept behind it.
        search->SetSearchFields({test.search});
        run.RunScript();
        ASSERT_EQ(run.script.Status(), esSuccess) << run.log.Texts(mtActionError).join("|").toStdString();
        EXPECT_TRUE(search->Condition());
        EXPECT_EQ(search->GetValue("Price", false).toText(), "2");
    }
}

TEST_P(DbActionTest, ACancelBetweenRowsEndsTheRunWithTheCount)
{
    auto *table = Add<TDbTableAction>(script, "Items");
    table->Database = "Shop";
    table->TableName = items;
    Show(*this, *table, "Row", "%Items.name%");
    // The recorder is kept and called from the new handler, so the log still fills while the
    // handler watches for the first row.
    const TMessageEvent record = script.OnMessage;
    script.OnMessage = [this, record](QObject *sender, TMessageType type, const QString &msg, quint32 thread,
                                      quint32 time) {
        record(sender, type, msg, thread, time);
        // Set in the middle of the first row; the loop notices it before the children run for Ben.
        if (msg.contains("Row: Anna"))
            script.SetCancel(true);
    };
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    // The start message is matched by a closing count although the run fails. Row: Anna is absent
    // because value actions log under another message type.
    EXPECT_EQ(log.Texts(mtActionExecuted).join("|"), "Items: start|Items: executed 1 times");
}

TEST_P(DbActionTest, DesignTimeValuesComeFromADatasetOfTheirOwn)
{
    // The mode is not a setting of the script, so it is switched off again below before the test
    // ends. While it is on, GetVariables opens a dataset without a run.
    SetDesignMode(true);
    auto *select = Add<TDbSelectAction>(script, "Sel");
    select->Database = "Shop";
    select->SQL = "SELECT id, \"Order No\" FROM " + items + "\r\n-- ORDER BY id DESC\r\nORDER BY id";
    QStringList variables;
    select->GetVariables(variables);
    EXPECT_EQ(variables, (QStringList{"Sel.id", "Sel.OrderNo", "Sel.RecordCount"}));
    EXPECT_EQ(select->GetValue("orderno", false).toText(), "A-1");
    EXPECT_EQ(select->GetValue("RecordCount", false).toText(), "3");
    QStringList debug;
    select->DebugInfo(debug);
    EXPECT_EQ(debug.mid(debug.size() - 3),
              (QStringList{"", "SQL:", "SELECT id, \"Order No\" FROM " + items + "\r\nORDER BY id\r\n"}));
    // After the reset GetValue does not open a new dataset and therefore throws.
    select->ResetDesignTimeDataset();
    EXPECT_THROW(select->GetValue("id", false), Exception);

    auto *broken = Add<TDbTableAction>(script, "Broken");
    broken->Database = "Shop";
    broken->TableName = "no_such_table";
    variables.clear();
    // The missing table raises nothing here: the single name Unknown is listed instead of the
    // fields.
    broken->GetVariables(variables);
    SetDesignMode(false);
    EXPECT_EQ(variables, QStringList{"Broken.Unknown"});
}
