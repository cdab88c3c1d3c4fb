/*
 * PDF files are written with PdfDocument and then examined from outside by poppler's command line
 * tools, which the first two tests need installed. pdfinfo gives page sizes, pdftotext the words
 * with their boxes, pdfimages the stored images, and pdftoppm a rendering whose pixels are
 * counted. A document goes through BeginDoc, drawing calls mixed with NewPage, and EndDoc before a
 * tool reads it. Positions are in points, and MMToPoints converts tenths of a millimetre into
 * them.
 */
#include "core/support/Exception.h"
#include "report/PdfDocument.h"
#include "report/ReportUnits.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The standard output of a poppler tool run on the file.
QString popplerOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that is missing, takes over 60 seconds or fails yields a text starting with "failed",
    // so the caller's own check fails and can print it.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct Word
{
    double xMin, yMin, xMax, yMax;
    QString text;
};

// The words pdftotext finds on one page, with their boxes in points.
QList<Word> wordsOf(const QString &file, int page)
{
    // The final dash sends the result to standard output. The text between the tags stays HTML
    // escaped, so an ampersand would arrive as an entity.
    const QString html = popplerOutput(QStringLiteral("pdftotext"),
                                       {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                        QStringLiteral("-l"), QString::number(page), file, QStringLiteral("-")});
    static const QRegularExpression word(QString::fromLatin1(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> words;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        words.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

// Arial of the given point size, in black.
struct Arial : TFont
{
    explicit Arial(int size)
    {
        SetName(QStringLiteral("Arial"));
        SetSize(size);
        SetColor(clBlack);
    }
};

class PdfDocumentTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    // Built from folder, so it has to be declared after it. The folder and the PDF are deleted
    // when each test ends.
    QString file = folder.filePath(QStringLiteral("direct.pdf"));
};

TEST_F(PdfDocumentTest, TextAtItsPointInPagesOfEachKind)
{
    TqzPageSettings a4;
    TqzPageSettings custom;
    custom.SetPageSize(TqzPageSettings::psCustom);
    custom.SetPageWidth(1000);
    custom.SetPageHeight(1500);
    custom.SetOrientation(TqzPageSettings::poLandscape);
    TqzPageSettings fanfold;
    fanfold.SetPageSize(TqzPageSettings::psFanfold210x12in);
    TqzPageSettings letter;
    letter.SetPageSize(TqzPageSettings::psLetter);
    letter.SetOrientation(TqzPageSettings::poLandscape);
    {
        PdfDocument pdf(file);
        pdf.SetTitle(QStringLiteral("Direct"));
        pdf.BeginDoc(a4);
        // The arguments are tenths of a millimetre: 200 is 20 mm, or 200 / 254 × 72 = 56.7 points.
        pdf.TextOut(MMToPoints(200), MMToPoints(300), QStringLiteral("Hello"), Arial(12));
        pdf.TextOut(MMToPoints(200), MMToPoints(1000), QStringLiteral("Grüße Łódź Ωmega"), Arial(10));
        pdf.NewPage(custom);
        pdf.TextOut(MMToPoints(100), MMToPoints(100), QStringLiteral("Custom"), Arial(20));
        pdf.NewPage(fanfold);
        pdf.NewPage(letter);
        pdf.EndDoc();
    }

    const QString info = popplerOutput(QStringLiteral("pdfinfo"),
                                       {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                        QStringLiteral("4"), file});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Direct")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4")))) << info.toStdString();
    struct Size { int page; double width; double height; };
    // Page 2 is 1000 by 1500 turned on its side, so 1500 / 254 × 72 = 425.197 comes first.
    const Size sizes[] = {
        {1, 595.276, 841.89},  // A4
        {2, 425.197, 283.465}, // 100 × 150 mm, landscape
        {3, 595.276, 864},     // fanfold: 210 mm × 12 in
        {4, 792, 612},         // Letter, landscape
    };
    for (const Size &size : sizes) {
        SCOPED_TRACE(size.page);
        const QRegularExpression line(QStringLiteral("Page\\s+%1 size:\\s+([\\d.]+) x ([\\d.]+) pts").arg(size.page));
        const auto match = line.match(info);
        ASSERT_TRUE(match.hasMatch()) << info.toStdString();
        EXPECT_NEAR(match.captured(1).toDouble(), size.width, 1.0);
        EXPECT_NEAR(match.captured(2).toDouble(), size.height, 1.0);
    }

    const QList<Word> first = wordsOf(file, 1);
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first[0].text, QStringLiteral("Hello"));
    EXPECT_NEAR(first[0].xMin, MMToPoints(200), 1.0);
    // The top of the word's box lies at the given y, so TextOut takes the upper left corner of the
    // text and not its baseline.
    EXPECT_NEAR(first[0].yMin, MMToPoints(300), 1.0);
    EXPECT_EQ(first[1].text, QStringLiteral("Grüße"));
    EXPECT_EQ(first[2].text, QStringLiteral("Łódź"));
    EXPECT_EQ(first[3].text, QStringLiteral("Ωmega"));
    EXPECT_NEAR(first[1].yMin, MMToPoints(1000), 1.0);

    const QList<Word> second = wordsOf(file, 2);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].text, QStringLiteral("Custom"));
    EXPECT_NEAR(second[0].xMin, MMToPoints(100), 1.0);
    EXPECT_NEAR(second[0].yMin, MMToPoints(100), 1.0);
}

TEST_F(PdfDocumentTest, ImagesScaledIntoTheirBoxesAndLines)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 30));
    // Partly transparent pixels would normally need a mask, which pdfimages lists as a row of its
    // own.
    QImage transparent(10, 10, QImage::Format_ARGB32);
    transparent.fill(QColor(0, 0, 255, 100));
    TqzPageSettings a4;
    {
        PdfDocument pdf(file);
        pdf.BeginDoc(a4);
        pdf.ShowImage(picture, MMToPoints(100), MMToPoints(100), MMToPoints(800), MMToPoints(600));
        pdf.NewPage();
        pdf.ShowImage(transparent, 100, 100, 50, 50);
        pdf.DrawLine(100, 500, 200, 500, 0.25);
        pdf.DrawLine(100, 600, 200, 600, 4, clRed);
        pdf.EndDoc();
    }
    const QString list = popplerOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    const QStringList lines = list.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << list.toStdString(); // two header lines and the images, no mask
    // Collapsing the padding lets the columns be counted. The object column prints two numbers,
    // which puts the horizontal resolution at index 12.
    const QStringList columns = lines[2].simplified().split(u' ');
    EXPECT_EQ(columns[0], QStringLiteral("1"));  // page
    EXPECT_EQ(columns[3], QStringLiteral("40")); // width
    EXPECT_EQ(columns[4], QStringLiteral("30")); // height
    EXPECT_EQ(columns[5], QStringLiteral("rgb"));
    EXPECT_EQ(columns[8], QStringLiteral("jpeg"));
    // Shown 80 × 60 mm: 40 pixels over 80 mm is 12.7 pixels per inch.
    EXPECT_EQ(columns[12], QStringLiteral("13"));
    const QStringList second = lines[3].simplified().split(u' ');
    EXPECT_EQ(second[0], QStringLiteral("2"));
    EXPECT_EQ(second[2], QStringLiteral("image"));
    EXPECT_EQ(second[8], QStringLiteral("jpeg"));

    // The lines of page 2, rendered at 288 dpi (4 pixels a point).
    const QString render = folder.filePath(QStringLiteral("page"));
    // With -singlefile the page number is left out of the file name, so the picture is page.png.
    // The tool's output is not checked here; a failure shows as a null image below.
    popplerOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("288"), QStringLiteral("-f"),
                                              QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"),
                                              QStringLiteral("-png"), QStringLiteral("-singlefile"), file, render});
    const QImage page(render + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // Counts the rows, both ends included, whose pixel in column x passes the given test. The test
    // is a plain function pointer, so a lambda passed for it must not capture anything.
    auto darkRows = [&page](int x, int fromY, int toY, QRgb (*channel)(QRgb)) {
        int rows = 0;
        for (int y = fromY; y <= toY; ++y)
            rows += channel(page.pixel(x, y)) ? 1 : 0;
        return rows;
    };
    auto darkness = [](QRgb rgb) -> QRgb { return qGray(rgb) < 128; };
    auto redness = [](QRgb rgb) -> QRgb { return qRed(rgb) > 200 && qGreen(rgb) < 80; };
    // At 4 pixels a point, y 500 is row 2000 and y 600 is row 2400, each in the middle of its
    // window. Column 600 is x 150, halfway along the lines, and column 300 is x 75, before their
    // start.
    EXPECT_EQ(darkRows(600, 1990, 2010, darkness), 1);  // 0.25 pt is one pixel
    EXPECT_EQ(darkRows(600, 2380, 2420, redness), 16); // 4 pt are sixteen
    EXPECT_EQ(darkRows(300, 1990, 2010, darkness), 0);  // the lines begin at 100 pt
}

TEST_F(PdfDocumentTest, FailuresRaise)
{
    PdfDocument notBegun(file);
    EXPECT_THROW(notBegun.NewPage(), Exception);
    EXPECT_THROW(notBegun.TextOut(0, 0, QStringLiteral("x"), Arial(10)), Exception);
    // Ending a document that was never begun must not raise, unlike drawing or adding a page.
    EXPECT_NO_THROW(notBegun.EndDoc());

    // The folder is missing, so the file cannot be created. The constructor stands outside the
    // check and must accept the path; the error belongs to BeginDoc.
    PdfDocument unwritable(folder.filePath(QStringLiteral("missing/folder/file.pdf")));
    TqzPageSettings a4;
    EXPECT_THROW(unwritable.BeginDoc(a4), Exception);
}

} // namespace
