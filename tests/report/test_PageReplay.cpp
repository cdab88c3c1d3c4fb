/*
 * Drawing done through a TCanvas on a PageRecorder ends up as records in a RecordedPage, and a
 * TEMFParser plays those records onto a second canvas, scaled and shifted. The tests compare the
 * replayed image with the same drawing made directly, probe pixels at the edges of shapes, or
 * collect the texts that pass the parser's hook. The helpers fix the order: draw, end the canvas,
 * set up the parser, load the page, execute.
 */
#include "core/support/Exception.h"
#include "report/PageRecorder.h"
#include "report/RecordedPage.h"
#include "report/TCanvas.h"
#include "report/TEMFParser.h"

#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QRandomGenerator>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int PageSize = 200;

// A page of PageSize × PageSize pixels at 96 ppi recorded from Draw.
RecordedPage record(const std::function<void(TCanvas &)> &draw)
{
    RecordedPage page;
    PageRecorder recorder(&page, PageSize, PageSize, 96, 96);
    {
        // The block ends the canvas while the recorder and its page are still alive, so the
        // drawing is finished before the page is handed back.
        TCanvas canvas(&recorder);
        draw(canvas);
    }
    return page;
}

QImage whiteImage(int size = PageSize)
{
    QImage image(size, size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so without the fill the comparisons and dark pixel
    // counts would be random.
    image.fill(Qt::white);
    return image;
}

// The page replayed onto a white image with the given scale and offsets.
QImage replay(const RecordedPage &page, double fx = 1, double fy = 1, int offsetX = 0, int offsetY = 0,
              int size = PageSize)
{
    QImage image = whiteImage(size);
    TCanvas canvas(&image);
    TEMFParser parser(&canvas);
    // Offsets are added after scaling and count target pixels: x 50 at scale 2 with offset 5 lands
    // at 2 × 50 + 5 = 105.
    parser.FX = fx;
    parser.FY = fy;
    parser.FOffsetX = offsetX;
    parser.FOffsetY = offsetY;
    parser.LoadMetaFile(page);
    parser.Execute();
    return image;
}

// The texts a replay of the page passes through the hook.
QStringList textsOf(const RecordedPage &page)
{
    QImage image = whiteImage();
    TCanvas canvas(&image);
    TEMFParser parser(&canvas);
    QStringList texts;
    parser.FOnParseText = [&](QString &text) { texts.append(text); };
    parser.LoadMetaFile(page);
    parser.Execute();
    return texts;
}

bool isBlack(const QImage &image, int x, int y)
{
    // qGray weighs red, green and blue as 11, 16 and 5 parts of 32, so pure red gives 87 and is
    // not dark, while pure blue gives 39 and is.
    return qGray(image.pixel(x, y)) < 64;
}

// The count of dark pixels down column X.
int darkInColumn(const QImage &image, int x)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        count += isBlack(image, x, y) ? 1 : 0;
    return count;
}

void drawSample(TCanvas &canvas)
{
    canvas.Pen()->SetWidth(2);
    canvas.Rectangle(10, 10, 60, 40);
    canvas.Pen()->SetWidth(1);
    canvas.Ellipse(70, 10, 120, 50);
    canvas.MoveTo(10, 100);
    canvas.LineTo(190, 150);
    canvas.Polygon({QPoint(130, 60), QPoint(190, 60), QPoint(160, 90)});
    canvas.Font()->SetName(QStringLiteral("DejaVu Sans"));
    canvas.Font()->SetSize(12);
    canvas.TextOut(20, 160, QStringLiteral("Recorded text"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    canvas.StretchDraw(TRect{150, 160, 190, 190}, picture);
    // Fractional lines, polylines and points of both precisions, each
    // recorded in its own kind of record.
    QPainter *painter = canvas.Painter();
    painter->drawLine(QLineF(12.5, 180.25, 60.75, 195.5));
    const QPointF zigzag[] = {{70.5, 170.5}, {90.25, 190.75}, {110.5, 170.25}};
    painter->drawPolyline(zigzag, 3);
    painter->drawPoints(zigzag, 3);
    const QPoint corners[] = {{10, 60}, {40, 70}, {10, 80}};
    painter->drawPolyline(corners, 3);
    painter->drawPoints(corners, 3);
}

} // namespace

TEST(PageReplay, ReplayAtScaleOneReproducesTheDrawing)
{
    QImage direct = whiteImage();
    {
        TCanvas canvas(&direct);
        drawSample(canvas);
    }
    const RecordedPage page = record(drawSample);
    EXPECT_EQ(page.Size(), QSize(PageSize, PageSize));
    // The whole image must be equal, so a coordinate rounded in its record or a lost pen width
    // fails here.
    EXPECT_EQ(replay(page), direct);
}

// Texts restore the painter's font, pen and transform after each write; the
// values in force at each drawing, also under a clip set after a transform,
// must replay as they were drawn.
TEST(PageReplay, StateChangesBetweenTextsClipsAndLinesReplayAsDrawn)
{
    const auto draw = [](TCanvas &canvas) {
        canvas.Font()->SetName(QStringLiteral("DejaVu Sans"));
        for (int i = 0; i < 6; ++i) {
            // The size alternates while the colour follows a rhythm of three, so the six texts
            // cover all four pairs of size and colour, and the step from 1 to 2 changes the size
            // alone.
            canvas.Font()->SetSize(i % 2 == 0 ? 8 : 12);
            canvas.Font()->SetColor(i % 3 == 0 ? clRed : clBlack);
            canvas.TextOut(10, 10 + 20 * i, QStringLiteral("Text %1").arg(i));
        }
        canvas.Pen()->SetColor(clBlue);
        canvas.Pen()->SetWidth(3);
        canvas.MoveTo(120, 10);
        canvas.LineTo(190, 60);
        QPainter *painter = canvas.Painter();
        painter->save();
        painter->translate(100, 100);
        // The clip is given in translated coordinates and covers device pixels 100 to 139 both
        // ways. The fill below reaches from 80 to 179, so the pixel probed at (145, 145) turns
        // black if the replay loses the clip.
        painter->setClipRect(QRect(0, 0, 40, 40));
        canvas.Brush()->SetColor(clBlack);
        canvas.FillRect(TRect{-20, -20, 80, 80});
        painter->restore();
        canvas.TextOut(10, 150, QStringLiteral("After the clip"));
        canvas.Pen()->SetColor(clGreen);
        canvas.Pen()->SetWidth(1);
        canvas.Rectangle(150, 150, 190, 190);
    };
    QImage direct = whiteImage();
    {
        TCanvas canvas(&direct);
        draw(canvas);
    }
    const QImage replayed = replay(record(draw));
    EXPECT_EQ(replayed, direct);
    EXPECT_TRUE(isBlack(replayed, 120, 120));
    EXPECT_FALSE(isBlack(replayed, 145, 145));
}

TEST(PageReplay, ScaleMapsCornersAndWidePensOnly)
{
    struct Case
    {
        int penWidth;
        int expectedThickness;
    };
    // A pen of width 1 stays one pixel thick at scale 2, while width 3 grows to 3 × 2 = 6.
    for (const Case &c : {Case{1, 1}, Case{3, 6}}) {
        SCOPED_TRACE(c.penWidth);
        const RecordedPage page = record([&](TCanvas &canvas) {
            canvas.Pen()->SetWidth(c.penWidth);
            canvas.MoveTo(60, 80);
            canvas.LineTo(90, 80);
            canvas.Pen()->SetWidth(1);
            canvas.Brush()->SetStyle(Graphics::bsClear);
            canvas.Rectangle(10, 10, 20, 20);
        });
        const QImage image = replay(page, 2, 2);
        // The rectangle from (10, 10) to (20, 20) lands from (20, 20) to (40, 40).
        EXPECT_TRUE(isBlack(image, 20, 20));
        // Right and bottom edges are exclusive, so the last dark pixel is 39. Scaling the last
        // drawn pixel, 19, in place of the corner would end the outline at 38.
        EXPECT_TRUE(isBlack(image, 39, 39));
        EXPECT_FALSE(isBlack(image, 19, 19));
        EXPECT_FALSE(isBlack(image, 40, 40));
        // Column 150 crosses the line, which now runs from x 120 to 180 at y 160, and misses the
        // rectangle, which ends at 40.
        EXPECT_EQ(darkInColumn(image, 150), c.expectedThickness);
    }
}

TEST(PageReplay, OffsetsShiftPointsButNotSizes)
{
    const RecordedPage page = record([](TCanvas &canvas) {
        canvas.Brush()->SetColor(clBlack);
        canvas.FillRect(TRect{60, 40, 70, 50});
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::black);
        canvas.StretchDraw(TRect{100, 100, 110, 110}, picture);
    });
    // The fill moves from (60, 40) to (10, 10) and the picture from (100, 100) to (50, 70). Both
    // stay 10 pixels wide and high, which the probes at the far corners check.
    const QImage image = replay(page, 1, 1, -50, -30);
    EXPECT_TRUE(isBlack(image, 10, 10));
    EXPECT_TRUE(isBlack(image, 19, 19));
    EXPECT_FALSE(isBlack(image, 20, 20));
    EXPECT_FALSE(isBlack(image, 60, 40));
    EXPECT_TRUE(isBlack(image, 50, 70));
    EXPECT_TRUE(isBlack(image, 59, 79));
    EXPECT_FALSE(isBlack(image, 60, 80));
}

TEST(PageReplay, TextHookSeesEveryTextAndItsAnswerIsDrawn)
{
    const RecordedPage page = record([](TCanvas &canvas) {
        canvas.TextOut(10, 10, QStringLiteral("[PageCount]"));
        canvas.TextOut(10, 40, QStringLiteral("Other"));
    });
    // Replay with the hook onto a second recording, then read what it drew.
    RecordedPage drawn;
    {
        // The parser draws whatever the hook leaves in the text, here onto a recorder, so the
        // result can be read back as text instead of pixels.
        PageRecorder recorder(&drawn, PageSize, PageSize, 96, 96);
        TCanvas canvas(&recorder);
        TEMFParser parser(&canvas);
        QStringList seen;
        parser.FOnParseText = [&](QString &text) {
            seen.append(text);
            if (text == QStringLiteral("[PageCount]"))
                text = QStringLiteral("12");
        };
        parser.LoadMetaFile(page);
        parser.Execute();
        EXPECT_EQ(seen, QStringList({QStringLiteral("[PageCount]"), QStringLiteral("Other")}));
    }
    const QStringList texts = textsOf(drawn);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts.at(0), QStringLiteral("12"));
    EXPECT_EQ(texts.at(0).size(), 2);
}

TEST(PageReplay, RichTextIsRecordedAsTexts)
{
    const RecordedPage page = record([](TCanvas &canvas) {
        QTextDocument document;
        document.setHtml(QStringLiteral("<p>Plain <b>bold</b> words</p>"));
        document.drawContents(canvas.Painter());
    });
    // The layout may draw a paragraph as one text per font run, so the pieces are joined before
    // the search.
    EXPECT_TRUE(textsOf(page).join(QString()).contains(QStringLiteral("bold")));
}

TEST(PageReplay, ClippingActsOnTheTarget)
{
    const RecordedPage page = record([](TCanvas &canvas) {
        canvas.Painter()->setClipRect(QRect(0, 0, 50, 50));
        canvas.Brush()->SetColor(clBlack);
        canvas.FillRect(TRect{0, 0, 100, 100});
    });
    const QImage image = replay(page, 2, 2);
    // The clip edge at 50 must land at 100: an unscaled clip would leave this pixel white, and the
    // fill without a clip would blacken (150, 20).
    EXPECT_TRUE(isBlack(image, 99, 99));
    EXPECT_FALSE(isBlack(image, 101, 101));
    EXPECT_FALSE(isBlack(image, 150, 20));
}

TEST(PageReplay, EachImageIsKeptOnce)
{
    // Random pixels hardly compress: 64 × 64 pixels with 24 random bits are about 12 KB, so a
    // second stored copy would far exceed the 1000 bytes allowed for two more draw records.
    QImage noise(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate());
    const RecordedPage once = record([&](TCanvas &canvas) { canvas.Draw(0, 0, noise); });
    const RecordedPage thrice = record([&](TCanvas &canvas) {
        for (int i = 0; i < 3; ++i)
            canvas.Draw(i * 64, 0, noise);
    });
    EXPECT_LT(thrice.Bytes().size(), once.Bytes().size() + 1000);
}

TEST(PageReplay, EmptyOrForeignBytesAreNotLoaded)
{
    for (const QByteArray &bytes : {QByteArray(), QByteArray("not a page at all")}) {
        RecordedPage page;
        page.SetBytes(bytes);
        QImage image = whiteImage();
        TCanvas canvas(&image);
        TEMFParser parser(&canvas);
        // Loading unusable bytes must not raise; the call stands outside the try block, and the
        // error is expected from Execute.
        parser.LoadMetaFile(page);
        try {
            parser.Execute();
            FAIL() << "no exception";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Metafile not loaded"));
        }
    }
}

TEST(PageReplay, UnknownRecordKindsAreSkipped)
{
    const RecordedPage plain = record([](TCanvas &canvas) {
        canvas.Brush()->SetColor(clBlack);
        canvas.FillRect(TRect{10, 10, 30, 30});
    });
    // The same page with a record of a kind no replayer knows in front.
    QByteArray bytes = plain.Bytes();
    QByteArray unknown;
    {
        QDataStream out(&unknown, QIODevice::WriteOnly);
        // Pinning the version keeps the byte layout from following the Qt release in use. The
        // record is one kind byte, a four byte length and 13 bytes of text, 18 in all; the length
        // lets a reader step over it.
        out.setVersion(QDataStream::Qt_6_0);
        out << quint8(200) << QByteArray("future record");
    }
    // The header takes 22 bytes. The new record has to go in exactly where the first one starts,
    // so this sum must follow any change to the header layout.
    const int headerSize = 4 + 2 + 4 * 4;
    bytes.insert(headerSize, unknown);
    RecordedPage page;
    page.SetBytes(bytes);
    EXPECT_EQ(replay(page), replay(plain));
    // Equality alone would also hold for two blank images, so this pixel proves that the record
    // after the unknown one was drawn.
    EXPECT_TRUE(isBlack(replay(page), 20, 20));
}

TEST(PageReplay, TransformedDrawingIsScaledAndShifted)
{
    const RecordedPage page = record([](TCanvas &canvas) {
        canvas.Painter()->translate(50, 20);
        canvas.Brush()->SetColor(clBlack);
        canvas.FillRect(TRect{0, 0, 10, 10});
    });
    // The translated fill covers (50, 20) to (60, 30), doubled (100, 40) to (120, 60), shifted
    // (105, 43) to (125, 63). Shifting before scaling would start it at (110, 46).
    const QImage image = replay(page, 2, 2, 5, 3);
    EXPECT_TRUE(isBlack(image, 105, 43));
    EXPECT_TRUE(isBlack(image, 122, 60));
    EXPECT_FALSE(isBlack(image, 104, 42));
    EXPECT_FALSE(isBlack(image, 126, 64));
}
