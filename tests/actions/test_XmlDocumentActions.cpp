/*
 * Runs the XML document, read, iterator and write actions in a script and compares values, error
 * texts, log lines and loop passes with exact expectations. A test typically creates a document
 * action, links the other actions to it, gives them path items and calls RunScript, which builds
 * the document before the linked actions use it. Recorders placed under an iterator keep one list
 * of values for each pass. Values are mostly asked for after the run, so they show the state the
 * script left behind. Some tests rebuild or change the document while an iterator still refers to
 * one of its nodes.
 */
#include "XmlActionFixture.h"

#include "actions/ActionTexts.h"
#include "actions/FindXmlNode.h"
#include "actions/TXmlIteratorAction.h"
#include "actions/TXmlReadAction.h"
#include "actions/TXmlWriteAction.h"

namespace {

using Passes = QList<QList<Variant>>;

// Order A1 has two lines and A2 has one, so a walk over the lines of both gives x 2, y 1, z 5. The
// uneven split makes a line taken from the wrong order show up in the recorded values.
const QString Orders = QStringLiteral(R"(<?xml version="1.0"?>
<Orders>
  <Order no="A1">
    <Lines><Line sku="x">2</Line><Line sku="y">1</Line></Lines>
  </Order>
  <Order no="A2">
    <Lines><Line sku="z">5</Line></Lines>
  </Order>
</Orders>)");

} // namespace

// The path is walked from the top of the document one step at a time, and each step is compared
// with the element name without regard to letter case.
TEST_F(XmlActions, FindXmlNodeWalksNamesWithoutLetterCase)
{
    XmlDocument doc;
    // The prefix is compared as part of the name: NS:tag finds ns:Tag although the document
    // declares no prefix spelled NS.
    doc.LoadFromText("<Order><Item>1</Item><ns:Tag xmlns:ns=\"urn:n\">t</ns:Tag></Order>");
    EXPECT_EQ(FindXmlNode(doc.Top(), "/ORDER/item").Value(), "1");
    EXPECT_EQ(FindXmlNode(doc.Top(), "/order/NS:tag").Value(), "t");
    // A path has to begin with a slash. Without one the lookup fails even though both elements
    // exist, and the message ends with an empty name.
    EXPECT_EQ(ErrorOf([&] { FindXmlNode(doc.Top(), "Order/Item"); }), "Cannot find XML node ");
    // The message names the step where the walk stopped, Missing, and neither the whole path nor
    // the later step x.
    EXPECT_EQ(ErrorOf([&] { FindXmlNode(doc.Top(), "/Order/Missing/x"); }), "Cannot find XML node Missing");
}

// Paths are resolved when a value is asked for, not when the action runs. That is why the script
// succeeds although two of the five items cannot be read.
TEST_F(XmlActions, ReadGivesValuesAndAttributesAsTheyAreAskedFor)
{
    TXmlObjectAction *object = Object(Orders);
    auto *read = Linked<TXmlReadAction>(script, "R", object);
    Item(read->Values(), "/Orders/Order", "No", "no");
    // Without a name the item is known by the last step of its path as it is spelled there, here
    // line. Three elements match the path, and the first one in the document gives the value 2.
    Item(read->Values(), "/orders/order/lines/line");
    // A missing attribute on an existing node reads as empty text, whereas a missing node raises
    // an error.
    Item(read->Values(), "/Orders/Order", "Missing", "missing");
    // Order holds only child elements, so asking for its text raises an error instead of joining
    // the texts below it.
    Item(read->Values(), "/Orders/Order", "Whole");
    Item(read->Values(), "/Orders/Nothing/x", "Nothing");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    EXPECT_EQ(read->GetValue("No", false), Variant("A1"));
    EXPECT_EQ(read->GetValue("line", false), Variant("2"));
    EXPECT_EQ(read->GetValue("Missing", false), Variant(""));
    EXPECT_EQ(ErrorOf([&] { read->GetValue("Whole", false); }), "XML node Order has no text value");
    EXPECT_EQ(ErrorOf([&] { read->GetValue("Nothing", false); }), "Cannot find XML node Nothing");
    // Element names ignore letter case but item names do not: the item is No, and no is unknown.
    EXPECT_EQ(ErrorOf([&] { read->GetValue("no", false); }), "Cannot find path no");
    QStringList variables;
    read->GetVariables(variables);
    // The names come in item order and include the items whose reading fails, since listing them
    // does not look at the document.
    EXPECT_EQ(variables, (QStringList{"R.No", "R.line", "R.Missing", "R.Whole", "R.Nothing"}));
}

// Three states are told apart: no document action linked, a linked one that has not run yet, and
// an iterator that stands on no node.
TEST_F(XmlActions, ActionsWithoutADocumentSaySo)
{
    auto *read = Add<TXmlReadAction>(script, "R");
    Item(read->Values(), "/a");
    EXPECT_EQ(ErrorOf([&] { read->GetValue("a", false); }), "Action R has no XML document");
    auto *object = Add<TXmlObjectAction>(script, "X");
    read->SetXmlObject(object);
    // The link now exists, so the message blames X, which has not built its document, and no
    // longer R.
    EXPECT_EQ(ErrorOf([&] { read->GetValue("a", false); }), "Action X has no XML document");
    auto *iterator = Linked<TXmlIteratorAction>(script, "It", object);
    EXPECT_EQ(ErrorOf([&] { iterator->GetValue("CurrentNodeName", false); }), "Action It has no current node");
    delete object;
    // Deleting the document action must clear the link in the read action, or the next read would
    // follow a dangling pointer.
    EXPECT_EQ(read->XmlObject(), nullptr);
}

// An iterator passes over the children of the node at its path. A sub-iterator starts from the
// current node of the enclosing iterator, and its path may either name that node
// (/Orders/Order/Lines) or leave it out (/Orders/Lines). Both forms must give the same passes.
TEST_F(XmlActions, SubIteratorsWithBothPathFormsWalkTheLinesOfEachOrder)
{
    TXmlObjectAction *object = Object(Orders);
    auto *orders = Linked<TXmlIteratorAction>(script, "Orders", object);
    orders->Path = "/Orders";
    Item(orders->Values(), "/Orders/Order", "No", "no");
    QList<TValueRecorder *> recorders;
    for (const QString &path : {QStringLiteral("/Orders/Order/Lines"), QStringLiteral("/Orders/Lines")}) {
        // Two recorders are added per round, so the names become Lines0 and Lines2, which keeps
        // them distinct.
        auto *lines = Linked<TXmlIteratorAction>(*orders, "Lines" + QString::number(recorders.size()), object);
        lines->Path = path;
        lines->SubIterator = true;
        Item(lines->Values(), path + "/Line", "Sku", "sku");
        Item(lines->Values(), path + "/Line", "Qty");
        recorders.append(Recorder(*lines, lines, {"CurrentNodeName", "Sku", "Qty"}));
        // This recorder runs in the inner loop but asks the outer iterator, so it shows which
        // order was current during each line: A1, A1, A2.
        recorders.append(Recorder(*lines, orders, {"No"}, "Outer"));
    }
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Even positions hold the inner values and odd ones the outer value, in the order the
        // recorders were appended above.
        EXPECT_EQ(recorders[2 * i]->Passes, (Passes{{Variant("Line"), Variant("x"), Variant("2")},
                                                    {Variant("Line"), Variant("y"), Variant("1")},
                                                    {Variant("Line"), Variant("z"), Variant("5")}}));
        EXPECT_EQ(recorders[2 * i + 1]->Passes, (Passes{{Variant("A1")}, {Variant("A1")}, {Variant("A2")}}));
    }
    // The outer iterator logs its count after its last pass, hence after the messages of both
    // inner loops. It made two passes, one per order.
    EXPECT_EQ(log.Texts(mtActionExecuted).last(), "Orders: executed 2 times");
}

TEST_F(XmlActions, CurrentNodeNameIsMatchedWithItsLetterCase)
{
    TXmlObjectAction *object = Object("<a><b/><c/></a>");
    auto *iterator = Linked<TXmlIteratorAction>(script, "It", object);
    iterator->Path = "/a";
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    // After a finished loop the iterator stays on the node of its last pass, here c.
    EXPECT_EQ(iterator->GetValue("CurrentNodeName", false), Variant("c"));
    EXPECT_EQ(ErrorOf([&] { iterator->GetValue("currentnodename", false); }), "Cannot find path currentnodename");
    // An item may differ from the built-in name by letter case alone, and both stay reachable. The
    // item is found without another run; its empty value comes from the attribute id, which c
    // lacks.
    Item(iterator->Values(), "/a/c", "currentnodename", "id");
    EXPECT_EQ(iterator->GetValue("currentnodename", false), Variant(""));
    QStringList variables;
    iterator->GetVariables(variables);
    EXPECT_EQ(variables, (QStringList{"It.CurrentNodeName", "It.currentnodename"}));
}

// The sub-iterator sits directly in the script, so there is no current node to start from and the
// run ends with an exception.
TEST_F(XmlActions, SubIteratorWithoutAnEnclosingIteratorFails)
{
    TXmlObjectAction *object = Object(Orders);
    auto *lines = Linked<TXmlIteratorAction>(script, "Lines", object);
    lines->Path = "/Orders/Order/Lines";
    lines->SubIterator = true;
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(log.Texts(mtActionError).last(),
              "Lines: " + ActionTexts::XmlNoParentIterator.arg("Lines", "/Orders/Order/Lines"));
}

// Building the document again replaces its nodes, so an iterator still holding one must notice
// this and raise an error instead of touching freed memory.
TEST_F(XmlActions, ANodeOfADocumentBuiltAgainRaisesInsteadOfBeingRead)
{
    TXmlObjectAction *object = Object("<a><b>1</b><b>2</b></a>");
    auto *iterator = Linked<TXmlIteratorAction>(script, "It", object);
    iterator->Path = "/a";
    Item(iterator->Values(), "/a/b", "B");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    EXPECT_EQ(iterator->GetValue("B", false), Variant("2"));
    const QString gone = ActionTexts::XmlNodeGone.arg("It", "X");
    // Only the document action is executed, so the iterator gets no chance to move to a node of
    // the new document.
    object->Execute();
    EXPECT_EQ(ErrorOf([&] { iterator->GetValue("B", false); }), gone);
    EXPECT_EQ(ErrorOf([&] { iterator->GetValue("CurrentNodeName", false); }), gone);
    delete object;
    // The message still names X after X is deleted, so that name cannot be fetched from the
    // document action at this point.
    EXPECT_EQ(ErrorOf([&] { iterator->GetValue("B", false); }), gone);
}

TEST_F(XmlActions, AChildThatBuildsTheDocumentAgainEndsTheLoopWithAnError)
{
    TXmlObjectAction *object = Object("<a><b>1</b><b>2</b><b>3</b></a>");
    auto *iterator = Linked<TXmlIteratorAction>(script, "It", object);
    iterator->Path = "/a";
    Item(iterator->Values(), "/a/b", "B");
    // The recorder is added before the rebuilding action, so it sees the value 1 of the first pass
    // before the node goes away.
    TValueRecorder *recorder = Recorder(*iterator, iterator, {"B"});
    struct Rerun : TJuxScriptAction
    {
        using TJuxScriptAction::TJuxScriptAction;
        void Execute() override { Target->Execute(); }
        TXmlObjectAction *Target = nullptr;
    };
    // Target must be set before the script runs, because Execute calls through it on the first
    // pass.
    Add<Rerun>(*iterator, "Rerun")->Target = object;
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(recorder->Passes, (Passes{{Variant("1")}}));
    EXPECT_EQ(log.Texts(mtActionError).last(), "It: " + ActionTexts::XmlNodeGone.arg("It", "X"));
    // The broken pass is counted too: the log reports one execution even though the loop ends with
    // an error.
    EXPECT_EQ(log.Texts(mtActionExecuted).last(), "It: executed 1 times");
}

// An item with neither attribute nor value adds a new element each time, and later paths go to the
// newest one. So the second Row item opens a second row, Id 2 lands there, and so does the
// attribute last.
TEST_F(XmlActions, WriteBuildsRepeatedRowsThroughEmptyItems)
{
    TXmlObjectAction *object = Object("");
    // Without indentation the whole text can be compared as one line.
    object->AutoIndent = false;
    auto *write = Linked<TXmlWriteAction>(script, "W", object);
    Item(write->Values(), "/Export/Row");
    Item(write->Values(), "/Export/Row/Id", {}, {}, "1");
    Item(write->Values(), "/Export/Row");
    Item(write->Values(), "/Export/Row/Id", {}, {}, "2");
    Item(write->Values(), "/Export", {}, "count", "2");
    Item(write->Values(), "/Export/Row", {}, "last", "yes");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    EXPECT_EQ(object->GetValue("XML", false).toText(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Export count=\"2\"><Row><Id>1</Id></Row>"
              "<Row last=\"yes\"><Id>2</Id></Row></Export>");
    // The log has no line for the element Export or for its attribute count, while the same steps
    // on Row and Id are logged.
    EXPECT_EQ(log.Texts(mtActionExecuted),
              (QStringList{"X: empty XML", "W: add node Row", "W: add node Id", "W: node Id to 1",
                           "W: add node Row", "W: add node Id", "W: node Id to 2", "W: attribute last to yes"}));
}

TEST_F(XmlActions, WriteReplacesChildrenByItsValueAndFailsOnASecondDocumentElement)
{
    TXmlObjectAction *object = Object("<a><b><c/></b></a>");
    object->AutoIndent = false;
    auto *write = Linked<TXmlWriteAction>(script, "W", object);
    Item(write->Values(), "/a/b", {}, {}, "text");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    EXPECT_TRUE(object->GetValue("XML", false).toText().endsWith("<a><b>text</b></a>"));
    // The second run builds the document anew from its template, writes /a/b again and then fails
    // on /other, since an XML document can have only one top element.
    Item(write->Values(), "/other", {}, {}, "x");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(log.Texts(mtActionError).last(), "W: The XML document already has the document element a");
}

// Renaming works on the stored texts alone, so nothing is run and no action called Old has to
// exist.
TEST_F(XmlActions, RenamingCoversThePathsAndTheWrittenTexts)
{
    auto *iterator = Add<TXmlIteratorAction>(script, "It");
    iterator->Path = "/%Old.Text%/a";
    Item(iterator->Values(), "/%Old.Text%/b");
    auto *write = Add<TXmlWriteAction>(script, "W");
    Item(write->Values(), "/x", {}, "%Old.Name%", "%Old.Value%");
    iterator->RenameAction("Old", "New");
    write->RenameAction("Old", "New");
    EXPECT_EQ(iterator->Path, "/%New.Text%/a");
    EXPECT_EQ(iterator->Values()->GetItem(0)->Path, "/%New.Text%/b");
    EXPECT_EQ(write->Values()->GetItem(0)->Attribute, "%New.Name%");
    EXPECT_EQ(write->Values()->GetItem(0)->Value, "%New.Value%");
    EXPECT_TRUE(write->References("New"));
    EXPECT_FALSE(write->References("Old"));
}

// Comments, texts and CDATA sections each get a pass under their DOM names. The line breaks and
// blanks between elements give none, so five passes remain.
TEST_F(XmlActions, IteratorPassesOverChildrenOfEveryKindInDocumentOrder)
{
    TXmlObjectAction *object = Object("<a>\n  <b>1</b>\n  <!-- note -->\n  text<![CDATA[raw]]><c/>\n</a>");
    auto *iterator = Linked<TXmlIteratorAction>(script, "It", object);
    iterator->Path = "/A";
    TValueRecorder *recorder = Recorder(*iterator, iterator, {"CurrentNodeName"});
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    EXPECT_EQ(recorder->Passes, (Passes{{Variant("b")}, {Variant("#comment")}, {Variant("#text")},
                                        {Variant("#cdata-section")}, {Variant("c")}}));
}

// A write inside the loop may free the node of the pass; only then does the
// loop end with an error. Rewriting a text, or freeing nodes elsewhere,
// leaves the loop going.
struct WriteInLoopCase
{
    const char *writtenPath;
    TExecuteStatus status;
    // Counts the pass that fails as well, because the recorder runs before the write.
    int passes;
};

class XmlWriteInLoop : public XmlActions, public ::testing::WithParamInterface<WriteInLoopCase>
{
};

TEST_P(XmlWriteInLoop, EndsTheLoopOnlyWhenItFreesTheNodeOfThePass)
{
    const WriteInLoopCase &c = GetParam();
    TXmlObjectAction *object = Object("<r><a><b>1</b><b>2</b></a><z><y/></z></r>");
    auto *iterator = Linked<TXmlIteratorAction>(script, "It", object);
    iterator->Path = "/r/a";
    Item(iterator->Values(), "/r/a/b", "B");
    TValueRecorder *recorder = Recorder(*iterator, iterator, {"B"});
    // As a child of the iterator the write runs once in each pass, after the recorder.
    auto *write = Linked<TXmlWriteAction>(*iterator, "W", object);
    Item(write->Values(), c.writtenPath, {}, {}, "new");
    RunScript();
    EXPECT_EQ(script.Status(), c.status) << Errors();
    EXPECT_EQ(recorder->Passes.size(), c.passes);
    if (c.status == esException) {
        EXPECT_EQ(log.Texts(mtActionError).last(), "It: " + ActionTexts::XmlNodeGone.arg("It", "X"));
    }
}

// The current node is a b. Writing /r/a/b changes only a text and writing /r/z frees only y, so
// both passes run. Writing /r/a replaces its children, and writing /r removes a together with
// them, so the loop stops after one pass.
INSTANTIATE_TEST_SUITE_P(Writes, XmlWriteInLoop,
                         ::testing::Values(WriteInLoopCase{"/r/a/b", esSuccess, 2},
                                           WriteInLoopCase{"/r/z", esSuccess, 2},
                                           WriteInLoopCase{"/r/a", esException, 1},
                                           WriteInLoopCase{"/r", esException, 1}));
