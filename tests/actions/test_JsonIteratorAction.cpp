/*
 * Loops over arrays in the document of the object action J and checks what the iterator's items
 * give on each pass, how the loop ends and what is logged. Linked ties an iterator to J, Item
 * gives it a path and a value name, and a recorder placed among the children notes the named
 * values each time it runs. The iterator's current element lives inside J's document, so J has to
 * be built first, and the element is lost when J builds again or is deleted.
 */
#include "JsonActionFixture.h"

#include "actions/ActionTexts.h"
#include "actions/TBreakAction.h"
#include "actions/TJsonIteratorAction.h"
#include "core/support/CoreTexts.h"

namespace {

using Passes = QList<QList<Variant>>;

// Two orders with two lines and one line, so a loop over the lines inside a loop over the orders
// makes 2 + 1 = 3 passes.
const QString Orders = R"({"orders":[
    {"no":"A1","lines":[{"sku":"x","qty":2},{"sku":"y","qty":1}]},
    {"no":"A2","lines":[{"sku":"z","qty":5}]}]})";

} // namespace

TEST_F(JsonActions, IteratorGivesEachStringOfAnArray)
{
    auto *tags = Linked<TJsonIteratorAction>(script, "Tags", Object(R"({"tags":["a","b","c"]})"));
    tags->Path = "/tags";
    // An item whose path equals the iterator's own path gives the element itself. Paths match in
    // any letter case, so /TAGS fits /tags.
    Item(tags->Values(), "/TAGS", "Tag");
    TValueRecorder *recorder = Recorder(*tags, tags, {"Tag"});
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    EXPECT_EQ(recorder->Passes, (Passes{{Variant("a")}, {Variant("b")}, {Variant("c")}}));
    EXPECT_EQ(log.Texts(mtActionExecuted),
              (QStringList{"J: load from template", "Tags: start", "Tags: executed 3 times"}));
    // The last element stays readable after the loop.
    EXPECT_EQ(tags->GetValue("Tag", false), Variant("c"));
}

TEST_F(JsonActions, SubIteratorWalksTheLinesOfEachOrder)
{
    TJsonObjectAction *object = Object(Orders);
    auto *orders = Linked<TJsonIteratorAction>(script, "Orders", object);
    orders->Path = "/orders";
    Item(orders->Values(), "/orders/no");
    // This path lies outside /orders, so it gives an empty text on each pass and raises no error.
    Item(orders->Values(), "/other/no", "Other");
    auto *lines = Linked<TJsonIteratorAction>(*orders, "Lines", object);
    Add<TRunTestValue>(script, "P")->Text = "lines";
    // Expands to /Orders/lines. The part up to /Orders matches the outer iterator's path, and the
    // rest is looked up in that iterator's current order, not from the document's root.
    lines->Path = "/Orders/%P.Text%";
    lines->SubIterator = true;
    Item(lines->Values(), "/orders/lines/sku");
    Item(lines->Values(), "/orders/lines/qty");
    // This recorder runs once for each line but reads the outer iterator, so A1 is noted twice and
    // A2 once.
    TValueRecorder *recorder = Recorder(*lines, orders, {"no", "Other"});
    TValueRecorder *lineRecorder = Recorder(*lines, lines, {"sku", "qty"});
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    EXPECT_EQ(recorder->Passes, (Passes{{Variant("A1"), Variant(QString())},
                                        {Variant("A1"), Variant(QString())},
                                        {Variant("A2"), Variant(QString())}}));
    EXPECT_EQ(lineRecorder->Passes,
              (Passes{{Variant("x"), Variant(2.0)}, {Variant("y"), Variant(1.0)}, {Variant("z"), Variant(5.0)}}));
}

TEST_F(JsonActions, IteratorElementsOfEveryKind)
{
    // One element of each JSON kind, so the six rows of expected passes below follow this order.
    auto *mixed = Linked<TJsonIteratorAction>(script, "M", Object(R"({"mixed":[1,"x",true,null,{"a":2},[3]]})"));
    mixed->Path = "/mixed";
    Item(mixed->Values(), "/mixed", "Self");
    Item(mixed->Values(), "/mixed/a", "A");
    TValueRecorder *recorder = Recorder(*mixed, mixed, {"Self", "A"});
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    // The recorder notes a raised error as a text. The object {"a":2} has no single value of its
    // own but has a member a, so Self fails and A gives 2. For [3] it is the other way round: Self
    // gives 3 and A fails.
    const Variant notSelf("error: /mixed is not a JSON pair");
    const Variant notA("error: /mixed/a is not a JSON pair");
    // A plain element is the value of every item below the iterator's path.
    EXPECT_EQ(recorder->Passes, (Passes{{Variant(1.0), Variant(1.0)},
                                        {Variant("x"), Variant("x")},
                                        {Variant(true), Variant(true)},
                                        {Variant(QString()), Variant(QString())},
                                        {notSelf, Variant(2.0)},
                                        {Variant(3.0), notA}}));
}

TEST_F(JsonActions, ABreakEndsTheLoopAndItsPassCounts)
{
    auto *tags = Linked<TJsonIteratorAction>(script, "Tags", Object(R"({"tags":["a","b","c"]})"));
    tags->Path = "/tags";
    Item(tags->Values(), "/tags", "Tag");
    TValueRecorder *recorder = Recorder(*tags, tags, {"Tag"});
    // Children run in the order they were added: the recorder notes "a", Stop breaks the loop, and
    // After is not reached. The broken pass still counts, hence "executed 1 times".
    Add<TBreakAction>(*tags, "Stop");
    Log(*tags, "After");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    EXPECT_EQ(recorder->Passes, (Passes{{Variant("a")}}));
    EXPECT_EQ(log.Texts(mtActionExecuted).last(), "Tags: executed 1 times");
    EXPECT_FALSE(Trace().contains("After: ran"));
}

TEST_F(JsonActions, TheExitFlagEndsTheLoop)
{
    auto *tags = Linked<TJsonIteratorAction>(script, "Tags", Object(R"({"tags":["a","b","c"]})"));
    tags->Path = "/tags";
    // Unlike a break, the exit flag also stops the actions after the loop, so Next does not run,
    // yet the script ends with success.
    Add<TRunTestExit>(*tags, "Leave");
    Log(script, "Next");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    EXPECT_EQ(log.Texts(mtActionExecuted).last(), "Tags: executed 1 times");
    EXPECT_FALSE(Trace().contains("Next: ran"));
}

TEST_F(JsonActions, IteratorFailures)
{
    struct Case
    {
        const char *name;
        QString path;
        bool subIterator;
        QString error;
    };
    // A path that finds nothing and a node that is no array raise different errors. In the last
    // case /order/lines does exist, but a sub-iterator with no iterator around it has no element
    // to start from.
    const Case cases[] = {
        {"no member", "/missing", false, "Cannot find node /missing"},
        {"a text", "/name", false, CoreTexts::InvalidClassTypecast},
        {"an object", "/order", false, CoreTexts::InvalidClassTypecast},
        {"a sub-iterator outside an iterator", "/order/lines", true, "Cannot find node /order/lines"},
    };
    TJsonObjectAction *object = Object(R"({"name":"Ann","order":{"lines":[1]}})");
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        auto *iterator = Linked<TJsonIteratorAction>(script, "It", object);
        iterator->Path = test.path;
        iterator->SubIterator = test.subIterator;
        RunScript();
        EXPECT_EQ(script.Status(), esException);
        EXPECT_EQ(log.Texts(mtActionError).last(), "It: " + test.error);
        // Takes the iterator out of the script, so that the next case runs with a single action
        // named It.
        delete iterator;
    }
    auto *unlinked = Add<TJsonIteratorAction>(script, "Unlinked");
    unlinked->Path = "/order/lines";
    Item(unlinked->Values(), "/order/lines", "Line");
    // Reading needs a current element and reports that first, although the link is missing as
    // well; running reports the missing document.
    EXPECT_EQ(ErrorOf([&] { unlinked->GetValue("Line", false); }), "Action Unlinked has no current element");
    EXPECT_EQ(ErrorOf([&] { unlinked->Execute(); }), "Action Unlinked has no JSON document");
}

// Elements live in the object action's document: once it has been built
// again, an element held from before is gone, and reading it raises.
TEST_F(JsonActions, AnElementOfADocumentBuiltAgainIsNeverRead)
{
    TJsonObjectAction *object = Object(R"({"tags":["a","b"]})");
    auto *tags = Linked<TJsonIteratorAction>(script, "Tags", object);
    tags->Path = "/tags";
    Item(tags->Values(), "/tags", "Tag");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    EXPECT_EQ(tags->GetValue("Tag", false), Variant("b"));
    const QString gone = ActionTexts::JsonElementGone.arg("Tags", "J");

    // The template is unchanged, but a build makes a new document, so the element "b" held from
    // the last run is gone even though the text is the same.
    object->Execute();
    EXPECT_EQ(ErrorOf([&] { tags->GetValue("Tag", false); }), gone);
    object->Template = QStringList{"{not json"};
    // A build that fails drops the old document too, so the element does not come back.
    EXPECT_THROW(object->Execute(), Exception);
    EXPECT_EQ(ErrorOf([&] { tags->GetValue("Tag", false); }), gone);
    object->Template = QStringList{R"({"tags":["c"]})"};
    RunScript();
    EXPECT_EQ(tags->GetValue("Tag", false), Variant("c"));
    delete object;
    // The message still names J after J is deleted, so the iterator cannot be asking the object
    // for its name at this point.
    EXPECT_EQ(ErrorOf([&] { tags->GetValue("Tag", false); }), gone);
}

TEST_F(JsonActions, AChildThatBuildsTheDocumentAgainEndsTheLoopWithAnError)
{
    TJsonObjectAction *object = Object(R"({"tags":["a","b","c"]})");
    auto *tags = Linked<TJsonIteratorAction>(script, "Tags", object);
    tags->Path = "/tags";
    Item(tags->Values(), "/tags", "Tag");
    TValueRecorder *recorder = Recorder(*tags, tags, {"Tag"});
    // A child that builds the iterated document again.
    struct Rerun : TJuxScriptAction
    {
        using TJuxScriptAction::TJuxScriptAction;
        void Execute() override { Target->Execute(); }
        TJsonObjectAction *Target = nullptr;
    };
    // Runs after the recorder in the first pass. "a" is noted, J is built again, and the iterator
    // raises instead of moving on to "b". The log gets both the error and the count of the one
    // pass.
    Add<Rerun>(*tags, "Rerun")->Target = object;
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(recorder->Passes, (Passes{{Variant("a")}}));
    EXPECT_EQ(log.Texts(mtActionError).last(), "Tags: " + ActionTexts::JsonElementGone.arg("Tags", "J"));
    EXPECT_EQ(log.Texts(mtActionExecuted).last(), "Tags: executed 1 times");
}

TEST_F(JsonActions, IteratorOffersItsItemsOnly)
{
    // Listing the variables needs neither a link nor a document. An item without a name takes the
    // last part of its path, so /rows/id is offered as It.id.
    auto *iterator = Add<TJsonIteratorAction>(script, "It");
    Item(iterator->Values(), "/rows/id");
    Item(iterator->Values(), "/rows/name", "Name");
    QStringList variables;
    iterator->GetVariables(variables);
    EXPECT_EQ(variables, (QStringList{"It.id", "It.Name"}));
    EXPECT_TRUE(iterator->HasVariables());
}
