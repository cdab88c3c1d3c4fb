/*
 * Records small documents with TqzPrinter, exports them through PageExport and examines the files
 * from outside, with pdfinfo and pdftotext for PDFs and Qt's image classes for JPEGs. Recording
 * must be closed with EndDoc before the export replays the pages. Each page carries its own number
 * as text, so a test can tell which recorded page ended up where in the output. The files go to
 * temporary folders that vanish with the test.
 */
#include "core/support/Exception.h"
#include "report/PageExport.h"
#include "report/TCanvas.h"
#include "report/TqzPrinter.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A timeout, a program that does not start or a non-zero exit code gives a text beginning with
// "failed: " instead of output. Comparisons then fail and show the tool's own error message.
QString toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Giving the same number as first and last page limits the output to one page. Trimming also
// removes the form feed that ends the page.
QString pageText(const QString &file, int page)
{
    return toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                    QString::number(page), file, QStringLiteral("-")})
        .trimmed();
}

int pageCount(const QString &file)
{
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    // Without a match the captured text is empty and toInt gives 0, so a failed tool run shows up
    // as a count of 0.
    return pages.match(toolOutput(QStringLiteral("pdfinfo"), {file})).captured(1).toInt();
}

// "595 x 842" for page Page, from pdfinfo's per-page lines (all of its
// output when it has no such line, to show in the failure).
QString pageSize(const QString &file, int page)
{
    const QString info = toolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QString::number(page),
                                                                QStringLiteral("-l"), QString::number(page), file});
    const QRegularExpression size(QStringLiteral("Page\\s+%1 size:\\s+([\\d.]+ x [\\d.]+)").arg(page));
    const QString found = size.match(info).captured(1);
    return found.isEmpty() ? info : found;
}

// Records Count pages with the text "Page <number>"; the orientation of
// each page from Landscape.
void recordPages(TqzPrinter &printer, int count, const QList<int> &landscape = {})
{
    printer.BeginDoc();
    for (int page = 1; page <= count; ++page) {
        // BeginDoc has already opened page 1, so an orientation can be chosen here only from page
        // 2 on. It is set before NewPage because the new page takes the settings in force when it
        // is opened.
        if (page > 1) {
            printer.PageSettings()->SetOrientation(landscape.contains(page) ? TqzPageSettings::poLandscape
                                                                            : TqzPageSettings::poPortrait);
            printer.NewPage();
        }
        printer.Canvas()->Font()->SetName(QStringLiteral("DejaVu Sans"));
        printer.Canvas()->TextOut(100, 100, QStringLiteral("Page %1").arg(page));
    }
    printer.EndDoc();
    printer.PageSettings()->SetOrientation(TqzPageSettings::poPortrait);
}

} // namespace

TEST(PageExport, PdfHasEveryPageWithItsSizeOrientationAndInformation)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("report.pdf"));
    TqzPrinter printer;
    printer.SetTitle(QStringLiteral("Monthly figures"));
    printer.SetSubject(QStringLiteral("Sales by region"));
    printer.SetKeywords(QStringLiteral("sales, regions"));
    // The helper puts the printer back to portrait after recording. Page 2 can therefore come out
    // as 842 x 595 only if each page keeps the orientation it was recorded with.
    recordPages(printer, 3, {2});
    PageExport::ExportPdf(printer, file);

    EXPECT_EQ(pageCount(file), 3);
    EXPECT_EQ(pageSize(file, 1), QStringLiteral("595 x 842"));
    EXPECT_EQ(pageSize(file, 2), QStringLiteral("842 x 595"));
    EXPECT_EQ(pageSize(file, 3), QStringLiteral("595 x 842"));
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(pageText(file, page), QStringLiteral("Page %1").arg(page));
    EXPECT_TRUE(toolOutput(QStringLiteral("pdfinfo"), {file}).contains(QStringLiteral("Monthly figures")));
    const QString meta = toolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), file});
    EXPECT_TRUE(meta.contains(QStringLiteral("Sales by region"))) << meta.toStdString();
    EXPECT_TRUE(meta.contains(QStringLiteral("sales, regions"))) << meta.toStdString();
}

TEST(PageExport, PageCountHookPutsInTheFinalCount)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("count.pdf"));
    TqzPrinter printer;
    printer.BeginDoc();
    printer.Canvas()->TextOut(100, 100, QStringLiteral("[PageCount]"));
    printer.EndDoc();
    // The hook is installed after EndDoc, so the recorded page still holds the literal mark. The
    // replacement happens when the export replays the page, at which time the number of pages is
    // final.
    printer.OnParseText = [&](QObject *, QString &text) {
        if (text == QStringLiteral("[PageCount]"))
            text = QString::number(printer.NumberOfPages());
    };
    PageExport::ExportPdf(printer, file);
    EXPECT_EQ(pageText(file, 1), QStringLiteral("1"));
}

TEST(PageExport, RangeOfPagesAndPageSizes)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("range.pdf"));
    TqzPrinter printer;
    recordPages(printer, 5);
    PageExport::ExportToPdf(printer, file, PageExport::PageNumbersOf(QStringLiteral("2-3")),
                            PageExport::PdfPageSize::A4ForOthers);
    EXPECT_EQ(pageCount(file), 2);
    // The exported file numbers its pages afresh: its page 1 is the recorded page 2.
    EXPECT_EQ(pageText(file, 1), QStringLiteral("Page 2"));
    EXPECT_EQ(pageText(file, 2), QStringLiteral("Page 3"));

    // A custom page: its real size from the report's export, A4 from the
    // preview's.
    TqzPrinter custom;
    custom.PageSettings()->SetPageSize(TqzPageSettings::psCustom);
    custom.PageSettings()->SetPageWidth(1000);
    custom.PageSettings()->SetPageHeight(1500);
    recordPages(custom, 1);
    const QString real = folder.filePath(QStringLiteral("real.pdf"));
    const QString a4 = folder.filePath(QStringLiteral("a4.pdf"));
    PageExport::ExportPdf(custom, real);
    PageExport::ExportToPdf(custom, a4, {1}, PageExport::PdfPageSize::A4ForOthers);
    // Page sizes are in tenths of a millimetre and PDF sizes in points: 1000 / 254 * 72 gives 283
    // and 1500 / 254 * 72 gives 425.
    EXPECT_EQ(pageSize(real, 1), QStringLiteral("283 x 425"));
    EXPECT_EQ(pageSize(a4, 1), QStringLiteral("595 x 842"));
}

TEST(PageExport, EmptyDocumentStillWritesAPdf)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("empty.pdf"));
    TqzPrinter printer;
    PageExport::ExportPdf(printer, file);
    EXPECT_TRUE(toolOutput(QStringLiteral("pdfinfo"), {file}).contains(QStringLiteral("Pages:")));
}

TEST(PageExport, UnwritablePdfRaises)
{
    TqzPrinter printer;
    // One page is recorded so that the exception comes from the path and not from an empty
    // document.
    recordPages(printer, 1);
    EXPECT_THROW(PageExport::ExportPdf(printer, QStringLiteral("/nonexistent/folder/x.pdf")), Exception);
}

TEST(PageExport, JpegFileNames)
{
    struct Case
    {
        const char *name;
        int page;
        const char *expected;
    };
    // Page 1 keeps the name as given. Other pages get their number, padded to three digits, before
    // the first dot of the file name, or at its end if there is none. A dot in a folder name such
    // as out.d does not count, and 1234 is not cut to three digits.
    const Case cases[] = {
        {"/out/report.jpg", 1, "/out/report.jpg"},
        {"/out/report.jpg", 2, "/out/report002.jpg"},
        {"/out/report.final.jpg", 2, "/out/report002.final.jpg"},
        {"/out/report.jpg", 1234, "/out/report1234.jpg"},
        {"/out.d/report", 4, "/out.d/report004"},
        {"report.jpg", 3, "report003.jpg"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PageExport::JpegFileName(QString::fromUtf8(c.name), c.page), QString::fromUtf8(c.expected)) << c.name;
}

TEST(PageExport, JpegFilesPerPageAt120PixelsPerInch)
{
    QTemporaryDir folder;
    TqzPrinter printer;
    recordPages(printer, 4);
    const QString name = folder.filePath(QStringLiteral("a.jpg"));
    const QStringList written = PageExport::ExportToJpeg(printer, name, PageExport::PageNumbersOf(QStringLiteral("1-3")));
    EXPECT_EQ(written, QStringList({name, folder.filePath(QStringLiteral("a002.jpg")), folder.filePath(QStringLiteral("a003.jpg"))}));
    for (const QString &file : written) {
        QImageReader reader(file);
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        // A4 is 210 by 297 mm: 210 / 25.4 * 120 gives 992 and 297 / 25.4 * 120 gives 1403.
        EXPECT_EQ(reader.size(), QSize(992, 1403));
    }
    // The suffix comes from the page number, not from the position in the list: page 4 exported
    // alone is still a004.
    const QStringList current = PageExport::ExportToJpeg(printer, name, {4});
    EXPECT_EQ(current, QStringList{folder.filePath(QStringLiteral("a004.jpg"))});

    // The page's drawing is on the picture: text near (100, 100) at 96 ppi.
    const QImage picture(written.first());
    int dark = 0;
    // At 120 pixels per inch the text position 100 becomes 100 * 120 / 96 = 125, so the searched
    // area starts just before it. Counting dark pixels avoids depending on the exact shape of the
    // glyphs.
    for (int y = 120; y < 150; ++y)
        for (int x = 120; x < 250; ++x)
            dark += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 20);
}
