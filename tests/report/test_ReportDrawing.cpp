/*
 * Checks how report text and lines are placed and painted. The word splitting, the justified
 * positions and the arrow corners are plain calculations and are compared with tables of expected
 * results. The painting helpers draw on a white image, and the tests then look at single pixels.
 * Each canvas sits in its own block so that it is gone before the image is read.
 */
#include "report/ReportDrawing.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A new QImage has undefined contents, so it must be filled before a test can take any other
// colour as drawn.
QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(ReportDrawing, JustifiedWords)
{
    struct Case { const char *text; QStringList words; };
    // A leading or doubled space yields an empty word, which takes part in the spacing like any
    // other; one space at the end yields nothing.
    const Case cases[] = {
        {"a b c", {"a", "b", "c"}},
        {"a  b", {"a", "", "b"}},
        {"a b ", {"a", "b"}},
        {" a", {"", "a"}},
        {"single", {"single"}},
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JustifiedWords(QString::fromLatin1(c.text)), c.words);
    }
}

TEST(ReportDrawing, JustifiedPositions)
{
    // Each position is the left edge of a word: the one before plus its width and the gap. In the
    // third row the last is 64 + 3 + 30 = 97, and 97 + 3 ends exactly at 100.
    struct Case { QList<int> widths; int width; int ww; std::optional<QList<int>> positions; };
    const Case cases[] = {
        // 100 - 30 = 70 over two gaps: 35 and 35
        {{10, 10, 10}, 100, 40, QList<int>{0, 45, 90}},
        // 100 - 31 = 69 over two gaps: 34, and 34 + 1 after the last-but-one word
        {{10, 10, 11}, 100, 40, QList<int>{0, 44, 89}},
        // 100 - 12 = 88 over three gaps: 29, 29, 29 + 1
        {{3, 3, 3, 3}, 100, 40, QList<int>{0, 32, 64, 97}},
        // the "WW" rule: a gap wider than "WW" leaves the line unjustified
        {{10, 10}, 100, 79, std::nullopt},
        {{10, 10}, 100, 80, QList<int>{0, 90}},
        // fewer than two words
        {{10}, 100, 40, std::nullopt},
        {{}, 100, 40, std::nullopt},
        // words wider than the line: negative gaps, still justified
        {{60, 60}, 100, 40, QList<int>{0, 40}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(JustifiedPositions(c.widths, c.width, c.ww), c.positions);
    }
}

TEST(ReportDrawing, DrawJustifiedEndsAtTheRightEdge)
{
    QImage image = whiteImage(400, 40);
    {
        TCanvas canvas(&image);
        canvas.Font()->SetName(QStringLiteral("Liberation Sans"));
        canvas.Font()->SetHeight(-20);
        canvas.Font()->SetColor(clBlack);
        canvas.Brush()->SetStyle(Graphics::bsClear);
        DrawJustified(canvas, QStringLiteral("lll lll lll lll lll lll lll"), TRect{0, 0, 300, 40});
    }
    // Columns are scanned from left to right over the full 400, so ink beyond the box at 300 is
    // found too. An empty image leaves -1 and fails the first check. The ten columns of tolerance
    // allow for the blank margin beside a letter.
    int rightmost = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) != QColor(Qt::white))
                rightmost = x;
        }
    }
    EXPECT_GE(rightmost, 290);
    EXPECT_LT(rightmost, 300);
}

TEST(ReportDrawing, ArrowHeadPoints)
{
    // Equal width and length: the legs leave at ±tan(0.5) ≈ 0.546 radians.
    struct Case { QPoint tip; double angle; int size; QList<QPoint> points; };
    // The angle runs from the tip towards the open end, clockwise on the screen: 0 puts the other
    // corners to the right, 90 below. Rounding may set the two legs one pixel apart, here 11 and
    // 10.
    const Case cases[] = {
        {{100, 100}, 0, 20, {{100, 100}, {118, 111}, {118, 90}}},
        {{100, 100}, 180, 20, {{100, 100}, {83, 90}, {83, 111}}},
        {{100, 100}, 90, 20, {{100, 100}, {90, 118}, {111, 118}}},
        {{0, 0}, 270, 10, {{0, 0}, {6, -8}, {-5, -8}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(ArrowHeadPoints(c.tip, c.angle, c.size, c.size), c.points);
    }
}

TEST(ReportDrawing, CornerMarksAndFrame)
{
    QImage image = whiteImage(60, 60);
    {
        TCanvas canvas(&image);
        DrawCornerMarks(canvas, TRect{10, 10, 50, 50});
    }
    const QColor silver(192, 192, 192);
    EXPECT_EQ(image.pixelColor(10, 10), silver);
    EXPECT_EQ(image.pixelColor(14, 10), silver);
    EXPECT_EQ(image.pixelColor(10, 14), silver);
    // The marks are short: pixel 14 still belongs to one and pixel 16 no longer does.
    EXPECT_EQ(image.pixelColor(16, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(49, 10), silver);
    EXPECT_EQ(image.pixelColor(50, 14), silver);
    EXPECT_EQ(image.pixelColor(30, 30), QColor(Qt::white));

    // Top and right only, with a 3-pixel red pen: the right edge moves in.
    QImage framed = whiteImage(60, 60);
    {
        TCanvas canvas(&framed);
        TPen pen;
        pen.SetWidth(3);
        pen.SetColor(clRed);
        DrawFrame(canvas, TRect{10, 10, 50, 50}, ReportTypes::fbTop | ReportTypes::fbRight, pen);
    }
    const QColor red(255, 0, 0);
    EXPECT_EQ(framed.pixelColor(30, 10), red);
    // A pen of width 3 centred on 50 would reach 51, which has to stay white.
    EXPECT_EQ(framed.pixelColor(47, 30), red);
    EXPECT_EQ(framed.pixelColor(51, 30), QColor(Qt::white));
    EXPECT_EQ(framed.pixelColor(30, 47), QColor(Qt::white)); // no bottom
    EXPECT_EQ(framed.pixelColor(10, 30), QColor(Qt::white)); // no left
}

} // namespace
