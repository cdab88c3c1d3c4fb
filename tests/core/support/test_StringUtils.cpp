/*
 * Covers the text helpers, largely through tables of inputs and expected results. Positions in
 * CharAt, PosAfter, LastPos and NextToken count from 1, with 0 as "not found" in the two searches,
 * whereas ExtractWord counts its words from 0. Some helpers change their argument in place:
 * CapitalizeWords and WordWrapStrings rewrite the text or list, and NextToken moves the caller's
 * position forward.
 */
#include "core/support/StringUtils.h"

#include <gtest/gtest.h>

TEST(StringUtils, ReplaceAllNeverRescansInsertedText)
{
    const QStringList oldPatterns{"\\", "\n"};
    const QStringList newPatterns{"\\\\", "\\n"};
    // The backslash becomes two, and neither of these is matched again, nor is the one inserted
    // for the line break.
    EXPECT_EQ(ReplaceAll("a\\b\nc", oldPatterns, newPatterns, false), "a\\\\b\\nc");
    EXPECT_EQ(ReplaceAll("", oldPatterns, newPatterns, false), "");
}

TEST(StringUtils, ReplaceAllTriesPatternsInOrderAndHonoursCase)
{
    struct Case { QString text; QStringList olds; QStringList news; bool ignoreCase; QString expected; };
    // At each position the first pattern in the list that matches wins: with "a" before "ab",
    // "abab" becomes "ybyb" and "ab" is never used. An empty pattern matches nothing.
    const Case cases[] = {
        {"abab", {"ab", "a"}, {"x", "y"}, false, "xx"},
        {"abab", {"a", "ab"}, {"y", "x"}, false, "ybyb"},
        {"AbAB", {"ab"}, {"-"}, true, "--"},
        {"AbAB", {"ab"}, {"-"}, false, "AbAB"},
        {"aa", {"a"}, {"aa"}, false, "aaaa"},
        {"abc", {""}, {"x"}, false, "abc"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReplaceAll(c.text, c.olds, c.news, c.ignoreCase), c.expected) << c.text.toStdString();
}

TEST(StringUtils, ReplaceStringIsCaseSensitive)
{
    EXPECT_EQ(ReplaceString("a-A-a", "a", "b"), "b-A-b");
    EXPECT_EQ(ReplaceString("abc", "", "x"), "abc");
}

TEST(StringUtils, KeysInSquareBrackets)
{
    EXPECT_EQ(NextKey("x [Name] y [Other]"), "Name");
    // A closing bracket ahead of the first opening one gives an empty result, the same as for no
    // key or an empty key, so callers cannot tell these apart.
    EXPECT_EQ(NextKey("x ] y [Name]"), "");
    EXPECT_EQ(NextKey("no key"), "");
    EXPECT_EQ(NextKey("[]"), "");
    // Only the first occurrence is replaced, brackets included, and the key's case must match.
    EXPECT_EQ(ReplaceKey("[a] and [a]", "a", "1"), "1 and [a]");
    EXPECT_EQ(ReplaceKey("[A]", "a", "1"), "[A]");
}

TEST(StringUtils, Positions)
{
    struct Case { QString sub; QString text; int offset; int expected; };
    // The search starts just after the offset: from 1 the "a" at position 1 is skipped and the one
    // at 4 is found.
    const Case posAfter[] = {
        {"a", "abca", 0, 1},
        {"a", "abca", 1, 4},
        {"a", "abca", 4, 0},
        {"x", "abca", 0, 0},
        {"", "abc", 0, 0},
    };
    for (const Case &c : posAfter)
        EXPECT_EQ(PosAfter(c.sub, c.text, c.offset), c.expected) << c.offset;

    // A match must start before the offset, so 3 excludes the "a" at position 3 and finds the one
    // at 1. An offset of 0, or one past the end, searches the whole text. Only the start counts:
    // "ab" at 1 is found with offset 2 although it reaches that position.
    const Case lastPos[] = {
        {"a", "abab", 0, 3},
        {"a", "abab", 99, 3},
        {"a", "abab", 3, 1},
        {"a", "abab", 4, 3},
        {"a", "abab", 1, 0},
        {"x", "abab", 0, 0},
        {"ab", "abab", 2, 1},
    };
    for (const Case &c : lastPos)
        EXPECT_EQ(LastPos(c.sub, c.text, c.offset), c.expected) << c.offset;
}

TEST(StringUtils, WordCountAndExtractWord)
{
    struct Case { QString text; bool quoted; int count; QStringList words; };
    // A separator ends a word, so a trailing one adds no empty word, while a leading or doubled
    // one does. In quoted mode a separator within quotes does not split, the quotes stay in the
    // word, and an unclosed quote runs to the end of the text.
    const Case cases[] = {
        {"", false, 0, {}},
        {"a", false, 1, {"a"}},
        {"a,b,", false, 2, {"a", "b"}},
        {",a", false, 2, {"", "a"}},
        {"a,,b", false, 3, {"a", "", "b"}},
        {",", false, 1, {""}},
        {"a,\"b,c\",d", true, 3, {"a", "\"b,c\"", "d"}},
        {"a,\"b,c\",d", false, 4, {"a", "\"b", "c\"", "d"}},
        {"\"a,", true, 1, {"\"a,"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WordCount(c.text, u',', c.quoted), c.count) << c.text.toStdString();
        for (int i = 0; i < c.words.size(); ++i)
            EXPECT_EQ(ExtractWord(c.text, u',', i, c.quoted), c.words[i]) << c.text.toStdString();
        // The count is one past the last index, and asking for that word gives an empty text.
        EXPECT_EQ(ExtractWord(c.text, u',', c.count, c.quoted), "");
    }
}

TEST(StringUtils, NextTokenWalksFieldsAndUnquotes)
{
    struct Case { QString text; bool quoted; QStringList tokens; };
    // Unlike ExtractWord, quoted mode here removes the quotes and turns a doubled quote into one.
    // Text after a closing quote still belongs to the field, so a quoted "a" followed by b gives
    // "ab".
    const Case cases[] = {
        {"a;b;c", false, {"a", "b", "c"}},
        {"a;;c;", false, {"a", "", "c"}},
        {"\"x;y\";\"say \"\"hi\"\"\";z", true, {"x;y", "say \"hi\"", "z"}},
        {"\"x;y\";z", false, {"\"x", "y\"", "z"}},
        {"\"open;end", true, {"open;end"}},
        {"\"a\"b;c", true, {"ab", "c"}},
    };
    for (const Case &c : cases) {
        QStringList tokens;
        int pos = 1;
        // Each call leaves pos beyond the separator it consumed, which ends the loop. After
        // "a;;c;" it is past the end, so the last semicolon yields no fourth, empty token.
        while (pos <= c.text.size())
            tokens.append(NextToken(c.text, u';', pos, c.quoted));
        EXPECT_EQ(tokens, c.tokens) << c.text.toStdString();
    }
}

TEST(StringUtils, SmallRoutines)
{
    EXPECT_EQ(CharAt("abc", 1), QChar(u'a'));
    EXPECT_EQ(CharAt("abc", 3), QChar(u'c'));
    // Positions outside the text, 0 included, give a null character.
    EXPECT_EQ(CharAt("abc", 4), QChar(0));
    EXPECT_EQ(CharAt("abc", 0), QChar(0));

    EXPECT_EQ(PadStr("abc", u'0', 5, psLeft), "00abc");
    EXPECT_EQ(PadStr("abc", u' ', 5, psRight), "abc  ");
    // Text already longer than the width is returned whole, not cut.
    EXPECT_EQ(PadStr("abcdef", u'0', 5, psLeft), "abcdef");

    QString words = "hello  wide world";
    CapitalizeWords(words);
    // The double blank survives, as only letters are changed.
    EXPECT_EQ(words, "Hello  Wide World");
    QString empty;
    CapitalizeWords(empty);
    EXPECT_EQ(empty, "");

    // The separator is left out when the first text is empty, so a list can be built up from
    // nothing.
    EXPECT_EQ(ConcatWithSeparator("", "a", ", "), "a");
    EXPECT_EQ(ConcatWithSeparator("a", "b", ", "), "a, b");
}

TEST(StringUtils, WordWrapStringsBreaksAtBlanksAndLineBreaks)
{
    // Every character is one unit wide.
    const TextMeasure measure = [](const QString &text) { return int(text.size()); };
    struct Case { QStringList lines; int width; QStringList expected; };
    // A line may fill the width exactly: "one two" is 7 wide and fits in 7. A word wider than the
    // limit stays whole on its own line, and the blank or tab at a break is dropped. A line break
    // at the end of the text leaves an empty last line.
    const Case cases[] = {
        {{"one two three"}, 7, {"one two", "three"}},
        {{"one two three"}, 100, {"one two three"}},
        {{"one\ttwo"}, 4, {"one", "two"}},
        {{"unbreakable word"}, 5, {"unbreakable", "word"}},
        {{"a\r\nb c d"}, 3, {"a", "b c", "d"}},
        {{"first\r\nsecond\r\n"}, 80, {"first", "second", ""}},
        {{"aaa bbb", "cc"}, 5, {"aaa", "bbb", "cc"}},
        {{QString(1500, u'x') + "\r\nend"}, 2000, {QString(1500, u'x'), "end"}},
    };
    for (const Case &c : cases) {
        // The wrapping rewrites the list it is given, so it works on a copy and the table row
        // stays intact for the failure message.
        QStringList lines = c.lines;
        WordWrapStrings(lines, measure, c.width);
        EXPECT_EQ(lines, c.expected) << c.lines.join('|').left(40).toStdString();
    }
}
