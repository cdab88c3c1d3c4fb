/*
 * Reads single values out of a JSON document by path, and checks how paths and value names are
 * matched and what happens without a document. GetValue finds the item by its name, expands the
 * path and searches the linked object action's document at that moment, so the document must have
 * been built by a run or by PrepareDesignTimeValue. The last two tests take the write action
 * along: they rename actions and parameters inside path items, and store and reload items together
 * with the link.
 */
#include "JsonActionFixture.h"

#include "actions/TJsonReadAction.h"
#include "actions/TJsonWriteAction.h"
#include "core/script/ScriptFile.h"
#include "platform/streaming/ComponentText.h"

namespace {

const QString Order = R"({"total":12.5,"note":null,"order":{"id":7,"lines":[1]},"name":"Ann","paid":true,"count":3})";

} // namespace

TEST_F(JsonActions, ReadKeepsTheKindOfEachValue)
{
    auto *read = Linked<TJsonReadAction>(script, "R", Object(Order));
    struct Case
    {
        QString path;
        Variant expected; // a text beginning with "error: " is the message raised
    };
    // Member names match in any letter case, so /ORDER/ID gives 7, but the leading slash is
    // required. Numbers come back as doubles, also whole ones, and null as an empty text. Objects
    // and arrays have no single value and raise.
    const Case cases[] = {
        {"/total", Variant(12.5)},
        {"/note", Variant(QString())},
        {"/order", Variant("error: /order is not a JSON pair")},
        {"/order/lines", Variant("error: /order/lines is not a JSON pair")},
        {"/missing", Variant("error: /missing is not a JSON pair")},
        {"/ORDER/ID", Variant(7.0)},
        {"/name", Variant("Ann")},
        {"/paid", Variant(true)},
        {"/count", Variant(3.0)},
        // A path through null ends at the null member; through text it
        // finds nothing.
        {"/note/deeper", Variant(QString())},
        {"/name/deeper", Variant("error: /name/deeper is not a JSON pair")},
        {"total", Variant("error: total is not a JSON pair")},
    };
    // One run builds the document for all cases; only the read action's items change after it.
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    for (const Case &test : cases) {
        SCOPED_TRACE(test.path.toStdString());
        // Lookup takes the first item of a name, so the V of the previous case has to go.
        read->Values()->clear();
        Item(read->Values(), test.path, "V");
        Variant value;
        try {
            value = read->GetValue("V", false);
        } catch (const Exception &error) {
            value = Variant("error: " + error.message());
        }
        EXPECT_EQ(value, test.expected);
    }
}

TEST_F(JsonActions, ReadFindsItsItemsByValueName)
{
    auto *read = Linked<TJsonReadAction>(script, "R", Object(R"({"a":{"total":1},"b":{"total":2},"x":3})"));
    Add<TRunTestValue>(script, "P")->Text = "b";
    // Without a name an item is called by the last part of its path, so this one and /b/total are
    // both "total", and the first gives 1. %P.Text% is "b", so BTotal reads /b/total and gives 2.
    Item(read->Values(), "/a/total");
    Item(read->Values(), "/%P.Text%/total", "BTotal");
    Item(read->Values(), "/b/total");
    Item(read->Values(), "x");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    EXPECT_EQ(read->GetValue("total", false), Variant(1.0)); // the first item of that name
    EXPECT_EQ(read->GetValue("BTotal", false), Variant(2.0));
    EXPECT_EQ(ErrorOf([&] { read->GetValue("x", false); }), "x is not a JSON pair");
    // Value names are matched by exact letter case, unlike the member names in a path.
    EXPECT_EQ(ErrorOf([&] { read->GetValue("Total", false); }), "Cannot find path Total");
    EXPECT_EQ(ErrorOf([&] { read->GetValue("btotal", false); }), "Cannot find path btotal");
    QStringList variables;
    read->GetVariables(variables);
    EXPECT_EQ(variables, (QStringList{"R.total", "R.BTotal", "R.total", "R.x"}));
    EXPECT_TRUE(read->HasVariables());
    // Values are looked up when they are asked for.
    EXPECT_EQ(script.ActionByName("P")->GetValue("Text", false).toText(), "b");
    static_cast<TRunTestValue *>(script.ActionByName("P"))->Text = "a";
    // The path now expands to /a/total, so the value changes from 2 to 1 without another run.
    EXPECT_EQ(read->GetValue("BTotal", false), Variant(1.0));
}

TEST_F(JsonActions, ReadWithoutADocumentFails)
{
    auto *unlinked = Add<TJsonReadAction>(script, "Unlinked");
    Item(unlinked->Values(), "/total");
    // With no link the message names the reading action; with a link to an object that is not
    // built yet, it names that object.
    EXPECT_EQ(ErrorOf([&] { unlinked->GetValue("total", false); }), "Action Unlinked has no JSON document");

    TJsonObjectAction *object = Object(Order);
    auto *read = Linked<TJsonReadAction>(script, "R", object);
    Item(read->Values(), "/total");
    EXPECT_EQ(ErrorOf([&] { read->GetValue("total", false); }), "Action J has no JSON document");
    // The designer builds the linked document for its sample values.
    read->PrepareDesignTimeValue();
    EXPECT_EQ(read->GetValue("total", false), Variant(12.5));

    delete object;
    // Deleting the object clears the link, so the message names the reading action again.
    EXPECT_EQ(read->JsonObject(), nullptr);
    EXPECT_EQ(ErrorOf([&] { read->GetValue("total", false); }), "Action R has no JSON document");
}

TEST_F(JsonActions, RenamesAndReferencesReachThePathItems)
{
    TJsonObjectAction *object = Object("{}");
    auto *read = Linked<TJsonReadAction>(script, "R", object);
    auto *write = Linked<TJsonWriteAction>(script, "W", object);
    // Holds an action reference, a parameter reference and plain text that merely contains "Old".
    // A rename must change the first two and leave MyOld.x alone.
    const QString text = "/%Old.Id%/%Par%/MyOld.x";
    for (TJSONValues *values : {read->Values(), write->Values()}) {
        // The same text serves as path and as value, which shows where each action looks for
        // templates.
        TJSONPath *item = Item(values, text, "Old.Name", TJSONPath::vtString, text);
        Q_UNUSED(item);
    }
    EXPECT_TRUE(read->References("Old"));
    // The link to J counts as a reference although no path names it. Names are compared by exact
    // letter case, and a parameter is not an action.
    EXPECT_TRUE(read->References("J"));
    EXPECT_FALSE(read->References("j"));
    EXPECT_FALSE(read->References("Par"));
    read->RenameAction("Old", "New");
    read->RenameParameter("Par", "Arg");
    write->RenameAction("Old", "New");
    write->RenameParameter("Par", "Arg");
    const QString renamed = "/%New.Id%/%Arg%/MyOld.x";
    // The read action's values are never templates; the write action's are.
    EXPECT_EQ(read->Values()->GetItem(0)->Path, renamed);
    EXPECT_EQ(read->Values()->GetItem(0)->Value, text);
    EXPECT_EQ(write->Values()->GetItem(0)->Path, renamed);
    EXPECT_EQ(write->Values()->GetItem(0)->Value, renamed);
    // The name a value is offered under is no template, so the rename leaves it alone although it
    // begins with "Old.".
    EXPECT_EQ(write->Values()->GetItem(0)->VariableName, "Old.Name");
    EXPECT_FALSE(read->References("Old"));
    EXPECT_TRUE(read->References("New"));

    write->Values()->GetItem(0)->Path = "/a";
    EXPECT_TRUE(write->References("New")); // through its value
    write->Values()->GetItem(0)->Value = "MyNew.x";
    // Neither the path nor the value holds %New. any more, and "MyNew.x" is plain text, so the
    // reference is gone.
    EXPECT_FALSE(write->References("New"));
}

TEST_F(JsonActions, PathItemsAndTheLinkAreStoredWithTheAction)
{
    TJsonObjectAction *object = Object("{}");
    auto *write = Linked<TJsonWriteAction>(script, "W", object);
    // Has neither a value nor a name, and the stored text leaves both out instead of writing them
    // empty.
    Item(write->Values(), "/rows", {}, TJSONPath::vtArray);
    Item(write->Values(), "/rows/total", "T", TJSONPath::vtNumber, "%V.Value%");
    const QString written = ActionComponentText(write);
    // The link is stored as the plain name J, so it can be restored only where an action of that
    // name is found.
    EXPECT_EQ(written, "object W: TJsonWriteAction\r\n"
                       "  JsonObject = J\r\n"
                       "  Values = <\r\n"
                       "    item\r\n"
                       "      Path = '/rows'\r\n"
                       "      ValueType = vtArray\r\n"
                       "    end\r\n"
                       "    item\r\n"
                       "      Path = '/rows/total'\r\n"
                       "      Value = '%V.Value%'\r\n"
                       "      ValueType = vtNumber\r\n"
                       "      VariableName = 'T'\r\n"
                       "    end>\r\n"
                       "end\r\n");
    QStringList lines;
    // The whole script is written, not just W, so that J is there for the link when it is read
    // again.
    WriteComponentToText(&script, lines);
    TJuxtornScript reread;
    ReadRootFromText(&reread, lines, true);
    auto *copy = qobject_cast<TJsonWriteAction *>(reread.ActionByName("W"));
    ASSERT_NE(copy, nullptr);
    // The link has to lead to the J of the reread script and not to the object of the first one.
    EXPECT_EQ(copy->JsonObject(), reread.ActionByName("J"));
    EXPECT_EQ(ActionComponentText(copy), written);
}
