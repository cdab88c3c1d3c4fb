/*
 * Exercises a JSON tree of objects, arrays and pairs: filling it from text or by hand, finding
 * items by path and writing it out again. Parse and Add put items in, FindItem hands back a base
 * pointer that the tests cast, and ToString turns the tree into compact text. Failures in either
 * direction arrive as an Exception with a fixed message.
 */
#include "core/json/TqzJSONDocument.h"

#include "core/support/Exception.h"

#include <gtest/gtest.h>

TEST(TqzJSONDocument, ParseAndWriteBackKeepStructureAndOrder)
{
    // Written without spaces, since ToString adds none and the texts are compared exactly. Nested
    // arrays and the fraction 2.5 must survive as well.
    const QString text = R"({"order":{"no":17,"lines":[{"sku":"A","qty":2.5},{"sku":"B","qty":1}],)"
                         R"("tags":["x","y"],"grid":[[1,2],[3]]},"note":null,"ok":true})";
    TqzJSONDocument document;
    document.Parse(text);
    EXPECT_EQ(document.ToString(), text);
}

TEST(TqzJSONDocument, NullIsReadAsANullPairAndWrittenBackAsNull)
{
    TqzJSONDocument document;
    document.Parse(R"({"a":null})");
    auto *pair = dynamic_cast<TqzJSONPair *>(document.FindItem(u"/a"));
    // A null pointer here means either that nothing was found or that the item is not a pair.
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->ValueType, jvtNull);
    EXPECT_EQ(document.ToString(), R"({"a":null})");
}

TEST(TqzJSONDocument, FindItemFollowsPathsIgnoringCase)
{
    TqzJSONDocument document;
    document.Parse(R"({"order":{"lines":[{"sku":"A"}],"empty":null,"name":"x"}})");
    struct Case { QString path; bool found; QString name; };
    // A path that goes on below a null value ends at that null pair, while one that goes on below
    // a text finds nothing. Names come back as spelled in the document, not as in the path.
    const Case cases[] = {
        {"/Order/Lines", true, "lines"},
        {"/order", true, "order"},
        {"/order/empty/deeper", true, "empty"},
        {"/order/name/deeper", false, ""},
        {"/order/missing", false, ""},
        {"/nothing", false, ""},
    };
    for (const Case &c : cases) {
        TqzJSONItem *item = document.FindItem(c.path);
        EXPECT_EQ(item != nullptr, c.found) << c.path.toStdString();
        if (item) {
            EXPECT_EQ(item->Name, c.name);
        }
    }
    auto *lines = dynamic_cast<TqzJSONArray *>(document.FindItem(u"/order/lines"));
    ASSERT_NE(lines, nullptr);
    // Array elements have empty names: a path without "/" starts there.
    auto *sku = dynamic_cast<TqzJSONPair *>(lines->FindItem(u"/sku"));
    EXPECT_EQ(sku, nullptr);
    auto *element = lines->FindItem(u"");
    ASSERT_NE(element, nullptr);
    // The path is relative to the item searched, so it starts again at the array element.
    EXPECT_EQ(dynamic_cast<TqzJSONObject *>(element)->FindItem(u"/SKU")->Name, "sku");
}

TEST(TqzJSONDocument, WritesEscapedLineBreaksTabsAndSlashes)
{
    TqzJSONDocument document;
    // The slash is escaped too, although JSON would allow it bare.
    document.Add(std::make_unique<TqzJSONPair>("memo", Variant(QString("a\r\nb\tc/d")), jvtString));
    EXPECT_EQ(document.ToString(), R"({"memo":"a\r\nb\tc\/d"})");
}

TEST(TqzJSONDocument, AnUnnamedObjectGivesItsItemsToItsParent)
{
    TqzJSONDocument document;
    // Without a name there is no key to write the object under, so its pair "a" appears beside
    // "b".
    auto inner = std::make_unique<TqzJSONObject>();
    inner->Add(std::make_unique<TqzJSONPair>("a", Variant(1), jvtNumber));
    document.Add(std::move(inner));
    document.Add(std::make_unique<TqzJSONPair>("b", Variant(false), jvtBool));
    EXPECT_EQ(document.ToString(), R"({"a":1,"b":false})");
}

TEST(TqzJSONDocument, ErrorsKeepTheirTexts)
{
    TqzJSONDocument document;
    // The cases are an unclosed object, two valid texts whose top level is no object, an empty
    // text, and a number beyond the range of a double. All give the same message.
    for (const QString text : {"{", "[1,2]", "\"text\"", "", "{\"x\":1e400}"}) {
        try {
            document.Parse(text);
            ADD_FAILURE() << text.toStdString();
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), "Cannot parse json.");
        }
    }
    // A bare item is neither pair, object nor array, so writing must fail rather than drop it
    // silently.
    document.Add(std::make_unique<TqzJSONItem>("plain"));
    try {
        document.ToString();
        ADD_FAILURE();
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Unknown object type");
    }
}
