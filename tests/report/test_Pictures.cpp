/*
 * Checks how report pictures are found, decoded, scaled, stored and printed. The first tests work
 * on picture objects in memory and on the box arithmetic alone. The later ones mostly write layout
 * text, run it through the report to a PDF and read that back as rendered colours, as a list of
 * images or as text. Layout lengths are tenths of a millimetre, while the rendered page is probed
 * in whole millimetres from the paper's edge, so with the 10 mm margin MMLeft = 500 lies at 60.
 */
#include "PdfProbes.h"

#include "platform/data/SqlDatabaseHandle.h"
#include "platform/data/TQueryDataSet.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetSettings.h"
#include "report/LayoutText.h"
#include "report/PictureLoading.h"
#include "report/ReportUnits.h"
#include "report/TCanvas.h"
#include "report/TqzrCustomPicture.h"
#include "report/TqzrDBdataset.h"
#include "report/TqzrForm.h"
#include "tests/support/HttpTestPeer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtEndian>

#include <variant>

using namespace Graphics;
using namespace PdfProbes;

namespace {

QImage Filled(QSize size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray Encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// With no format Qt picks the encoder from the file's suffix; a given format overrides it, as for
// found.dat, which holds PNG bytes. The path is handed back so that a call can stand inside a
// table of cases.
QString Saved(const QString &path, const QImage &image, const char *format = nullptr)
{
    EXPECT_TRUE(image.save(path, format)) << path.toStdString();
    return path;
}

// Stored picture data: the class name, then the bytes, with their length
// first when asked.
QByteArray StoredData(const QByteArray &className, const QByteArray &bytes, bool lengthFirst)
{
    // The name's length goes into a single byte, so a class name may have at most 255 characters.
    // TBitmap gives the byte 7.
    QByteArray data(1, char(className.size()));
    data += className;
    if (lengthFirst) {
        // The length takes four bytes, lowest byte first whatever the machine's own order. 300
        // bytes of image give 2C 01 00 00, and behind TBitmap the image then starts at offset 1 +
        // 7 + 4 = 12.
        char length[4];
        qToLittleEndian<quint32>(quint32(bytes.size()), length);
        data.append(length, 4);
    }
    return data + bytes;
}

bool IsRedCross(const QImage &image)
{
    return image == TPicture::RedCross();
}

} // namespace

// Rectangles are given by their left, top, right and bottom edges. arAdjustHeight keeps the width
// and arAdjustWidth the height, and the other side may outgrow the box: 300 wide with a square
// image becomes 300 high although the box has only 10.
TEST(StretchBox, KeepsProportionsAsTheAspectRatioSays)
{
    struct Case
    {
        TAspectRatio ratio;
        TRect box;
        QSize image;
        TRect expected;
    };
    const Case cases[] = {
        {arNone, {10, 10, 410, 210}, {100, 100}, {10, 10, 410, 210}},
        {arAdjustHeight, {10, 10, 410, 210}, {100, 50}, {10, 10, 410, 210}},
        {arAdjustHeight, {0, 0, 300, 10}, {100, 100}, {0, 0, 300, 300}},
        {arAdjustWidth, {0, 0, 300, 10}, {100, 50}, {0, 0, 20, 10}},
        // Wider than high: the width follows the height.
        {arKeep, {0, 0, 400, 200}, {100, 100}, {0, 0, 200, 200}},
        {arKeep, {0, 0, 200, 200}, {50, 100}, {0, 0, 100, 200}},
        // Higher than wide: the height follows the width.
        {arKeep, {0, 0, 200, 400}, {100, 100}, {0, 0, 200, 200}},
        // Halves round to even: 3 * 100 / 40 = 7.5.
        {arAdjustWidth, {0, 0, 3, 100}, {3, 40}, {0, 0, 8, 100}},
        {arAdjustWidth, {0, 0, 3, 100}, {5, 40}, {0, 0, 12, 100}},
    };
    for (const Case &c : cases) {
        const TRect box = StretchBox(c.box, c.image, c.ratio);
        EXPECT_EQ(box.toQRect(), c.expected.toQRect()) << int(c.ratio) << " " << c.image.width();
    }
}

// Whichever of the two is switched on last wins and clears the other, but switching one off does
// not bring the other back.
TEST(PictureElement, StretchAndAutoSizeExcludeEachOther)
{
    TqzrPicture picture;
    picture.SetStretch(true);
    picture.SetAutoSizePicture(true);
    EXPECT_FALSE(picture.Stretch());
    picture.SetStretch(true);
    EXPECT_FALSE(picture.AutoSizePicture());
    picture.SetStretch(false);
    EXPECT_FALSE(picture.AutoSizePicture());
}

TEST(PictureElement, TheDesignViewDrawsTheImageAndTakesItsSizeWhenAskedTo)
{
    QImage screen(200, 200, QImage::Format_RGB32);
    screen.fill(Qt::white);
    TqzrPicture picture;
    picture.Picture()->SetImage(Filled({30, 20}, Qt::blue));
    picture.SetAutoSizePicture(true);
    {
        TCanvas canvas(&screen);
        picture.Paint(canvas);
    }
    EXPECT_EQ(picture.Width(), 30);
    EXPECT_EQ(picture.Height(), 20);
    EXPECT_EQ(picture.MMWidth(), ScreenToMM(30));
    EXPECT_EQ(screen.pixelColor(15, 10), QColor(Qt::blue));

    screen.fill(Qt::white);
    // This also clears auto size, which would otherwise hold the element to the image's own 30
    // pixels.
    picture.SetStretch(true);
    picture.SetAspectRation(arAdjustHeight);
    picture.SetMMWidth(ScreenToMM(90));
    {
        TCanvas canvas(&screen);
        picture.Paint(canvas);
    }
    // Stretched to 90 pixels wide, so 60 high.
    EXPECT_EQ(screen.pixelColor(80, 50), QColor(Qt::blue));
    EXPECT_EQ(screen.pixelColor(80, 65), QColor(Qt::white));
}

TEST(PictureElement, NamesFoundNowhereGiveTheRedCross)
{
    QTemporaryDir dir;
    const QString found = Saved(dir.filePath("found.png"), Filled({10, 10}, Qt::green));
    // The cross is red along its diagonals, at the middle and at (50, 50), but the arms stop short
    // of the corners, so (5, 5) is white.
    const QImage cross = TPicture::RedCross();
    EXPECT_EQ(cross.size(), QSize(640, 640));
    EXPECT_EQ(cross.pixelColor(320, 320), QColor(Qt::red));
    EXPECT_EQ(cross.pixelColor(50, 50), QColor(Qt::red));
    EXPECT_EQ(cross.pixelColor(320, 40), QColor(Qt::white));
    EXPECT_EQ(cross.pixelColor(5, 5), QColor(Qt::white));

    struct Case
    {
        QString name;
        bool cross;
    };
    const Case cases[] = {
        {dir.filePath("missing.png"), true},
        // Capitals are no web address: a file name, and there is none.
        {QStringLiteral("HTTP://127.0.0.1:9/picture.png"), true},
        {found, false},
        {Saved(dir.filePath("found.tif"), Filled({10, 10}, Qt::green)), false},
        {Saved(dir.filePath("found.jpg"), Filled({10, 10}, Qt::green)), false},
        // A name that does not tell the kind: the bytes do.
        {Saved(dir.filePath("found.dat"), Filled({10, 10}, Qt::green), "PNG"), false},
        // A file that holds no image.
        {QStringLiteral(BRIMVALE_TEST_SUPPORT "/http_test_peer.py"), true},
    };
    for (const Case &c : cases) {
        TqzrPicture picture;
        picture.SetFileName(c.name);
        EXPECT_EQ(IsRedCross(picture.Picture()->Image()), c.cross) << c.name.toStdString();
    }
}

TEST(PictureElement, EmbeddedBitmapJpegAndPngDataDecode)
{
    const QImage blue = Filled({12, 8}, Qt::blue);
    // A four-byte length may stand between the class name and the image or be left out, and both
    // forms must decode. The PNG cut to 40 bytes keeps its signature and header chunk, 8 + 25 = 33
    // bytes, but no whole chunk after them. In the last case the first byte announces 200
    // characters where only 4 follow.
    struct Case
    {
        const char *name;
        QByteArray data;
        bool decodes;
    };
    // The class name does not decide; the bytes do.
    const Case cases[] = {
        {"bitmap, length first", StoredData("TBitmap", Encoded(blue, "BMP"), true), true},
        {"JPEG, length first", StoredData("TJpeg", Encoded(blue, "JPEG"), true), true},
        {"PNG as it is", StoredData("TPng", Encoded(blue, "PNG"), false), true},
        {"PNG, length first", StoredData("TPng", Encoded(blue, "PNG"), true), true},
        {"GIF", StoredData("TGif", Encoded(blue, "GIF"), false), false},
        {"an icon", StoredData("TIcon", Encoded(blue, "ICO"), false), false},
        {"cut short", StoredData("TPng", Encoded(blue, "PNG").left(40), false), false},
        {"a name longer than the data", QByteArray(1, char(200)) + "TBit", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = TPicture::DecodeData(c.data);
        // Data that cannot be decoded gives the red cross, not a null image or an exception.
        EXPECT_EQ(!IsRedCross(image), c.decodes);
        if (c.decodes) {
            EXPECT_EQ(image.size(), blue.size());
            EXPECT_TRUE(Near(image.pixelColor(6, 4), Qt::blue));
        }
    }
}

TEST(PictureElement, AnImageSetByCodeIsStoredAsABitmap)
{
    TPicture picture;
    picture.SetImage(Filled({5, 3}, Qt::red));
    const QByteArray data = picture.Data();
    // One length byte and seven letters make 8 bytes. T ends the hex escape, as it is no hex
    // digit.
    EXPECT_TRUE(data.startsWith(QByteArray("\x07TBitmap", 8)));
    // Four bytes of length follow at offsets 8 to 11, so the bitmap's own signature stands at 12.
    EXPECT_EQ(data.mid(12, 2), "BM");
    TPicture copy;
    copy.SetData(data);
    EXPECT_EQ(copy.Image().size(), QSize(5, 3));
    EXPECT_EQ(copy.Image().pixelColor(2, 1), QColor(Qt::red));
    EXPECT_EQ(copy.Data(), data);
}

namespace {

// Runs layout bodies through the report in either of its two ways to a PDF. The page is set anew
// for each run and each file gets its own number, so one test can print several times and compare
// the results.
class Pictures : public ReportRunTest
{
protected:
    // Installed net settings outlive the test that sets them, so the defaults go back in
    // afterwards; otherwise the short time limit and small size limit of one test would reach the
    // next.
    void TearDown() override { NetSettings().Install(); }

    // Goes through ExportPdf, which honours Stretch and AspectRation and finds relative file names
    // beside the layout.
    QString Export(const QString &body)
    {
        report.SetPage(PageLayout(body));
        const QString file = dir.filePath(QStringLiteral("pictures-%1.pdf").arg(++runs));
        report.ExportPdf(file);
        return file;
    }
    // Goes through Pdf, the direct path. It fills the box whatever the aspect setting and looks
    // for relative names in the current folder.
    QString Direct(const QString &body)
    {
        report.SetPage(PageLayout(body));
        const QString file = dir.filePath(QStringLiteral("direct-%1.pdf").arg(++runs));
        report.Pdf(file);
        return file;
    }
    // The image lines of `pdfimages -list`: width, height and encoding.
    static QStringList ImagesOf(const QString &file)
    {
        QStringList images;
        const QStringList lines = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).split(u'\n');
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        for (const QString &line : lines.mid(2)) {
            const QStringList columns = line.split(blanks, Qt::SkipEmptyParts);
            // The two heading lines are already skipped. A full row has width and height in the
            // fourth and fifth columns and the encoding in the ninth, which gives an entry such as
            // 40x30 jpeg. Shorter rows, like the empty one after the last line break, are left
            // out.
            if (columns.size() > 8)
                images += columns[3] + u'x' + columns[4] + u' ' + columns[8];
        }
        return images;
    }

    int runs = 0;
};

QString Picture(const QString &name, const QStringList &properties)
{
    return LayoutBlock(QStringLiteral("TqzrPicture"), name, properties);
}

// Adds the quotes only and escapes nothing, so the text must not contain a quote itself.
QString Quoted(const QString &text)
{
    return u'\'' + text + u'\'';
}

} // namespace

TEST_F(Pictures, AKeptAspectRatioPrintsASquareImageAsHighAsItsBox)
{
    const QString blue = Saved(dir.filePath("square.png"), Filled({100, 100}, Qt::blue));
    const QString missing = dir.filePath("missing.png");
    // Boxes 40 by 20 mm at 10 mm from the paper's edges, and 40 by 40 mm
    // at 60 mm across for the red cross.
    const QString file = Export(SingleBand(
        Picture("Kept", {"FileName = " + Quoted(blue), "Stretch = True", "AspectRation = arKeep", "MMLeft = 0",
                         "MMTop = 0", "MMWidth = 400", "MMHeight = 200"})
            + Picture("Cross", {"FileName = " + Quoted(missing), "Stretch = True", "MMLeft = 500", "MMTop = 0",
                                "MMWidth = 400", "MMHeight = 400"}),
        400));
    const RenderedPage page(file);
    ASSERT_FALSE(page.IsNull());
    // The square image shrinks to 20 by 20 mm and covers 10 to 30 mm both ways, so 29 is inside
    // and 31 outside. The point at 45 lies in the box, which reaches 50, but beyond the image.
    EXPECT_TRUE(Near(page.At(11, 11), Qt::blue));
    EXPECT_TRUE(Near(page.At(29, 29), Qt::blue));
    EXPECT_TRUE(Near(page.At(31, 20), Qt::white));
    EXPECT_TRUE(Near(page.At(45, 20), Qt::white));
    EXPECT_TRUE(Near(page.At(20, 31), Qt::white));
    // The cross's lines meet in the box's middle; its corners stay white.
    EXPECT_TRUE(Near(page.At(80, 30), Qt::red));
    EXPECT_TRUE(Near(page.At(80, 12), Qt::white));
}

TEST_F(Pictures, WithoutStretchAnImagePrintsAtOnePrinterPixelPerPixel)
{
    const int ppi = report.Printer()->PixelsPerInchX();
    // An image 2 cm wide at the printer's resolution, in a 5 cm box.
    const int pixels = RoundToEven(ppi * 20 / 25.4L);
    const QString green = Saved(dir.filePath("green.png"), Filled({pixels, pixels}, Qt::green));
    const QString file = Export(SingleBand(Picture(
        "Plain", {"FileName = " + Quoted(green), "MMLeft = 0", "MMTop = 0", "MMWidth = 500", "MMHeight = 500"}), 500));
    const RenderedPage page(file);
    EXPECT_TRUE(Near(page.At(29, 29), Qt::green));
    EXPECT_TRUE(Near(page.At(31, 20), Qt::white));
    EXPECT_TRUE(Near(page.At(20, 31), Qt::white));
}

TEST_F(Pictures, AutoSizeBandMakesTheBandAsHighAsThePrintedImage)
{
    const QString wide = Saved(dir.filePath("wide.png"), Filled({100, 50}, Qt::blue));
    // Two inches wide and so one inch high (in printer pixels), from 5 mm
    // down the band.
    Export(SingleBand(Picture("Grows", {"FileName = " + Quoted(wide), "Stretch = True",
                                        "AspectRation = arAdjustHeight", "AutoSizeBand = True", "MMLeft = 0",
                                        "MMTop = 50", "MMWidth = 508", "MMHeight = 100"}),
                      100)
           + LayoutBlock("TqzrBand", "Band2", {"Top = 50", "MMHeight = 100"},
                         "object P: ProbeElement\nCaption = 'below'\nend\n"));
    TqzPrinter *printer = report.Printer();
    // The expected height goes through whole printer pixels: the width in pixels, half of it for
    // the 100 by 50 image, then back to tenths. At 600 pixels per inch, 508 tenths are 1200
    // pixels, half is 600, and that is 254 tenths.
    const int printedHeight = printer->PixToMMV(RoundToEven(printer->MMToPixH(508) * 50 / 100.0L));
    EXPECT_NEAR(printedHeight, 254, 1);
    // The probe sits on the second band, which starts below the 100 margin, the image's 50 offset
    // and its height, near 404. Without the growth it would stand at 200.
    EXPECT_EQ(Positions(), (QList<int>{100 + 50 + printedHeight}));
}

TEST_F(Pictures, RelativeNamesAreFoundBesideTheLayoutButNotOnTheDirectPath)
{
    QTemporaryDir layoutFolder;
    Saved(QDir(layoutFolder.path()).filePath("beside.png"), Filled({40, 40}, Qt::green));
    report.Path = layoutFolder.path();
    const QString body = SingleBand(Picture(
        "Beside", {"FileName = 'beside.png'", "Stretch = True", "MMLeft = 0", "MMTop = 0", "MMWidth = 200",
                   "MMHeight = 200"}));
    const RenderedPage page(Export(body));
    EXPECT_TRUE(Near(page.At(20, 20), Qt::green));

    EXPECT_EQ(ImagesOf(Direct(body)), QStringList());

    // The direct path looks in the current folder.
    QTemporaryDir current;
    // At 40 by 30 this image differs from the 40 by 40 one beside the layout, so the size in the
    // list tells which file was used.
    Saved(QDir(current.path()).filePath("beside.png"), Filled({40, 30}, Qt::green));
    // The current folder belongs to the whole process, so it is put back right after the run,
    // before the check and before the temporary folder is removed.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    const QString direct = Direct(body);
    QDir::setCurrent(before);
    EXPECT_EQ(ImagesOf(direct), QStringList{"40x30 jpeg"});
}

TEST_F(Pictures, TheDirectPdfShowsTheNamedFileAsAJpegScaledToTheBox)
{
    const QString blue = Saved(dir.filePath("square.png"), Filled({100, 100}, Qt::blue));
    // Stretch and AspectRation change nothing here: the image fills its
    // 40 by 20 mm box.
    const QString file = Direct(SingleBand(Picture(
        "Kept", {"FileName = " + Quoted(blue), "Stretch = True", "AspectRation = arKeep", "MMLeft = 0", "MMTop = 0",
                 "MMWidth = 400", "MMHeight = 200"})));
    EXPECT_EQ(ImagesOf(file), QStringList{"100x100 jpeg"});
    const RenderedPage page(file);
    // 45 mm across is where the kept aspect ratio leaves white on the export path; here the image
    // reaches the box's edge at 50.
    EXPECT_TRUE(Near(page.At(45, 20), Qt::blue));
    EXPECT_TRUE(Near(page.At(45, 31), Qt::white));
}

TEST_F(Pictures, EmbeddedPicturesAreReadAndStoredInTheLayout)
{
    const QByteArray data = StoredData("TBitmap", Encoded(Filled({20, 20}, Qt::red), "BMP"), true);
    const QString body = SingleBand(Picture(
        "Inside", {"PictureEmbeded = True", "Picture.Data = {" + QString::fromLatin1(data.toHex().toUpper()) + "}",
                   "Stretch = True", "MMLeft = 0", "MMTop = 0", "MMWidth = 200", "MMHeight = 200"}));
    const RenderedPage page(Export(body));
    EXPECT_TRUE(Near(page.At(20, 20), Qt::red));

    auto *picture = report.LayoutForm()->findChild<TqzrPicture *>(QStringLiteral("Inside"));
    ASSERT_TRUE(picture);
    const QString saved = SaveLayoutText(report.LayoutForm()).join(u'\n');
    // Written back as it came.
    EXPECT_TRUE(saved.contains(QString::fromLatin1(data.toHex().toUpper().left(60))));
    EXPECT_TRUE(saved.contains(QStringLiteral("PictureEmbeded = True")));
    EXPECT_FALSE(saved.contains(QStringLiteral("FileName")));

    // A name loads its own image, and only the name is stored then.
    const QString blue = Saved(dir.filePath("blue.png"), Filled({7, 7}, Qt::blue));
    picture->SetFileName(blue);
    EXPECT_EQ(picture->Picture()->Image().size(), QSize(7, 7));
    picture->SetPictureEmbeded(false);
    const QString named = SaveLayoutText(report.LayoutForm()).join(u'\n');
    EXPECT_TRUE(named.contains(QStringLiteral("FileName = ") + Quoted(blue)));
    EXPECT_FALSE(named.contains(QStringLiteral("Picture.Data")));
}

TEST_F(Pictures, WebAddressesLoadPngAndJpegAndKeepThePictureForOtherKinds)
{
    HttpTestPeer peer(HttpTestPeer::Http);
    ASSERT_TRUE(peer.Started());
    // Posting to /canned/answer tells the peer what to return later for /canned plus the given
    // path. The ASSERT leaves only the lambda, not the test.
    auto serve = [&peer](const QString &path, const QByteArray &body) {
        HttpRequest request;
        request.Method = "POST";
        request.Url = peer.Url(QStringLiteral("/canned/answer?path=") + path);
        request.Body = body;
        ASSERT_EQ(HttpClient::Perform(request).Status, 200);
    };
    serve("/green.png", Encoded(Filled({30, 20}, Qt::green), "PNG"));
    serve("/blue.jpg", Encoded(Filled({16, 16}, Qt::blue), "JPEG"));
    serve("/red.gif", Encoded(Filled({10, 10}, Qt::red), "GIF"));
    serve("/page.html", "<html>not a picture</html>");

    // One element takes all four addresses in turn, and the order matters: the second and third
    // must leave the 30 by 20 picture in place, and the last must still replace it.
    TqzrPicture picture;
    picture.SetFileName(peer.Url("/canned/green.png"));
    EXPECT_EQ(picture.Picture()->Image().size(), QSize(30, 20));
    EXPECT_EQ(picture.Picture()->Image().pixelColor(3, 3), QColor(Qt::green));
    picture.SetFileName(peer.Url("/canned/red.gif"));
    EXPECT_EQ(picture.Picture()->Image().size(), QSize(30, 20));
    picture.SetFileName(peer.Url("/canned/page.html"));
    EXPECT_EQ(picture.Picture()->Image().size(), QSize(30, 20));
    picture.SetFileName(peer.Url("/canned/blue.jpg"));
    EXPECT_EQ(picture.Picture()->Image().size(), QSize(16, 16));
    EXPECT_TRUE(Near(picture.Picture()->Image().pixelColor(8, 8), Qt::blue));
}

TEST_F(Pictures, AFailedWebAddressGivesTheRedCross)
{
    HttpTestPeer peer(HttpTestPeer::Http);
    ASSERT_TRUE(peer.Started());
    // Both limits are set well below what the peer will do: 1 second against a stall of 20, and
    // 100000 bytes against 300000.
    NetSettings settings;
    settings.WebPictureTimeoutMs = 1000;
    settings.WebPictureMaxBytes = 100000;
    settings.Install();
    const QString cases[] = {
        peer.Url("/stall?seconds=20"),                  // slower than the time limit
        peer.Url("/big?bytes=300000"),                  // more than the size limit
        peer.Url("/status/404"),                        // no picture there
        QStringLiteral("http://127.0.0.1:1/nobody.png"), // no server
        QStringLiteral("httpx"),                        // no address at all
    };
    for (const QString &url : cases) {
        TqzrPicture picture;
        // Starting from a green picture shows that a failed load replaces what was there, unlike
        // an answer of another kind.
        picture.Picture()->SetImage(Filled({3, 3}, Qt::green));
        picture.SetFileName(url);
        EXPECT_TRUE(IsRedCross(picture.Picture()->Image())) << url.toStdString();
    }
}

TEST_F(Pictures, HttpsAddressesLoadOnlyFromServersWhoseCertificateFits)
{
    if (!HttpTestPeer::HasTls())
        GTEST_SKIP() << "no test certificate authority (scripts/servers)";
    HttpTestPeer good(HttpTestPeer::Https);
    HttpTestPeer wrongHost(HttpTestPeer::HttpsWrongHost);
    ASSERT_TRUE(good.Started() && wrongHost.Started());
    HttpRequest request;
    request.Method = "POST";
    request.Url = good.Url(QStringLiteral("/canned/answer?path=/green.png"));
    request.Body = Encoded(Filled({9, 9}, Qt::green), "PNG");
    // This request is made directly and before any settings are installed, so it names the
    // authority's file itself. The picture below gets the same file through the installed
    // settings.
    request.CaFile = HttpTestPeer::CaFile();
    ASSERT_EQ(HttpClient::Perform(request).Status, 200);
    NetSettings settings;
    settings.CaFile = HttpTestPeer::CaFile();
    settings.Install();

    TqzrPicture picture;
    picture.SetFileName(good.Url("/canned/green.png"));
    EXPECT_EQ(picture.Picture()->Image().size(), QSize(9, 9));
    picture.SetFileName(wrongHost.Url("/canned/green.png"));
    EXPECT_TRUE(IsRedCross(picture.Picture()->Image()));
}

namespace {

// An SQLite file with one order whose blob holds a red picture.
class DatabasePictures : public Pictures
{
protected:
    // The base part runs first, as the database file goes into its folder and the dataset into its
    // report. The dataset is registered as Orders, the name by which the layout's Dataset property
    // refers to it.
    void SetUp() override
    {
        Pictures::SetUp();
        const QString path = dir.filePath(QStringLiteral("orders.db"));
        handle.open([&path](QSqlDatabase &database) { database.setDatabaseName(path); });
        QSqlQuery query(handle.database());
        ASSERT_TRUE(query.exec("CREATE TABLE orders (id INTEGER, picture BLOB)"));
        query.prepare("INSERT INTO orders VALUES (1, ?)");
        query.addBindValue(Encoded(Filled({8, 6}, Qt::red), "PNG"));
        ASSERT_TRUE(query.exec());
        orders = std::make_unique<TQueryDataSet>(&handle);
        orders->SetSQL(QStringLiteral("SELECT * FROM orders"));
        orders->Open();
        AddDBDataset(QStringLiteral("Orders"), orders.get(), &report);
    }

    SqlDatabaseHandle handle{QStringLiteral("QSQLITE")};
    // Declared after handle and so destroyed before it, as the query is given the handle's
    // address.
    std::unique_ptr<TQueryDataSet> orders;
};

} // namespace

TEST_F(DatabasePictures, AFieldPicturePrintsAndAnUnreadableFieldPrintsItsMessage)
{
    auto field = [](const QString &name, const QString &dataField, int left) {
        return LayoutBlock(QStringLiteral("TqzrDBPicture"), name,
                           {"Dataset = 'Orders'", "DataField = " + Quoted(dataField), "Stretch = True",
                            QStringLiteral("MMLeft = %1").arg(left), "MMTop = 0", "MMWidth = 400", "MMHeight = 300"});
    };
    const QString file = Export(SingleBand(field("Good", "picture", 0) + field("Bad", "nope", 600), 400));
    const RenderedPage page(file);
    EXPECT_TRUE(Near(page.At(30, 25), Qt::red));
    // The message is the page's only text, so all of the extracted text can be compared.
    // simplified() folds line breaks into single spaces and trims the ends, the form feed
    // included.
    const QString text = RunTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).simplified();
    EXPECT_EQ(text, "Field 'nope' not found");
}

namespace {

// Records whose picture either reads or fails with a message.
class PictureRows : public TqzrDataset
{
public:
    // A row is either an image or the message to fail with. The object name is what the layout's
    // Dataset property refers to.
    PictureRows(QObject *owner, QList<std::variant<QImage, QString>> rows)
        : TqzrDataset(owner), m_rows(std::move(rows))
    {
        setObjectName(QStringLiteral("Rows"));
    }
    void Open() override { m_at = 0; }
    void Close() override {}
    void DoFirst() override { m_at = 0; }
    void DoNext() override { ++m_at; }
    // m_at runs from 0 to the number of rows, one past the last row meaning the end, so an empty
    // list is at its end at once.
    bool GetEof() override { return m_at >= m_rows.size(); }
    bool GetBof() override { return m_at == 0; }
    // Ignores the field's name and must be called only before the end, as at() needs a valid
    // index. A message row leaves as an exception, whose text the test expects in print.
    void GetPicture(QImage &Picture, const QString &) override
    {
        const auto &row = m_rows.at(m_at);
        if (const QString *error = std::get_if<QString>(&row))
            throw Exception(*error);
        Picture = std::get<QImage>(row);
    }

private:
    QList<std::variant<QImage, QString>> m_rows;
    qsizetype m_at = 0;
};

} // namespace

TEST_F(Pictures, AFieldPictureThatFailsPrintsItsMessageForThatRecordOnly)
{
    report.AddDataset(new PictureRows(&report, {QStringLiteral("Picture 1 cannot be read"),
                                                Filled({10, 10}, Qt::red), Filled({10, 10}, Qt::green)}));
    const QString file = Export(LayoutBlock(
        "TqzrBand", "Rows", {"Top = 0", "BandType = btLoop", "Dataset = 'Rows'", "MMHeight = 300"},
        LayoutBlock("TqzrDBPicture", "Shown", {"Dataset = 'Rows'", "DataField = 'Picture'", "Stretch = True",
                                               "MMLeft = 0", "MMTop = 0", "MMWidth = 200", "MMHeight = 200"})));
    // Records at 10, 40 and 70 mm down the page.
    const RenderedPage page(file);
    // The band is 30 mm high and each probe sits in the middle of its 20 mm box: 10 + 10 = 20,
    // then 30 further for each record. The failing record comes first, so the other two also show
    // that the run goes on.
    EXPECT_TRUE(Near(page.At(20, 20), Qt::white));
    EXPECT_TRUE(Near(page.At(20, 50), Qt::red));
    EXPECT_TRUE(Near(page.At(20, 80), Qt::green));
    EXPECT_EQ(RunTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).simplified(),
              "Picture 1 cannot be read");
}
