/*
 * Draws a print job as a PDF in a temporary file and hands that file to the print system when the
 * job ends. ApplyDeviceMode has to come before BeginDoc, which builds the document from the
 * medium, sheet size and sides it stored. Drawing goes through Canvas, while NewPage only notes
 * that a new side is wanted. EndDoc sends the file and Abort cancels the job; both leave the
 * target without a job. With no job in progress these calls do nothing, and Canvas returns null.
 */
#include "report/CupsPrintTarget.h"

#include "core/support/Exception.h"
#include "platform/printing/CupsPrintJob.h"
#include "platform/printing/PrintingTexts.h"
#include "report/TCanvas.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <cstdlib>

namespace {

// The page settings' tolerance of paper sizes: 1.1 mm.
bool sameLength(int a, int b)
{
    return std::abs(a - b) <= 11;
}

// Whole millimetres get no decimal: 2100 gives 210, while 2159 gives 215.9.
QString millimetres(int tenths)
{
    return QString::number(tenths / 10.0, 'f', tenths % 10 ? 1 : 0);
}

} // namespace

// The job in progress: the print system's job and the document drawn for
// it. A new sheet side is begun only when something is drawn on it, so a
// job that ends right after a side was asked for has no empty last page.
struct CupsPrintTarget::Job
{
    Job(const QString &Printer, const CupsPrintJob::Options &Options)
        : printJob(Printer, Options)
    {
        if (!file.open())
            throw Exception(PrintingTexts::NoJobFile.arg(file.errorString()));
        writer = std::make_unique<QPdfWriter>(&file);
    }

    // Members are destroyed from last to first, so the canvas goes before its painter, the painter
    // before the writer, and the writer before the file it writes to. Keep this order.
    CupsPrintJob printJob;
    QTemporaryFile file;
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<TCanvas> canvas;
    bool sidePending = false;
};

CupsPrintTarget::CupsPrintTarget(QString Printer, PrinterCapabilities Capabilities)
    : m_printer(std::move(Printer))
    , m_capabilities(std::move(Capabilities))
{
}

CupsPrintTarget::~CupsPrintTarget() = default;

void CupsPrintTarget::ApplyDeviceMode(const TqzPageSettings &Settings, bool Duplex)
{
    m_duplex = Duplex;
    m_sheetWidth = Settings.PageWidth();
    m_sheetHeight = Settings.PageHeight();
    for (const PrinterPaper &paper : m_capabilities.Papers)
        if (sameLength(paper.Width, m_sheetWidth) && sameLength(paper.Height, m_sheetHeight)) {
            // The first paper within the tolerance wins, and its own size replaces the requested
            // one, so the document fits the medium asked for.
            m_media = paper.Media;
            m_sheetWidth = paper.Width;
            m_sheetHeight = paper.Height;
            return;
        }
    // A size the printer does not list goes as a custom size.
    const QString size = millimetres(m_sheetWidth) + u'x' + millimetres(m_sheetHeight) + QStringLiteral("mm");
    // Both places take the same text: 2100 by 2970 gives custom_210x297mm_210x297mm.
    m_media = QStringLiteral("custom_%1_%1").arg(size);
}

void CupsPrintTarget::BeginDoc(const QString &Title, TqzPageSettings::TPaperOrientation Orientation)
{
    m_job = std::make_unique<Job>(m_printer, CupsPrintJob::Options{Title, m_media, m_duplex});
    QPdfWriter &writer = *m_job->writer;
    writer.setTitle(Title);
    writer.setCreator(QStringLiteral("Brimvale"));
    writer.setResolution(m_capabilities.PixelsPerInchX);
    // ExactMatch keeps Qt from taking a standard size that is merely close.
    const QPageSize sheet(QSizeF(m_sheetWidth / 10.0, m_sheetHeight / 10.0), QPageSize::Millimeter, QString(),
                          QPageSize::ExactMatch);
    writer.setPageLayout(QPageLayout(sheet,
                                     Orientation == TqzPageSettings::poLandscape ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait,
                                     QMarginsF()));
    m_job->painter = std::make_unique<QPainter>(&writer);
    m_job->canvas = std::make_unique<TCanvas>(m_job->painter.get());
}

void CupsPrintTarget::NewPage()
{
    if (m_job)
        m_job->sidePending = true;
}

TCanvas *CupsPrintTarget::Canvas()
{
    if (!m_job)
        return nullptr;
    if (m_job->sidePending) {
        // The side is begun before the canvas is handed out, so asking for the canvas is enough to
        // create it.
        m_job->writer->newPage();
        m_job->sidePending = false;
    }
    return m_job->canvas.get();
}

void CupsPrintTarget::EndDoc()
{
    if (!m_job)
        return;
    // Taking the job out of m_job first leaves the target without one even if Send throws.
    const std::unique_ptr<Job> job = std::move(m_job);
    job->canvas.reset();
    // Ending the painter completes the PDF, and the flush then writes out buffered bytes before
    // Send gets the file.
    job->painter->end();
    job->file.flush();
    job->printJob.Send(job->file);
}

void CupsPrintTarget::Abort()
{
    if (!m_job)
        return;
    const std::unique_ptr<Job> job = std::move(m_job);
    job->canvas.reset();
    job->painter->end();
    job->printJob.Cancel();
}
