/*
 * Checks the JSON reader and writer against each other and against fixed texts. Most tests are
 * tables of cases run through JsonReader::parse, which either gives a JsonValue or throws
 * JsonParseError; the writer tests compare the exact text, including the order of members and the
 * form of escapes. The reader's other mode, parseSourceText, checks the same syntax but keeps
 * scalars as they were written. TJSONString2 is a separate string writer whose output the reader
 * must turn back into the same text.
 */
#include "core/json/JsonParseError.h"
#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"
#include "core/json/TJSONString2.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Json, MembersKeepTheirOrderAndIntegersTheir64Bits)
{
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: read through one, it would come
    // back ending in 2.
    const QString text = R"({"z":1,"a":[true,false,null],"m":{"k":"v"},"big":9007199254740993,"f":1.5})";
    const JsonValue value = JsonReader::parse(text);
    ASSERT_TRUE(value.isObject());
    EXPECT_EQ(value.members()[0].name, "z");
    EXPECT_EQ(value.members()[1].name, "a");
    EXPECT_EQ(value.find(u"big")->kind(), JsonValue::Kind::Integer);
    EXPECT_EQ(value.find(u"big")->toInteger(), 9007199254740993LL);
    EXPECT_EQ(value.find(u"f")->kind(), JsonValue::Kind::Float);
    EXPECT_EQ(JsonWriter::write(value), text);
}

TEST(Json, ReadsEscapesAndNumbers)
{
    struct Case { QString text; JsonValue expected; };
    const Case cases[] = {
        {R"("a\"b\\c\/d\n\r\t\b\f")", JsonValue::string("a\"b\\c/d\n\r\t\b\f")},
        {R"("\u00e5\uD83D\uDE00")", JsonValue::string(QString::fromUtf8("\xC3\xA5\xF0\x9F\x98\x80"))},
        {"-0", JsonValue::number(-0.0)},
        {"0", JsonValue::integer(0)},
        {"-12", JsonValue::integer(-12)},
        {"1e2", JsonValue::number(100)},
        {"-1.25E-1", JsonValue::number(-0.125)},
        {"18446744073709551616", JsonValue::number(18446744073709551616.0)},
        {" [ ] ", JsonValue::array()},
        {"{}", JsonValue::object()},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(JsonReader::parse(c.text) == c.expected) << c.text.toStdString();
}

TEST(Json, RefusesWhatIsNotJson)
{
    const QString bad[] = {
        "", "{", "[1,]", "{\"a\"}", "{a:1}", "01", "1.", "-", "tru", "\"open",
        "\"\\x\"", "\"\\u12G4\"", "\"\\u 123\"", "{} {}", "[1] x", "nul",
        QString(600, u'[') + QString(600, u']'),
    };
    for (const QString &text : bad)
        EXPECT_THROW(JsonReader::parse(text), JsonParseError) << text.left(20).toStdString();
}

TEST(Json, NumbersBeyondTheDoubleRangeAreRefusedTinyOnesReadAsZero)
{
    struct Case { QString text; QString error; double value; };
    // Positions count from 1 and point at the first character of the number: in "[1, 1.8e308]"
    // that is 5. Digits and exponent must be weighed together, since 1 with 400 zeros and e-400 is
    // exactly 1, and a zero stays zero whatever its exponent. 4e-320 is below the normal double
    // range but still has a value of its own.
    const Case cases[] = {
        {R"({"x":1e400})", "Number out of range at character 6.", 0},
        {"-1e400", "Number out of range at character 1.", 0},
        {"[1, 1.8e308]", "Number out of range at character 5.", 0},
        {u'1' + QString(400, u'0'), "Number out of range at character 1.", 0},
        {"0.5e99999999999999999999", "Number out of range at character 1.", 0},
        {"1.7976931348623157e308", "", 1.7976931348623157e308},
        {u'1' + QString(400, u'0') + "e-400", "", 1},
        {"0.0001e-320", "", 0},
        {"1e-400", "", 0},
        {"-1e-400", "", -0.0},
        {"0." + QString(400, u'0') + u'1', "", 0},
        {"0e99999", "", 0},
        {"4e-320", "", 4e-320},
    };
    for (const Case &c : cases) {
        try {
            const JsonValue value = JsonReader::parse(c.text);
            // Reaching this line means the text was accepted, so a case that names an error fails
            // here; the catch below handles the reverse, as the message then differs from the
            // empty text.
            EXPECT_TRUE(c.error.isEmpty()) << c.text.left(30).toStdString();
            EXPECT_TRUE(value == JsonValue::number(c.value)) << c.text.left(30).toStdString();
            // -0.0 and 0.0 compare equal, so the sign needs its own check.
            EXPECT_EQ(std::signbit(value.toDouble()), std::signbit(c.value)) << c.text.left(30).toStdString();
        } catch (const JsonParseError &error) {
            EXPECT_EQ(error.message(), c.error) << c.text.left(30).toStdString();
        }
    }
}

TEST(Json, SourceTextModeKeepsScalarsAsWritten)
{
    // 1e400 is accepted here, although parse refuses it, because no number is converted. Strings
    // lose their outer quotes but keep their escapes undecoded; objects and arrays are still built
    // as such.
    const JsonValue root = JsonReader::parseSourceText(
        uR"({"big": 1e400, "q": "say \"hi\"\u0041", "list": [true, null, -0.50], "o": {}})");
    ASSERT_TRUE(root.isObject());
    EXPECT_EQ(root.find(u"big")->toString(), QStringLiteral("1e400"));
    EXPECT_EQ(root.find(u"q")->toString(), QStringLiteral(R"(say \"hi\"\u0041)"));
    // The reference points into root, which must outlive it.
    const JsonValue &list = *root.find(u"list");
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(list.elements().size(), 3u);
    EXPECT_EQ(list.elements()[0].toString(), QStringLiteral("true"));
    EXPECT_EQ(list.elements()[1].toString(), QStringLiteral("null"));
    EXPECT_EQ(list.elements()[2].toString(), QStringLiteral("-0.50"));
    EXPECT_TRUE(root.find(u"o")->isObject());
    // The syntax is checked all the same.
    EXPECT_THROW(JsonReader::parseSourceText(u"{\"a\": 01}"), JsonParseError);
    EXPECT_THROW(JsonReader::parseSourceText(u"{\"a\": \"\\x\"}"), JsonParseError);
}

TEST(Json, WriterEscapesSoTheTextStaysValid)
{
    JsonValue object = JsonValue::object();
    object.add("s", JsonValue::string(QString("a/b\r\n\t\"\\") + QChar(1) + QString::fromUtf8("\xC3\xA5")));
    object.add("n", JsonValue::number(0.1));
    // JSON has no infinity, so it is written as null and does not read back as a number.
    object.add("inf", JsonValue::number(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(JsonWriter::write(object),
              QString(R"({"s":"a\/b\r\n\t\"\\\u0001)") + QString::fromUtf8("\xC3\xA5") + R"(","n":0.1,"inf":null})");
}

TEST(TJSONString2, EscapesOnlyItsSixCharactersAndKeepsTheTextValid)
{
    struct Case { QString text; QString written; };
    const Case cases[] = {
        {"line\r\nbreak", R"("line\r\nbreak")"},
        {"tab\there", R"("tab\there")"},
        {"quote\" slash/ back\\", R"("quote\" slash\/ back\\")"},
        {QString::fromUtf8("\xC4\x8D\xC5\xA1\xC5\xBE"), "\"" + QString::fromUtf8("\xC4\x8D\xC5\xA1\xC5\xBE") + "\""},
        {QString("bell") + QChar(7) + QChar(0x1F), R"("bell\u0007\u001f")"},
        {"", "\"\""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TJSONString2::ToString(c.text), c.written);
        // Reading the text back shows that the escapes are valid JSON as well as equal to the
        // expected ones.
        EXPECT_EQ(JsonReader::parse(c.written).toString(), c.text);
    }
}
