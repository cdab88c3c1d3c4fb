/*
 * Runs the script actions that insert, update, delete, empty, execute SQL and close a database,
 * mostly once per database kind, and checks the script's status, the logged messages and the rows
 * then found in the table. A test adds actions to a script, sets their properties as texts, calls
 * RunScript and reads the table through a separate query. Tests with a case list build a fresh
 * ActionScript per case and copy the database definitions into it, so log and status start empty
 * while the table's contents carry over from case to case. That carry-over makes the order of
 * cases and the expected ids matter. Design mode is a global switch, so a test that turns it on
 * must turn it off again.
 */
#include "DbChangeFixture.h"
#include "TextTableConnection.h"

#include "actions/TDbCloseDatabaseAction.h"
#include "actions/TDbDeleteAction.h"
#include "actions/TDbEmptyTableAction.h"
#include "actions/TDbExecuteAction.h"
#include "actions/TDbInsertAction.h"
#include "actions/TDbUpdateAction.h"
#include "actions/TableProbeCache.h"
#include "core/script/TCheckErrorsObject.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/support/DesignMode.h"
#include "core/support/StringUtils.h"
#include "platform/streaming/ClassRegistry.h"

// The string is both what GetParam() returns and the suffix of the test name. GoogleTest accepts
// only letters, digits and underscores there, and the suffixes must differ.
INSTANTIATE_TEST_SUITE_P(Kinds, DbChangeTest,
                         ::testing::Values(std::string("SQLite"), std::string("PostgreSQL"), std::string("MariaDB")),
                         [](const auto &info) { return info.param; });

namespace {

// Joining with a bar lets one comparison also check the number of errors: a second error would add
// "|..." and the texts would no longer match.
QString errors(const ActionScript &run)
{
    return run.log.Texts(mtActionError).join("|");
}

// A debug-view row: each cell padded to 30 characters.
QString row(const QStringList &cells)
{
    QString text;
    for (const QString &cell : cells)
        text += PadStr(cell, u' ', 30, psRight);
    return text;
}

// Design mode for one scope.
class DesignModeScope
{
public:
    DesignModeScope() { SetDesignMode(true); }
    // Sets false rather than the earlier state, so scopes must not be nested: the inner one would
    // end design mode for the outer one. As a destructor it also runs when an ASSERT leaves the
    // test early.
    ~DesignModeScope() { SetDesignMode(false); }
    // A copy would switch design mode off when it is destroyed, while the first scope is still in
    // use.
    DesignModeScope(const DesignModeScope &) = delete;
    DesignModeScope &operator=(const DesignModeScope &) = delete;
};

} // namespace

TEST_P(DbChangeTest, InsertNamesOnlyItsColumnsAndKeepsTheStoredRow)
{
    auto *insert = Add<TDbInsertAction>(script, "Ins");
    insert->Database = "Shop";
    // The upper-case name must still find the table, whatever the database's own rules on case
    // are.
    insert->TableName = goods.toUpper();
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; a detour through
    // floating point would store ...992. The line "qty=" has no value, so the column is left out
    // of the insert and gets its default of 5.
    insert->SetAddFields({"name=Dan", "Order No=D 4", "big=9007199254740993", "qty="});
    // Before the run there is no row to read, and GetValue reports that as a text instead of
    // throwing.
    EXPECT_EQ(insert->GetValue("id", false).toText(), "Dataset not active");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << errors(*this).toStdString();
    EXPECT_EQ(Trace(), QStringList{"Ins: record inserted"});
    // The key the database generated and the defaults of the columns not
    // named are read back; a value that is NULL reads as the empty text.
    EXPECT_EQ(insert->GetValue("Id", false).toText(), "4");
    EXPECT_EQ(insert->GetValue("qty", false).toText(), "5");
    EXPECT_EQ(insert->GetValue("note", false).toText(), "none");
    // The column "Order No" is written under its real name but read without the space.
    EXPECT_EQ(insert->GetValue("OrderNo", false).toText(), "D 4");
    EXPECT_EQ(insert->GetValue("price", false).toText(), "1.5");
    EXPECT_EQ(insert->GetValue("big", false).toText(), "9007199254740993");
    EXPECT_EQ(insert->GetValue("RecordCount", false).toText(), "Field RecordCount not found");
    EXPECT_EQ(Rows("SELECT id, name, qty, price, note, big FROM " + goods + " WHERE id = 4"),
              QStringList{"4|Dan|5|1.5|none|9007199254740993"});
}

TEST_P(DbChangeTest, InsertWithoutValuesTakesEveryDefault)
{
    auto *insert = Add<TDbInsertAction>(script, "Ins");
    insert->Database = "Shop";
    insert->TableName = goods;
    // Neither a line ending in "=" nor a bare name supplies a value, so no column is left to name
    // and the insert must still create a row. The column name has no default and becomes NULL,
    // which GetValue shows as an empty text.
    insert->SetAddFields({"name=", "qty"});
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << errors(*this).toStdString();
    EXPECT_EQ(insert->GetValue("id", false).toText(), "4");
    EXPECT_EQ(insert->GetValue("name", false).toText(), "");
    EXPECT_EQ(Rows("SELECT name, qty, price, date(sold), note FROM " + goods + " WHERE id = 4"),
              QStringList{"NULL|5|1.5|2000-01-01|none"});
}

// An empty value: with NullIfEmptyString a number, date or time column
// becomes NULL, without it the column keeps its default; a text column
// gets the empty text either way. A line whose value part is empty is not
// written at all.
TEST_P(DbChangeTest, InsertOfAnEmptyValueByColumnType)
{
    struct Case
    {
        QString column;
        bool nullIfEmpty;
        QString stored;
    };
    const QList<Case> cases{
        {"qty", true, "NULL"},          {"qty", false, "5"},
        {"price", true, "NULL"},        {"price", false, "1.5"},
        {"sold", true, "NULL"},         {"sold", false, "2000-01-01"},
        {"note", true, ""},             {"note", false, ""},
    };
    // The table starts with ids 1 to 3, so the first insert gets 4 and the counter is raised once
    // per case. This works only while each insert succeeds, which is why the status is checked
    // with ASSERT.
    int id = 3;
    for (const Case &test : cases) {
        SCOPED_TRACE((test.column + (test.nullIfEmpty ? " with" : " without")).toStdString());
        ActionScript run;
        run.script.Databases()->Assign(*script.Databases());
        // The value part "%Input.Value%" is not empty as written and becomes empty only when the
        // script runs. That separates this case from a line such as "qty=", which is dropped.
        run.Add<TRunTestValue>(run.script, "Input")->Value = QString();
        auto *insert = run.Add<TDbInsertAction>(run.script, "Ins");
        insert->Database = "Shop";
        insert->TableName = goods;
        insert->NullIfEmptyString = test.nullIfEmpty;
        // "name=Empty" gives the insert a column even when the tested one falls back to its
        // default. In the qty cases the column is listed twice, and the later "qty=" must not
        // cancel the earlier line: with NullIfEmptyString the result is NULL, not 5.
        insert->SetAddFields({"name=Empty", test.column + "=%Input.Value%", "qty="});
        run.RunScript();
        ASSERT_EQ(run.script.Status(), esSuccess) << errors(run).toStdString();
        const QString column = test.column == "sold" ? "date(sold)" : test.column;
        EXPECT_EQ(Rows(QStringLiteral("SELECT %1 FROM %2 WHERE id = %3").arg(column, goods).arg(++id)),
                  QStringList{test.stored});
    }
}

// Texts are read by the column's type: both decimal separators, whole
// numbers cut toward zero (a 64-bit column keeps the whole number), dates
// guessed from their layout.
TEST_P(DbChangeTest, InsertReadsTextsByTheColumnType)
{
    struct Case
    {
        QStringList fields;
        QString select;
        QString stored;
    };
    // -7.9 gives -7, where rounding down would give -8. The values for big lie outside the 32-bit
    // range or beyond the exact range of a double, so they show that neither type is used on the
    // way.
    QList<Case> cases{
        {{"price=12,5"}, "price", "12.5"},
        {{"price=12.5"}, "price", "12.5"},
        {{"qty=7.9"}, "qty", "7"},
        {{"qty=-7.9"}, "qty", "-7"},
        {{"big=5000000000.9"}, "big", "5000000000"},
        {{"big=-9007199254740993"}, "big", "-9007199254740993"},
        {{"sold=29.02.2024"}, "date(sold)", "2024-02-29"},
        {{"sold=2024-03-01"}, "date(sold)", "2024-03-01"},
    };
    // SQLite's INTEGER holds 64 bits.
    if (GetParam() == "SQLite")
        cases.append({{"qty=5000000000"}, "qty", "5000000000"});
    int id = 3;
    for (const Case &test : cases) {
        SCOPED_TRACE(test.fields.join(",").toStdString());
        ActionScript run;
        run.script.Databases()->Assign(*script.Databases());
        auto *insert = run.Add<TDbInsertAction>(run.script, "Ins");
        insert->Database = "Shop";
        insert->TableName = goods;
        insert->SetAddFields(test.fields);
        run.RunScript();
        ASSERT_EQ(run.script.Status(), esSuccess) << errors(run).toStdString();
        EXPECT_EQ(Rows(QStringLiteral("SELECT %1 FROM %2 WHERE id = %3").arg(test.select, goods).arg(++id)),
                  QStringList{test.stored});
    }
}

TEST_P(DbChangeTest, InsertOfAValueTheColumnRefusesNamesFieldAndValue)
{
    // Each text fails at a different point: no number, no date, a number above the Int32 limit of
    // 2147483647, and a column that does not exist. The last fails when the field is looked up,
    // before a value is converted, so its message has no "at SetFieldValue" part.
    const QList<QPair<QString, QString>> cases{
        {"qty=x", "Ins: Invalid number x. at SetFieldValue qty to x"},
        {"sold=someday", "Ins: Too many separators in the string someday. at SetFieldValue sold to someday"},
        {"qty=5000000000", "Ins: The value 5000000000 does not fit into Int32. at SetFieldValue qty to 5000000000"},
        {"nothing=1", "Ins: Field 'nothing' not found"},
    };
    for (const auto &[field, error] : cases) {
        SCOPED_TRACE(field.toStdString());
        // SQLite's INTEGER holds 64 bits: there the number fits.
        if (GetParam() == "SQLite" && field.startsWith("qty=5"))
            continue;
        ActionScript run;
        run.script.Databases()->Assign(*script.Databases());
        auto *insert = run.Add<TDbInsertAction>(run.script, "Ins");
        insert->Database = "Shop";
        insert->TableName = goods;
        insert->SetAddFields({"name=Bad", field});
        run.RunScript();
        EXPECT_EQ(run.script.Status(), esException);
        EXPECT_EQ(errors(run), error) << errors(run).toStdString();
    }
    // "name=Bad" is acceptable by itself, so an unchanged count shows that a row is not written
    // when one of its fields fails. The case skipped for SQLite would have added a fourth row
    // here.
    EXPECT_EQ(Rows("SELECT count(*) FROM " + goods), QStringList{"3"});
}

TEST_P(DbChangeTest, UpdateChangesOneRowOrWithMultiUpdateEverySelectedRow)
{
    struct Case
    {
        QString key;
        bool multi;
        QStringList trace;
        QStringList stored; // name|qty|note of every row, by id
    };
    const QStringList untouched{"Anna|3|10", "Ben|7|20", "Cid|7|abc"};
    // "qty=7" selects Ben and Cid. Without MultiUpdate two matches are refused and neither row
    // changes; with it both change. No match is an error in both modes, and the text with quotes
    // is compared as a plain value that equals no name.
    const QList<Case> cases{
        {"qty=7", false, {"Upd: No record updated"}, untouched},
        {"qty=7", true, {"Upd: record updated", "Upd: record updated"}, {"Anna|3|10", "Ben|17|Ben!", "Cid|17|Cid!"}},
        {"qty=99", true, {"Upd: No record updated"}, untouched},
        {"name=Anna", false, {"Upd: record updated"}, {"Anna|13|Anna!", "Ben|7|20", "Cid|7|abc"}},
        {"name=x' OR '1'='1", false, {"Upd: No record updated"}, untouched},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE((test.key + (test.multi ? " multi" : "")).toStdString());
        // Cases share the table, so the columns that an earlier case may have changed are set back
        // first.
        Client(QStringLiteral("UPDATE %1 SET qty = 3, note = '10' WHERE id = 1; UPDATE %1 SET qty = 7, note = '20' "
                              "WHERE id = 2; UPDATE %1 SET qty = 7, note = 'abc' WHERE id = 3;")
                   .arg(goods));
        ActionScript run;
        run.script.Databases()->Assign(*script.Databases());
        auto *update = run.Add<TDbUpdateAction>(run.script, "Upd");
        update->Database = "Shop";
        update->TableName = goods;
        // A key line without a value adds no condition, so "price=" does not narrow the selection.
        update->SetKeyFields({test.key, "price="});
        // Each row's values come from that row: the action's own values.
        update->SetUpdateFields({"note=%Upd.name%!", "qty=1%Upd.qty%", "Order No="});
        update->MultiUpdate = test.multi;
        run.RunScript();
        // The expected status follows from the last expected message, because "No record updated"
        // ends the script with an exception.
        EXPECT_EQ(run.script.Status(), test.trace.last().startsWith("Upd: No") ? esException : esSuccess);
        EXPECT_EQ(run.Trace(), test.trace) << run.Trace().join("|").toStdString();
        const QStringList stored = Rows("SELECT name, qty, note FROM " + goods + " ORDER BY id");
        EXPECT_EQ(stored, test.stored) << stored.join(", ").toStdString();
    }
}

TEST_P(DbChangeTest, UpdateKeepsTheRowsAsStoredAndRollsNothingBack)
{
    auto *update = Add<TDbUpdateAction>(script, "Upd");
    update->Database = "Shop";
    update->TableName = goods;
    update->MultiUpdate = true;
    // Fields are set in list order, and a later line sees what an earlier one has just set. Anna
    // has qty 3 and note "10": qty becomes 10, then price is read from "10,25" and stored as
    // 10.25, not 3.25.
    update->SetUpdateFields({"qty=%Upd.note%", "price=%Upd.qty%,25"});
    RunScript();
    // The third row's note is no number: the first two stay updated.
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(Trace(), (QStringList{"Upd: record updated", "Upd: record updated",
                                    "Upd: Invalid number abc. at SetFieldValue qty to abc"}));
    // Cid fails at the first field, so his row is not written at all: qty stays 7 and price stays
    // NULL.
    EXPECT_EQ(Rows("SELECT name, qty, price FROM " + goods + " ORDER BY id"),
              (QStringList{"Anna|10|10.25", "Ben|20|20.25", "Cid|7|NULL"}));

    // This second script works on the rows the first one left, so Ben's price is expected to be
    // 20.25 below.
    ActionScript run;
    run.script.Databases()->Assign(*script.Databases());
    auto *one = run.Add<TDbUpdateAction>(run.script, "One");
    one->Database = "Shop";
    one->TableName = goods;
    one->SetKeyFields({"Order No=B-2"});
    one->SetUpdateFields({"price=", "sold=01.03.2024"});
    run.RunScript();
    ASSERT_EQ(run.script.Status(), esSuccess) << errors(run).toStdString();
    // After an update the whole row can be read, including columns that the update did not name or
    // that had no value, such as "price=".
    EXPECT_EQ(one->GetValue("id", false).toText(), "2");
    EXPECT_EQ(one->GetValue("price", false).toText(), "20.25");
    EXPECT_EQ(one->GetValue("name", false).toText(), "Ben");
    EXPECT_EQ(Rows("SELECT date(sold) FROM " + goods + " WHERE id = 2"), QStringList{"2024-03-01"});
}

TEST_P(DbChangeTest, DeleteTakesExactlyOneRow)
{
    struct Case
    {
        QString key;
        QString logged;
        QStringList left;
    };
    // The case that really deletes must stay last, because the table is not refilled and the
    // others expect all three ids. "qty=7" matches two rows, and the delete then removes neither.
    const QList<Case> cases{
        {"name=Nobody", "Upd: No record deleted", {"1", "2", "3"}},
        {"qty=7", "Upd: No record deleted", {"1", "2", "3"}},
        {"name=x' OR '1'='1", "Upd: No record deleted", {"1", "2", "3"}},
        {"Order No=B-2", "Upd: record deleted", {"1", "3"}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.key.toStdString());
        ActionScript run;
        run.script.Databases()->Assign(*script.Databases());
        auto *remove = run.Add<TDbDeleteAction>(run.script, "Upd");
        remove->Database = "Shop";
        remove->TableName = goods;
        // "note=" must be ignored as a condition: the row with order number B-2 has the note "20"
        // and is still deleted.
        remove->SetKeyFields({test.key, "note="});
        run.RunScript();
        EXPECT_EQ(run.script.Status(), test.logged.endsWith("No record deleted") ? esException : esSuccess);
        EXPECT_EQ(run.Trace(), QStringList{test.logged});
        EXPECT_EQ(Rows("SELECT id FROM " + goods + " ORDER BY id"), test.left);
    }
}

// Without a primary key a row is found by all its original values, a NULL
// one included.
TEST_P(DbChangeTest, RowsOfATableWithoutKeyAreFoundByAllTheirValues)
{
    auto *update = Add<TDbUpdateAction>(script, "Upd");
    update->Database = "Shop";
    update->TableName = loose;
    update->SetKeyFields({"name=Ben"});
    update->SetUpdateFields({"qty=3"});
    auto *remove = Add<TDbDeleteAction>(script, "Del");
    remove->Database = "Shop";
    remove->TableName = loose;
    remove->SetKeyFields({"name=Anna"});
    auto *insert = Add<TDbInsertAction>(script, "Ins");
    insert->Database = "Shop";
    insert->TableName = loose;
    insert->SetAddFields({"name=Cid"});
    // The actions run in the order they were added: Ben gets qty 3, Anna is removed and Cid is
    // inserted without a qty.
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << errors(*this).toStdString();
    EXPECT_EQ(Rows("SELECT name, qty FROM " + loose + " ORDER BY name"), (QStringList{"Ben|3", "Cid|NULL"}));
    // Each action keeps its own row, so the update can still be read after the delete and the
    // insert have run on the same table.
    EXPECT_EQ(update->GetValue("qty", false).toText(), "3");
    EXPECT_EQ(insert->GetValue("name", false).toText(), "Cid");
}

TEST_P(DbChangeTest, NamesThatTheDatabaseLacksNeverReachSql)
{
    // Pasted into a statement unchecked, this name would end it and empty the table. The action
    // must instead look the whole text up as one name and quote it in its error.
    const QString table = goods + "; DELETE FROM " + goods;
    const QString unknownTable = "Table \"" + table + "\" does not exist in the database.";
    struct Case
    {
        // The cases use different action types, so each one is a function that adds its own action
        // to the script it is given.
        std::function<void(ActionScript &)> add;
        QString error;
    };
    // Sets the properties the action types share and returns the action with its own type, so a
    // case can go on to call SetAddFields or SetKeyFields.
    const auto operation = [&](auto *action, const QString &tableName) {
        action->Database = "Shop";
        action->TableName = tableName;
        return action;
    };
    const QList<Case> cases{
        {[&](ActionScript &run) { operation(run.Add<TDbInsertAction>(run.script, "A"), table)->SetAddFields({"name=x"}); },
         "A: " + unknownTable},
        {[&](ActionScript &run) { operation(run.Add<TDbUpdateAction>(run.script, "A"), "x' OR '1'='1"); },
         "A: Table \"x' OR '1'='1\" does not exist in the database."},
        {[&](ActionScript &run) { operation(run.Add<TDbDeleteAction>(run.script, "A"), table); }, "A: " + unknownTable},
        {[&](ActionScript &run) { operation(run.Add<TDbEmptyTableAction>(run.script, "A"), table); },
         "A: " + unknownTable},
        {[&](ActionScript &run) {
             // The text before "=" is taken as a column name as a whole, so the condition hidden
             // in it is looked up and not found.
             operation(run.Add<TDbUpdateAction>(run.script, "A"), goods)->SetKeyFields({"name OR id > 0 --=x"});
         },
         "A: Column \"name OR id > 0 --\" does not exist in table \"" + goods + "\"."},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.error.toStdString());
        ActionScript run;
        run.script.Databases()->Assign(*script.Databases());
        test.add(run);
        run.RunScript();
        EXPECT_EQ(run.script.Status(), esException);
        EXPECT_EQ(errors(run), test.error) << errors(run).toStdString();
    }
    EXPECT_EQ(Rows("SELECT count(*) FROM " + goods), QStringList{"3"});
}

TEST_P(DbChangeTest, ExecuteEmptyTableAndCloseDatabase)
{
    auto *execute = Add<TDbExecuteAction>(script, "Exe");
    execute->Database = "Shop";
    // "%Nobody.Here%" names no action and stays in the SQL as literal text. It differs from the
    // three names, so all three rows are updated.
    execute->SQL = "-- every row\r\nUPDATE " + goods + " SET note = :note, qty = qty + 1\r\n"
                   "  -- an indented comment stays\r\nWHERE name <> '%Nobody.Here%'";
    // A single percent sign in a parameter value is kept as it is, and a parameter that the
    // statement does not use is no error.
    execute->SetParams({"note=100%", "unused="});
    auto *close = Add<TDbCloseDatabaseAction>(script, "Cls");
    // The database is found whatever the case of its name, and the message repeats the name as
    // typed here. The empty-table action that follows must open the connection again by itself.
    close->Database = "shop";
    auto *empty = Add<TDbEmptyTableAction>(script, "Emp");
    empty->Database = "Shop";
    empty->TableName = loose.toUpper();
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << errors(*this).toStdString();
    EXPECT_EQ(Trace(), (QStringList{"Exe: execute affected 3 row(s)", "Cls: database shop closed",
                                    "Emp: empty table " + loose.toUpper()}));
    // A line that begins with "--" in its first column is dropped, while an indented one is kept.
    // The final text also ends with a line break that the input did not have.
    EXPECT_EQ(execute->FinalSql(), "UPDATE " + goods + " SET note = :note, qty = qty + 1\r\n"
                                   "  -- an indented comment stays\r\nWHERE name <> '%Nobody.Here%'\r\n");
    EXPECT_EQ(Rows("SELECT qty, note FROM " + goods + " ORDER BY id"),
              (QStringList{"4|100%", "8|100%", "8|100%"}));
    EXPECT_EQ(Rows("SELECT count(*) FROM " + loose), QStringList{"0"});
}

TEST_P(DbChangeTest, ClosingADatabaseLetsTheNextActionReopenIt)
{
    auto *before = Add<TDbInsertAction>(script, "Before");
    before->Database = "Shop";
    before->TableName = goods;
    before->SetAddFields({"name=Dan"});
    Add<TDbCloseDatabaseAction>(script, "Cls")->Database = "Shop";
    auto *check = Add<TRunTestValue>(script, "Check");
    check->Expression = "1";
    auto *after = Add<TDbInsertAction>(script, "After");
    after->Database = "Shop";
    after->TableName = goods;
    after->SetAddFields({"name=Eve"});
    bool closedBetween = false;
    // The existing handler is saved and called first in the new one, so messages still reach the
    // log that Trace() and errors() rely on.
    const TMessageEvent record = script.OnMessage;
    // The connection must be looked at when the close message arrives. By the end of the run the
    // second insert has opened it again, and the state in between could no longer be seen.
    script.OnMessage = [&](QObject *sender, TMessageType type, const QString &msg, quint32 thread, quint32 time) {
        record(sender, type, msg, thread, time);
        if (msg.contains("database Shop closed"))
            closedBetween = !connection->Active();
    };
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << errors(*this).toStdString();
    EXPECT_TRUE(closedBetween);
    EXPECT_EQ(after->GetValue("id", false).toText(), "5");
    EXPECT_EQ(Rows("SELECT name FROM " + goods + " WHERE id > 3 ORDER BY id"), (QStringList{"Dan", "Eve"}));
}

// The table is probed once per table and connection in a run, not for
// every row: the probe of a loop's second pass is the first pass's.
TEST_P(DbChangeTest, TheTableIsProbedOncePerRun)
{
    auto *loop = Add<TRunTestLoop>(script, "Loop");
    loop->Count = 3;
    // The insert is added to the loop, not to the script, so it runs once per pass.
    auto *insert = Add<TDbInsertAction>(*loop, "Ins");
    insert->Database = "Shop";
    insert->TableName = goods;
    insert->SetAddFields({"name=Loop"});
    // Holding the first probe keeps its address in use. If it were freed, a new probe could get
    // the same address and wrongly compare as equal.
    std::shared_ptr<const TableProbe> firstPass;
    int sameProbe = 0;
    const TMessageEvent record = script.OnMessage;
    script.OnMessage = [&](QObject *sender, TMessageType type, const QString &msg, quint32 thread, quint32 time) {
        record(sender, type, msg, thread, time);
        if (!msg.contains("record inserted"))
            return;
        const std::shared_ptr<const TableProbe> probe = TableProbeCache::Probe(connection, goods);
        if (!firstPass)
            firstPass = probe;
        // The comparison adds 1 or 0. The first pass compares the probe with itself, so three
        // passes with one shared probe give 3.
        sameProbe += probe == firstPass;
    };
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << errors(*this).toStdString();
    EXPECT_EQ(sameProbe, 3);
    EXPECT_EQ(Rows("SELECT count(*) FROM " + goods + " WHERE name = 'Loop'"), QStringList{"3"});

    // A new run probes again: the table may have changed in between.
    connection->Open();
    // The end of the run does not drop the probe; PrepareForRun does, so the next call has to
    // return a different object.
    EXPECT_EQ(TableProbeCache::Probe(connection, goods), firstPass);
    script.PrepareForRun();
    EXPECT_NE(TableProbeCache::Probe(connection, goods), firstPass);
    connection->Close();
}

TEST_P(DbChangeTest, DesignTimeColumnsDebugViewAndCheck)
{
    const DesignModeScope design;
    Add<TRunTestValue>(script, "Src")->Value = QStringLiteral("Dan");
    auto *insert = Add<TDbInsertAction>(script, "Ins");
    insert->Database = "Shop";
    insert->TableName = goods;
    // One line per situation: a reference that resolves, a reference to a missing action, an
    // unknown column, an empty value and a name without "=".
    insert->SetAddFields({"name=%Src.Value%", "Order No=%Missing.Value%", "nope=1", "qty=", "note"});
    QStringList variables;
    insert->GetVariables(variables);
    EXPECT_TRUE(insert->HasVariables());
    // The list comes from the table's columns without a run, in table order, and "Order No"
    // appears as OrderNo.
    EXPECT_EQ(variables, (QStringList{"Ins.id", "Ins.name", "Ins.qty", "Ins.price", "Ins.sold", "Ins.note",
                                      "Ins.OrderNo", "Ins.big"}))
        << variables.join("|").toStdString();

    QStringList debug;
    insert->DebugInfo(debug);
    // A reference that cannot be resolved is shown as its own text in the value column. Lines
    // without a value are listed too, although they write nothing.
    EXPECT_EQ(debug, (QStringList{"", "Fields:", row({"Field", "New value", "Value from"}),
                                  row({"name", "Dan", "%Src.Value%"}),
                                  row({"Order No", "%Missing.Value%", "%Missing.Value%"}), row({"nope", "1", "1"}),
                                  row({"qty", "", ""}), row({"note", "", ""})}))
        << debug.join("|").toStdString();

    // The check opens a connection of its own; the script's stays closed.
    connection->Close();
    auto *update = Add<TDbUpdateAction>(script, "Upd");
    update->Database = "Shop";
    // The table name is resolved before it is checked, so the error below names "Dan" and not the
    // reference.
    update->TableName = "%Src.Value%";
    auto *remove = Add<TDbDeleteAction>(script, "Del");
    remove->Database = "Shop";
    remove->TableName = goods;
    // "ID" matches the column id whatever its case, so for that line only the value is reported;
    // for "Gone" it is the column.
    remove->SetKeyFields({"ID=%Src.Nothing%", "Gone=1"});
    auto *empty = Add<TDbDeleteAction>(script, "NoTable");
    empty->Database = "Shop";
    TCheckErrorsObject check;
    check.Init(&script, {});
    check.Check();
    QStringList lines;
    for (const TCheckErrorsObject::ErrorLine &line : check.Errors())
        lines.append(line.text);
    // Errors follow the order of the actions, and within an action the order of its lines. Empty
    // values such as "qty=" and "note" cause none.
    EXPECT_EQ(lines, (QStringList{"[Ins]: Cannot find action Missing", "[Ins]: Cannot find field nope",
                                  "[Upd]: Table \"Dan\" does not exist in the database.",
                                  "[Del]: Cannot find Src.Nothing", "[Del]: Cannot find field Gone",
                                  "[NoTable]: Define table name."}))
        << lines.join("|").toStdString();
    EXPECT_FALSE(connection->Active());
}

// Designer: the update keeps the old values of its columns for the debug
// view; the server build does not record them.
TEST_P(DbChangeTest, UpdateRecordsOldValuesInDesignModeOnly)
{
    for (const bool designMode : {true, false}) {
        SCOPED_TRACE(designMode ? "design mode" : "server");
        SetDesignMode(designMode);
        ActionScript run;
        run.script.Databases()->Assign(*script.Databases());
        auto *update = run.Add<TDbUpdateAction>(run.script, "Upd");
        update->Database = "Shop";
        update->TableName = goods;
        update->SetKeyFields({"name=Anna"});
        update->SetUpdateFields({"qty=9", "note"});
        run.RunScript();
        // Switched off before the ASSERT, which could leave the test and keep design mode on for
        // those that follow. DebugInfo is therefore called with the mode off in both rounds, so
        // the old values it shows must have been recorded during the run.
        SetDesignMode(false);
        ASSERT_EQ(run.script.Status(), esSuccess) << errors(run).toStdString();
        QStringList debug;
        update->DebugInfo(debug);
        EXPECT_EQ(debug, (QStringList{"", "Fields:", row({"Field", "Old value", "New value", "Value from"}),
                                      row({"qty", designMode ? "3" : "", "9", "9"}),
                                      row({"note", designMode ? "10" : "", "", ""})}))
            << debug.join("|").toStdString();
        // Puts qty back so that both rounds start from the same row.
        Client("UPDATE " + goods + " SET qty = 3 WHERE id = 1");
    }
}

// Rows change through SQL statements: a connection without SQL cannot take
// them, and nothing is written.
TEST(DbChangeWithoutSql, AConnectionWithoutSqlRefusesRowChanges)
{
    // The connection is chosen below by its class name as text, so the class is registered first.
    ClassRegistry::registerClass<TTextTableConnection>();
    ActionScript run;
    TJuxScriptDatabase *database = run.script.Databases()->Add();
    database->SetDatabaseName("Texts");
    database->SetConnectionType("TTextTableConnection");
    auto *insert = run.Add<TDbInsertAction>(run.script, "Ins");
    insert->Database = "Texts";
    insert->TableName = "goods";
    insert->SetAddFields({"Name=Ann"});
    run.RunScript();
    EXPECT_EQ(run.script.Status(), esException);
    EXPECT_EQ(run.log.Texts(mtActionError), QStringList{"Ins: Abstract Error"});
    // The insert fails before it has a row, so reading a field gives the same text as before a
    // run.
    EXPECT_EQ(insert->GetValue("Name", false).toText(), "Dataset not active");
}
