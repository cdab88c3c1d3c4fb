/*
 * Sends documents built with Qt cursors through WriteRtf and back through ReadRtf, then compares
 * the second document with what went in. Character formats are compared by fragment, paragraph
 * formats by block, and plain text as a whole. Two tests also look at the RTF bytes themselves,
 * since a writer and a reader that share a mistake would still agree with each other.
 */
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Returned by pointer because a QTextDocument is a QObject and cannot be copied. The reader fills
// a new document, so what a test finds there came through the RTF.
std::unique_ptr<QTextDocument> RoundTrip(const QTextDocument &document)
{
    auto read = std::make_unique<QTextDocument>();
    ReadRtf(WriteRtf(document), *read);
    return read;
}

// A fragment is a run of characters in one format, so the list shows where formats change; an
// empty paragraph adds nothing to it. The fragments refer to the document's own data, so the
// document must outlive the list.
QList<QTextFragment> Fragments(const QTextDocument &document)
{
    QList<QTextFragment> fragments;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments.append(it.fragment());
    return fragments;
}

// Appends Text in Format at the end of the document.
void Append(QTextDocument &document, const QString &text, const QTextCharFormat &format)
{
    QTextCursor cursor(&document);
    // A new cursor stands at position 0; without this move each text would land in front of the
    // earlier ones.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text, format);
}

// Names family and size in the format itself, so a run does not lean on the document's default
// font.
QTextCharFormat Plain(const QString &family = QStringLiteral("Arial"), qreal points = 10)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(points);
    return format;
}

} // namespace

TEST(RtfWriter, WritesAHeaderTheReaderTakesAsRtf)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("Hello"));
    const QByteArray rtf = WriteRtf(document);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(LooksLikeRtf(rtf));
    EXPECT_TRUE(rtf.endsWith('}'));
    EXPECT_EQ(RoundTrip(document)->toPlainText(), QStringLiteral("Hello"));
}

TEST(RtfWriter, CharacterFormatsSurviveTheRoundTrip)
{
    QTextDocument document;
    QTextCharFormat bold = Plain(QStringLiteral("Courier New"), 14);
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat red = Plain();
    red.setForeground(QColor(255, 0, 0));
    red.setFontItalic(true);
    QTextCharFormat lined = Plain();
    lined.setFontUnderline(true);
    lined.setFontStrikeOut(true);
    lined.setBackground(QColor(255, 255, 0));
    Append(document, QStringLiteral("Bold "), bold);
    Append(document, QStringLiteral("red "), red);
    Append(document, QStringLiteral("lined"), lined);

    const auto read = RoundTrip(document);
    const QList<QTextFragment> fragments = Fragments(*read);
    // The three formats differ, so their runs cannot merge. A wrong count must end the test here,
    // because the indexes below would run past the list.
    ASSERT_EQ(fragments.size(), 3);
    const QTextCharFormat first = fragments[0].charFormat();
    EXPECT_EQ(fragments[0].text(), QStringLiteral("Bold "));
    EXPECT_EQ(first.fontWeight(), QFont::Bold);
    EXPECT_EQ(first.fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(first.fontPointSize(), 14);
    EXPECT_FALSE(first.fontItalic());
    // This run follows a bold Courier New one, so normal weight and Arial show that the earlier
    // format ended with its run.
    const QTextCharFormat second = fragments[1].charFormat();
    EXPECT_EQ(second.foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(second.fontItalic());
    EXPECT_EQ(second.fontWeight(), QFont::Normal);
    EXPECT_EQ(second.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    const QTextCharFormat third = fragments[2].charFormat();
    EXPECT_TRUE(third.fontUnderline());
    EXPECT_TRUE(third.fontStrikeOut());
    EXPECT_EQ(third.background().color(), QColor(255, 255, 0));
}

TEST(RtfWriter, ParagraphFormatsSurviveTheRoundTrip)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // Formats the block that a new document already has, while insertBlock below starts another
    // one. One block plus two inserted gives the three counted after the round trip.
    cursor.setBlockFormat(centred);
    cursor.insertText(QStringLiteral("Title"), Plain());
    QTextBlockFormat indented;
    indented.setAlignment(Qt::AlignRight);
    indented.setLeftMargin(48);
    indented.setRightMargin(24);
    // A negative indent makes a hanging first line: it starts at 48 - 12 = 36, left of the lines
    // below it.
    indented.setTextIndent(-12);
    indented.setTopMargin(6);
    indented.setBottomMargin(8);
    cursor.insertBlock(indented);
    cursor.insertText(QStringLiteral("Body"), Plain());
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    cursor.insertBlock(justified);
    cursor.insertText(QStringLiteral("Last"), Plain());

    const auto read = RoundTrip(document);
    ASSERT_EQ(read->blockCount(), 3);
    const QTextBlock title = read->begin();
    EXPECT_EQ(title.text(), QStringLiteral("Title"));
    // The alignment value can hold vertical flags too, so only the horizontal bits are compared.
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextBlock body = title.next();
    EXPECT_EQ(body.text(), QStringLiteral("Body"));
    const QTextBlockFormat format = body.blockFormat();
    EXPECT_EQ(format.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_DOUBLE_EQ(format.leftMargin(), 48);
    EXPECT_DOUBLE_EQ(format.rightMargin(), 24);
    EXPECT_DOUBLE_EQ(format.textIndent(), -12);
    EXPECT_DOUBLE_EQ(format.topMargin(), 6);
    EXPECT_DOUBLE_EQ(format.bottomMargin(), 8);
    EXPECT_EQ(body.next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
}

TEST(RtfWriter, SpecialCharactersAreEscaped)
{
    struct Case
    {
        QString text;
        const char *written;
    };
    const Case cases[] = {
        {QStringLiteral("a\\b"), "a\\\\b"},
        {QStringLiteral("{x}"), "\\{x\\}"},
        {QStringLiteral("a\tb"), "a\\tab b"},
        {QString::fromUtf8("\xC3\xA9t\xC3\xA9"), "\\u233?t\\u233?"},
        {QString(QChar(0x20AC)), "\\u8364?"},
        {QString(QChar(0xFB01)), "\\u-1279?"},
    };
    for (const Case &c : cases) {
        QTextDocument document;
        Append(document, c.text, Plain());
        const QByteArray rtf = WriteRtf(document);
        // Searches rather than compares, as the header and formatting surround the text.
        EXPECT_TRUE(rtf.contains(c.written)) << rtf.constData();
        EXPECT_EQ(RoundTrip(document)->toPlainText(), c.text);
    }
}

TEST(RtfWriter, EmptyParagraphsKeepTheirPlace)
{
    QTextDocument document;
    // Gives three blocks, the middle one without a fragment; a writer that went by fragments alone
    // would lose it.
    document.setPlainText(QStringLiteral("one\n\nthree"));
    EXPECT_EQ(RoundTrip(document)->toPlainText(), QStringLiteral("one\n\nthree"));
}
