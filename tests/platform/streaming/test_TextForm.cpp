/*
 * Checks the text parser and formatter alone and against each other. Fixture texts and short
 * literals are parsed into a StreamObject tree, whose kinds, values and line numbers are compared
 * one by one. Trees are written back and compared with exact text, including line ends, then
 * parsed again to show that nothing was lost. Small helpers wrap a single value as property A of
 * an object T, so that a test can deal with the value's text alone. Faulty input is covered by a
 * table of texts with the line and message each must raise.
 */
#include "TestClasses.h"

#include "platform/streaming/StreamError.h"
#include "platform/streaming/TextFormFormatter.h"
#include "platform/streaming/TextFormParser.h"

#include <QFile>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Each byte becomes the character with the same number, so a fixture's content does not depend on
// the machine's locale.
QString fixture(const QString &name)
{
    QFile file(QStringLiteral(BRIMVALE_FIXTURES "/streaming/") + name);
    // ADD_FAILURE rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. The test goes on with an empty text.
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name.toStdString();
    return QString::fromLatin1(file.readAll());
}

// The result refers into object, so object must outlive it. Names are compared with their case,
// and the first match wins.
const StreamValue &valueOf(const StreamObject &object, const QString &name)
{
    for (const StreamProperty &property : object.properties) {
        if (property.name == name)
            return property.value;
    }
    // Static, so that the reference stays valid after the return when no property matches.
    static const StreamValue none;
    ADD_FAILURE() << "no property " << name.toStdString();
    return none;
}

// The value of property A in a one-property text.
StreamValue parseValue(const QString &value)
{
    // The parsed tree is a temporary that lives until the end of this statement. Returning by
    // value copies the property out in time; returning the reference would leave it dangling.
    return valueOf(TextFormParser::parse(QStringLiteral("object T\r\n  A = ") + value + QStringLiteral("\r\nend")),
                   QStringLiteral("A"));
}

// The text of a one-property object holding value.
QString formatValue(const StreamValue &value)
{
    StreamObject object;
    object.className = QStringLiteral("T");
    object.properties.push_back({QStringLiteral("A"), value, 0});
    return TextFormFormatter::format(object);
}

} // namespace

TEST(TextForm, ReadsTheSyntaxOfTextsWrittenElsewhere)
{
    // The line numbers expected below (17 and 23) count lines of classic.txt, so adding or
    // removing a line above those places means changing them here.
    const StreamObject root = TextFormParser::parse(fixture(QStringLiteral("classic.txt")));
    EXPECT_EQ(root.kind, StreamObject::Inherited);
    EXPECT_EQ(root.name, "MainForm");
    EXPECT_EQ(root.className, "TMainForm");
    EXPECT_EQ(valueOf(root, "Left").integer, 31);
    EXPECT_TRUE(valueOf(root, "Left").hex);
    EXPECT_EQ(valueOf(root, "Top").integer, -16);
    EXPECT_EQ(valueOf(root, "Scale").kind, StreamValue::Float);
    EXPECT_EQ(valueOf(root, "Scale").real, 1.0);
    EXPECT_EQ(valueOf(root, "Big").real, 1.5e10);
    EXPECT_EQ(valueOf(root, "Amount").floatSuffix, u'c');
    EXPECT_EQ(valueOf(root, "Caption").text, "Don't stop");
    EXPECT_EQ(valueOf(root, "Hint").text, "ABC");
    EXPECT_EQ(valueOf(root, "Text").text, "First piece and second piece");
    EXPECT_EQ(valueOf(root, "Tags").kind, StreamValue::Set);
    EXPECT_EQ(valueOf(root, "Flags").names, (QStringList{"fsBold", "fsItalic"}));
    // A dotted name is stored whole as one property name, not as a nested object.
    EXPECT_EQ(valueOf(root, "Lines.Strings").kind, StreamValue::List);
    EXPECT_TRUE(valueOf(root, "Columns").collection.empty());
    const StreamValue &items = valueOf(root, "Items");
    // ASSERT, because the lines after it index the collection and would read past its end if it
    // were empty.
    ASSERT_EQ(items.collection.size(), 1u);
    EXPECT_TRUE(items.collection[0].hasIndex);
    EXPECT_TRUE(items.collection[0].properties[0].value.isIdentifier(u"nil"));
    EXPECT_EQ(items.collection[0].line, 17);
    EXPECT_EQ(valueOf(root, "Owner").text, "MainForm.Panel1");
    // The expected bytes come from a C string, whose length ends at the first zero byte. These
    // three hold none; a zero would need an explicit length.
    EXPECT_EQ(valueOf(root, "Picture.Data").binary, QByteArray("\x0a\xff\x10"));
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].kind, StreamObject::Inline);
    EXPECT_EQ(root.children[0].position, 2);
    EXPECT_EQ(root.children[0].line, 23);
    EXPECT_TRUE(root.children[1].name.isEmpty());
    EXPECT_EQ(root.children[1].className, "TNoName");
}

TEST(TextForm, WritesWhatItReadsInItsOwnForm)
{
    const StreamObject root = TextFormParser::parse(fixture(QStringLiteral("classic.txt")));
    const QString written = TextFormFormatter::format(root);
    // The first check fixes the exact form written, the second that this form still means the same
    // tree. A formatter that dropped a property could pass neither.
    EXPECT_EQ(written, fixture(QStringLiteral("classic-written.txt")));
    EXPECT_EQ(TextFormParser::parse(written), root);
}

TEST(TextForm, FaultyTextsNameTheirLine)
{
    const QString deep = QStringLiteral("object T\n  A = ") + QString(300, u'(') + QString(300, u')')
                         + QStringLiteral("\nend\n");
    const struct
    {
        QString text;
        int line;
        QString message;
    } cases[] = {
        {"", 1, "'object' expected but end of text found"},
        {"object T\n  A = 1\n\n\n", 2, "'end' expected but end of text found"},
        {"object T\n  object B: T\n    A = 1\n", 3, "'end' expected but end of text found"},
        {"object T\nend\nend\n", 3, "End of text expected but 'end' found"},
        {"thing T\nend", 1, "'object' expected but 'thing' found"},
        {"object : T\nend", 1, "Class name expected but ':' found"},
        {"object T\n  A = @\nend", 2, "Value expected but '@' found"},
        {"object T\n  A 1\nend", 2, "'=' expected but '1' found"},
        {"object T\n  A = 'abc\nend", 2, "Unterminated string"},
        {"object T\n  A = 'x' +\nend", 3, "String expected but 'end' found"},
        {"object T\n  A = #70000\nend", 2, "Invalid character code"},
        {"object T\n  A = #\nend", 2, "Invalid character code"},
        {"object T\n  A = 12abc\nend", 2, "Invalid number"},
        {"object T\n  A = 1.5.5\nend", 2, "Invalid number"},
        {"object T\n  A = 99999999999999999999\nend", 2, "Integer out of range: 99999999999999999999"},
        {"object T\n  A = $10000000000000000\nend", 2, "Integer out of range"},
        {"object T\n  A = 1e999\nend", 2, "Invalid floating point value 1e999"},
        {"object T\n  A = -x\nend", 2, "Number expected but 'x' found"},
        {"object T\n  A = [a b]\nend", 2, "',' or ']' expected but 'b]' found"},
        {"object T\n  A = (\n    'x'\n", 3, "')' expected but end of text found"},
        {"object T\n  A = <\n    thing\n  >\nend", 3, "'item' expected but 'thing' found"},
        {"object T\n  A = <\n    item\n      B = 1\n  >\nend", 5, "'end' expected but '>' found"},
        {"object T\n  A = {0F1}\nend", 2, "Hexadecimal byte expected but '1}' found"},
        {"object T\n  object B: T\n  end\n  C = 1\nend", 4, "'end' expected but 'C' found"},
        {"object T [x]\nend", 1, "Number expected but 'x]' found"},
        {deep, 2, "Nesting deeper than 200 levels"},
    };
    for (const auto &c : cases) {
        try {
            TextFormParser::parse(c.text);
            // Reached only if parse returned normally. An exception of another type is not caught
            // here, so it ends the whole test instead of one case.
            ADD_FAILURE() << "no error for " << c.text.toStdString();
        } catch (const EParserError &error) {
            EXPECT_EQ(error.line(), c.line) << c.text.toStdString();
            EXPECT_EQ(error.message(), QStringLiteral("Line %1: %2").arg(c.line).arg(c.message))
                << c.text.toStdString();
        }
    }
}

// Whole numbers keep a ".0" and large ones get an exponent: 123456 gives "123456.0", 1.5e10 gives
// "1.5e+10".
TEST(TextForm, FloatsRoundTripInAnInvariantForm)
{
    const struct
    {
        double value;
        const char *text;
    } cases[] = {
        {0.1, "0.1"},
        {2.0, "2.0"},
        {-0.5, "-0.5"},
        {1e20, "1e+20"},
        {1.5e10, "1.5e+10"},
        {123456.0, "123456.0"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {1.0 / 3.0, "0.3333333333333333"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TextFormFormatter::floatText(c.value), QLatin1StringView(c.text));
        // The comparison is exact, with no tolerance, so the written digits must be enough to
        // restore the same double, even for 1/3 and the smallest and largest values.
        EXPECT_EQ(parseValue(QLatin1StringView(c.text)).real, c.value) << c.text;
    }
    EXPECT_THROW(TextFormFormatter::floatText(std::numeric_limits<double>::quiet_NaN()), Exception);
}

TEST(TextForm, StringsAreCutIntoPiecesOfSixtyFourCharacters)
{
    // Exactly 64 characters is the longest string that stays in one piece on the property's own
    // line.
    const QString exact(64, u'x');
    EXPECT_EQ(formatValue(StreamValue::fromString(exact)),
              QStringLiteral("object T\r\n  A = '") + exact + QStringLiteral("'\r\nend\r\n"));

    // 129 characters make pieces of 64, 64 and 1. The limit counts characters of the value, not of
    // the text: the middle piece is 64 times "#252" (0xFC), 256 columns wide.
    const QString longer = QString(64, u'x') + QString(64, QChar(0xFC)) + u'!';
    const QString expected = QStringLiteral("object T\r\n  A = \r\n    '") + QString(64, u'x')
                             + QStringLiteral("' +\r\n    ") + QStringLiteral("#252").repeated(64)
                             + QStringLiteral(" +\r\n    '!'\r\nend\r\n");
    EXPECT_EQ(formatValue(StreamValue::fromString(longer)), expected);
    EXPECT_EQ(parseValue(QStringLiteral("\r\n    '") + QString(64, u'x') + QStringLiteral("' +\r\n    ")
                         + QStringLiteral("#252").repeated(64) + QStringLiteral(" +\r\n    '!'"))
                  .text,
              longer);
}

// Codes are UTF-16 units, so U+1F600 is written as its two surrogates, #55357#56832. A quote is
// written as #39 rather than doubled.
TEST(TextForm, EveryCharacterOutsidePrintableAsciiBecomesACode)
{
    const QString text = QStringLiteral("a\r\n\t\x7f'\u00e9\U0001F600z");
    const QString written = formatValue(StreamValue::fromString(text));
    EXPECT_EQ(written, QStringLiteral("object T\r\n  A = 'a'#13#10#9#127#39#233#55357#56832'z'\r\nend\r\n"));
    // Cuts the value out between the first " = " and the next carriage return. That return must be
    // the line's end, since the one inside the value was written as #13.
    EXPECT_EQ(parseValue(written.section(QStringLiteral(" = "), 1).section(u'\r', 0, 0)).text, text);
    // Characters read raw in quotes (texts of older writers) are kept as they are.
    EXPECT_EQ(parseValue(QStringLiteral("'\u00e9t\u00e9'")).text, QStringLiteral("\u00e9t\u00e9"));
}
