/*
 * Runs the table and search actions for the mobile app against a live test table, once per
 * database kind, and compares what they put into the response. A test places a request on the
 * script, adds one action through AddSender, runs the script and then reads status, trace and
 * response text. The request has to be set before the run, because the action reads its type and
 * search phrase from there. The number given to SetRequest selects the response format: 1 yields
 * Lines with column objects, 2 yields Rows with DataTypes.
 */
#include "DbActionFixture.h"

#include "actions/TSearchForMobileAppAction.h"
#include "actions/TTableToMobileAppAction.h"
#include "core/json/JsonWriter.h"

namespace {

class MobileAppTest : public DbActionTest
{
protected:
    // Takes the run as a parameter so that a test can also fill an ActionScript of its own beside
    // the fixture. The pointer is returned so that settings such as TableName can still be changed
    // before RunScript.
    template<class T>
    T *AddSender(ActionScript &run, const QString &name, const QStringList &fields)
    {
        auto *action = run.Add<T>(run.script, name);
        action->Database = "Shop";
        action->TableName = items;
        action->SetFields(fields);
        return action;
    }
    // Joins all logged errors, so comparing with one exact text also shows that no second error
    // was logged. Without errors it is empty.
    QString Failure(const ActionScript &run) const { return run.log.Texts(mtActionError).join("|"); }
};

// The leading column of each version 1 line. It stops after a comma because the row's own
// DataValue is appended to it.
const QString Anchor = R"({"DbInternalName":"Unique_Id","DbPublicName":"Rownumber","CDSInternalName":"ItemNom",)";

} // namespace

// The kind becomes part of the test name, so a new kind must be unique and made of characters that
// GoogleTest accepts in names.
INSTANTIATE_TEST_SUITE_P(Kinds, MobileAppTest, ::testing::Values(std::string("SQLite"), std::string("PostgreSQL")),
                         [](const auto &info) { return info.param; });

TEST_P(MobileAppTest, Version1TableRequestGetsEveryRowOfTheTable)
{
    // The request gives the column name the public name Customer. It says nothing about price,
    // which therefore goes out under its own name.
    script.SetRequest(R"({"Type":"Table","Lines":[{"columns":[{"DbPublicName":"Customer",)"
                      R"("CDSInternalName":"name","DataValue":""}]}]})",
                      1);
    // Only fields with =1 are sent: "qty=" leaves qty out of the expected columns.
    AddSender<TTableToMobileAppAction>(*this, "Table", {"name=1", "price=1", "qty="});
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Failure(*this).toStdString();
    EXPECT_EQ(Trace(), QStringList{"Table: 3 lines sent to the client"});
    const auto row = [](const QString &id, const QString &name, const QString &price) {
        return R"({"columns":[)" + Anchor + R"("DataValue":")" + id + R"("},)"
               + R"({"DbInternalName":"","DbPublicName":"Customer","CDSInternalName":"name","DataValue":")" + name
               + R"("},{"DbInternalName":"","DbPublicName":"price","CDSInternalName":"price","DataValue":")"
               + price + R"("}]})";
    };
    EXPECT_EQ(script.MobileApp().ResponseText(), R"({"Lines":[)" + row("1", "Anna", "2.5") + ","
                                                     + row("2", "Ben", "4.25") + "," + row("3", "Cid", "")
                                                     + "]}");
}

TEST_P(MobileAppTest, Version2TableRequestKeepsTheColumnTypes)
{
    script.SetRequest(R"({"cmd":"Get","Type":"Table"})", 2);
    AddSender<TTableToMobileAppAction>(*this, "Table", {"name=1", "price=1", "qty=1"});
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Failure(*this).toStdString();
    // Values are sent as strings, numbers included, and the column types stand apart in DataTypes.
    // Empty cells stay in the row as "" instead of being dropped.
    EXPECT_EQ(script.MobileApp().ResponseText(),
              R"({"Rows":[{"id":"1","name":"Anna","price":"2.5","qty":"3"},)"
              R"({"id":"2","name":"Ben","price":"4.25","qty":""},{"id":"3","name":"Cid","price":"","qty":"7"}],)"
              R"("DataTypes":{"name":"TEXT","price":"REAL","qty":"INTEGER"}})");
}

TEST_P(MobileAppTest, RowsWithoutAnIdColumnAreNumbered)
{
    script.SetRequest(R"({"Type":"Table"})", 2);
    auto *table = AddSender<TTableToMobileAppAction>(*this, "Table", {"NAME=1"});
    // This table has no id column, so the ids 1, 2, 3 in the response are running numbers.
    table->TableName = plain;
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Failure(*this).toStdString();
    EXPECT_EQ(script.MobileApp().ResponseText(),
              R"({"Rows":[{"id":"1","NAME":"Anna"},{"id":"2","NAME":"Ben"},{"id":"3","NAME":"Cid"}],)"
              R"("DataTypes":{"NAME":"TEXT"}})");
}

TEST_P(MobileAppTest, SearchRequestsAreAnsweredFromBoundValues)
{
    // One request and its outcome: ids holds the expected ids joined by commas, empty for no rows,
    // and message is the only trace line.
    struct Case
    {
        QString type;
        QString phrase;
        QStringList searchFields;
        QString ids;
        QString message;
    };
    // The quoted OR phrase would match all three rows if it were pasted into the SQL; as a bound
    // value it matches none. Search fields without a value set no condition, so "name=" and "qty="
    // together return 1,2,3.
    const QList<Case> cases{
        {"Search", "Ben", {"name=%Request.SearchPhrase%", "qty="}, "2", "Search: 1 lines sent to the client"},
        {"MultiSearch", "Ben", {"name=%Request.SearchPhrase%"}, "2", "Search: 1 lines sent to the client"},
        {"Search", "x' OR '1'='1", {"name=%Request.SearchPhrase%"}, "", "Search: 0 lines sent to the client"},
        {"Search", "Ben'; DELETE FROM " + items + "; --", {"name=%Request.SearchPhrase%"}, "",
         "Search: 0 lines sent to the client"},
        {"Search", "", {"name=", "qty="}, "1,2,3", "Search: 3 lines sent to the client"},
        {"Table", "Ben", {"name=%Request.SearchPhrase%"}, "", "Search: request is not a search"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE((test.type + " " + test.phrase).toStdString());
        ActionScript run;
        // A fresh run per case keeps trace and response lines apart, and it needs the fixture's
        // databases to find Shop.
        run.script.Databases()->Assign(*script.Databases());
        JsonValue request = JsonValue::object();
        request.add("Type", JsonValue::string(test.type));
        request.add("Search_Phrase", JsonValue::string(test.phrase));
        // Writing the request with JsonWriter keeps it valid JSON whatever characters the phrase
        // contains.
        run.script.SetRequest(JsonWriter::write(request), 1);
        auto *search = AddSender<TSearchForMobileAppAction>(run, "Search", {"id=1"});
        search->SetSearchFields(test.searchFields);
        run.RunScript();
        ASSERT_EQ(run.script.Status(), esSuccess) << Failure(run).toStdString();
        EXPECT_EQ(run.Trace(), QStringList{test.message});
        QStringList ids;
        // Column 0 is the row number column, so the requested id is column 1.
        for (const JsonValue &line : run.script.MobileApp().Response().find(u"Lines")->elements())
            ids.append(line.find(u"columns")->elements().at(1).find(u"DataValue")->toString());
        EXPECT_EQ(ids.join(","), test.ids);
    }
    // Still three rows, so the DELETE inside a phrase was not executed.
    EXPECT_EQ(CountItems(), 3);
}

TEST_P(MobileAppTest, EachActionAnswersOnlyItsOwnRequestType)
{
    script.SetRequest(R"({"Type":"Search"})", 1);
    AddSender<TTableToMobileAppAction>(*this, "Table", {"name=1"});
    RunScript();
    // A request of another type is no error: the action logs a message and leaves the response
    // empty.
    ASSERT_EQ(script.Status(), esSuccess) << Failure(*this).toStdString();
    EXPECT_EQ(Trace(), QStringList{"Table: request is not a table"});
    EXPECT_EQ(script.MobileApp().ResponseText(), R"({"Lines":[]})");
}

TEST_P(MobileAppTest, ATableNameFromTheRequestMustBeATableOfTheDatabase)
{
    const QString hostile = items + "; DROP TABLE " + items;
    JsonValue request = JsonValue::object();
    request.add("Type", JsonValue::string("Table"));
    request.add("Search_ScriptString", JsonValue::string(hostile));
    script.SetRequest(JsonWriter::write(request), 1);
    auto *table = AddSender<TTableToMobileAppAction>(*this, "Table", {"name=1"});
    // The table name is filled from the request's Search_ScriptString when the action runs.
    table->TableName = "%Request.SearchScript%";
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    // The whole text is taken as one table name, so it is refused before the DROP can run.
    EXPECT_EQ(Failure(*this), "Table: Table \"" + hostile + "\" does not exist in the database.");
    EXPECT_EQ(CountItems(), 3);

    // The same name in other letters is the table itself.
    ActionScript run;
    run.script.Databases()->Assign(*script.Databases());
    request.set("Search_ScriptString", JsonValue::string(items.toUpper()));
    run.script.SetRequest(JsonWriter::write(request), 1);
    auto *again = AddSender<TTableToMobileAppAction>(run, "Table", {"name=1"});
    again->TableName = "%Request.SearchScript%";
    run.RunScript();
    ASSERT_EQ(run.script.Status(), esSuccess) << Failure(run).toStdString();
    EXPECT_EQ(run.Trace(), QStringList{"Table: 3 lines sent to the client"});
}

TEST_P(MobileAppTest, ErrorsEndTheRunAndKeepTheRowsSentBefore)
{
    script.SetRequest(R"({"Type":"Table"})", 2);
    // A row already in the response before the failing action runs; the unknown column nosuch then
    // raises the exception.
    script.MobileApp().AddResponseLine("9", {{"name", Variant("kept")}});
    AddSender<TTableToMobileAppAction>(*this, "Table", {"name=1", "nosuch=1"});
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_TRUE(script.MobileApp().ResponseText().startsWith(R"({"Rows":[{"id":"9","name":"kept"}])"));

    ActionScript run;
    run.script.Databases()->Assign(*script.Databases());
    // SetRequest is left out on purpose here, which is an error, unlike a request of the wrong
    // type.
    AddSender<TSearchForMobileAppAction>(run, "Search", {"name=1"});
    run.RunScript();
    EXPECT_EQ(Failure(run), "Search: No request on the project");
}
