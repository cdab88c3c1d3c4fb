/*
 * Prints barcodes through the report engine and checks them from the outside. Most tests build a
 * layout block, export it to PDF, turn the page into an image with pdftoppm and let zbarimg read
 * the symbol back. Where no reader helps, they measure pixels, either as bar widths along a row or
 * as the darkest gray in a rectangle. The remaining tests look at stored settings, the design
 * view, script changes and reports running on several threads. Layout sizes are tenths of a
 * millimetre.
 */
#include "ReportRunFixture.h"

#include "platform/barcode/BarcodeSymbol.h"
#include "report/ReportUnits.h"
#include "report/TqzrBand.h"
#include "report/TqzrBarcode.h"
#include "report/LayoutText.h"
#include "report/TqzrForm.h"

#include <QImage>
#include <QMetaEnum>
#include <QRegularExpression>

#include <thread>

using namespace BarcodeTypes;

namespace {

// A text as the layout text writes it: quoted runs of printable ASCII, any
// other character as #code.
QString LayoutString(const QString &text)
{
    QString result;
    bool quoted = false;
    for (const QChar c : text) {
        const bool plain = c.unicode() >= 32 && c.unicode() < 127;
        if (plain != quoted) {
            result += u'\'';
            quoted = plain;
        }
        if (plain)
            result += c == u'\'' ? QStringLiteral("''") : QString(c);
        else
            result += u'#' + QString::number(c.unicode());
    }
    if (quoted)
        result += u'\'';
    return result.isEmpty() ? QStringLiteral("''") : result;
}

// The expression of a text constant.
QString Constant(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The layout stores enumerations by name, so the name is looked up from the enum's meta data
// instead of being kept in a second table.
QString Enumerator(TBarcodeType type)
{
    return QString::fromLatin1(QMetaEnum::fromType<TBarcodeType>().valueToKey(type));
}

// A barcode element of Type with Expression as its Code, 120 by 20 mm at
// the band's top-left corner unless Properties say otherwise.
QString BarcodeBlock(const QString &name, TBarcodeType type, const QString &expression,
                     const QStringList &properties = {})
{
    QString text = QStringLiteral("object %1: TqzrBarcode\n").arg(name);
    QStringList lines{"MMLeft = 0", "MMTop = 0", "MMWidth = 1200", "MMHeight = 200", "Modul = 2",
                      QStringLiteral("BarcodeType = %1").arg(Enumerator(type)),
                      QStringLiteral("Code = %1").arg(LayoutString(expression))};
    // Extra properties come after the defaults, so a repeated name such as MMWidth overrides the
    // earlier line.
    lines += properties;
    return text + lines.join(u'\n') + QStringLiteral("\nend\n");
}

// A band printed once, 60 mm high, holding Inner.
QString OnceBand(const QString &inner)
{
    return QStringLiteral("object Band1: TqzrBand\nTop = 0\nMMHeight = 600\n%1end\n").arg(inner);
}

// The page margins (tenths of a millimetre) of a new report page.
constexpr int Margin = 100;

struct Output
{
    int ExitCode = 0;
    QByteArray Text;
};

// A tool that fails to finish within two minutes marks the test as failed, but the output is still
// returned, so the caller's own comparison is reported too.
Output RunProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
    return {process.exitCode(), process.readAllStandardOutput()};
}

// Holds the chain from layout to reading. Print must come first, Render takes its file name, and
// the two readers take Render's.
class Barcodes : public ReportRunTest
{
protected:
    // Prints the page body through the recorded pages to a PDF and answers
    // its file name.
    QString Print(const QString &body)
    {
        report.SetPage(PageLayout(body));
        // The counter gives each print in a test its own PDF, and with it its own image name.
        const QString file = dir.filePath(QStringLiteral("barcodes-%1.pdf").arg(++runs));
        report.ExportPdf(file);
        return file;
    }

    // Page 1 of the PDF as a gray PNG at Dpi, without smoothing.
    QString Render(const QString &pdf, int dpi)
    {
        // With smoothing off, bar edges stay hard, which the pixel measurements rely on. The
        // single-file option leaves the page number out of the image name, so the result is the
        // PDF name with .png added.
        RunTool(QStringLiteral("pdftoppm"), {"-r", QString::number(dpi), "-gray", "-png", "-aa", "no", "-aaVector",
                                             "no", "-f", "1", "-l", "1", "-singlefile", pdf, pdf});
        return pdf + QStringLiteral(".png");
    }

    // What zbarimg reads from the image: one "TYPE:data" line a symbol.
    QStringList Read(const QString &png)
    {
        const Output output = RunProgram(QStringLiteral("zbarimg"),
                                  {"--nodbus", "-q", "-Supce.enable", "-Sean2.enable", "-Sean5.enable", png});
        QStringList lines = QString::fromUtf8(output.Text).split(u'\n', Qt::SkipEmptyParts);
        // Sorting makes the result independent of the order in which the reader finds several
        // symbols on one page.
        lines.sort();
        return lines;
    }

    // The bytes of the one symbol zbarimg reads, unconverted.
    QByteArray ReadBytes(const QString &png)
    {
        // The output is returned whole, without trimming or decoding, so byte order marks and line
        // breaks inside a symbol stay visible to the test.
        return RunProgram(QStringLiteral("zbarimg"), {"--nodbus", "-q", "--raw", "-Sbinary", png}).Text;
    }

    int runs = 0;
};

// The widths of the dark and light runs along row Y from column From to
// column To, first dark pixel to last.
QList<int> PixelRuns(const QImage &image, int y, int from, int to)
{
    QList<int> runs;
    bool dark = false;
    for (int x = from; x < to; ++x) {
        const bool isDark = qGray(image.pixel(x, y)) < 128;
        if (runs.isEmpty() && !isDark)
            continue;
        // A new run starts at zero and is counted up below, in the same way as a pixel that
        // continues a run.
        if (runs.isEmpty() || isDark != dark)
            runs.append(0);
        dark = isDark;
        ++runs.last();
    }
    if (!runs.isEmpty() && !dark)
        runs.removeLast();
    return runs;
}

// The darkest gray value in a rectangle (millimetres) of an image at Dpi.
int DarkestIn(const QImage &image, int dpi, double left, double top, double right, double bottom)
{
    const double perMM = dpi / 25.4;
    int darkest = 255;
    for (int y = int(top * perMM); y < int(bottom * perMM); ++y) {
        for (int x = int(left * perMM); x < int(right * perMM); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

// A word with its top and bottom edge in points, measured down from the top of the page.
struct Word
{
    double yMin, yMax;
    QString text;
};

QList<Word> WordsOf(const QString &file)
{
    // The bbox option makes pdftotext write one element per word with its coordinates, and the
    // dash sends the result to standard output instead of a file.
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    static const QRegularExpression word(QString::fromLatin1(
        "<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> words;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        words.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
    }
    return words;
}

std::string ToString(const QList<int> &runs)
{
    QStringList texts;
    for (int run : runs)
        texts.append(QString::number(run));
    return texts.join(u' ').toStdString();
}

// An inch is 254 tenths of a millimetre or 72 points, so 300 becomes about 85.
double Points(int tenths)
{
    return tenths * 72.0 / 254.0;
}

} // namespace

struct ReadableCase
{
    TBarcodeType Type;
    const char *Value;
    const char *Read;
};

TEST_F(Barcodes, AReaderGetsBackTheDataOfEverySymbologyItKnows)
{
    // Several readings differ from the value because the encoder completes it. EAN-8 and EAN-13
    // gain a check digit, UPC-E gains the leading 0 and a check digit, Codabar gains A and B when
    // no start and stop letters are given, and the brackets around a GS1 identifier are left out
    // of the data.
    const ReadableCase cases[] = {
        {bcCodeEAN8, "1234567", "EAN-8:12345670"},
        {bcCodeEAN13, "123456789012", "EAN-13:1234567890128"},
        // A UPC-A symbol is an EAN-13 symbol of a number starting with 0.
        {bcCodeUPC_A, "12345678901", "EAN-13:0123456789012"},
        {bcCodeUPC_E0, "123456", "UPC-E:01234565"},
        {bcCodeUPC_Supp2, "42", "EAN-2:42"},
        {bcCodeUPC_Supp5, "52495", "EAN-5:52495"},
        {bcCode39, "CODE 39", "CODE-39:CODE 39"},
        // The reader shows the full-ASCII pairs as they are.
        {bcCode39Extended, "Abc", "CODE-39:A+B+C"},
        {bcCode93, "CODE-93", "CODE-93:CODE-93"},
        {bcCode93Extended, "code 93", "CODE-93:code 93"},
        {bcCode128A, "ABC-128", "CODE-128:ABC-128"},
        {bcCode128B, "Subset b", "CODE-128:Subset b"},
        {bcCode128C, "12345678", "CODE-128:12345678"},
        {bcCodeEAN128A, "(01)12345678901231", "CODE-128:0112345678901231"},
        {bcCodeEAN128B, "plain text", "CODE-128:plain text"},
        {bcCodeCodabar, "A40156B", "Codabar:A40156B"},
        {bcCodeCodabar, "40156", "Codabar:A40156B"},
        {bcCode_2_5_interleaved, "12345678", "I2/5:12345678"},
    };
    for (const ReadableCase &c : cases) {
        SCOPED_TRACE(c.Value);
        SCOPED_TRACE(Enumerator(c.Type).toStdString());
        const QString pdf = Print(OnceBand(BarcodeBlock("Bar", c.Type, Constant(QString::fromLatin1(c.Value)))));
        // The comparison is with the whole list, so a second symbol found on the page would fail
        // as well.
        EXPECT_EQ(Read(Render(pdf, 192)), QStringList{QString::fromLatin1(c.Read)});
    }
}

TEST_F(Barcodes, QrCodesReadBackAtEveryEncodingAndLevel)
{
    struct Encoded
    {
        TQRCodeEncoding Encoding;
        QString Text;
        QByteArray Bytes;
    };
    const QString unicode = QStringLiteral("Gr\u00fc\u00dfe \u263a \u03a9");
    // The expected bytes are what the symbol must hold, not the text as the test writes it: ü is
    // FC in ISO 8859-1 but two bytes in UTF-8, and the BOM variant starts with EF BB BF. The
    // Latin-1 literal is split after \xdf because the following e would otherwise be read as
    // another hex digit.
    const QList<Encoded> encodings = {
        {qrAuto, QStringLiteral("Brimvale 42"), "Brimvale 42"},
        {qrNumeric, QStringLiteral("0123456789"), "0123456789"},
        {qrAlphanumeric, QStringLiteral("HELLO WORLD 42"), "HELLO WORLD 42"},
        {qrISO88591, QStringLiteral("Gr\u00fc\u00dfe caf\u00e9"), "Gr\xfc\xdf" "e caf\xe9"},
        {qrUTF8NoBOM, unicode, unicode.toUtf8()},
        {qrUTF8BOM, unicode, "\xef\xbb\xbf" + unicode.toUtf8()},
    };
    const QMetaEnum encodingNames = QMetaEnum::fromType<TQRCodeEncoding>();
    const QMetaEnum levelNames = QMetaEnum::fromType<TErrorCorrectionLevel>();
    for (const Encoded &encoded : encodings) {
        // The loop counts through the levels as integers, so it relies on their values being
        // consecutive from eclLow to eclHigh.
        for (int level = eclLow; level <= eclHigh; ++level) {
            const QString encoding = QString::fromLatin1(encodingNames.valueToKey(encoded.Encoding));
            SCOPED_TRACE(encoding.toStdString() + " " + levelNames.valueToKey(level));
            const QString pdf = Print(OnceBand(BarcodeBlock(
                "Qr", bcCodeQR, Constant(encoded.Text),
                QStringList{"MMWidth = 400", "MMHeight = 400", QStringLiteral("Encoding = %1").arg(encoding),
                            QStringLiteral("ErrorCorrectionLevel = %1")
                                .arg(QLatin1String(levelNames.valueToKey(level)))})));
            EXPECT_EQ(ReadBytes(Render(pdf, 150)), encoded.Bytes);
        }
    }
}

TEST_F(Barcodes, AQrCodeFillsItsBoxWithItsQuietZone)
{
    // "fill" is version 1: 21 modules and 2 + 2 of quiet zone in 50 mm,
    // 2 mm a module; the box starts at the 10 mm margins.
    const QString pdf = Print(OnceBand(BarcodeBlock(
        "Qr", bcCodeQR, Constant("fill"),
        {"MMLeft = 0", "MMWidth = 500", "MMHeight = 500", "QuietZone = 2", "Encoding = qrUTF8BOM",
         "ErrorCorrectionLevel = eclHigh"})));
    const QImage page(Render(pdf, 254));
    // 10 pixels a millimetre: the finder pattern's corner at (14 mm, 14 mm).
    EXPECT_GT(DarkestIn(page, 254, 10, 10, 60, 13.9), 200);
    // The symbol covers 14 to 56 mm, which is pixels 140 to 559. These three points lie just
    // inside the outer corners of the three finder patterns; the fourth corner has none and is not
    // tested.
    EXPECT_LT(qGray(page.pixel(141, 141)), 128);
    EXPECT_LT(qGray(page.pixel(558, 141)), 128);
    EXPECT_LT(qGray(page.pixel(141, 558)), 128);
    // The strips start 0.1 mm outside the symbol, so rounding at its edge does not count as ink in
    // the quiet zone.
    EXPECT_GT(DarkestIn(page, 254, 56.1, 10, 60, 60), 200);
    EXPECT_GT(DarkestIn(page, 254, 10, 56.1, 60, 60), 200);
}

// A type and a value without an expected reading; the pattern to compare with comes from the
// encoder at run time.
struct PatternCase
{
    TBarcodeType Type;
    const char *Value;
};

TEST_F(Barcodes, SymbologiesNoReaderKnowsPrintZintsModulePattern)
{
    // Modul 2 is two screen pixels, 1/48 inch: 4 pixels at 192 dpi.
    const PatternCase cases[] = {
        {bcCode_2_5_industrial, "1234"},
        {bcCode_2_5_matrix, "1234"},
        {bcCodeMSI, "1234"},
        {bcCodePostNet, "12345"},
        {bcCodeUPC_E1, "123456"},
    };
    for (const PatternCase &c : cases) {
        SCOPED_TRACE(Enumerator(c.Type).toStdString());
        const QString value = QString::fromLatin1(c.Value);
        const QString pdf = Print(OnceBand(BarcodeBlock("Bar", c.Type, Constant(value))));
        const QImage page(Render(pdf, 192));
        BarcodeSymbol::Options options;
        options.Type = c.Type;
        // The encoder is asked directly with nothing but the type set, so this checks that the
        // element prints the encoder's bars at the right size, not that the encoding itself is
        // correct.
        const QList<int> modules = BarcodeSymbol::Encode(value, options).Runs();
        // 1 mm above the box's bottom, where PostNet's short bars are too.
        const QList<int> pixels = PixelRuns(page, qRound((Margin + 190) / 254.0 * 192), qRound(Margin / 254.0 * 192) - 5,
                                            qRound((Margin + 1200) / 254.0 * 192));
        // The sizes must agree before the loop, which indexes both lists together. The tolerance
        // of one pixel allows for bar edges that fall between pixels.
        ASSERT_EQ(pixels.size(), modules.size()) << ToString(pixels) << "\n" << ToString(modules);
        for (int i = 0; i < modules.size(); ++i)
            EXPECT_NEAR(pixels.at(i), modules.at(i) * 4, 1) << "run " << i;
    }
}

TEST_F(Barcodes, AnEmptyCodePrintsAWhiteBox)
{
    // The black label lies under the barcode and is larger on all sides. If the empty barcode
    // painted nothing, the black would show through and the first check would fail; the other two
    // confirm that the label did print around the box.
    const QString black = QStringLiteral("object Under: TqzrLabel\nMMLeft = 0\nMMTop = 0\nMMWidth = 600\n"
                                         "MMHeight = 400\nAutoSize = False\nCaption = ' '\nBrush.Color = clBlack\nend\n");
    const QString pdf = Print(OnceBand(
        black + BarcodeBlock("Empty", bcCodeEAN13, Constant(""),
                             {"MMLeft = 100", "MMTop = 100", "MMWidth = 300", "MMHeight = 150"})));
    const QImage page(Render(pdf, 150));
    // The box covers 20 to 50 mm across and 20 to 35 mm down, and is tested half a millimetre
    // inside its edges.
    EXPECT_GT(DarkestIn(page, 150, 20.5, 20.5, 49.5, 34.5), 250);
    EXPECT_LT(DarkestIn(page, 150, 11, 11, 19, 19), 50);
    EXPECT_LT(DarkestIn(page, 150, 51, 36, 59, 49), 50);
}

TEST_F(Barcodes, AFailingExpressionEncodesItsMessage)
{
    // An expression that raises does not stop the report. Its message, line break included,
    // becomes the data of the symbol.
    const QString pdf = Print(OnceBand(
        BarcodeBlock("Qr", bcCodeQR, QStringLiteral("1 / 0"), {"MMWidth = 500", "MMHeight = 500"})));
    EXPECT_EQ(ReadBytes(Render(pdf, 150)), "Can't calculate 1/0.\r\nFloating point division by zero.");
}

TEST_F(Barcodes, EveryRecordPrintsItsOwnValue)
{
    AddRows(QStringLiteral("Rows"), NumberedRows(3));
    // The expression joins a constant with a field, so it has to be evaluated again for each
    // record. The 30 mm bands put the three symbols on one page, where a single reading finds them
    // all.
    const QString body = QStringLiteral("object Rows1: TqzrBand\nTop = 0\nBandType = btLoop\nDataset = 'Rows'\n"
                                        "MMHeight = 300\n%1end\n")
                             .arg(BarcodeBlock("Bar", bcCode128B, QStringLiteral("'No ' + [Rows.N]")));
    EXPECT_EQ(Read(Render(Print(body), 150)), (QStringList{"CODE-128:No 1", "CODE-128:No 2", "CODE-128:No 3"}));
}

TEST_F(Barcodes, AScriptThatSetsCodeDuringTheRunPrintsTheNewValue)
{
    // The script's quotes only delimit its string, so Code receives the bare expression 6 * 7 and
    // the symbol holds the result 42, not the formula.
    report.SetCode({"procedure Change;", "begin", "  Bar.Code := '6 * 7';", "end;", "begin", "end."});
    const QString pdf = Print(OnceBand(BarcodeBlock("Bar", bcCode128B, Constant("Original"), {"OnPrint = 'Change'"})));
    EXPECT_EQ(Read(Render(pdf, 150)), QStringList{"CODE-128:42"});
    auto *bar = report.PageRuntime()->findChild<TqzrBarcode *>(QStringLiteral("Bar"));
    ASSERT_TRUE(bar);
    // Compiled and evaluated at once: the run's element holds the new text.
    bar->SetCode(Constant("At once"));
    EXPECT_EQ(bar->BarcodeText(), "At once");
    // An expression that does not compile leaves the text empty instead of keeping the previous
    // value.
    bar->SetCode(QStringLiteral("(("));
    EXPECT_EQ(bar->BarcodeText(), "");
}

TEST_F(Barcodes, TheHumanReadableTextGoesAboveOrBelowTheBars)
{
    const QString pdf = Print(OnceBand(
        BarcodeBlock("Below", bcCodeEAN13, Constant("123456789012"),
                     {"ShowText = bcoCode", "ShowTextPosition = stpBottomCenter"})
        + BarcodeBlock("Above", bcCode128B, Constant("Hello"),
                       {"MMTop = 300", "ShowText = bcoBoth", "ShowTextPosition = stpTopRight"})));
    const QList<Word> words = WordsOf(pdf);
    QStringList texts;
    for (const Word &word : words)
        texts.append(word.text);
    // The first text includes the computed check digit. The second shows the type name before the
    // data, and pdftotext splits it at the spaces into three words.
    ASSERT_EQ(texts, (QStringList{"1234567890128", "Code", "128B", "Hello"}));
    // The first box runs from 10 to 30 mm down, the second from 40 to 60.
    EXPECT_NEAR(words.at(0).yMax, Points(Margin + 200), 3);
    EXPECT_NEAR(words.at(1).yMin, Points(Margin + 300), 3);
    // The bars make room for the text and still read.
    EXPECT_EQ(Read(Render(pdf, 150)), (QStringList{"CODE-128:Hello", "EAN-13:1234567890128"}));
}

TEST_F(Barcodes, TheDesignViewDrawsTheSampleUntilARunGivesAText)
{
    TqzrBand band;
    auto *bar = new TqzrBarcode(&band);
    bar->SetMMWidth(600);
    bar->SetMMHeight(250);
    // The designer never prepares its elements: a new Code is not evaluated.
    bar->SetCode(Constant("4006381333931"));
    EXPECT_EQ(bar->BarcodeType(), bcCodeEAN13);
    EXPECT_EQ(bar->BarcodeText(), "");

    QImage view(bar->Width() + 40, bar->Height() + 40, QImage::Format_RGB32);
    view.fill(Qt::white);
    // The image gets the screen's resolution, so that a module of one screen pixel is also one
    // pixel here; 96 pixels an inch give 3780 a metre.
    const int dotsPerMeter = qRound(ScreenPixelsPerInch() / 0.0254);
    view.setDotsPerMeterX(dotsPerMeter);
    view.setDotsPerMeterY(dotsPerMeter);
    {
        // The inner scope ends the canvas before the image is read. Shifting by 20 pixels leaves a
        // light border around the bars.
        TCanvas canvas(&view);
        canvas.Painter()->translate(20, 20);
        bar->Paint(canvas);
    }
    // One screen pixel a module: 95 of the symbol from the left edge.
    const QList<int> runs = PixelRuns(view, 20 + bar->Height() / 2, 0, view.width());
    // An EAN-13 symbol is 3 + 42 + 5 + 42 + 3 = 95 modules wide, so with the default Modul of 1
    // the runs must add up to 95 pixels.
    int width = 0;
    for (int run : runs)
        width += run;
    EXPECT_EQ(width, 95);
    EXPECT_LT(qGray(view.pixel(20, 20 + bar->Height() / 2)), 128);

    // One pixel a module is very little for a reader, so the image is enlarged three times. The
    // default scaling repeats pixels and keeps the edges sharp.
    QImage large = view.scaled(view.width() * 3, view.height() * 3);
    const QString png = dir.filePath(QStringLiteral("design.png"));
    ASSERT_TRUE(large.save(png));
    EXPECT_EQ(Read(png), QStringList{"EAN-13:0001234567895"});
    EXPECT_EQ(bar->BarcodeText(), "");
}

TEST_F(Barcodes, SettingsAreStoredByNameAndDefaultsLeftOut)
{
    // Bar sets a value other than the default for most settings, and Plain sets nothing, which
    // makes it the record of the defaults. Saving the form again must write Bar's settings by name
    // and omit Plain's.
    TqzrForm form;
    LoadLayoutText(&form, PageLayout(OnceBand(
                              BarcodeBlock("Bar", bcCodeQR, Constant("x"),
                                           {"Ratio = 3", "Angle = 90", "ShowText = bcoTyp", "CheckSum = True",
                                            "ShowTextPosition = stpBottomRight", "QuietZone = 1",
                                            "Encoding = qrUTF8BOM", "ErrorCorrectionLevel = eclQuartile"})
                              + QStringLiteral("object Plain: TqzrBarcode\nend\n"))));
    auto *bar = form.findChild<TqzrBarcode *>(QStringLiteral("Bar"));
    auto *plain = form.findChild<TqzrBarcode *>(QStringLiteral("Plain"));
    ASSERT_TRUE(bar && plain);
    EXPECT_EQ(bar->Ratio(), 3.0);
    EXPECT_EQ(bar->Angle(), 90.0);
    EXPECT_EQ(bar->ShowText(), bcoTyp);
    EXPECT_TRUE(bar->CheckSum());
    EXPECT_EQ(bar->ShowTextPosition(), stpBottomRight);
    EXPECT_EQ(bar->QuietZone(), 1);
    EXPECT_EQ(bar->Encoding(), qrUTF8BOM);
    EXPECT_EQ(bar->ErrorCorrectionLevel(), eclQuartile);
    // The layout's own quotes are gone after loading, while those of the expression remain.
    EXPECT_EQ(bar->Code(), "'x'");
    EXPECT_EQ(plain->Modul(), 1);
    EXPECT_EQ(plain->Ratio(), 2.0);
    EXPECT_EQ(plain->BarcodeType(), bcCodeEAN13);
    EXPECT_EQ(plain->QuietZone(), 4);
    EXPECT_EQ(plain->ShowText(), bcoNone);
    EXPECT_EQ(plain->ShowTextPosition(), stpTopLeft);
    EXPECT_EQ(plain->Encoding(), qrAuto);
    EXPECT_EQ(plain->ErrorCorrectionLevel(), eclLow);

    const QString saved = SaveLayoutText(&form).join(u'\n');
    for (const char *line : {"BarcodeType = bcCodeQR", "ShowText = bcoTyp", "ShowTextPosition = stpBottomRight",
                             "Encoding = qrUTF8BOM", "ErrorCorrectionLevel = eclQuartile", "CheckSum = True"})
        EXPECT_TRUE(saved.contains(QLatin1String(line))) << line;
    // Plain is the last object, so the rest of the text from its header on holds no property lines
    // of Bar that could match by accident.
    const QString plainBlock = saved.mid(saved.indexOf(QStringLiteral("object Plain")));
    for (const char *name : {"Modul", "Ratio", "BarcodeType", "QuietZone", "Encoding", "ShowText"})
        EXPECT_FALSE(plainBlock.contains(QLatin1String(name))) << name;
}

TEST_F(Barcodes, TheDirectPdfDrawsNoBarcode)
{
    report.SetPage(PageLayout(OnceBand(BarcodeBlock("Bar", bcCode128B, Constant("direct")))));
    const QString pdf = dir.filePath(QStringLiteral("direct.pdf"));
    report.Pdf(pdf);
    const QImage page(Render(pdf, 150));
    // The area from 5 to 140 mm across and 5 to 40 mm down contains the whole box, so any bar
    // drawn would darken it.
    EXPECT_GT(DarkestIn(page, 150, 5, 5, 140, 40), 250);
}

TEST_F(Barcodes, ReportsOnRunThreadsPrintTheirOwnSymbols)
{
    // The list gets its full size before the threads start, so each one assigns its own entry and
    // none makes the list grow.
    QStringList read(4);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value because the loop changes it while earlier threads are
        // still running. Everything else a thread changes is its own: the report, the files named
        // after the index, and its list entry.
        threads.emplace_back([&, i] {
            TqzrReport run;
            run.SetPage(PageLayout(OnceBand(BarcodeBlock(
                "Qr", bcCodeQR, Constant(QStringLiteral("thread %1").arg(i)), {"MMWidth = 400", "MMHeight = 400"}))));
            const QString pdf = dir.filePath(QStringLiteral("thread-%1.pdf").arg(i));
            run.ExportPdf(pdf);
            QProcess render;
            render.start(QStringLiteral("pdftoppm"), {"-r", "150", "-gray", "-png", "-singlefile", pdf, pdf});
            render.waitForFinished(120000);
            QProcess reader;
            reader.start(QStringLiteral("zbarimg"), {"--nodbus", "-q", pdf + QStringLiteral(".png")});
            reader.waitForFinished(120000);
            read[i] = QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
        });
    }
    // All threads must be joined before the results are compared, since until then an entry may
    // still be empty.
    for (std::thread &thread : threads)
        thread.join();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(read.at(i), QStringLiteral("QR-Code:thread %1").arg(i));
}
