/*
 * Draws small chart models into images and judges the result by colour. Render paints a model onto
 * a grey image; Blobs then counts the patches of one colour and PixelsOf its single pixels, so
 * each bar, slice or point mark can be counted as a patch. Most models start from FiveValues,
 * which turns the legend off so that no legend mark adds a patch, and are changed by the test
 * before drawing.
 */
#include "platform/chart/ChartPalette.h"
#include "platform/chart/ChartRenderer.h"
#include "tests/support/ImageBlobs.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

int Blobs(const QImage &image, const QColor &colour, int minPixels = 6)
{
    return ColourBlobs(image, colour, minPixels);
}

int PixelsOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        // The comparison adds 1 or 0. Both sides have an opaque alpha, so whole values can be
        // compared, and a pixel blended with a neighbouring colour does not count.
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour.rgb();
    }
    return count;
}

ChartModel FiveValues(ChartKind kind)
{
    ChartModel model;
    model.Kind = kind;
    model.Legend = ChartLegendStyle::None;
    // A size in pixels, unlike one in points, does not vary with the resolution of the device.
    model.Font.setPixelSize(12);
    ChartSeries series;
    const QList<double> values{3, 7, 2, 9, 5};
    for (int i = 0; i < values.size(); ++i)
        series.Add(values.at(i), QString(QChar(u'A' + i)));
    model.Series.append(series);
    return model;
}

QImage Render(const ChartModel &model, QSize size = QSize(400, 300))
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds arbitrary bytes. The grey also shows where Draw painted nothing, which
    // the test of the background counts.
    image.fill(Qt::gray);
    QPainter painter(&image);
    ChartRenderer::Draw(painter, QRect(QPoint(0, 0), size), model);
    return image;
}

} // namespace

TEST(ChartRenderer, FiveValuesGiveFiveMarksOfEachKind)
{
    const QColor series = ChartPalette::At(0);
    struct Case
    {
        ChartKind kind;
        bool view3D;
    };
    for (const Case c : {Case{ChartKind::Bar, false}, Case{ChartKind::HorizontalBar, false},
                         Case{ChartKind::Point, false}, Case{ChartKind::Bar, true},
                         Case{ChartKind::HorizontalBar, true}}) {
        // The trace number is the kind times ten, plus 1 for 3-D, so a failure tells both.
        SCOPED_TRACE(int(c.kind) * 10 + c.view3D);
        ChartModel model = FiveValues(c.kind);
        model.View3D = c.view3D;
        EXPECT_EQ(Blobs(Render(model), series), 5);
    }
}

TEST(ChartRenderer, FiveValuesGiveFiveSlicesOfTheirOwnColours)
{
    for (const bool view3D : {false, true}) {
        SCOPED_TRACE(view3D);
        ChartModel model = FiveValues(ChartKind::Pie);
        model.View3D = view3D;
        const QImage image = Render(model);
        int slices = 0;
        // Goes through the whole palette, not just its first five colours, so a sixth slice in
        // another colour would be counted too.
        for (int i = 0; i < ChartPalette::Count(); ++i)
            slices += Blobs(image, ChartPalette::At(i), 20);
        EXPECT_EQ(slices, 5);
        // The 3-D rim shows the slices' shades below them.
        EXPECT_EQ(PixelsOf(image, ChartPalette::At(3).darker(160)) > 200, view3D);
    }
}

TEST(ChartRenderer, OwnColoursWinAndTheBackgroundFillsTheBox)
{
    ChartModel model = FiveValues(ChartKind::Bar);
    // A point's own colour goes before that of its series, so one of the five bars is cyan and
    // four are dark green.
    model.Series[0].Points[3].Color = QColor(Qt::cyan);
    model.Series[0].Color = QColor(Qt::darkGreen);
    model.Background = QColor(0xFF, 0xF0, 0xE0);
    const QImage image = Render(model);
    EXPECT_EQ(Blobs(image, Qt::darkGreen), 4);
    EXPECT_EQ(Blobs(image, Qt::cyan), 1);
    EXPECT_EQ(image.pixel(1, 1), model.Background.rgb());
    EXPECT_EQ(PixelsOf(image, Qt::gray), 0); // the whole box is drawn
}

TEST(ChartRenderer, SeveralSeriesStandSideBySideAndTheLegendShowsThem)
{
    ChartModel model = FiveValues(ChartKind::Bar);
    // The copy has the same five points and no colour of its own, so its place in the list gives
    // it the palette's second colour.
    ChartSeries second = model.Series.first();
    second.Title = QStringLiteral("second");
    model.Series.append(second);
    model.Legend = ChartLegendStyle::Labels;
    const QImage image = Render(model);
    // Five bars and one legend mark each.
    EXPECT_EQ(Blobs(image, ChartPalette::At(0)), 6);
    EXPECT_EQ(Blobs(image, ChartPalette::At(1)), 6);
}

TEST(ChartRenderer, LinesAndAreasDrawInTheSeriesColourAndTheirDepthInItsShade)
{
    for (const ChartKind kind : {ChartKind::Line, ChartKind::Area}) {
        for (const bool view3D : {false, true}) {
            SCOPED_TRACE(int(kind) * 10 + view3D);
            ChartModel model = FiveValues(kind);
            model.Series[0].LineWidth = 3;
            model.View3D = view3D;
            const QImage image = Render(model);
            // An area fills a good part of the 400 × 300 image and a line three pixels wide far
            // less, hence the two lower bounds.
            EXPECT_GT(PixelsOf(image, ChartPalette::At(0)), kind == ChartKind::Area ? 5000 : 300);
            // Comparing with view3D checks both ways: more than 100 pixels of the darker shade
            // with depth, at most 100 without.
            EXPECT_EQ(PixelsOf(image, ChartPalette::At(0).darker(160)) > 100, view3D);
        }
    }
}

TEST(ChartRenderer, AFixedAxisRangeClipsWhatLiesOutside)
{
    ChartModel model = FiveValues(ChartKind::Point);
    // While Automatic is set the axis ignores Minimum and Maximum.
    model.LeftAxis.Automatic = false;
    model.LeftAxis.Minimum = 0;
    model.LeftAxis.Maximum = 6;
    // 7 and 9 lie above the range; their marks are not drawn.
    EXPECT_EQ(Blobs(Render(model), ChartPalette::At(0)), 3);
}

TEST(ChartRenderer, TinyOrEmptyBoxesAndChartsWithoutPointsDrawSafely)
{
    ChartModel empty;
    empty.Font.setPixelSize(12);
    for (const ChartKind kind : {ChartKind::Bar, ChartKind::Pie, ChartKind::Line}) {
        empty.Kind = kind;
        // Even without a series the chart must leave some white on the grey image.
        EXPECT_EQ(PixelsOf(Render(empty), Qt::white) > 0, true);
        Render(FiveValues(kind), QSize(3, 3));
    }
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    // The box has no width, so all 10 × 10 pixels must stay grey; the painter is ended before they
    // are counted.
    ChartRenderer::Draw(painter, QRect(0, 0, 0, 10), FiveValues(ChartKind::Bar));
    painter.end();
    EXPECT_EQ(PixelsOf(image, Qt::gray), 100);
}
