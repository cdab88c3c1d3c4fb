/*
 * Runs the free text helpers on literal inputs, mostly from tables of input and expected output,
 * with no fixture and no action objects. NextPathPart changes both of its arguments in place, so
 * its results are read back from the variables, while the other helpers are checked by what they
 * return. Unescaping JSON also depends on the legacy code page, which its test sets before the
 * first call.
 */
#include "actions/ActionHelpers.h"
#include "actions/NameReplacement.h"
#include "core/support/CodePage.h"

#include <gtest/gtest.h>

TEST(ActionHelpers, NextPathPartTakesOneNameOffThePath)
{
    struct Case
    {
        QString path, part, rest;
    };
    const Case cases[] = {
        {"/a/b/c", "a", "/b/c"},
        {"/a", "a", ""},
        {"a/b", "", "a/b"},
        {"/", "", ""},
        {"", "", ""},
    };
    for (const Case &test : cases) {
        QString path = test.path;
        // The old content must be overwritten even when nothing is taken: "a/b" has no leading
        // slash, so the path stays whole and the part becomes empty.
        QString part = "stale";
        NextPathPart(path, part);
        EXPECT_EQ(part, test.part) << test.path.toStdString();
        EXPECT_EQ(path, test.rest) << test.path.toStdString();
    }
}

TEST(ActionHelpers, UrlEncodeKeepsSafeBytesAndEncodesTheRestAsUtf8)
{
    // The u-umlaut is two UTF-8 bytes, C3 and BC, and each gets its own escape; a space becomes a
    // plus sign.
    EXPECT_EQ(UrlEncode(QString::fromUtf8("a b&\xC3\xBC~")), QByteArray("a+b%26%C3%BC~"));
    EXPECT_EQ(UrlEncode("AZaz09!'()*-._~"), QByteArray("AZaz09!'()*-._~"));
    EXPECT_EQ(UrlEncode("/?=%"), QByteArray("%2F%3F%3D%25"));
    EXPECT_EQ(UrlEncode(""), QByteArray());
}

TEST(ActionHelpers, StripSqlCommentLinesDropsOnlyLinesThatBeginWithTheMark)
{
    // "  -- kept" survives because its line begins with spaces, not with the mark. Every kept line
    // leaves with CRLF, even the last one, which had no line end.
    EXPECT_EQ(StripSqlCommentLines("select 1 -- one\n-- gone\n  -- kept\r\nfrom t"),
              "select 1 -- one\r\n  -- kept\r\nfrom t\r\n");
    EXPECT_EQ(StripSqlCommentLines("-- only\r\n"), "");
    EXPECT_EQ(StripSqlCommentLines(""), "");
}

TEST(ActionHelpers, SplitTextLinesReadsEveryLineEnd)
{
    EXPECT_EQ(splitTextLines("a\r\nb\rc\nd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(splitTextLines("a\r\n\r\nb\r\n"), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(splitTextLines("").isEmpty());
    // A lone line end closes one empty line, while empty text has no line at all.
    EXPECT_EQ(splitTextLines("\n"), QStringList{""});
}

TEST(ActionHelpers, UnescapeJsonUnicodeDecodesOnlyCharactersAboveAscii)
{
    CodePage::setLegacy("WINDOWS-1252");
    struct Case
    {
        const char *raw;
        QString expected;
    };
    const Case cases[] = {
        {R"({"n":"Caf\u00e9"})", QString::fromUtf8("{\"n\":\"Caf\xC3\xA9\"}")},
        {R"(a\u00A0b\u007Fc)", "abc"},
        {R"(\u0022\u0041)", R"(\u0022\u0041)"},
        {R"(\u0080)", QString::fromUtf8("\xE2\x82\xAC")},
        {R"(\u0081x)", "x"},
        {R"(\u00E9 and \u00e9 and \u00E9)", QString::fromUtf8("\xC3\xA9 and \xC3\xA9 and \xC3\xA9")},
        {R"(\u20AC)", QString::fromUtf8("\xE2\x82\xAC")},
        {R"(\uZZZZ \u12)", R"(\uZZZZ \u12)"},
        {R"(\ud83d\ude00)", QString::fromUtf8("\xF0\x9F\x98\x80")},
        {R"(\ud83d alone)", R"(\ud83d alone)"},
        {R"(\ude00 alone)", R"(\ude00 alone)"},
    };
    for (const Case &test : cases)
        EXPECT_EQ(UnescapeJsonUnicode(test.raw, "UTF-8"), test.expected) << test.raw;
    // The raw byte E9 is decoded by the charset passed in, the escape beside it by its code, and
    // both give the same letter.
    EXPECT_EQ(UnescapeJsonUnicode("\xE9\\u00e9", "WINDOWS-1252"), QString::fromUtf8("\xC3\xA9\xC3\xA9"));
}

TEST(ActionHelpers, ReplaceNameReplacesOnlyAtNameBoundaries)
{
    struct Case
    {
        QString text, oldName, newName, expected;
    };
    const Case cases[] = {
        {"A.Value+BA.Value", "A.", "B.", "B.Value+BA.Value"},
        {"x+Order.Id*Order.Qty", "Order.", "Sale.", "x+Sale.Id*Sale.Qty"},
        {"MyOrder.Id _Order.Id 1Order.Id", "Order.", "Sale.", "MyOrder.Id _Order.Id 1Order.Id"},
        {QString::fromUtf8("\xC3\xA9Order.Id"), "Order.", "Sale.", QString::fromUtf8("\xC3\xA9Order.Id")},
        {"order.Id", "Order.", "Sale.", "order.Id"},
        // The search goes on at the second character behind the inserted
        // name: a name that begins right behind it stays.
        {"A.A.", "A.", "B.", "B.A."},
        {"A.xA.", "A.", "B.", "B.xA."},
        {"A. A.", "A.", "B.", "B. B."},
        {"A.", "A.", "A.A.", "A.A."},
        {"text", "", "B.", "text"},
    };
    for (const Case &test : cases)
        EXPECT_EQ(ReplaceName(test.text, test.oldName, test.newName), test.expected)
            << test.text.toStdString();
}

TEST(ActionHelpers, ContainsNameFindsANameOnlyAtABoundary)
{
    EXPECT_TRUE(ContainsName("Order.Value", "Order."));
    EXPECT_TRUE(ContainsName("x+Order.Id", "Order."));
    // The first hit lies inside MyOrder, so the search must go on to the second.
    EXPECT_TRUE(ContainsName("MyOrder.Id+Order.Id", "Order."));
    EXPECT_FALSE(ContainsName("MyOrder.Id", "Order."));
    EXPECT_FALSE(ContainsName("order.Id", "Order."));
    EXPECT_FALSE(ContainsName("Order.Id", ""));
    EXPECT_FALSE(ContainsName("", "Order."));
}
