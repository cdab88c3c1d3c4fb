/*
 * Writes a PDF file directly through a QPdfWriter and a QPainter on it. BeginDoc creates the pair,
 * NewPage and the drawing methods work on it, and EndDoc finishes the file and drops both. A set
 * m_painter is the mark of an open document, which requireActive tests. The writer runs at 72
 * pixels per inch, so the coordinates passed in are points and need no conversion.
 */
#include "report/PdfDocument.h"

#include "core/support/Exception.h"
#include "report/ReportTexts.h"

#include <QFontMetricsF>
#include <QPageSize>

PdfDocument::PdfDocument(const QString &FileName)
    : m_fileName(FileName)
{
}

PdfDocument::~PdfDocument()
{
    // An exception must not leave a destructor. A caller who needs to learn of a failed write
    // calls EndDoc itself.
    try {
        EndDoc();
    } catch (const Exception &) {
        // a destructor reports nothing
    }
}

void PdfDocument::SetTitle(const QString &Title)
{
    // Kept as well as passed on, because BeginDoc gives it to a writer created later.
    m_title = Title;
    if (m_writer)
        m_writer->setTitle(Title);
}

QPageLayout PdfDocument::PageLayoutOf(const TqzPageSettings &Settings)
{
    QPageSize size;
    switch (Settings.PageSize()) {
    case TqzPageSettings::psA4: size = QPageSize(QPageSize::A4); break;
    case TqzPageSettings::psA5: size = QPageSize(QPageSize::A5); break;
    case TqzPageSettings::psA3: size = QPageSize(QPageSize::A3); break;
    case TqzPageSettings::psLetter: size = QPageSize(QPageSize::Letter); break;
    case TqzPageSettings::psLegal: size = QPageSize(QPageSize::Legal); break;
    default:
        // Page sizes are in tenths of a millimetre, so 2100 becomes 210 mm. ExactMatch keeps Qt
        // from replacing the size with a standard one close to it.
        size = QPageSize(QSizeF(Settings.PageWidth() / 10.0, Settings.PageHeight() / 10.0),
                         QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        break;
    }
    const QPageLayout::Orientation orientation
        = Settings.Orientation() == TqzPageSettings::poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

void PdfDocument::BeginDoc(const TqzPageSettings &Settings)
{
    // Finishes a document still open, since the new writer goes to the same file name.
    EndDoc();
    m_writer = std::make_unique<QPdfWriter>(m_fileName);
    m_writer->setResolution(72);
    m_writer->setCreator(QStringLiteral("Brimvale"));
    m_writer->setTitle(m_title);
    // Has to come before begin, which opens the first page with the layout then in force.
    m_writer->setPageLayout(PageLayoutOf(Settings));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_writer.get())) {
        // The painter goes before the writer it refers to, and with both gone the document counts
        // as not begun.
        m_painter.reset();
        m_writer.reset();
        throw Exception(ReportTexts::PdfCannotWrite.arg(m_fileName));
    }
    m_pageNumber = 1;
}

void PdfDocument::NewPage()
{
    requireActive();
    m_writer->newPage();
    ++m_pageNumber;
}

void PdfDocument::NewPage(const TqzPageSettings &Settings)
{
    requireActive();
    // Set ahead of newPage, so that it applies to the page being started and not to the one after
    // it.
    m_writer->setPageLayout(PageLayoutOf(Settings));
    m_writer->newPage();
    ++m_pageNumber;
}

void PdfDocument::EndDoc()
{
    if (!m_painter)
        return;
    // The members are cleared before the throw, so a second EndDoc, such as the destructor's,
    // returns at once instead of failing again.
    const bool ended = m_painter->end();
    m_painter.reset();
    m_writer.reset();
    if (!ended)
        throw Exception(ReportTexts::PdfCannotWrite.arg(m_fileName));
}

void PdfDocument::requireActive() const
{
    if (!m_painter)
        throw Exception(ReportTexts::PdfNotBegun);
}

QPainter *PdfDocument::Painter() const
{
    requireActive();
    return m_painter.get();
}

void PdfDocument::TextOut(double X, double Y, const QString &Text, const TFont &Font)
{
    requireActive();
    // At 72 pixels per inch a point is a pixel: the font's point size is
    // its pixel size here.
    TFont font;
    font.SetPixelsPerInch(72);
    font.Assign(Font);
    const QFont qfont = font.toQFont();
    const QFontMetricsF metrics(qfont, m_writer.get());
    m_painter->save();
    m_painter->setFont(qfont);
    m_painter->setPen(Font.Color().toQColor());
    // drawText expects the baseline, while Y is the top of the line: with Y 100 and an ascent of 9
    // the text is drawn at 109.
    m_painter->drawText(QPointF(X, Y + metrics.ascent()), Text);
    m_painter->restore();
}

void PdfDocument::ShowImage(const QImage &Image, double X, double Y, double Width, double Height)
{
    requireActive();
    if (!Image.hasAlphaChannel()) {
        m_painter->drawImage(QRectF(X, Y, Width, Height), Image);
        return;
    }
    QImage opaque(Image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter flatten(&opaque);
    flatten.drawImage(0, 0, Image);
    // Ends the painting on opaque before that image is drawn into the document.
    flatten.end();
    m_painter->drawImage(QRectF(X, Y, Width, Height), opaque);
}

void PdfDocument::DrawLine(double X1, double Y1, double X2, double Y2, double Width, TColor Color)
{
    requireActive();
    m_painter->save();
    QPen pen(Color.toQColor(), Width);
    // The default square cap would lengthen a line of width 4 by 2 points at both ends; a flat cap
    // stops at the given points.
    pen.setCapStyle(Qt::FlatCap);
    m_painter->setPen(pen);
    m_painter->drawLine(QPointF(X1, Y1), QPointF(X2, Y2));
    m_painter->restore();
}
