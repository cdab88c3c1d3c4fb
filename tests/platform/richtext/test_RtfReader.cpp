/*
 * Feeds RTF byte strings to ReadRtf and compares the resulting QTextDocument with what is
 * expected. Cases that concern text alone are rows of TextCase run through RtfText; the RtfReader
 * tests look further, at character runs, paragraph formats, tables and images, mostly by walking
 * the document with Fragments or Blocks. Read builds a new document for each call, so the tests
 * share nothing but the constant Header. The tests of cut input also pass it to CheckRtfInput,
 * since a text can read as expected and still fail to lay out.
 */
#include "platform/richtext/RtfReader.h"
#include "tests/platform/richtext/RtfFuzzCheck.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The header the rich-edit control writes, with an East European font (0),
// a Western one (1) and a colour table of red, blue and yellow.
const QByteArray Header = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\nouicompat\\deflang1029"
                          "{\\fonttbl{\\f0\\fnil\\fcharset238 Calibri;}{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
                          "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green255\\blue0;}\r\n"
                          "{\\*\\generator Rich edit 10.0;}\\viewkind4\\uc1 \r\n";

// The caller owns the document. Fragments, blocks and tables taken from it point into it, so it
// must outlive them.
std::unique_ptr<QTextDocument> Read(const QByteArray &rtf)
{
    auto document = std::make_unique<QTextDocument>();
    ReadRtf(rtf, *document);
    return document;
}

// The temporary document lives until the string has been built. In that string paragraphs are
// parted by a newline, an image is U+FFFC, and toPlainText turns a no-break space into a plain
// one.
QString PlainText(const QByteArray &rtf)
{
    return Read(rtf)->toPlainText();
}

// A fragment is a stretch of text with one character format, and neighbours with equal formats
// merge, so the number of fragments shows where formatting changed. Blocks inside table cells are
// visited too; an empty paragraph gives no fragment.
QList<QTextFragment> Fragments(const QTextDocument &document)
{
    QList<QTextFragment> fragments;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments.append(it.fragment());
    }
    return fragments;
}

// Unlike Fragments, this keeps empty paragraphs. Blocks in table cells come in document order
// among the others.
QList<QTextBlock> Blocks(const QTextDocument &document)
{
    QList<QTextBlock> blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks.append(block);
    return blocks;
}

// Encodes the image in the given format and writes it as hex digits, the form in which \pict
// carries its data when \bin is not used.
QByteArray Hex(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toHex();
}

QImage Picture(int width, int height, QColor colour)
{
    // A new QImage has undefined pixels, so it must be filled before use.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// One input and the plain text it must give. The name labels the parameterised cases in failure
// output and is the trace text in UnbalancedText.
struct TextCase
{
    const char *name;
    QByteArray rtf;
    QString text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextCase. Without it a failure would dump the bytes of the struct.
void PrintTo(const TextCase &textCase, std::ostream *out)
{
    *out << textCase.name;
}

class RtfText : public testing::TestWithParam<TextCase>
{
};

} // namespace

// Comparing as UTF-32 makes a surrogate pair one value: the emoji case compares U+1F600, not two
// halves.
TEST_P(RtfText, ReadsAsTheControlShowsIt)
{
    EXPECT_EQ(PlainText(GetParam().rtf).toStdU32String(), GetParam().text.toStdU32String());
}

// The code page is chosen per font: \cpg wins over \fcharset, and a font with neither takes
// \ansicpg. So \'e8 is è under font 1 (charset 0) and č under font 0 (charset 238) within one
// text. In the double-byte case \'93\'fa together make one character, so escaped bytes can't be
// decoded one at a time.
INSTANTIATE_TEST_SUITE_P(
    CodePages, RtfText,
    testing::Values(
        TextCase{"CodePage1250",
                 Header + "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22 P\\'f8\\'edli\\'9a \\'9elu\\'9dou\\'e8k\\'fd k\\'f9\\'f2\\par\r\n}\r\n",
                 u"Příliš žluťoučký kůň"_qs},
        TextCase{"WesternFontInEastEuropeanText", Header + "\\f1 caf\\'e8 \\f0 \\'e8\\par}", u"cafè č"_qs},
        TextCase{"FontWithoutCharsetTakesTheDocumentCodePage",
                 "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Times;}}\\f0 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}", u"Привет"_qs},
        TextCase{"CyrillicCharset",
                 "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}\\f0 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}", u"Привет"_qs},
        TextCase{"FontCodePageOverCharset",
                 "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset0\\cpg1253 Arial;}}\\f0 \\'e1\\'e2}", u"αβ"_qs},
        TextCase{"DoubleByteCharset",
                 "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset128 MS Gothic;}}\\f0 \\'93\\'fa\\'96\\'7b}", u"日本"_qs},
        TextCase{"UnknownCodePageReadsAsWestern", "{\\rtf1\\ansi\\ansicpg99999 \\'e8}", u"è"_qs},
        TextCase{"NoCodePageIsWestern", "{\\rtf1 \\'80 \\'e8}", u"€ è"_qs}));

INSTANTIATE_TEST_SUITE_P(
    UnicodeEscapes, RtfText,
    testing::Values(
        TextCase{"OneFallbackCharacter", Header + "\\u1055?\\u1088?\\u1080?\\u1074?\\u1077?\\u1090?\\par}", u"Привет"_qs},
        TextCase{"FallbackAsHexEscape", Header + "\\uc1\\u268\\'c8ap\\par}", u"Čap"_qs},
        TextCase{"NoFallback", "{\\rtf1\\ansi\\uc0\\u8364 5}", u"€5"_qs},
        TextCase{"TwoByteFallback",
                 "{\\rtf1\\ansi\\uc2\\u26085\\'93\\'fa!}", u"日!"_qs},
        TextCase{"SkipCountEndsWithItsGroup", "{\\rtf1\\ansi{\\uc2\\u26085\\'93\\'fa}\\u268?x}", u"日Čx"_qs},
        TextCase{"FallbackStopsAtAGroup", "{\\rtf1\\ansi\\uc3\\u268{}ab}", u"Čab"_qs},
        TextCase{"NegativeValuesAndSurrogates", "{\\rtf1\\ansi\\u-10179?\\u-8704?\\u-4064?}", u"😀\uF020"_qs},
        TextCase{"ControlWordCountsAsOneFallback", "{\\rtf1\\ansi\\uc1\\u252\\'fcx\\uc1\\u228\\tab y}", u"üxäy"_qs}));

// One space after a control word belongs to the word and further spaces are text, which is why
// "\v0  again" still gives one space. A \par ends a paragraph, and the last one opens no new
// paragraph: "a\par b\par" is two paragraphs, while three \par in a row before b leave two empty
// ones between.
INSTANTIATE_TEST_SUITE_P(
    Characters, RtfText,
    testing::Values(
        TextCase{"EscapedSymbols", "{\\rtf1 a\\{b\\}c\\\\d}", u"a{b}c\\d"_qs},
        TextCase{"NamedCharacters",
                 "{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote x\\~y\\_z}",
                 u"—–•‘’“”x y‑z"_qs},
        TextCase{"LineAndTab", "{\\rtf1 a\\line b\\tab c}", u"a\nb\tc"_qs},
        TextCase{"LineBreaksOfTheInputAreNoText", "{\\rtf1 ab\r\ncd\ne}", u"abcde"_qs},
        TextCase{"EscapedLineBreakIsAParagraph", "{\\rtf1 ab\\\r\ncd}", u"ab\ncd"_qs},
        TextCase{"FinalParagraphMarkAddsNoParagraph", "{\\rtf1 a\\par b\\par}", u"a\nb"_qs},
        TextCase{"EmptyParagraphs", "{\\rtf1 a\\par\\par\\par b}", u"a\n\n\nb"_qs},
        TextCase{"HiddenText", "{\\rtf1 shown{\\v hidden}\\v more\\v0  again}", u"shown again"_qs}));

// Groups that hold data, or start with \* and an unknown word, give no text, while \fldrslt and
// \pntext do. After \bin2 and its space, two raw bytes are passed over whatever they are: in the
// first use they are "{}", in the second "}}", and neither may change the group depth.
INSTANTIATE_TEST_SUITE_P(
    Destinations, RtfText,
    testing::Values(
        TextCase{"TablesAndStarredGroupsAreNotText",
                 "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss\\fcharset0{\\*\\panose 020b0604020202020204}Arial{\\*\\falt Helvetica};}}"
                 "{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}"
                 "{\\*\\unknown words}{\\*\\listtable{\\list x}}{\\header head}{\\footer foot}text}",
                 u"text"_qs},
        TextCase{"FieldShowsItsResult",
                 "{\\rtf1 see {\\field{\\*\\fldinst{HYPERLINK \"http://example.org\"}}{\\fldrslt{\\ul link}}} here}",
                 u"see link here"_qs},
        TextCase{"FieldInstructionWithoutStar", "{\\rtf1 {\\field{\\fldinst PAGE}{\\fldrslt 3}}}", u"3"_qs},
        TextCase{"BulletTextIsShown",
                 "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
                 "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\f0 item\\par}",
                 u"·\titem"_qs},
        TextCase{"BinaryDataIsNoGroup", "{\\rtf1 a{\\*\\blob\\bin2 {}}b\\bin2 }}c}", u"abc"_qs},
        TextCase{"UnknownWordsAreIgnored", "{\\rtf1\\nouicompat\\viewkind4 a\\foo12 b\\|\\:c}", u"abc"_qs},
        TextCase{"TextAfterTheOutermostGroupIsNotRead", "{\\rtf1 a}b{c}", u"a"_qs}));

TEST(RtfReader, CharacterRuns)
{
    // Where two spaces follow a control word the second forms a run of its own, such as the one
    // between "bold" and "italic". \strike0 has just one, so "gone" and "big red" touch.
    const auto document = Read(Header
                               + "\\pard\\f0\\fs22 plain \\b bold\\b0  \\i italic\\i0  \\ul under\\ulnone  "
                                 "\\strike gone\\strike0 \\fs32\\cf1 big red\\cf0\\fs22  "
                                 "\\highlight3 marked\\highlight0  \\f1\\b\\i\\ul all\\plain  reset\\par}");
    // What one fragment must carry. An invalid colour means that the format must have no such
    // brush at all.
    struct Run
    {
        QString text;
        bool bold, italic, underline, strikeOut;
        qreal points;
        QString family;
        QColor foreground, background;
    };
    const QColor none;
    // \fs counts half points, so 22 gives 11 and 32 gives 16. Colour index 0 is the empty entry
    // before the first semicolon, so \cf1 is red and \highlight3 yellow. \plain drops every
    // attribute set before it and goes back to the default font 0 at 12 points.
    const QList<Run> expected = {
        {u"plain "_qs, false, false, false, false, 11, u"Calibri"_qs, none, none},
        {u"bold"_qs, true, false, false, false, 11, u"Calibri"_qs, none, none},
        {u" "_qs, false, false, false, false, 11, u"Calibri"_qs, none, none},
        {u"italic"_qs, false, true, false, false, 11, u"Calibri"_qs, none, none},
        {u" "_qs, false, false, false, false, 11, u"Calibri"_qs, none, none},
        {u"under"_qs, false, false, true, false, 11, u"Calibri"_qs, none, none},
        {u" "_qs, false, false, false, false, 11, u"Calibri"_qs, none, none},
        {u"gone"_qs, false, false, false, true, 11, u"Calibri"_qs, none, none},
        {u"big red"_qs, false, false, false, false, 16, u"Calibri"_qs, Qt::red, none},
        {u" "_qs, false, false, false, false, 11, u"Calibri"_qs, none, none},
        {u"marked"_qs, false, false, false, false, 11, u"Calibri"_qs, none, Qt::yellow},
        {u" "_qs, false, false, false, false, 11, u"Calibri"_qs, none, none},
        {u"all"_qs, true, true, true, false, 11, u"Arial"_qs, none, none},
        {u" reset"_qs, false, false, false, false, 12, u"Calibri"_qs, none, none},
    };
    const QList<QTextFragment> fragments = Fragments(*document);
    // Stops the test here on a mismatch, since the loop indexes both lists by the same number.
    ASSERT_EQ(fragments.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QTextCharFormat format = fragments[i].charFormat();
        const Run &run = expected[i];
        SCOPED_TRACE(run.text.toStdString());
        EXPECT_EQ(fragments[i].text(), run.text);
        EXPECT_EQ(format.fontWeight() == QFont::Bold, run.bold);
        EXPECT_EQ(format.fontItalic(), run.italic);
        EXPECT_EQ(format.fontUnderline(), run.underline);
        EXPECT_EQ(format.fontStrikeOut(), run.strikeOut);
        EXPECT_EQ(format.fontPointSize(), run.points);
        EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{run.family});
        // The property itself is tested because foreground() returns a default brush when none is
        // set, which would hide a colour written where \cf0 asks for none.
        EXPECT_EQ(format.hasProperty(QTextFormat::ForegroundBrush), run.foreground.isValid());
        if (run.foreground.isValid()) {
            EXPECT_EQ(format.foreground().color(), run.foreground);
        }
        EXPECT_EQ(format.hasProperty(QTextFormat::BackgroundBrush), run.background.isValid());
        if (run.background.isValid()) {
            EXPECT_EQ(format.background().color(), run.background);
        }
    }
}

TEST(RtfReader, GroupsRestoreTheFormattingAroundThem)
{
    // Each opening brace saves the formatting and its closing brace brings it back: c is bold and
    // italic, d is bold again, and e is plain like a. That makes five runs, one per letter.
    const auto document = Read("{\\rtf1\\ansi a{\\b b{\\i c}d}e}");
    const QList<QTextFragment> fragments = Fragments(*document);
    ASSERT_EQ(fragments.size(), 5);
    const bool bold[] = {false, true, true, true, false};
    const bool italic[] = {false, false, true, false, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fragments[i].charFormat().fontWeight() == QFont::Bold, bold[i]) << i;
        EXPECT_EQ(fragments[i].charFormat().fontItalic(), italic[i]) << i;
    }
}

TEST(RtfReader, ParagraphFormats)
{
    // Every \pard but the first must undo the settings before it; "centre" would otherwise inherit
    // the space after and the line spacing of "left". The last paragraph has no \par, yet must
    // still get its format.
    const auto document = Read(
        Header
        + "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22 left\\par\r\n"
          "\\pard\\qc centre\\par\r\n\\pard\\qr right\\par\r\n\\pard\\qj justified\\par\r\n"
          "\\pard\\fi-360\\li720\\ri1440\\sb120\\sa240 hanging\\par\r\n"
          "\\pard\\sl-300\\slmult0 exact\\par\r\n\\pard\\sl360 at least\\par\r\n"
          "\\pard\\qc last}");
    // Margins, indent and spacing are in pixels. The unit of height depends on heightType: a
    // percentage for proportional, pixels for fixed and minimum.
    struct Paragraph
    {
        QString text;
        Qt::Alignment alignment;
        qreal left, right, firstLine, before, after;
        int heightType;
        qreal height;
    };
    // Lengths are twips, 15 to a pixel at 96 dpi: \li720 is 48, \fi-360 is -24, \sa200 is 13.33.
    // With \slmult1, \sl counts 240ths of a line, so 276 is 115 percent. Without it a negative \sl
    // is an exact height (-300 gives 20) and a positive one a minimum (360 gives 24).
    const QList<Paragraph> expected = {
        {u"left"_qs, Qt::AlignLeft, 0, 0, 0, 0, 200 / 15.0, QTextBlockFormat::ProportionalHeight, 115},
        {u"centre"_qs, Qt::AlignHCenter, 0, 0, 0, 0, 0, QTextBlockFormat::SingleHeight, 0},
        {u"right"_qs, Qt::AlignRight, 0, 0, 0, 0, 0, QTextBlockFormat::SingleHeight, 0},
        {u"justified"_qs, Qt::AlignJustify, 0, 0, 0, 0, 0, QTextBlockFormat::SingleHeight, 0},
        {u"hanging"_qs, Qt::AlignLeft, 48, 96, -24, 8, 16, QTextBlockFormat::SingleHeight, 0},
        {u"exact"_qs, Qt::AlignLeft, 0, 0, 0, 0, 0, QTextBlockFormat::FixedHeight, 20},
        {u"at least"_qs, Qt::AlignLeft, 0, 0, 0, 0, 0, QTextBlockFormat::MinimumHeight, 24},
        {u"last"_qs, Qt::AlignHCenter, 0, 0, 0, 0, 0, QTextBlockFormat::SingleHeight, 0},
    };
    const QList<QTextBlock> blocks = Blocks(*document);
    ASSERT_EQ(blocks.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QTextBlockFormat format = blocks[i].blockFormat();
        const Paragraph &paragraph = expected[i];
        SCOPED_TRACE(paragraph.text.toStdString());
        EXPECT_EQ(blocks[i].text(), paragraph.text);
        EXPECT_EQ(format.alignment(), paragraph.alignment);
        EXPECT_DOUBLE_EQ(format.leftMargin(), paragraph.left);
        EXPECT_DOUBLE_EQ(format.rightMargin(), paragraph.right);
        EXPECT_DOUBLE_EQ(format.textIndent(), paragraph.firstLine);
        EXPECT_DOUBLE_EQ(format.topMargin(), paragraph.before);
        EXPECT_DOUBLE_EQ(format.bottomMargin(), paragraph.after);
        EXPECT_EQ(format.lineHeightType(), paragraph.heightType);
        EXPECT_DOUBLE_EQ(format.lineHeight(), paragraph.height);
    }
}

// An empty paragraph has no fragment to hold a size, so it is read from the block's own character
// format: \fs40 is 20 points.
TEST(RtfReader, EmptyParagraphKeepsItsSize)
{
    const auto document = Read("{\\rtf1\\ansi a\\par\\fs40\\par b}");
    const QList<QTextBlock> blocks = Blocks(*document);
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_EQ(blocks[1].text(), QString());
    EXPECT_EQ(blocks[1].charFormat().fontPointSize(), 20);
}

TEST(RtfReader, SimpleTable)
{
    // \cellx gives the right edge of a cell and \trleft the left edge of the row. Cell text is
    // ended by \cell, and a \par inside a cell starts a second paragraph there, as in "Tea" and
    // "green".
    const auto document = Read(
        Header
        + "\\pard\\f0\\fs22 Prices\\par\r\n"
          "\\trowd\\trgaph108\\trleft-108\\trbrdrt\\brdrs\\brdrw10 \\clbrdrt\\brdrw15\\brdrs \\cellx1980"
          "\\clbrdrt\\brdrw15\\brdrs \\cellx4068\r\n"
          "\\pard\\intbl\\f0\\fs22\\b Name\\b0\\cell\\qr Price\\cell\\row\r\n"
          "\\trowd\\trgaph108\\trleft-108\\cellx1980\\cellx4068\r\n"
          "\\pard\\intbl Tea\\par green\\cell\\qr 1,20\\cell\\row\r\n"
          "\\pard after\\par\r\n}\r\n");
    EXPECT_EQ(document->toPlainText(), u"Prices\nName\nPrice\nTea\ngreen\n1,20\nafter"_qs);
    QTextTable *table = nullptr;
    // The cast gives null for a frame that is no table, which the assertion below catches.
    for (QTextFrame *frame : document->rootFrame()->childFrames())
        table = qobject_cast<QTextTable *>(frame);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    // Selects from the first to the last position of the cell. selectedText writes a paragraph
    // break as U+2029, not as a newline, hence the expected text of cell (1, 0).
    const auto cellText = [table](int row, int column) {
        QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
        cursor.setPosition(table->cellAt(row, column).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cursor.selectedText();
    };
    EXPECT_EQ(cellText(0, 0), u"Name"_qs);
    EXPECT_EQ(cellText(1, 0), u"Tea\u2029green"_qs);
    EXPECT_EQ(cellText(1, 1), u"1,20"_qs);
    // \qr comes after the first \cell of the row, so it applies to the second cell.
    EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().blockFormat().alignment(), Qt::AlignRight);
    EXPECT_EQ(table->cellAt(0, 0).firstCursorPosition().charFormat().fontWeight(), QFont::Bold);
    const QTextTableFormat format = table->format();
    // The border comes from the \trbrdr and \clbrdr words; the next test has none and expects 0.
    EXPECT_EQ(format.border(), 1);
    ASSERT_EQ(format.columnWidthConstraints().size(), 2);
    // The first width is 1980 - (-108) = 2088 twips and the second 4068 - 1980 = 2088, both 139.2
    // pixels.
    EXPECT_EQ(format.columnWidthConstraints()[0], QTextLength(QTextLength::FixedLength, 2088 / 15.0));
    EXPECT_EQ(format.columnWidthConstraints()[1], QTextLength(QTextLength::FixedLength, 2088 / 15.0));
    EXPECT_DOUBLE_EQ(format.cellPadding(), 108 / 15.0);
    const QList<QTextBlock> blocks = Blocks(*document);
    EXPECT_EQ(blocks.first().text(), u"Prices"_qs);
    EXPECT_EQ(blocks.last().text(), u"after"_qs);
    // \pard without \intbl leaves the table, so the last paragraph must lie in the root frame and
    // not in a cell.
    EXPECT_EQ(QTextCursor(blocks.last()).currentFrame(), document->rootFrame());
}

TEST(RtfReader, TableRowsOfDifferentLengths)
{
    // A row with more cells than the first widens the table; missing cells
    // stay empty; a table cut off before \row keeps what it has.
    const auto document = Read("{\\rtf1\\trowd\\cellx1000\\intbl a\\cell\\row"
                               "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl b\\cell c\\cell d\\cell\\row"
                               "\\trowd\\cellx1000\\cellx2000\\intbl e\\cell f");
    // value(0) gives null on an empty list, so a missing table fails the assertion below and does
    // not crash the test.
    QTextTable *table = qobject_cast<QTextTable *>(document->rootFrame()->childFrames().value(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(table->format().border(), 0);
    // The text "f" was ended by neither \cell nor \row and must still land in its cell.
    EXPECT_EQ(table->cellAt(2, 1).firstCursorPosition().block().text(), u"f"_qs);
    // A table at the very start follows the document's first, empty
    // paragraph; the paragraph after the table is empty too.
    EXPECT_EQ(document->toPlainText(), u"\na\n\n\nb\nc\nd\ne\nf\n\n"_qs);
}

TEST(RtfReader, TableAtTheStartTakesTheTop)
{
    const auto document = Read("{\\rtf1\\trowd\\cellx1000\\intbl a\\cell\\row}");
    // The document's default margin would otherwise push the table down and hide whether the empty
    // paragraph takes room.
    document->setDocumentMargin(0);
    // The empty paragraph before it takes no room.
    QTextTable *table = qobject_cast<QTextTable *>(document->rootFrame()->childFrames().value(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(document->documentLayout()->frameBoundingRect(table).top(), 0);
}

TEST(RtfReader, PngAndJpegPictures)
{
    const QImage png = Picture(4, 2, Qt::red);
    const QImage jpeg = Picture(16, 8, Qt::blue);
    // The first picture takes its size from the goals, 60 and 30 twips, or 4 by 2 pixels. The
    // second has no goal, so its 16 by 8 pixels are scaled by 50 and 200 percent to 8 by 16. The
    // metafiles, and the \nonshppict copy, leave no image character.
    const auto document = Read(Header + "\\pard\\f0 a{\\pict{\\*\\picprop{\\sp{\\sn wzName}{\\sv x}}}\\picw4\\pich2"
                                        "\\picwgoal60\\pichgoal30\\pngblip\r\n"
                               + Hex(png, "PNG") + "\r\n}b{\\*\\shppict{\\pict\\picscalex50\\picscaley200\\jpegblip "
                               + Hex(jpeg, "JPEG")
                               + "}}{\\nonshppict{\\pict\\wmetafile8 0100}}c{\\pict\\emfblip 0100}\\par}");
    EXPECT_EQ(document->toPlainText(), u"a\uFFFCb\uFFFCc"_qs);
    QList<QTextImageFormat> images;
    for (const QTextFragment &fragment : Fragments(*document)) {
        if (fragment.charFormat().isImageFormat())
            images.append(fragment.charFormat().toImageFormat());
    }
    ASSERT_EQ(images.size(), 2);
    EXPECT_DOUBLE_EQ(images[0].width(), 4);
    EXPECT_DOUBLE_EQ(images[0].height(), 2);
    EXPECT_DOUBLE_EQ(images[1].width(), 8);
    EXPECT_DOUBLE_EQ(images[1].height(), 16);
    // The image format names a resource of the document. Scaling lives in the format alone, so the
    // second resource keeps its 16 by 8 pixels.
    const QImage first = document->resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
    EXPECT_EQ(first.size(), QSize(4, 2));
    // PNG is lossless, so a pixel can be compared exactly; for the JPEG just the size is checked.
    EXPECT_EQ(first.pixelColor(1, 1), QColor(Qt::red));
    const QImage second = document->resource(QTextDocument::ImageResource, QUrl(images[1].name())).value<QImage>();
    EXPECT_EQ(second.size(), QSize(16, 8));
}

TEST(RtfReader, BrokenPictureIsLeftOut)
{
    // 40 hex digits are 20 bytes: the 8-byte PNG signature and 12 bytes of the header chunk,
    // ending before the picture's height. The other two pictures have no data and data that is not
    // hex. Each must vanish without taking the text around it along.
    const QByteArray broken = Hex(Picture(4, 4, Qt::green), "PNG").left(40);
    EXPECT_EQ(PlainText("{\\rtf1 a{\\pict\\pngblip " + broken + "}b{\\pict\\pngblip}c{\\pict\\jpegblip zz}}"),
              u"abc"_qs);
}

TEST(RtfReader, PictureAsBinaryData)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Picture(3, 3, Qt::green).save(&buffer, "PNG");
    // Raw image bytes may contain braces or backslashes, so only the count after \bin tells where
    // they end. The single space after the number is not part of the data.
    const auto document = Read("{\\rtf1 {\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}}");
    const QList<QTextFragment> fragments = Fragments(*document);
    ASSERT_EQ(fragments.size(), 1);
    EXPECT_TRUE(fragments[0].charFormat().isImageFormat());
    EXPECT_DOUBLE_EQ(fragments[0].charFormat().toImageFormat().width(), 3);
}

// Old content must be replaced, not added to, even when the caller hands over a document that is
// in use.
TEST(RtfReader, ReadingClearsTheDocument)
{
    QTextDocument document;
    document.setPlainText(u"old\ntext"_qs);
    ReadRtf("{\\rtf1 new}", document);
    EXPECT_EQ(document.toPlainText(), u"new"_qs);
}

TEST(RtfReader, TextThatIsNotRtfIsPlainText)
{
    struct Case
    {
        QByteArray input;
        QString text;
    };
    // The string literals are split before "e" because a hex escape would otherwise take it in as
    // another digit. Bytes that are not valid UTF-8 fall back to the legacy code page, so both
    // spellings of the word give the same text.
    const Case cases[] = {
        {"Hello\r\nWorld", u"Hello\nWorld"_qs},
        {"Gr\xc3\xbc\xc3\x9f" "e", u"Grüße"_qs},            // UTF-8
        {"Gr\xfc\xdf" "e", u"Grüße"_qs},                    // the legacy code page
        {"\xef\xbb\xbf{\\rtf1 x}", u"{\\rtf1 x}"_qs},       // a byte order mark is no RTF
        {" {\\rtf1 x}", u" {\\rtf1 x}"_qs},
        {"", QString()},
    };
    for (const Case &test : cases) {
        // The opening must be the very first bytes and in lower case; a space or a byte order mark
        // before it makes the input plain text. The checks after the loop show that "{\rtf"
        // without a version is enough.
        EXPECT_FALSE(LooksLikeRtf(test.input)) << test.input.toStdString();
        EXPECT_EQ(PlainText(test.input), test.text) << test.input.toStdString();
    }
    EXPECT_TRUE(LooksLikeRtf("{\\rtf1\\ansi x}"));
    EXPECT_TRUE(LooksLikeRtf("{\\rtf"));
    EXPECT_FALSE(LooksLikeRtf("{\\RTF1 x}"));
}

TEST(RtfReader, UnbalancedText)
{
    // Whatever was read before the cut is kept, and open groups end with the input. The brace that
    // closes the outermost group ends the reading, so "b" in "a}}}}b" is not text. Parameters too
    // large for an integer must neither fail nor disturb the text that follows.
    const TextCase cases[] = {
        {"MissingClosingBraces", "{\\rtf1 a{\\b b{\\i c", u"abc"_qs},
        {"ExtraClosingBraces", "{\\rtf1 a}}}}b", u"a"_qs},
        {"ClosingBraceInANestedGroupFirst", "{\\rtf1 a}}{\\b b}", u"a"_qs},
        {"CutInAnEscape", "{\\rtf1 a\\'", u"a"_qs},
        {"CutInAHexEscape", "{\\rtf1 a\\'e", u"a"_qs}, // a control character, not shown
        {"BrokenHexEscape", "{\\rtf1 a\\'zzb}", u"azzb"_qs},
        {"CutInAControlWord", "{\\rtf1 a\\fs", u"a"_qs},
        {"CutAfterABackslash", "{\\rtf1 a\\", u"a"_qs},
        {"CutInUnicodeFallback", "{\\rtf1 a\\uc5\\u268", u"aČ"_qs},
        {"CutInBinaryData", "{\\rtf1 a\\bin100 xy", u"a"_qs},
        {"CutInAFontTable", "{\\rtf1{\\fonttbl{\\f0\\fcharset238 Ari", QString()},
        {"CutInAPicture", "{\\rtf1 a{\\pict\\pngblip 89504e", u"a"_qs},
        {"HugeParameters", "{\\rtf1\\fs99999999999\\li-99999999999\\cf99999999999\\u99999999999?a\\cellx99999999999}", u"a"_qs},
        {"OnlyTheOpening", "{\\rtf", QString()},
    };
    for (const TextCase &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(PlainText(test.rtf), test.text);
        // An absurd font size or indent may do no harm until layout, which PlainText doesn't ask
        // for.
        EXPECT_TRUE(CheckRtfInput(test.rtf));
    }
}

TEST(RtfReader, EveryCutOfAFullTextReads)
{
    // Joins code page and Unicode escapes, formatting, a table and a hex picture, so that the cuts
    // below fall inside each kind of construct.
    const QByteArray rtf = Header
                           + "\\pard\\qc\\f0\\fs22\\b P\\'f8\\'edli\\'9a\\b0  \\u268?\\cf1 red\\cf0\\par\r\n"
                             "\\trowd\\trgaph108\\cellx1980\\cellx4068\\pard\\intbl a\\cell b\\cell\\row\r\n"
                             "\\pard{\\pict\\picwgoal60\\pngblip "
                           + Hex(Picture(2, 2, Qt::red), "PNG") + "}\\par\r\n}\r\n";
    // Runs from the empty input to the whole text, both included. The assertion stops at the first
    // length that fails and prints it.
    for (qsizetype length = 0; length <= rtf.size(); ++length)
        ASSERT_TRUE(CheckRtfInput(rtf.left(length))) << length;
    EXPECT_EQ(PlainText(rtf), u"Příliš Čred\na\nb\n\uFFFC"_qs);
}

TEST(RtfReader, GroupsBeyondTheDepthLimitAreSkipped)
{
    // Wraps the text in depth groups. Together with the outermost group, RtfMaxGroupDepth - 1 of
    // them just reach the limit.
    const auto nested = [](int depth, const char *text) {
        return QByteArray(depth, '{') + text + QByteArray(depth, '}');
    };
    // The outermost group counts as one.
    EXPECT_EQ(PlainText("{\\rtf1 a" + nested(RtfMaxGroupDepth - 1, "b") + "c}"), u"abc"_qs);
    // One group too many loses "b", yet the braces are still matched while skipping, so "c" is
    // read at the right level.
    EXPECT_EQ(PlainText("{\\rtf1 a" + nested(RtfMaxGroupDepth, "b") + "c}"), u"ac"_qs);
    EXPECT_EQ(PlainText("{\\rtf1 a" + nested(100000, "b") + "c}"), u"ac"_qs);
    // Here nothing closes the skipped groups, so the input ends while they are still being passed
    // over.
    EXPECT_EQ(PlainText("{\\rtf1 a" + QByteArray(100000, '{') + "b"), u"a"_qs);
}

TEST(RtfReader, InputBeyondTheSizeLimitIsNotRead)
{
    const QByteArray start = "{\\rtf1 a{\\*\\filler ";
    // The filler is sized so that the text up to and including "b" is exactly RtfMaxBytes long;
    // the 2 stands for "}b". The closing brace added below is then the first byte past the limit,
    // and losing it does no harm.
    QByteArray rtf = start + QByteArray(RtfMaxBytes - start.size() - 2, 'x') + "}b";
    EXPECT_EQ(PlainText(rtf + "}"), u"ab"_qs);
    // One more filler byte pushes "b" past the limit. The input is cut there and not refused as a
    // whole, so "a" is still read.
    rtf.insert(start.size(), 'x');
    EXPECT_EQ(PlainText(rtf + "}"), u"a"_qs);
}
