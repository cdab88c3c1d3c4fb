#include "PdfProbes.h"

#include "report/TCanvas.h"
#include "report/TqzrShape.h"

#include <QImage>
#include <QLineF>

#include <cmath>

using namespace Graphics;
using namespace PdfProbes;

namespace {

// A white image with DrawShape in a black pen and brush.
QImage Drawn(TShapeType shape, TArrowType start, TArrowType end, const TRect &box, int arrowSize, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    canvas.Pen()->SetColor(clBlack);
    canvas.Brush()->SetColor(clBlack);
    canvas.Brush()->SetStyle(bsSolid);
    DrawShape(canvas, shape, start, end, box, arrowSize);
    return image;
}

bool Dark(const QImage &image, QPointF point)
{
    return qGray(image.pixel(point.toPoint())) < 128;
}

// Whether a filled head points out of the line's end Tip (the line running
// to Other): beside the line, part of the way in, it is filled on both
// sides; beyond the tip nothing is.
bool ArrowAt(const QImage &image, QPoint tip, QPoint other, int size)
{
    const QLineF line(tip, other);
    const QPointF along = line.unitVector().p2() - line.p1();
    const QPointF across(-along.y(), along.x());
    const QPointF inside = QPointF(tip) + along * 0.6 * size;
    const bool left = Dark(image, inside + across * 0.2 * size);
    const bool right = Dark(image, inside - across * 0.2 * size);
    EXPECT_FALSE(Dark(image, QPointF(tip) - along * 0.3 * size));
    return left && right;
}

struct ArrowCase
{
    const char *name;
    TShapeType shape;
    TArrowType start, end;
    // Line ends (as corners of the box 20, 20, 380, 180) and whether each
    // carries a head.
    QPoint first, second;
    bool firstHead, secondHead;
};

} // namespace

TEST(DrawShape, ArrowHeadsSitAtTheEndsTheirSettingNames)
{
    const QPoint topLeft(20, 20), bottomRight(380, 180), bottomLeft(20, 180), topRight(380, 20);
    const ArrowCase cases[] = {
        {"diagonal start", ostDiagonalLine, atArrow, atNone, bottomRight, topLeft, true, false},
        {"diagonal end", ostDiagonalLine, atNone, atArrow, bottomRight, topLeft, false, true},
        {"diagonal plain", ostDiagonalLine, atNone, atNone, bottomRight, topLeft, false, false},
        {"mirror start", ostMirrorDiagonalLine, atArrow, atNone, bottomLeft, topRight, true, false},
        {"mirror end", ostMirrorDiagonalLine, atNone, atArrow, bottomLeft, topRight, false, true},
        {"horizontal both", ostHorizLine, atArrow, atArrow, {20, 100}, {380, 100}, true, true},
        {"horizontal end", ostHorizLine, atNone, atArrow, {20, 100}, {380, 100}, false, true},
        {"vertical start", ostVertLine, atArrow, atNone, {200, 20}, {200, 180}, true, false},
        {"vertical end", ostVertLine, atNone, atArrow, {200, 20}, {200, 180}, false, true},
    };
    const int size = 40;
    for (const ArrowCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = Drawn(c.shape, c.start, c.end, {20, 20, 380, 180}, size, {400, 200});
        EXPECT_EQ(ArrowAt(image, c.first, c.second, size), c.firstHead);
        EXPECT_EQ(ArrowAt(image, c.second, c.first, size), c.secondHead);
    }
}

TEST(DrawShape, RoundRectangleCornersAreAQuarterOfTheWidth)
{
    // Corner ellipses of width div 4: 50 pixels (radius 25) on a box 200
    // wide, 100 (radius 50) on one 400 wide, whatever the height.
    struct Case
    {
        int width;
        QPoint probe;
        bool filled;
    };
    const Case cases[] = {
        {200, {12, 12}, true},   // 18 from the corner circle's centre (25, 25)
        {400, {12, 12}, false},  // 54 from (50, 50): outside the corner
        {400, {20, 20}, true},   // 42 from (50, 50)
        {200, {4, 4}, false},    // 30 from (25, 25)
        {203, {12, 12}, true},   // 203 div 4 = 50 still
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        const QImage image = Drawn(ostRoundRect, atNone, atNone, {0, 0, c.width, 150}, 0, {c.width, 150});
        EXPECT_EQ(Dark(image, c.probe), c.filled);
        EXPECT_TRUE(Dark(image, {c.width / 2.0, 1})); // the top edge between the corners
    }
}

TEST(DrawShape, ClosedShapesFillTheirBox)
{
    const QImage rectangle = Drawn(ostRectangle, atArrow, atArrow, {10, 10, 90, 60}, 8, {100, 70});
    EXPECT_TRUE(Dark(rectangle, {11, 11}));
    EXPECT_FALSE(Dark(rectangle, {95, 65}));
    const QImage ellipse = Drawn(ostEllipse, atNone, atNone, {10, 10, 90, 60}, 8, {100, 70});
    EXPECT_TRUE(Dark(ellipse, {50, 35}));
    EXPECT_FALSE(Dark(ellipse, {12, 12}));
}

TEST(DrawShape, AnUprightBoxKeepsItsDiagonalArrow)
{
    // No width: the diagonal is upright and its start head points down.
    const QImage image = Drawn(ostDiagonalLine, atArrow, atNone, {50, 10, 50, 90}, 20, {100, 100});
    EXPECT_TRUE(ArrowAt(image, {50, 90}, {50, 10}, 20));
}

TEST(ShapeElement, TheDesignViewFillsItsBoxInTheBrushColour)
{
    QImage screen(120, 80, QImage::Format_RGB32);
    screen.fill(Qt::white);
    TqzrShape shape;
    shape.SetBounds(0, 0, 100, 60);
    shape.SetShape(ostHorizLine);
    shape.SetEndLine(atArrow);
    shape.Brush()->SetColor(clYellow);
    {
        TCanvas canvas(&screen);
        shape.Paint(canvas);
    }
    EXPECT_EQ(screen.pixelColor(20, 10), QColor(Qt::yellow));
    EXPECT_EQ(screen.pixelColor(50, 30), QColor(Qt::black)); // the line
    EXPECT_EQ(screen.pixelColor(110, 10), QColor(Qt::white)); // outside the box
    // A head two millimetres long (8 pixels at 96 per inch), outlined in
    // the pen, at the right end only.
    auto outline = [&screen](int left) {
        int black = 0;
        for (int y = 20; y < 40; ++y) {
            for (int x = left; x < left + 10; ++x)
                black += screen.pixelColor(x, y) == QColor(Qt::black);
        }
        return black;
    };
    EXPECT_GE(outline(90) - outline(1), 12);
    EXPECT_EQ(outline(80), outline(1));
}

namespace {

class PrintedShapes : public ReportRunTest
{
protected:
    QString Export(const QString &body)
    {
        report.SetPage(PageLayout(body));
        const QString file = dir.filePath(QStringLiteral("shapes.pdf"));
        report.ExportPdf(file);
        return file;
    }
};

QString Shape(const QString &name, const QStringList &properties)
{
    return LayoutBlock(QStringLiteral("TqzrShape"), name,
                       QStringList{"Brush.Color = clBlack"} + properties);
}

} // namespace

TEST_F(PrintedShapes, DiagonalStartArrowsAndBandBottomAlignment)
{
    // The page's margins are 10 mm: the band starts 10 mm down, 10 mm in.
    const QString file = Export(SingleBand(
        Shape("Diagonal", {"Shape = ostDiagonalLine", "StartLine = atArrow", "MMLeft = 0", "MMTop = 0",
                           "MMWidth = 400", "MMHeight = 200"})
            + Shape("Mirror", {"Shape = ostMirrorDiagonalLine", "StartLine = atArrow", "MMLeft = 600",
                               "MMTop = 0", "MMWidth = 400", "MMHeight = 200"})
            + Shape("Post", {"Shape = ostRectangle", "AlignToBandBottom = True", "MMLeft = 1200", "MMTop = 0",
                             "MMWidth = 100", "MMHeight = 50"}),
        300));
    const RenderedPage page(file, 300);
    ASSERT_FALSE(page.IsNull());
    // The diagonal runs from (10, 10) to (50, 30) mm: its head (2 mm, some
    // 250 pixels here) is at the bottom-right end only.
    const int diagonalHead = page.DarkPixels({48, 28, 2, 2});
    const int diagonalTail = page.DarkPixels({10, 10, 2, 2});
    EXPECT_GT(diagonalHead - diagonalTail, 150);
    // The mirror diagonal runs from (70, 30) to (110, 10): head bottom-left.
    const int mirrorHead = page.DarkPixels({70, 28, 2, 2});
    const int mirrorTail = page.DarkPixels({108, 10, 2, 2});
    EXPECT_GT(mirrorHead - mirrorTail, 150);
    // The 5 mm rectangle (130 to 140 mm across) reaches the band's bottom
    // at 40 mm, no further.
    EXPECT_TRUE(Near(page.At(135, 38), Qt::black));
    EXPECT_TRUE(Near(page.At(135, 41), Qt::white));
}
