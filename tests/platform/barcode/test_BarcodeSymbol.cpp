/*
 * Tests barcode encoding on its own and then the drawing built on it. The encoding tests examine
 * the text, width and bar pattern of a BarcodeSymbol, in modules. The drawing tests paint a
 * Barcode into a white image and measure the pixels along one line, which must equal the symbol's
 * runs times the module width. Encoding reports unsuitable data by raising an exception, while
 * drawing answers false and leaves the image alone.
 */
#include "core/support/Exception.h"
#include "platform/barcode/Barcode.h"
#include "platform/barcode/BarcodeSymbol.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace BarcodeTypes;

namespace {

// Sets only the type and check sum and leaves the other options at their defaults. The QR test
// fills its own options because it varies the error correction and encoding. An exception from
// Encode passes straight through to the caller.
BarcodeSymbol Encoded(TBarcodeType type, const QString &text, bool checkSum = false)
{
    BarcodeSymbol::Options options;
    options.Type = type;
    options.CheckSum = checkSum;
    return BarcodeSymbol::Encode(text, options);
}

// The length in modules from the first bar to the end of the last, given runs that alternate
// between bars and spaces.
int Sum(const QList<int> &runs)
{
    int sum = 0;
    for (int run : runs)
        sum += run;
    return sum;
}

// The widths of the alternating dark and light runs along row y (or
// column x, when across is false), from the first dark pixel to the last.
QList<int> PixelRuns(const QImage &image, int at, bool across = true)
{
    const int length = across ? image.width() : image.height();
    QList<int> runs;
    bool dark = false;
    for (int i = 0; i < length; ++i) {
        const QRgb pixel = across ? image.pixel(i, at) : image.pixel(at, i);
        // Anything darker than mid-grey counts as a bar.
        const bool isDark = qGray(pixel) < 128;
        // Light pixels before the first bar are margin and do not open a run.
        if (runs.isEmpty() && !isDark)
            continue;
        // A change of colour opens a new run, which the increment below then extends. Two light,
        // two dark, one light, one dark and one light pixel give 2, 1, 1: the margins at both ends
        // are left out.
        if (runs.isEmpty() || isDark != dark)
            runs.append(0);
        dark = isDark;
        ++runs.last();
    }
    // A line that ends light has collected the margin behind the last bar as a run, and it has to
    // go so that the list matches Runs().
    if (!runs.isEmpty() && !dark)
        runs.removeLast();
    return runs;
}

QImage White(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined content, so it must be filled before its pixels mean anything.
    image.fill(Qt::white);
    return image;
}

} // namespace

struct TextCase
{
    TBarcodeType Type;
    const char *Input;
    const char *Text;
    int Modules; // 0: not fixed by the symbology
};

TEST(BarcodeSymbol, EverySymbologyEncodesItsDataWithItsCheckDigitsAndFixedWidth)
{
    // An EAN-8 example: "123" is padded to 0000123. Weights of 3 and 1 alternate, starting with 3,
    // which gives 1×3 + 2×1 + 3×3 = 14, and 6 more reach the next ten, hence "00001236".
    const TextCase cases[] = {
        {bcCode_2_5_interleaved, "12345678", "12345678", 0},
        {bcCode_2_5_industrial, "1234", "1234", 0},
        {bcCode_2_5_matrix, "1234", "1234", 0},
        {bcCode39, "CODE39", "*CODE39*", 0},
        {bcCode39Extended, "Code39", "Code39", 0},
        {bcCode128A, "ABC", "ABC", 0},
        {bcCode128B, "abc", "abc", 0},
        {bcCode128C, "123456", "123456", 0},
        {bcCode93, "CODE93", "CODE93", 0},
        {bcCode93Extended, "code93", "code93", 0},
        {bcCodeMSI, "1234", "1234", 0},
        {bcCodePostNet, "12345", "12345", 0},
        {bcCodeCodabar, "A123B", "A123B", 0},
        // Shorter EAN and UPC numbers get leading zeros and their check digit.
        {bcCodeEAN8, "1234567", "12345670", 67},
        {bcCodeEAN8, "123", "00001236", 67},
        {bcCodeEAN13, "123456789012", "1234567890128", 95},
        {bcCodeEAN13, "123456789", "0001234567895", 95},
        {bcCodeUPC_A, "12345678901", "123456789012", 95},
        {bcCodeUPC_E0, "123456", "01234565", 51},
        {bcCodeUPC_E1, "123456", "11234562", 51},
        {bcCodeUPC_Supp2, "12", "12", 20},
        {bcCodeUPC_Supp5, "12345", "12345", 47},
        {bcCodeEAN128A, "ABC", "ABC", 0},
        {bcCodeEAN128C, "(01)12345678901231", "(01)12345678901231", 0},
        {bcCodeEAN128B, "[01]12345678901231", "(01)12345678901231", 0},
    };
    for (const TextCase &c : cases) {
        // Both traces are printed with a failure, since one loop serves all the rows and the line
        // number alone would not identify the case.
        SCOPED_TRACE(c.Input);
        SCOPED_TRACE(int(c.Type));
        const BarcodeSymbol symbol = Encoded(c.Type, QString::fromLatin1(c.Input));
        EXPECT_FALSE(symbol.IsMatrix());
        EXPECT_EQ(symbol.Text(), QString::fromLatin1(c.Text));
        if (c.Modules) {
            EXPECT_EQ(symbol.Columns(), c.Modules);
        }
        // Bars and spaces from the symbol's first module to its last bar.
        EXPECT_GT(Sum(symbol.Runs()), 0);
        // The runs stop at the last bar, whereas the columns may also count space after it, so
        // equality is not required.
        EXPECT_LE(Sum(symbol.Runs()), symbol.Columns());
    }
}

TEST(BarcodeSymbol, EanThirteenHasItsGuardPatterns)
{
    const QList<int> runs = Encoded(bcCodeEAN13, "123456789012").Runs();
    // Each group of six digits takes 24 runs, so the centre guard starts at index 3 + 24 = 27 and
    // the end guard at 27 + 5 + 24 = 56.
    ASSERT_EQ(runs.size(), 59); // 3 + 6 × 4 + 5 + 6 × 4 + 3
    EXPECT_EQ(runs.mid(0, 3), (QList<int>{1, 1, 1}));
    EXPECT_EQ(runs.mid(27, 5), (QList<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(runs.mid(56, 3), (QList<int>{1, 1, 1}));
}

TEST(BarcodeSymbol, PostNetDigitsAreTwoTallBarsOfFive)
{
    // Frame bar, five digits and the check digit of five bars each, frame bar.
    const BarcodeSymbol symbol = Encoded(bcCodePostNet, "12345");
    ASSERT_EQ(symbol.Bars().size(), 2 + 6 * 5);
    QList<QRectF> bars = symbol.Bars();
    // Sorting from left to right means that the pattern does not depend on the order in which the
    // symbol lists its bars.
    std::sort(bars.begin(), bars.end(), [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
    QString pattern;
    for (const QRectF &bar : bars)
        pattern += bar.height() > 0.75 ? u'|' : u'.';
    // 1 is ...||, 2 is ..|.|, 3 ..||., 4 .|..|, 5 .|.|., check digit 5.
    EXPECT_EQ(pattern, QStringLiteral("|...||..|.|..||..|..|.|.|..|.|.|"));
}

TEST(BarcodeSymbol, CheckSumAddsTheOptionalCheckCharacter)
{
    const BarcodeSymbol plain = Encoded(bcCode39, "CODE39");
    const BarcodeSymbol checked = Encoded(bcCode39, "CODE39", true);
    EXPECT_GT(checked.Columns(), plain.Columns());
    EXPECT_GT(Encoded(bcCodeMSI, "1234", true).Columns(), Encoded(bcCodeMSI, "1234").Columns());
}

TEST(BarcodeSymbol, QrCodesGrowWithTheirErrorCorrection)
{
    BarcodeSymbol::Options options;
    options.Type = bcCodeQR;
    const QString text = QStringLiteral("A QR code of some forty characters or so");
    options.ErrorCorrectionLevel = eclLow;
    const BarcodeSymbol low = BarcodeSymbol::Encode(text, options);
    options.ErrorCorrectionLevel = eclHigh;
    const BarcodeSymbol high = BarcodeSymbol::Encode(text, options);
    EXPECT_TRUE(low.IsMatrix());
    EXPECT_EQ(low.Columns(), low.Rows());
    // The text is the same both times. More correction data needs more room, which here calls for
    // a larger square.
    EXPECT_GT(high.Columns(), low.Columns());
    // The byte order mark takes three bytes more.
    options.ErrorCorrectionLevel = eclLow;
    options.Encoding = qrUTF8BOM;
    const BarcodeSymbol marked = BarcodeSymbol::Encode(QString(30, u'x'), options);
    options.Encoding = qrUTF8NoBOM;
    const BarcodeSymbol unmarked = BarcodeSymbol::Encode(QString(30, u'x'), options);
    // Three more bytes may still fit into the same symbol size, so the marked code is only
    // required not to be smaller.
    EXPECT_GE(marked.Columns(), unmarked.Columns());
}

TEST(BarcodeSymbol, DataTheSymbologyCannotHoldRaises)
{
    // The refusals cover letters in a numeric code, nine digits where eight is the limit, a
    // character outside the Codabar set, and an application identifier with too few digits after
    // it.
    EXPECT_THROW(Encoded(bcCodeEAN13, "ABC"), Exception);
    EXPECT_THROW(Encoded(bcCodeEAN8, "123456789"), Exception);
    EXPECT_THROW(Encoded(bcCodeCodabar, "12+X"), Exception);
    EXPECT_THROW(Encoded(bcCodeEAN128A, "[01]123"), Exception);
    // Thirteen digits already include the check digit, which is compared rather than added. For
    // 123456789012 it is 8, so a final 3 is refused and the 8 below is accepted.
    EXPECT_THROW(Encoded(bcCodeEAN13, "1234567890123"), Exception) << "wrong check digit";
    EXPECT_NO_THROW(Encoded(bcCodeEAN13, "1234567890128"));
}

TEST(Barcode, ModulesAreModuleWidthPixelsWideFromTheLeftEdge)
{
    Barcode barcode;
    barcode.Typ = bcCodeEAN13;
    barcode.Text = QStringLiteral("123456789012");
    barcode.ModuleWidth = 3;
    // The 95 modules take 285 of the 400 pixels. The rest stays free on the right, because the
    // symbol is not stretched or centred.
    barcode.Rect = QRect(10, 5, 400, 60);
    QImage image = White(420, 70);
    QPainter painter(&image);
    ASSERT_TRUE(barcode.DrawBarcode(painter));
    // Painting is finished before the pixels are read.
    painter.end();
    QList<int> expected;
    for (int run : barcode.Symbol()->Runs())
        expected.append(run * 3);
    EXPECT_EQ(PixelRuns(image, 30), expected);
    // The box covers rows 5 to 64 and starts at column 10. The four probes sit just inside and
    // just outside its left and bottom edges.
    EXPECT_LT(qGray(image.pixel(10, 5)), 128);
    EXPECT_GT(qGray(image.pixel(9, 30)), 128);
    EXPECT_LT(qGray(image.pixel(10, 64)), 128);
    EXPECT_GT(qGray(image.pixel(10, 65)), 128);
}

TEST(Barcode, AQuarterTurnRunsTheBarsAcrossTheBox)
{
    Barcode barcode;
    barcode.Typ = bcCode128B;
    barcode.Text = QStringLiteral("Turned");
    barcode.ModuleWidth = 2;
    barcode.Angle = 90;
    barcode.Rect = QRect(0, 0, 50, 300);
    QImage image = White(60, 310);
    QPainter painter(&image);
    ASSERT_TRUE(barcode.DrawBarcode(painter));
    painter.end();
    // Counter-clockwise: the symbol's start is at the bottom.
    QList<int> expected;
    const QList<int> runs = barcode.Symbol()->Runs();
    // PixelRuns reads the column from top to bottom, but the symbol starts at the bottom, so the
    // expected runs are taken backwards.
    for (auto run = runs.crbegin(); run != runs.crend(); ++run)
        expected.append(*run * 2);
    EXPECT_EQ(PixelRuns(image, 25, false), expected);
    // Column 49 is the last one of the box, so the bars span its full width and stop there.
    EXPECT_LT(qGray(image.pixel(49, 100)), 128);
    EXPECT_GT(qGray(image.pixel(50, 100)), 128);
}

TEST(Barcode, AQrCodeWithItsQuietZoneFillsTheBox)
{
    Barcode barcode;
    barcode.Typ = bcCodeQR;
    barcode.Text = QStringLiteral("fills");
    barcode.QuietZone = 2;
    barcode.Rect = QRect(0, 0, 250, 250);
    QImage image = White(250, 250);
    QPainter painter(&image);
    ASSERT_TRUE(barcode.DrawBarcode(painter));
    painter.end();
    // Version 1: 21 modules and 2 + 2 of quiet zone, 10 pixels a module;
    // the finder patterns sit in three corners inside the zone.
    EXPECT_GT(qGray(image.pixel(19, 19)), 128);
    // The zone is 2 × 10 = 20 pixels, so the code covers 20 to 229 in both directions. These
    // probes hit the outer corners of the finder patterns and the light pixels next to them.
    EXPECT_LT(qGray(image.pixel(20, 20)), 128);
    EXPECT_LT(qGray(image.pixel(229, 20)), 128);
    EXPECT_GT(qGray(image.pixel(230, 20)), 128);
    EXPECT_LT(qGray(image.pixel(20, 229)), 128);
}

TEST(Barcode, NothingIsDrawnForAnEmptyOrUnencodableText)
{
    Barcode barcode;
    barcode.Rect = QRect(0, 0, 100, 50);
    QImage image = White(100, 50);
    QPainter painter(&image);
    // The text has not been set yet, and drawing reports that with false instead of an exception.
    EXPECT_FALSE(barcode.DrawBarcode(painter));
    barcode.Text = QStringLiteral("not digits");
    EXPECT_FALSE(barcode.DrawBarcode(painter));
    painter.end();
    QImage white = White(100, 50);
    // Comparing whole images also catches a symbol that was begun and then given up.
    EXPECT_EQ(image, white);
}
