/*
 * Replays a printer's recorded pages into one PDF file or into one JPEG file per page. ExportPdf
 * lists the pages 1 to NumberOfPages and hands them to ExportToPdf, where PrintPage draws them one
 * after another through a single painter. ExportToJpeg prepares a page, plays it onto an image
 * through TEMFParser and writes that image before it takes the next. Page numbers count from 1 but
 * the items of Pages() from 0, hence the subtraction at the lookups.
 */
#include "report/PageExport.h"

#include "core/support/Exception.h"
#include "report/PdfDocument.h"
#include "report/ReportTexts.h"
#include "report/ReportUnits.h"
#include "report/TCanvas.h"
#include "report/TEMFParser.h"
#include "report/TPagesToPrint.h"
#include "report/TqzPrinter.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPdfWriter>

namespace {

constexpr int JpegPixelsPerInch = 120;
constexpr int JpegQuality = 90;

QPageLayout pdfLayoutOf(const TqzPrinter &Printer, const TqzPage &Page, PageExport::PdfPageSize Sizes)
{
    // Works on a copy, so the change to A4 and the page's own orientation do not reach the
    // printer's settings.
    TqzPageSettings settings;
    settings.Assign(*Printer.PageSettings());
    if (Sizes == PageExport::PdfPageSize::A4ForOthers
        && (settings.PageSize() == TqzPageSettings::psFanfold210x12in || settings.PageSize() == TqzPageSettings::psCustom))
        settings.SetPageSize(TqzPageSettings::psA4);
    settings.SetOrientation(Page.FOrientation);
    return PdfDocument::PageLayoutOf(settings);
}

QByteArray xmpMetadata(const TqzPrinter &Printer)
{
    const auto alt = [](const QString &text) {
        return QStringLiteral("<rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt>").arg(text.toHtmlEscaped());
    };
    // The three-argument arg fills the places in one pass, so a title that contains "%2" stays as
    // it is. The texts are escaped because a bare "<" or "&" would break the XML.
    const QString xmp = QStringLiteral(
        "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
        "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">"
        "<dc:title>%1</dc:title><dc:description>%2</dc:description><pdf:Keywords>%3</pdf:Keywords>"
        "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>")
                            .arg(alt(Printer.Title()), alt(Printer.Subject()), Printer.Keywords().toHtmlEscaped());
    return xmp.toUtf8();
}

} // namespace

namespace PageExport {

QList<int> PageNumbersOf(const QString &RangeText)
{
    const TPagesToPrint ranges(RangeText);
    QList<int> pages;
    for (int i = 0; i < ranges.Count(); ++i) {
        const TPrintRange range = ranges.GetItem(i);
        // A range 3 to 5 gives 3, 4, 5; one that ends before its start gives nothing. The test
        // against 0 ends the loop when ToPage is the largest quint32 and ++page wraps round.
        for (quint32 page = range.FromPage; page <= range.ToPage && page != 0; ++page)
            pages.append(int(page));
    }
    return pages;
}

void ExportToPdf(TqzPrinter &Printer, const QString &FileName, const QList<int> &Pages, PdfPageSize Sizes)
{
    QPdfWriter writer(FileName);
    writer.setResolution(ScreenPixelsPerInch());
    writer.setTitle(Printer.Title());
    writer.setCreator(QString());
    writer.setDocumentXmpMetadata(xmpMetadata(Printer));
    // The painter opens the first page in begin, so that page's layout has to be set by then;
    // later pages get theirs just before newPage. A number outside the recorded pages leaves the
    // layout as it was.
    if (!Pages.isEmpty() && Pages.first() >= 1 && Pages.first() <= Printer.NumberOfPages())
        writer.setPageLayout(pdfLayoutOf(Printer, *Printer.Pages()->GetItem(Pages.first() - 1), Sizes));
    QPainter painter;
    if (!painter.begin(&writer))
        throw Exception(ReportTexts::PdfCannotWrite.arg(FileName));
    // From recorded to screen pixels: with 600 recorded and 96 on the screen the factor is 0.16,
    // so an inch of 600 becomes 96.
    const double converterX = double(ScreenPixelsPerInch()) / Printer.RecordedPixelsPerInchX();
    const double converterY = double(ScreenPixelsPerInch()) / Printer.RecordedPixelsPerInchY();
    try {
        // Declared inside the try block, so the canvas is gone before painter.end() on either way
        // out.
        TCanvas canvas(&painter);
        for (qsizetype i = 0; i < Pages.size(); ++i) {
            const int page = Pages.at(i);
            if (i > 0) {
                if (page >= 1 && page <= Printer.NumberOfPages())
                    writer.setPageLayout(pdfLayoutOf(Printer, *Printer.Pages()->GetItem(page - 1), Sizes));
                writer.newPage();
            }
            Printer.PrintPage(&writer, &canvas, page, 0, 0, converterX, converterY, false);
        }
    } catch (...) {
        painter.end();
        throw;
    }
    if (!painter.end())
        throw Exception(ReportTexts::PdfCannotWrite.arg(FileName));
}

void ExportPdf(TqzPrinter &Printer, const QString &FileName)
{
    Printer.SetPrintBackground(true);
    QList<int> pages;
    const int count = Printer.NumberOfPages();
    for (int page = 1; page <= count; ++page)
        pages.append(page);
    ExportToPdf(Printer, FileName, pages, PdfPageSize::RealSize);
}

QString JpegFileName(const QString &FileName, int PageNumber)
{
    if (PageNumber == 1)
        return FileName;
    // For "out/list.jpg" and page 12 the folder part is 12 - 8 = 4 characters long, the name
    // becomes "list012.jpg" and the result "out/list012.jpg". Searching the bare name keeps a dot
    // in a folder name from being taken.
    const QFileInfo info(FileName);
    QString name = info.fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    name.insert(dot < 0 ? name.size() : dot, QStringLiteral("%1").arg(PageNumber, 3, 10, QLatin1Char('0')));
    const qsizetype folderLength = FileName.size() - info.fileName().size();
    return FileName.left(folderLength) + name;
}

QStringList ExportToJpeg(TqzPrinter &Printer, const QString &FileName, const QList<int> &Pages)
{
    QStringList written;
    const TqzPageSettings *settings = Printer.PageSettings();
    // The paper size is in tenths of a millimetre, 254 to the inch: 2100 gives 992 pixels, 2970
    // gives 1403.
    const int width = RoundToEven(settings->PaperWidth() / 254.0L * JpegPixelsPerInch);
    const int height = RoundToEven(settings->PaperHeight() / 254.0L * JpegPixelsPerInch);
    for (const int page : Pages) {
        const std::unique_ptr<RecordedPage> prepared = Printer.PreparePage(nullptr, page);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The block ends the canvas and the parser before the image is stamped and written.
            TCanvas canvas(&image);
            TEMFParser parser(&canvas);
            const QSize size = prepared->Size();
            // A page recorded 4960 wide gets the factor 0.2 on an image of 992. A page without a
            // size is played with factor 1, which also avoids a division by zero.
            parser.FX = size.width() > 0 ? double(width) / size.width() : 1;
            parser.FY = size.height() > 0 ? double(height) / size.height() : 1;
            parser.LoadMetaFile(*prepared);
            parser.Execute();
        }
        image.setDotsPerMeterX(RoundToEven(JpegPixelsPerInch / 0.0254L));
        image.setDotsPerMeterY(RoundToEven(JpegPixelsPerInch / 0.0254L));
        const QString name = JpegFileName(FileName, page);
        QImageWriter writer(name, "jpg");
        writer.setQuality(JpegQuality);
        if (!writer.write(image))
            throw Exception(ReportTexts::JpegCannotWrite.arg(name, writer.errorString()));
        written.append(name);
    }
    return written;
}

} // namespace PageExport
