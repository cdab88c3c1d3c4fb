/*
 * Runs TJsonWriteAction on small JSON documents and checks both the resulting text and the logged
 * messages. A table row holds a start document, the items to write and what is expected. The
 * fixture's Write loads the start text into a document action, runs a linked write action on it
 * and returns the messages, and Json then reads the document that the same object holds. Write has
 * to come first, since it creates that object. Single tests add the decimal separator, templates
 * and a comparison with Python's JSON reader.
 */
#include "JsonActionFixture.h"

#include "actions/TJsonWriteAction.h"
#include "core/support/CoreTexts.h"
#include "tests/support/RegionalScope.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// The value is text for each type; numbers and booleans are converted when the write action
// executes, so a bad number shows up as an error of that run.
struct WriteItem
{
    QString path;
    TJSONPath::TJSONValueType type;
    QString value;
};

struct WriteCase
{
    const char *name;
    QString start;
    QList<WriteItem> items;
    QString json;        // the document afterwards
    QStringList messages; // without the action's name; or the error
};

constexpr auto S = TJSONPath::vtString;
constexpr auto N = TJSONPath::vtNumber;
constexpr auto B = TJSONPath::vtBool;
constexpr auto O = TJSONPath::vtObject;
constexpr auto A = TJSONPath::vtArray;
constexpr auto Null = TJSONPath::vtNull;

class JsonWriteActions : public JsonActions
{
protected:
    // Runs the items against a document that starts as given; the messages
    // of the write action, or its error.
    QStringList Write(const QString &start, const QList<WriteItem> &items)
    {
        // The document action is created on the first call and kept, so one test can run many
        // cases. Setting Template and executing again puts the new start text in place of what the
        // case before had written.
        if (!object)
            object = Object(start);
        object->Template = QStringList{start};
        object->Execute();
        auto *write = Linked<TJsonWriteAction>(script, "W", object);
        for (const WriteItem &item : items)
            Item(write->Values(), item.path, {}, item.type, item.value);
        QStringList messages;
        // The log keeps growing over the calls, so the count taken here lets mid() return just the
        // messages of this run.
        const qsizetype before = log.Texts(mtActionExecuted).size();
        const QString error = ErrorOf([&] { write->Execute(); });
        messages = log.Texts(mtActionExecuted).mid(before);
        // The count of three fits the one-letter name given to Linked above; a longer name would
        // leave part of itself in each message.
        for (QString &message : messages)
            message.remove(0, 3); // "W: "
        // Only the write action goes; the document action stays, because Json reads the result
        // after this method has returned.
        delete write;
        // The error comes last, behind whatever was logged before it, so the list also shows how
        // far the action got.
        if (error != "<no error>")
            messages.append("error: " + error);
        return messages;
    }

    QString Json() const { return object->GetValue("JSON", false).toText(); }

    TJsonObjectAction *object = nullptr;
};

} // namespace

// Names match in any case: "/A" changes "a", which keeps its spelling in the document while the
// message says A. Among equal names the last is taken, so "/ROW/name" joins id in the second row
// object. TRUE and True give true, yes gives false. Text written onto an object changes and logs
// nothing.
TEST_F(JsonWriteActions, WritesEachKindWhereItsPathLeads)
{
    // For objects and arrays an empty value asks for a new entry, any other value only for one to
    // be there. In the rows case the first "/rows" creates the array, the second and third each
    // append an element without a message, and each "/rows/id" lands in the element appended last,
    // giving ids 1 and 2.
    const WriteCase cases[] = {
        {"Booleans", "{}", {{"/a", B, "TRUE"}, {"/b", B, "yes"}, {"/c", B, "True"}},
         R"({"a":true,"b":false,"c":true})", {"a to TRUE", "b to yes", "c to True"}},
        {"a path on an empty document", "{}", {{"/a/b", S, "x"}}, R"({"a":{"b":"x"}})", {"b to x"}},
        {"an array and its elements", "{}",
         {{"/rows", A, ""}, {"/rows", A, ""}, {"/rows/id", N, "1"}, {"/rows", A, ""}, {"/rows/id", N, "2"}},
         R"({"rows":[{"id":1},{"id":2}]})", {"add array rows", "id to 1", "id to 2"}},
        {"numbers, null and text", "{}", {{"/n", N, "-2.5e3"}, {"/z", Null, "ignored"}, {"/t", S, "a\"/b"}},
         R"({"n":-2500,"z":null,"t":"a\"\/b"})", {"n to -2.5e3", "z to null", "t to a\"/b"}},
        {"members changed in place", R"({"a":"x","b":1,"c":null})",
         {{"/A", N, "2"}, {"/b", Null, ""}, {"/c", S, "now"}}, R"({"a":2,"b":null,"c":"now"})",
         {"A to 2", "b to null", "c to now"}},
        {"the last of equal names", "{}",
         {{"/row", O, ""}, {"/row", O, ""}, {"/row/id", S, "2"}, {"/ROW/name", S, "b"}},
         R"({"row":{},"row":{"id":"2","name":"b"}})", {"add object row", "add object row", "id to 2", "name to b"}},
        {"an object or array with a value added when missing", "{}", {{"/o", O, "x"}, {"/a", A, "x"}},
         R"({"o":{},"a":[]})", {"add object o", "add array a"}},
        {"an object or array with a value left as it is", R"({"o":{"k":1},"a":[1]})",
         {{"/o", O, "x"}, {"/a", A, "x"}, {"/o", S, "text"}}, R"({"o":{"k":1},"a":[1]})", {}},
        {"through an array to its last element", R"({"list":[{"a":1},{"a":2}]})", {{"/list/a", N, "3"}},
         R"({"list":[{"a":1},{"a":3}]})", {"a to 3"}},
    };
    for (const WriteCase &test : cases) {
        SCOPED_TRACE(test.name);
        // The messages have to be compared first, because this call to Write produces the document
        // that Json reads below.
        EXPECT_EQ(Write(test.start, test.items), test.messages);
        EXPECT_EQ(Json(), test.json);
    }
}

TEST_F(JsonWriteActions, RefusesWhatCannotBeWritten)
{
    // The start is also the expected result, so a refused write must leave no trace. In the two
    // cases with a bad path the valid item "/first" may not even log its message.
    const QString start = R"({"plain":"p","empty":[],"values":[1,2],"obj":{}})";
    const WriteCase cases[] = {
        {"an object onto a plain member", start, {{"/plain", O, "x"}}, start, {"error: Cannot write json"}},
        {"an array onto a plain member", start, {{"/plain", A, ""}}, start, {"error: Cannot write json"}},
        {"through an empty array", start, {{"/empty/a", S, "x"}}, start, {"error: Cannot write json"}},
        {"through an array of plain values", start, {{"/values/a", S, "x"}}, start,
         {"error: Cannot write json"}},
        {"through a plain member", start, {{"/plain/a", S, "x"}}, start,
         {"error: " + CoreTexts::InvalidClassTypecast}},
        // Paths are checked before the first item writes.
        {"a path without its slash", start, {{"/first", S, "x"}, {"a/b", S, "x"}}, start,
         {"error: JSON path a/b does not start with \"/\""}},
        {"an empty path", start, {{"/first", S, "x"}, {"", S, "x"}}, start,
         {"error: JSON path  does not start with \"/\""}},
        // A number that does not convert adds nothing on its way.
        {"no number", start, {{"/new/n", N, "1,5"}}, start, {"error: The text \"1,5\" is not a valid number."}},
    };
    for (const WriteCase &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Write(test.start, test.items), test.messages);
        EXPECT_EQ(Json(), test.json);
    }
    // Added without Linked, so it has no document to write to.
    auto *unlinked = Add<TJsonWriteAction>(script, "Unlinked");
    EXPECT_EQ(ErrorOf([&] { unlinked->Execute(); }), "Action Unlinked has no JSON document");
}

TEST_F(JsonWriteActions, NumbersReadTheRegionalDecimalSeparator)
{
    // The comma applies while this object lives, so to both writes below. The text 12,5 becomes
    // the JSON number 12.5, but the message keeps it as typed.
    RegionalScope comma(CommaRegionalSettings());
    EXPECT_EQ(Write("{}", {{"/price", N, "12,5"}}), QStringList{"price to 12,5"});
    EXPECT_EQ(Json(), R"({"price":12.5})");
    // Only the seven characters of the prefix are compared, so the test asks for an error without
    // fixing its wording.
    EXPECT_EQ(Write("{}", {{"/price", N, "12.5"}}).last().left(7), "error: ");
}

TEST_F(JsonWriteActions, ValuesAreTemplatesExpandedItemByItem)
{
    Add<TRunTestValue>(script, "V")->Text = "rows";
    // The template is expanded in the path as well as in the value: "/%V.Text%" becomes "/rows",
    // first creating the array and then appending its element, and "%V.Text%!" becomes "rows!".
    EXPECT_EQ(Write("{}", {{"/%V.Text%", A, ""}, {"/%V.Text%", A, ""}, {"/rows/name", S, "%V.Text%!"}}),
              (QStringList{"add array rows", "name to rows!"}));
    EXPECT_EQ(Json(), R"({"rows":[{"name":"rows!"}]})");
}

// What the action writes is JSON that another reader takes member for
// member, in the same order.
TEST_F(JsonWriteActions, WrittenDocumentsReadTheSameInPython)
{
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    // The member note exists as null, so writing it keeps its place before customer, while new
    // members go to the end of their object.
    Write(R"({"order":{"id":7,"note":null},"tags":["a"]})",
          {{"/order/customer/name", S, "K\u00F6ln \"quoted\" \\ / \t tab\r\nline"},
           {"/order/lines", A, ""},
           {"/order/lines", A, ""},
           {"/order/lines/sku", S, "x"},
           {"/order/lines/qty", N, "2"},
           {"/order/lines/price", N, "0.1"},
           {"/order/lines", A, ""},
           {"/order/lines/sku", S, "y"},
           {"/order/lines/free", B, "true"},
           {"/order/paid", B, "false"},
           {"/order/note", S, "now"},
           {"/total", N, "-1234.5678"},
           {"/empty", O, ""},
           {"/nothing", Null, ""}});
    const QString json = Json();
    QProcess process;
    // OrderedDict keeps the members in the order read, and the compact separators with
    // ensure_ascii off let the output be compared character by character.
    process.start(python, {"-c", "import json, sys\n"
                                 "from collections import OrderedDict\n"
                                 "doc = json.loads(sys.stdin.buffer.read().decode('utf-8'),"
                                 " object_pairs_hook=OrderedDict)\n"
                                 "sys.stdout.buffer.write(json.dumps(doc, ensure_ascii=False,"
                                 " separators=(',', ':')).encode('utf-8'))\n"});
    process.write(json.toUtf8());
    // The script reads its input to the end, so it would wait until the timeout if the channel
    // stayed open.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // Python writes "/" unescaped; all else reads back the same.
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()), QString(json).replace("\\/", "/"));
    // The exact text is fixed too, which also covers what the replacement above hides: a slash is
    // written as \/.
    EXPECT_EQ(json, "{\"order\":{\"id\":7,\"note\":\"now\",\"customer\":{\"name\":\"K\u00F6ln \\\"quoted\\\" \\\\ \\/ "
                    "\\t tab\\r\\nline\"},\"lines\":[{\"sku\":\"x\",\"qty\":2,\"price\":0.1},"
                    "{\"sku\":\"y\",\"free\":true}],\"paid\":false},\"tags\":[\"a\"],\"total\":-1234.5678,"
                    "\"empty\":{},\"nothing\":null}");
}
