/*
 * Tests text layout and drawing in two ways. Some tests build a TextLayout straight from font
 * metrics and compare its lines, positions and pieces with expected values. Others draw through
 * TCanvas on an in-memory QImage and then count or sample pixels. Both ways use the same pinned
 * font, and expected widths are taken from its metrics at run time, so layout results and drawn
 * pixels can be compared. A canvas paints on the image it was given, so the image must outlive it,
 * and its resolution is set before the canvas is made.
 */
#include "report/TCanvas.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace DrawTextFormat;

namespace {

// Expected positions are computed from this font's metrics, so the machine running the tests must
// have it.
const QString pinnedFont = QStringLiteral("Liberation Sans");

// 3780 dots per metre times 0.0254 is 96.01, which rounds to 96 pixels per inch.
QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780); // 96 pixels per inch
    image.setDotsPerMeterY(3780);
    // A new QImage has uninitialised pixels; without the fill inkIn would count leftovers as ink.
    image.fill(Qt::white);
    return image;
}

// Pixels in the rectangle that are not white.
int inkIn(const QImage &image, const QRect &rect)
{
    int count = 0;
    // Outside the image pixelColor returns an invalid colour, which differs from white and would
    // count as ink. When nothing overlaps, the rectangle is empty, the loops do not run and the
    // result is 0.
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white))
                ++count;
        }
    }
    return count;
}

// The height is negative because TFont then takes it as the pixel size of the characters: the
// resolution test below sees -42 become a 42 pixel font.
void pinFont(TCanvas &canvas, int pixels = 20)
{
    canvas.Font()->SetName(pinnedFont);
    canvas.Font()->SetHeight(-pixels);
    canvas.Font()->SetColor(clBlack);
}

// Goes through TFont with the same name and height as pinFont, so metrics built on it agree with
// what a pinned canvas draws. The colour is left out since it does not affect metrics.
QFont pinnedQFont(int pixels = 20)
{
    TFont font;
    font.SetName(pinnedFont);
    font.SetHeight(-pixels);
    return font.toQFont();
}

QStringList lineTexts(const TextLayout &layout)
{
    QStringList texts;
    for (const TextLayout::Line &line : layout.Lines())
        texts += line.Text;
    return texts;
}

TEST(Canvas, ThePinnedFontIsInstalled)
{
    // QFontInfo tells which font was really matched, not which was asked for, so a silent
    // substitute fails here.
    EXPECT_EQ(QFontInfo(pinnedQFont()).family(), pinnedFont);
}

TEST(Canvas, FontPixelHeightFollowsTheDeviceResolution)
{
    QImage image(10, 10, QImage::Format_RGB32);
    // 11811 times 0.0254 is just under 300, so the canvas must round to reach 300.
    image.setDotsPerMeterX(11811); // 300 pixels per inch
    image.setDotsPerMeterY(11811);
    TCanvas canvas(&image);
    EXPECT_EQ(canvas.Font()->PixelsPerInch(), 300);
    EXPECT_EQ(canvas.Font()->Size(), 8);
    canvas.Font()->SetName(pinnedFont);
    canvas.Font()->SetSize(10);
    EXPECT_EQ(canvas.Font()->Height(), -42); // MulDiv(10, 300, 72) = 41.67
    EXPECT_EQ(QFontInfo(canvas.Font()->toQFont()).pixelSize(), 42);
}

TEST(Canvas, WordBreakAtBlanks)
{
    const QImage image = whiteImage(10, 10);
    const QFontMetrics metrics(pinnedQFont(), &image);
    // The exact width of two words with their blank, so the first case checks that a line as wide
    // as the rectangle still fits.
    const int wordWidth = metrics.horizontalAdvance(QStringLiteral("aaa bbb"));
    struct Case { const char *text; int width; QStringList lines; };
    // In order: an exact fit stays together; one pixel less breaks at each blank; the blanks at a
    // break are dropped; a word wider than the rectangle stays whole, first or in the middle;
    // "\r\n", "\n" and "\r" each end one line; two line ends in a row leave an empty line; an
    // empty text still has one line; leading blanks are kept.
    const Case cases[] = {
        {"aaa bbb ccc", wordWidth, {"aaa bbb", "ccc"}},
        {"aaa aaa aaa", metrics.horizontalAdvance(QStringLiteral("aaa aaa")) - 1, {"aaa", "aaa", "aaa"}},
        {"aaa   bbb", metrics.horizontalAdvance(QStringLiteral("aaa  ")), {"aaa", "bbb"}},
        {"wwwwwwwwww bb", metrics.horizontalAdvance(QStringLiteral("www")), {"wwwwwwwwww", "bb"}},
        {"bb wwwwwwwwww bb", metrics.horizontalAdvance(QStringLiteral("www")), {"bb", "wwwwwwwwww", "bb"}},
        {"a\r\nb\nc\rd", 1000, {"a", "b", "c", "d"}},
        {"a\r\n\r\nb", 1000, {"a", "", "b"}},
        {"", 1000, {""}},
        {"  lead", 1000, {"  lead"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout layout(QString::fromLatin1(c.text), TRect{0, 0, c.width, 500}, DT_WORDBREAK, metrics);
        EXPECT_EQ(lineTexts(layout), c.lines);
    }
    // Without word break only line ends cut; a single line ignores them too.
    EXPECT_EQ(lineTexts(TextLayout(QStringLiteral("aaa bbb ccc"), TRect{0, 0, 10, 500}, 0, metrics)),
              QStringList{QStringLiteral("aaa bbb ccc")});
    // Only the number of lines is checked, not what becomes of the line end inside the text.
    EXPECT_EQ(lineTexts(TextLayout(QStringLiteral("a\r\nb"), TRect{0, 0, 10, 500}, DT_SINGLELINE, metrics)).size(), 1);
}

TEST(Canvas, TabsStopEveryEightAverageCharacterWidths)
{
    const QImage image = whiteImage(10, 10);
    const QFontMetrics metrics(pinnedQFont(), &image);
    const int stop = 8 * metrics.averageCharWidth();
    const TextLayout layout(QStringLiteral("a\tb\t\tc"), TRect{0, 0, 2000, 100}, DT_EXPANDTABS, metrics);
    EXPECT_EQ(layout.TabWidth(), stop);
    const auto pieces = layout.Pieces(layout.Lines().first());
    // Three tabs cut the text into four pieces, and the two tabs in a row leave an empty one at 2
    // * stop. The assertion stops the test before the indexing below could run out of range.
    ASSERT_EQ(pieces.size(), 4);
    EXPECT_EQ(pieces[0], std::make_pair(0, QStringLiteral("a")));
    EXPECT_EQ(pieces[1], std::make_pair(stop, QStringLiteral("b")));
    EXPECT_EQ(pieces[2], std::make_pair(2 * stop, QString()));
    EXPECT_EQ(pieces[3], std::make_pair(3 * stop, QStringLiteral("c")));

    // Text past a stop goes on to the next one.
    const QString longText(QString(9, u'W') + u'\t' + u'x');
    // The run must end past the first stop, or the tab would lead to stop itself. The expected 2 *
    // stop also relies on it ending before the second.
    ASSERT_GT(metrics.horizontalAdvance(QString(9, u'W')), stop);
    const TextLayout past(longText, TRect{0, 0, 2000, 100}, DT_EXPANDTABS, metrics);
    EXPECT_EQ(past.Pieces(past.Lines().first()).at(1).first, 2 * stop);

    // The drawn text shows the gap.
    QImage drawn = whiteImage(400, 40);
    {
        TCanvas canvas(&drawn);
        pinFont(canvas);
        // With a clear brush no background is painted, so the ink counted is that of the glyphs
        // alone.
        canvas.Brush()->SetStyle(Graphics::bsClear);
        TRect rect{0, 0, 400, 40};
        canvas.DrawText(QStringLiteral("i\ti"), rect, DT_EXPANDTABS);
    }
    EXPECT_GT(inkIn(drawn, QRect(stop, 0, 10, 40)), 0);
    // Covers columns 12 to stop - 3, leaving room for the first "i" and a small margin before the
    // second.
    EXPECT_EQ(inkIn(drawn, QRect(12, 0, stop - 14, 40)), 0);
}

TEST(Canvas, PrefixMarksUnderlineTheNextCharacter)
{
    const QImage image = whiteImage(10, 10);
    const QFontMetrics metrics(pinnedQFont(), &image);
    struct Case { const char *text; unsigned format; const char *shown; std::vector<int> underlined; };
    // The underlined positions index the shown text, not the source: "&A&B" shows "AB" with marks
    // at 0 and 1. A doubled mark shows one "&" without a line, and a mark at the end disappears.
    // DT_NOPREFIX keeps marks as text, while DT_HIDEPREFIX removes them without underlining.
    const Case cases[] = {
        {"A&B", 0, "AB", {1}},
        {"A&&B", 0, "A&B", {}},
        {"&A&B", 0, "AB", {0, 1}},
        {"AB&", 0, "AB", {}},
        {"A&B", DT_NOPREFIX, "A&B", {}},
        {"A&B", DT_HIDEPREFIX, "AB", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout layout(QString::fromLatin1(c.text), TRect{0, 0, 500, 100}, c.format, metrics);
        EXPECT_EQ(layout.Lines().first().Text, QString::fromLatin1(c.shown));
        const QList<int> &underlined = layout.Lines().first().Underlined;
        // (QList's own comparison of two empty lists upsets the sanitizer)
        EXPECT_EQ(std::vector<int>(underlined.begin(), underlined.end()), c.underlined);
    }

    // Drawn: "AB" with a line under B only.
    QImage drawn = whiteImage(200, 60);
    TRect rect{10, 10, 200, 60};
    {
        TCanvas canvas(&drawn);
        pinFont(canvas, 30);
        canvas.Brush()->SetStyle(Graphics::bsClear);
        canvas.DrawText(QStringLiteral("A&B"), rect, 0);
    }
    const QFontMetrics big(pinnedQFont(30), &drawn);
    const int a = big.horizontalAdvance(QStringLiteral("A"));
    const int b = big.horizontalAdvance(QStringLiteral("B"));
    // The baseline lies ascent pixels below the rectangle's top at 10. One more row is skipped so
    // that the feet of the letters are not taken for an underline.
    const int underlineTop = 10 + big.ascent() + 1;
    // Two pixels are cut off at each side, so the end of B's underline or an overhanging glyph
    // does not count as ink below A.
    const QRect belowA(10 + 2, underlineTop, a - 4, big.descent() - 1);
    const QRect belowB(10 + a + 2, underlineTop, b - 4, big.descent() - 1);
    EXPECT_EQ(inkIn(drawn, belowA), 0);
    // A line one pixel thick across belowB gives b - 4 pixels, which is more than b / 2 once b is
    // above 8; a few stray pixels would not pass.
    EXPECT_GT(inkIn(drawn, belowB), b / 2);
    EXPECT_GT(inkIn(drawn, QRect(10, 10, a, big.ascent())), 0);
}

TEST(Canvas, AlignmentAndMeasuring)
{
    QImage image = whiteImage(300, 200);
    TCanvas canvas(&image);
    pinFont(canvas);
    const int width = canvas.TextWidth(QStringLiteral("word"));
    const int height = canvas.TextHeight(QStringLiteral("word"));
    ASSERT_GT(width, 0);
    const QFontMetrics metrics = canvas.FontMetrics();

    const TextLayout right(QStringLiteral("word"), TRect{0, 0, 300, 200}, DT_RIGHT, metrics);
    EXPECT_EQ(right.Lines().first().X, 300 - width);
    const TextLayout centre(QStringLiteral("word"), TRect{0, 0, 300, 200}, DT_CENTER, metrics);
    EXPECT_EQ(centre.Lines().first().X, (300 - width) / 2);
    // The Win32 flags DT_VCENTER and DT_BOTTOM apply to single lines only, hence DT_SINGLELINE in
    // both cases.
    const TextLayout middle(QStringLiteral("word"), TRect{0, 0, 300, 200}, DT_SINGLELINE | DT_VCENTER, metrics);
    EXPECT_EQ(middle.Lines().first().Y, (200 - height) / 2);
    // The result includes the gap above the text: a height of 24 would give 88 + 24 = 112.
    EXPECT_EQ(middle.Result(), (200 - height) / 2 + height);
    const TextLayout bottom(QStringLiteral("word"), TRect{0, 0, 300, 200}, DT_SINGLELINE | DT_BOTTOM, metrics);
    EXPECT_EQ(bottom.Lines().first().Y, 200 - height);

    // Measuring draws nothing and fits the rectangle to the text.
    TRect rect{5, 7, 40, 8};
    // The rectangle is 35 pixels wide, too narrow for two words, so each word gets its own line.
    // Left and top stay, while right and bottom move to fit the widest line and all three rows,
    // whatever they were before.
    const int measured = canvas.DrawText(QStringLiteral("word word word"), rect, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(measured, 3 * height);
    EXPECT_EQ(rect, (TRect{5, 7, 5 + width, 7 + 3 * height}));
    // The canvas is still in scope, so its painter is ended by hand before the pixels are read.
    canvas.Painter()->end();
    EXPECT_EQ(inkIn(image, image.rect()), 0);
}

TEST(Canvas, TextIsClippedToItsRectangle)
{
    struct Case { unsigned format; bool inkOutside; };
    // The same overlong text is drawn with and without clipping; the second case proves that it
    // would really leave the rectangle.
    const Case cases[] = {{0, false}, {DT_NOCLIP, true}};
    for (const Case &c : cases) {
        QImage image = whiteImage(300, 60);
        {
            TCanvas canvas(&image);
            pinFont(canvas);
            canvas.Brush()->SetStyle(Graphics::bsClear);
            TRect rect{10, 10, 40, 50};
            canvas.DrawText(QStringLiteral("WWWWWWWW"), rect, c.format);
        }
        EXPECT_GT(inkIn(image, QRect(10, 10, 30, 40)), 0);
        EXPECT_EQ(inkIn(image, QRect(40, 0, 260, 60)) > 0, c.inkOutside);
    }

    // TextRect clips too, and a solid brush fills the whole rectangle.
    QImage image = whiteImage(300, 60);
    {
        TCanvas canvas(&image);
        pinFont(canvas);
        canvas.Brush()->SetColor(clYellow);
        canvas.TextRect(TRect{10, 10, 40, 50}, 10, 10, QStringLiteral("WWWWWWWW"));
    }
    // The last pixel inside, as right and bottom are exclusive. It lies below the text, so only
    // the fill can have coloured it.
    EXPECT_EQ(image.pixelColor(39, 49), QColor(255, 255, 0));
    EXPECT_EQ(inkIn(image, QRect(40, 0, 260, 60)), 0);
}

TEST(Canvas, TextOutBackgroundRotationAndStretch)
{
    QImage image = whiteImage(200, 200);
    TCanvas canvas(&image);
    pinFont(canvas);
    canvas.Brush()->SetColor(clAqua);
    canvas.TextOut(10, 10, QStringLiteral("Hi"));
    const int width = canvas.TextWidth(QStringLiteral("Hi"));
    // The pen moves to the end of the text and keeps its height, so a following text can continue
    // there.
    EXPECT_EQ(canvas.PenPos(), QPoint(10 + width, 10));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0, 255, 255)); // the cell is filled

    // 90 degrees: the text runs upwards from its point.
    canvas.Brush()->SetStyle(Graphics::bsClear);
    // The orientation is in tenths of a degree, counted anticlockwise.
    canvas.Font()->SetOrientation(900);
    canvas.TextOut(100, 190, QStringLiteral("Rotated"));
    EXPECT_GT(inkIn(image, QRect(100, 120, 30, 70)), 0);
    // Without rotation the text would run right from x 100 and leave ink here.
    EXPECT_EQ(inkIn(image, QRect(130, 150, 70, 50)), 0);

    // A font width twice the average character width doubles the text.
    canvas.Font()->SetOrientation(0);
    const int natural = canvas.TextWidth(QStringLiteral("mmmm"));
    canvas.Font()->SetWidth(2 * canvas.FontMetrics().averageCharWidth());
    // A tenth of the natural width is allowed for rounding in the scaled glyphs.
    EXPECT_NEAR(canvas.TextWidth(QStringLiteral("mmmm")), 2 * natural, natural / 10);
}

TEST(Canvas, ShapesCoverTheirRectangleWithoutRightAndBottomEdges)
{
    QImage image = whiteImage(60, 60);
    {
        TCanvas canvas(&image);
        canvas.Brush()->SetColor(clRed);
        // The outline runs through pixels 10 to 19, so 20 must stay white on both axes. LineTo
        // likewise leaves out its end point: the line covers x 30 to 39.
        canvas.Rectangle(10, 10, 20, 20);
        canvas.MoveTo(30, 5);
        canvas.LineTo(40, 5);
        canvas.FillRect(TRect{30, 30, 35, 35});
    }
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(19, 19), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(20, 15), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(15, 20), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(30, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(39, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(40, 5), QColor(Qt::white));
    // The fill covers 30 to 34 in both directions, 5 * 5 = 25 pixels.
    EXPECT_EQ(inkIn(image, QRect(30, 30, 5, 5)), 25);
    EXPECT_EQ(image.pixelColor(35, 32), QColor(Qt::white));
}

TEST(Canvas, StretchDrawFillsTheRectangle)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QImage image = whiteImage(40, 40);
    {
        TCanvas canvas(&image);
        canvas.StretchDraw(TRect{5, 5, 25, 15}, picture);
    }
    EXPECT_EQ(inkIn(image, QRect(5, 5, 20, 10)), 200);
    // The same count over the whole image as inside the 20 by 10 target shows that nothing spilled
    // out.
    EXPECT_EQ(inkIn(image, image.rect()), 200);
}

} // namespace
