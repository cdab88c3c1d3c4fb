/*
 * Tests the component text form in both directions: trees of the test classes are written as text,
 * and texts are read into fresh scripts whose values are then checked. makeTree and the fixture
 * roundtrip.txt stand for the same tree, so writing, rereading and the restored objects can each
 * be tested against it. The later tests use short texts to separate property errors, which are
 * reported while reading goes on, from exceptions that stop it. Tests that do not go through
 * readText register the classes themselves.
 */
#include "TestClasses.h"

#include "platform/streaming/ComponentReader.h"
#include "platform/streaming/ComponentText.h"
#include "platform/streaming/ComponentWriter.h"
#include "platform/streaming/StreamError.h"
#include "platform/streaming/TextFormFormatter.h"
#include "platform/streaming/TextFormParser.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Turns each byte into the character of the same value. If the file cannot be opened, the test is
// marked as failed but goes on with an empty text.
QString fixture(const QString &name)
{
    QFile file(QStringLiteral(BRIMVALE_FIXTURES "/streaming/") + name);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name.toStdString();
    return QString::fromLatin1(file.readAll());
}

// Ends every line with CR LF, the last one included, so the result can be compared with a whole
// fixture file.
QString textOf(const TComponent *root)
{
    QStringList lines;
    WriteComponentToText(root, lines);
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QStringList linesOf(const QString &text)
{
    // Two lines that each end in CR LF split into three pieces, the last one empty. Dropping it
    // gives back the lines textOf joined. split returns at least one piece here, so last() has
    // something to look at even for an empty text.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Reads text into a fresh script and collects the property errors.
struct ReadResult
{
    // Held on the heap, so the script keeps its address when the result is returned and its nodes'
    // parent pointers stay valid.
    std::unique_ptr<TTestScript> root = std::make_unique<TTestScript>();
    QList<StreamReadError> errors;
};

ReadResult readText(const QString &text)
{
    registerTestClasses();
    ReadResult result;
    // The handler only collects, so reading goes on after a property error. It refers to result,
    // which outlives the reader. Exceptions of the parser or the reader pass through to the test.
    ComponentReader reader([&](const StreamReadError &error) { result.errors += error; });
    reader.readRoot(result.root.get(), TextFormParser::parse(text));
    return result;
}

// A tree that uses every kind of property: scalars of each type, an
// enumeration and a set, a nested object, a record, string lists, binary
// data, variants of each kind, a special type, a collection, references
// forward and backward, and nested children.
std::unique_ptr<TTestScript> makeTree()
{
    auto root = std::make_unique<TTestScript>();
    root->setTag(7);
    root->Caption = QStringLiteral("Demo");
    root->Count = -42;
    // 2^53 + 1, which a double cannot hold, so a detour through floating point would change it.
    root->Big = 9007199254740993;
    root->Ratio = 0.1;
    root->Enabled = false;
    root->Align = TTestNode::taCenter;
    root->font()->Name = QStringLiteral("Courier New");
    root->font()->Style = TTestFont::fsBold | TTestFont::fsUnderline;
    // Covers plain text, an empty line, a control character and a text that has to be cut.
    root->Lines = {QStringLiteral("first line"), QString(), QStringLiteral("tab\there"),
                   QStringLiteral("This line is longer than sixty-four characters, so it is cut into pieces.")};
    root->Value = 12;
    // Bytes 0 to 39, so the data includes a zero byte and control characters that must not be
    // taken as text or as its end.
    for (int i = 0; i < 40; ++i)
        root->Data += char(i);
    root->Separator = u',';
    root->Margins = {5, -3};
    root->Color = {0x0000FF};
    // The property is declared STORED false, so this text must be absent from what is written, and
    // Secret is empty after reading.
    root->Secret = QStringLiteral("never written");
    // Needs care on three counts: a letter beyond ASCII, the euro sign, which does not fit into
    // one Latin-1 byte, and quotes inside a quoted text.
    root->Title = QStringLiteral("Caf\u00e9 \u20ac 'quoted'");
    root->Mode = TTestScript::tmMockup;

    TTestNode *node1 = root->addChild(QStringLiteral("Node1"), root.get());
    // Node1a hangs below Node1 but is owned by the root: the object addChild is called on sets the
    // place in the tree, the owner argument sets the lifetime.
    TTestNode *node1a = node1->addChild(QStringLiteral("Node1a"), root.get());
    TTestNode *node2 = root->addChild(QStringLiteral("Node2"), root.get());
    TTestNode *node3 = root->addChild(QStringLiteral("Node3"), root.get());

    TTestItem *one = root->addItem();
    one->Caption = QStringLiteral("One");
    // Points forward: the items are written with the root's properties, before the block of Node2.
    one->Link = node2;
    TTestItem *two = root->addItem();
    two->Width = 10;
    two->Values = {QStringLiteral("a"), QStringLiteral("b")};

    node1->Visible = true;
    node1->Value = 2.5;
    // Points forward to a later sibling, while the Target of node2 below points back to a node
    // already written. A reader has to cope with both.
    node1->Target = node2;
    // No name is known for this value, so it covers the colour stored as a number; the root's
    // 0x0000FF covers the one stored by name.
    node1->Color = {0x123456};
    node1a->Caption = QStringLiteral("The caption of this node is long enough to need three pieces: it holds "
                                     "more than one hundred and twenty-eight characters in all. And a tail.");
    node1a->Value = QStringLiteral("text");
    node1a->Separator = QChar(0xE9);
    node2->Value = true;
    node2->Target = node1a;
    node3->Big = -1;
    // A variant that holds a null pointer, as opposed to one that was never set. Reading must
    // restore this type, not just leave the value empty.
    node3->Value = QVariant::fromValue(nullptr);
    return root;
}

} // namespace

// The temporary tree lives until the end of the full expression, so textOf may work on the bare
// pointer.
TEST(ComponentStreaming, WritesEveryKindOfPropertyAsTheFixtureShows)
{
    registerTestClasses();
    EXPECT_EQ(textOf(makeTree().get()), fixture(QStringLiteral("roundtrip.txt")));
}

// Does not depend on makeTree: a value that reading loses or alters is missing from the second
// text or differs there.
TEST(ComponentStreaming, ReadingAndWritingAgainGivesTheSameBytes)
{
    registerTestClasses();
    const QString text = fixture(QStringLiteral("roundtrip.txt"));
    TTestScript root;
    ReadRootFromText(&root, linesOf(text), true);
    EXPECT_EQ(textOf(&root), text);
}

TEST(ComponentStreaming, ReadingRestoresValuesTreeAndReferences)
{
    const ReadResult result = readText(fixture(QStringLiteral("roundtrip.txt")));
    EXPECT_TRUE(result.errors.isEmpty());
    const TTestScript &root = *result.root;
    EXPECT_EQ(root.tag(), 7);
    EXPECT_EQ(root.Title, QStringLiteral("Caf\u00e9 \u20ac 'quoted'"));
    EXPECT_EQ(root.Big, 9007199254740993);
    EXPECT_EQ(root.font()->Style, TTestFont::fsBold | TTestFont::fsUnderline);
    // makeTree leaves Size alone, so the default of 8 must come through although Name and Style of
    // the same font are set.
    EXPECT_EQ(root.font()->Size, 8);
    EXPECT_EQ(root.Margins, (TTestMargins{5, -3}));
    // The number must come back as an int; a wider integer type would compare by value but fail
    // here.
    EXPECT_EQ(root.Value.metaType(), QMetaType::fromType<int>());
    EXPECT_TRUE(root.Secret.isEmpty());

    ASSERT_EQ(root.children().size(), 3);
    const TTestNode *node1 = root.children()[0];
    ASSERT_EQ(node1->children().size(), 1);
    const TTestNode *node1a = node1->children()[0];
    const TTestNode *node2 = root.children()[1];
    EXPECT_EQ(node1->objectName(), QStringLiteral("Node1"));
    // The parent is the root and not Node1, below which it is nested: the reader makes the root
    // the owner of nodes at any depth.
    EXPECT_EQ(node1a->parent(), &root);
    EXPECT_EQ(node1->Target, node2);
    EXPECT_EQ(node2->Target, node1a);
    // The link was read before Node2 existed, so it had to be filled in later.
    EXPECT_EQ(static_cast<TTestItem *>(root.items()->item(0))->Link, node2);
    EXPECT_EQ(node1a->Separator, QChar(0xE9));
    EXPECT_EQ(node2->Value, QVariant(true));
    EXPECT_EQ(root.children()[2]->Value.metaType(), QMetaType::fromType<std::nullptr_t>());
}

// Properties that still have their default value are left out. Visible and Mode have it too, but
// their classes name them in AlwaysStored, so they are written all the same.
TEST(ComponentStreaming, FreshObjectWritesOnlyAlwaysStoredProperties)
{
    registerTestClasses();
    TTestScript root;
    EXPECT_EQ(textOf(&root), QStringLiteral("object TTestScript\r\n"
                                            "  Visible = False\r\n"
                                            "  Mode = tmNormal\r\n"
                                            "end\r\n"));
}

TEST(ComponentStreaming, PropertyDeclaredAgainIsStoredOnceWithTheDerivedDefinition)
{
    registerTestClasses();
    TTestScript root;
    TTestRenamed *renamed = new TTestRenamed(&root);
    renamed->setObjectName(QStringLiteral("R"));
    renamed->OwnCaption = QStringLiteral("own");
    renamed->Count = 2;
    // Hands the node over as the reader does. The constructor only made the root its owner, which
    // does not put it among the streamed children.
    root.readChild(renamed);
    const QString text = textOf(&root);
    // Caption comes before Count, at the base class's place, with the value of the derived
    // property.
    EXPECT_TRUE(text.contains(QStringLiteral("  object R: TTestRenamed\r\n"
                                             "    Caption = 'own'\r\n"
                                             "    Count = 2\r\n")))
        << text.toStdString();

    const ReadResult result = readText(text);
    ASSERT_EQ(result.root->children().size(), 1);
    const auto *read = qobject_cast<const TTestRenamed *>(result.root->children()[0]);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->OwnCaption, "own");
    // The value went into the derived storage; the base class's member of the same name stays
    // untouched.
    EXPECT_TRUE(read->Caption.isEmpty());
}

// Mixes bad properties with good ones at each level: root, nested object, collection item and
// child. Each bad one gives a single error, even when its value spans several lines, and the good
// ones after it must still be read.
TEST(ComponentStreaming, UnreadablePropertiesAreReportedAndSkipped)
{
    const ReadResult result = readText(QStringLiteral("object TTestScript\n"
                                                      "  Unknown = 1\n"
                                                      "  Missing.Strings = (\n"
                                                      "    'a')\n"
                                                      "  Gone = <\n"
                                                      "    item\n"
                                                      "      Caption = 'x'\n"
                                                      "    end>\n"
                                                      "  Font.Colour = clRed\n"
                                                      "  Count = 'text'\n"
                                                      "  Align = taNowhere\n"
                                                      "  Version = '2.0'\n"
                                                      "  Target = Nobody\n"
                                                      "  Items = <\n"
                                                      "    item\n"
                                                      "      Bogus = 3\n"
                                                      "      Caption = 'kept'\n"
                                                      "    end>\n"
                                                      "  Caption = 'still read'\n"
                                                      "  object Child: TTestNode\n"
                                                      "    Sub = True\n"
                                                      "    Count = 3\n"
                                                      "  end\n"
                                                      "end\n"));
    const QList<std::tuple<int, QString, QString>> expected = {
        {2, "TTestScript.Unknown", "Property Unknown does not exist"},
        {3, "TTestScript.Missing.Strings", "Property Missing does not exist"},
        {5, "TTestScript.Gone", "Property Gone does not exist"},
        {9, "TTestScript.Font.Colour", "Property Colour does not exist"},
        {10, "TTestScript.Count", "Invalid property value"},
        {11, "TTestScript.Align", "Invalid property value"},
        {12, "TTestScript.Version", "Property Version is read-only"},
        {16, "TTestScript.Items[0].Bogus", "Property Bogus does not exist"},
        {21, "Child.Sub", "Property Sub does not exist"},
        {13, "TTestScript.Target", "Component Nobody not found"},
    };
    // Guards the indexing in the loop below.
    ASSERT_EQ(result.errors.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const auto &[line, property, message] = expected[i];
        EXPECT_EQ(result.errors[i].line, line) << i;
        EXPECT_EQ(result.errors[i].property, property) << i;
        EXPECT_EQ(result.errors[i].message, message) << i;
    }
    EXPECT_EQ(result.errors[0].text(), "Line 2: Error reading TTestScript.Unknown: Property Unknown does not exist");
    EXPECT_EQ(result.root->Caption, "still read");
    // The refused text leaves Count at its default.
    EXPECT_EQ(result.root->Count, 0);
    EXPECT_EQ(static_cast<TTestItem *>(result.root->items()->item(0))->Caption, "kept");
    ASSERT_EQ(result.root->children().size(), 1);
    EXPECT_EQ(result.root->children()[0]->Count, 3);
}

// Covers names of classes, properties, enumeration values, set members, Boolean values and, with
// target = N for the object n, referenced components.
TEST(ComponentStreaming, PropertyNamesClassNamesAndValueNamesIgnoreCase)
{
    const ReadResult result = readText(QStringLiteral("object ttestscript\n"
                                                      "  caption = 'a'\n"
                                                      "  ALIGN = TARIGHT\n"
                                                      "  font.style = [FSITALIC]\n"
                                                      "  enabled = false\n"
                                                      "  object n: ttestnode\n"
                                                      "  end\n"
                                                      "  object m: TTestNode\n"
                                                      "    target = N\n"
                                                      "  end\n"
                                                      "end\n"));
    EXPECT_TRUE(result.errors.isEmpty());
    EXPECT_EQ(result.root->Caption, "a");
    EXPECT_EQ(result.root->Align, TTestNode::taRight);
    EXPECT_EQ(result.root->font()->Style, TTestFont::fsItalic);
    EXPECT_FALSE(result.root->Enabled);
    ASSERT_EQ(result.root->children().size(), 2);
    EXPECT_EQ(result.root->children()[1]->Target, result.root->children()[0]);
}

TEST(ComponentStreaming, HexadecimalPatternsReadIntoThirtyTwoBitIntegers)
{
    const ReadResult result = readText(QStringLiteral("object TTestScript\n"
                                                      "  Count = $FFFFFFFF\n"
                                                      "  Big = $7FFFFFFFFFFFFFFF\n"
                                                      "  Margins.Left = 4294967295\n"
                                                      "end\n"));
    // All 32 bits set is the pattern of -1 in a signed integer.
    EXPECT_EQ(result.root->Count, -1);
    EXPECT_EQ(result.root->Big, std::numeric_limits<qint64>::max());
    ASSERT_EQ(result.errors.size(), 1); // a decimal number out of range is no bit pattern
    EXPECT_EQ(result.errors[0].property, "TTestScript.Margins.Left");
}

// Without the class there is no object to read the block into, so this is an exception with a line
// number and not an error to skip.
TEST(ComponentStreaming, UnknownClassStopsTheRead)
{
    registerTestClasses();
    TTestScript root;
    try {
        ReadRootFromText(&root,
                         {"object TTestScript", "  Caption = 'x'", "  object A: TNoSuchAction", "  end", "end"},
                         false);
        FAIL() << "no error";
    } catch (const EClassNotFound &error) {
        EXPECT_EQ(error.message(), "Line 3: Class TNoSuchAction not found");
        EXPECT_EQ(error.line(), 3);
    }
}

// Despite its name, Leaf is a TTestNode and may have children, but only nodes. Inner is a
// TTestLeaf, which TTestNode::readChild passes to its base class, and that raises the error.
TEST(ComponentStreaming, ChildUnderAComponentWithoutChildrenStopsTheRead)
{
    registerTestClasses();
    TTestScript root;
    try {
        ReadRootFromText(&root,
                         {"object TTestScript", "  object Leaf: TTestNode", "    object Inner: TTestLeaf",
                          "    end", "  end", "end"},
                         false);
        FAIL() << "no error";
    } catch (const EReadError &error) {
        EXPECT_EQ(error.message(), "Line 3: TTestNode cannot hold the child component Inner");
    }
}

// An inherited block looks up a child by name instead of creating one. The count of one child and
// the value seen through the old pointer show that the object was changed in place.
TEST(ComponentStreaming, InheritedBlockChangesTheExistingChild)
{
    registerTestClasses();
    TTestScript root;
    TTestNode *existing = root.addChild(QStringLiteral("Kept"), &root);
    ReadRootFromText(&root, {"inherited Root: TTestScript", "  inherited Kept: TTestNode", "    Count = 5", "  end",
                             "end"},
                     false);
    EXPECT_EQ(root.objectName(), "Root");
    ASSERT_EQ(root.children().size(), 1);
    EXPECT_EQ(existing->Count, 5);

    // With no child of that name there is nothing to change, so the read stops.
    EXPECT_THROW(ReadRootFromText(&root, {"object TTestScript", "  inherited Absent: TTestNode", "  end", "end"},
                                  false),
                 EReadError);
}

TEST(ComponentStreaming, ShowErrorsSendsPropertyErrorsToTheProgramHandler)
{
    registerTestClasses();
    QStringList shown;
    // The handler is set for the whole program and refers to a local list, so it must be cleared
    // before the test ends.
    setReadErrorHandler([&](const QString &message) { shown += message; });
    const QStringList text = {"object TTestScript", "  Unknown = 1", "  Caption = 'x'", "end"};
    TTestScript quiet;
    ReadRootFromText(&quiet, text, false);
    // With the last argument false, the unknown property is passed over without a call to the
    // handler.
    EXPECT_TRUE(shown.isEmpty());
    TTestScript loud;
    ReadRootFromText(&loud, text, true);
    EXPECT_EQ(shown, QStringList{"Line 2: Error reading TTestScript.Unknown: Property Unknown does not exist"});
    EXPECT_EQ(loud.Caption, "x");
    setReadErrorHandler({});
}

TEST(ComponentStreaming, AValueItsSetterRefusesIsReportedAndReadingGoesOn)
{
    registerTestClasses();
    QStringList shown;
    setReadErrorHandler([&](const QString &message) { shown += message; });
    TTestScript root;
    ReadRootFromText(&root,
                     {"object TTestScript", "  Items = <", "    item", "      Kind = 'UnknownKind'",
                      "      Caption = 'read'", "    end", "    item", "      Kind = 'Known'", "    end>",
                      "  Title = 'after'", "end"},
                     true);
    // Cleared before the checks, because a failing ASSERT returns at once and would leave a
    // handler that refers to a dead list.
    setReadErrorHandler({});
    EXPECT_EQ(shown, QStringList{"Line 4: Error reading TTestScript.Items[0].Kind: Kind UnknownKind not known"});
    ASSERT_EQ(root.items()->count(), 2);
    const auto *refused = static_cast<TTestItem *>(root.items()->item(0));
    // setKind stores the name before it throws, so the refused value is still there. The rest of
    // the item, the next item and the root's Title are read as usual.
    EXPECT_EQ(refused->kind(), "UnknownKind");
    EXPECT_EQ(refused->Caption, "read");
    EXPECT_EQ(static_cast<TTestItem *>(root.items()->item(1))->kind(), "Known");
    EXPECT_EQ(root.Title, "after");
}

// Each case is a state the text form cannot express, and writing must raise an error instead of
// producing a text that reads differently or not at all.
TEST(ComponentStreaming, WritingRefusesWhatCouldNotBeReadBack)
{
    registerTestClasses();
    TTestScript root;
    // A blank would split the name in the object line.
    root.addChild(QStringLiteral("Bad name"), &root);
    QStringList lines;
    EXPECT_THROW(WriteComponentToText(&root, lines), Exception);

    TTestScript unnamedTarget;
    // References are stored by name, and this object has none. An unnamed root is fine by itself,
    // as the test of a fresh object shows.
    unnamedTarget.Target = &unnamedTarget;
    EXPECT_THROW(WriteComponentToText(&unnamedTarget, lines), Exception);

    TTestScript notFinite;
    // Infinity has no number literal in the text form.
    notFinite.Ratio = std::numeric_limits<double>::infinity();
    EXPECT_THROW(WriteComponentToText(&notFinite, lines), Exception);

    TTestScript unknownVariant;
    // A string list is accepted as a property of its own type, but not as the content of a
    // variant.
    unknownVariant.Value = QVariant::fromValue(QStringList{"a"});
    EXPECT_THROW(WriteComponentToText(&unknownVariant, lines), Exception);
}
