/*
 * Paints the preview's page and status line from the form's state on each repaint, and passes
 * mouse input back to the form. A page is painted from back to front: shadow, white sheet,
 * prepared metafile, grid, margin lines, so a later layer covers an earlier one. Both widgets
 * store nothing but the form pointer and paint nothing while the form has no preview or the
 * preview no printer. They look up the printer's paper through one helper, so the red lines and
 * the paper named in the status bar come from the same match.
 */
#include "report/preview/PreviewPageBox.h"

#include "report/PrintTarget.h"
#include "report/ReportTexts.h"
#include "report/TCanvas.h"
#include "report/TEMFParser.h"
#include "report/TqzMargins.h"
#include "report/TqzPrinter.h"
#include "report/preview/PreviewTexts.h"
#include "report/preview/PrinterPaperChoice.h"
#include "report/preview/TPrintPreviewForm.h"
#include "report/preview/TqzPrintPreview.h"
#include "report/preview/TqzRuler.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// The result points into capabilities, so the caller owns that object and must keep it alive and
// unchanged while it uses the paper. Null means that no paper matches.
const PrinterPaper *matchingPaper(const TqzPrinter &printer, PrinterCapabilities &capabilities)
{
    capabilities = printer.Target() ? printer.Target()->Capabilities() : PrinterCapabilities();
    const int index = PrinterPaperChoice::MatchingPaper(capabilities, *printer.PageSettings());
    return index >= 0 ? &capabilities.Papers.at(index) : nullptr;
}

} // namespace

PreviewPageBox::PreviewPageBox(TPrintPreviewForm *Form)
    : m_form(Form)
{
    setObjectName(QStringLiteral("PaintBox"));
    // Without tracking, Qt sends move events only while a button is held, and the rulers' hairs
    // would not follow the mouse.
    setMouseTracking(true);
}

void PreviewPageBox::paintEvent(QPaintEvent *)
{
    TqzPrintPreview *preview = m_form->FPrintPreview;
    if (!preview || !preview->Printer())
        return;
    QPainter painter(this);
    // Three pixels at the right and bottom stay free for the shadow: a box of 203 x 303 holds a
    // page of 200 x 300.
    const QRect page(0, 0, width() - 3, height() - 3);
    if (preview->DrawShadow())
        painter.fillRect(QRect(3, 3, width(), height()), QColor(128, 128, 128));
    painter.fillRect(page, Qt::white);
    if (m_form->PreviewMetafile) {
        // Whatever the metafile leaves set on the painter is undone before the grid and margins
        // are drawn.
        painter.save();
        TCanvas canvas(&painter);
        TEMFParser parser(&canvas);
        const QSize size = m_form->PreviewMetafile->Size();
        // Each axis has its own factor, so the metafile fills the page exactly: 400 page pixels
        // for a metafile 2000 wide give 0.2. An empty size takes 1 to avoid dividing by zero.
        parser.FX = size.width() > 0 ? double(page.width()) / size.width() : 1;
        parser.FY = size.height() > 0 ? double(page.height()) / size.height() : 1;
        parser.LoadMetaFile(*m_form->PreviewMetafile);
        parser.Execute();
        painter.restore();
    }
    if (preview->ShowGrid())
        paintGrid(painter);
    if (m_form->MarginsShown())
        paintMargins(painter);
}

// Converts multiples of each ruler's numbered step with that ruler's own UnitToPix, so the lines
// follow its scale. The loops have no count: each ends at the first line on or beyond the ruler's
// far end.
void PreviewPageBox::paintGrid(QPainter &Painter)
{
    Painter.setPen(QPen(QColor(128, 128, 128), 1));
    const TqzRuler *h = m_form->HRuler;
    const TqzRuler *v = m_form->VRuler;
    const int hStep = h->LongUnit();
    for (int n = 1;; ++n) {
        const int x = h->UnitToPix(n * hStep);
        if (x >= h->width())
            break;
        Painter.drawLine(x, 0, x, height() - 3);
    }
    const int vStep = v->LongUnit();
    for (int n = 1;; ++n) {
        const int y = v->UnitToPix(n * vStep);
        if (y >= v->height())
            break;
        Painter.drawLine(0, y, width() - 3, y);
    }
}

// Scales paper lengths to the box and draws them as lines. With a box 420 wide and a paper of
// 2100, sx is 0.2: a left margin of 250 lands at 50, a right one at 420 - 50 - 3 = 367. The
// printer is used unchecked here because paintEvent has already tested it.
void PreviewPageBox::paintMargins(QPainter &Painter)
{
    const TqzPrinter &printer = *m_form->FPrintPreview->Printer();
    const TqzPageSettings &settings = *printer.PageSettings();
    const double sx = double(width()) / settings.PaperWidth();
    const double sy = double(height()) / settings.PaperHeight();
    const auto lines = [&](const QColor &colour, int left, int top, int right, int bottom, bool vertical) {
        Painter.setPen(QPen(colour, 1));
        if (vertical) {
            const int x1 = int(std::lround(left * sx));
            const int x2 = width() - int(std::lround(right * sx)) - 3;
            Painter.drawLine(x1, 0, x1, height() - 3);
            Painter.drawLine(x2, 0, x2, height() - 3);
        }
        const int y1 = int(std::lround(top * sy));
        const int y2 = height() - int(std::lround(bottom * sy)) - 3;
        Painter.drawLine(0, y1, width() - 3, y1);
        Painter.drawLine(0, y2, width() - 3, y2);
    };
    const TqzMargins &margins = *settings.Margins();
    lines(QColor(0, 128, 0), margins.Left(), margins.Top(), margins.Right(), margins.Bottom(), true);
    // Header and footer have no side lines, so the two zeros are ignored. The red lines come last
    // and cover the others where they coincide.
    lines(QColor(0, 0, 255), 0, margins.HeaderFromEdge(), 0, margins.FooterFromEdge(), false);
    PrinterCapabilities capabilities;
    if (const PrinterPaper *paper = matchingPaper(printer, capabilities))
        lines(QColor(255, 0, 0), paper->MarginLeft, paper->MarginTop, paper->MarginRight, paper->MarginBottom, true);
}

void PreviewPageBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    m_form->HRuler->SetHairPosition(at.x());
    m_form->VRuler->SetHairPosition(at.y());
}

void PreviewPageBox::mousePressEvent(QMouseEvent *event)
{
    m_form->pageClicked(event->position().toPoint(), event->button());
}

PreviewStatusBar::PreviewStatusBar(TPrintPreviewForm *Form)
    : m_form(Form)
{
    setObjectName(QStringLiteral("StatusBar"));
    setFixedHeight(20);
}

void PreviewStatusBar::paintEvent(QPaintEvent *)
{
    TqzPrintPreview *preview = m_form->FPrintPreview;
    if (!preview || !preview->Printer())
        return;
    QPainter painter(this);
    // drawText takes the baseline, so half the ascent is added to centre the text: height 20 and
    // ascent 12 give 15.
    const int middle = height() / 2 + painter.fontMetrics().ascent() / 2 - 1;
    painter.drawText(26, middle, m_form->PageStr());

    const TqzPrinter &printer = *preview->Printer();
    PrinterCapabilities capabilities;
    const PrinterPaper *paper = matchingPaper(printer, capabilities);
    const TqzPageSettings &settings = *printer.PageSettings();
    const QString name = paper ? paper->Name : ReportTexts::PaperCustom;
    // Without a matching paper the size comes from the page settings. Integer division drops the
    // last digit: 2159 is shown as 215.
    const int w = (paper ? paper->Width : settings.PageWidth()) / 10;
    const int h = (paper ? paper->Height : settings.PageHeight()) / 10;
    painter.drawText(130 + 26, middle, QStringLiteral("%1 (%2x%3)").arg(name).arg(w).arg(h));

    if (!m_form->MarginsShown())
        return;
    int x = 130 + 250 + 10;
    // These colours must stay the same as those paintMargins uses.
    const std::pair<QColor, QString> legend[] = {{QColor(255, 0, 0), PreviewTexts::PrintingArea},
                                                 {QColor(0, 128, 0), PreviewTexts::Margins},
                                                 {QColor(0, 0, 255), PreviewTexts::HeaderAndFooter}};
    for (const auto &[colour, text] : legend) {
        painter.setPen(colour);
        painter.drawText(x, middle, text);
        // Advancing by the measured text keeps captions of other lengths from overlapping.
        x += painter.fontMetrics().horizontalAdvance(text) + 10;
    }
}
