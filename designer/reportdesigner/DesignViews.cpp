/*
 * Paints what the design surface shows for a page, a band and an element. The page and band
 * painters draw straight with the QPainter and wrap their own pen, brush and font changes in save
 * and restore. Element painting and the frame of a band go through a TCanvas laid over the same
 * painter. Page measures such as grid steps and margins pass through MMToScreen, while the sizes
 * of pages, bands and elements are used as pixels directly.
 */
#include "designer/reportdesigner/DesignViews.h"

#include "core/support/Exception.h"
#include "designer/reportdesigner/ReportDesignerTexts.h"
#include "report/ReportDrawing.h"
#include "report/ReportUnits.h"
#include "report/TCanvas.h"
#include "report/TColor.h"
#include "report/TqzMargins.h"
#include "report/TqzPageSettings.h"
#include "report/TqzrBarcode.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrCustomMemo.h"
#include "report/TqzrCustomPicture.h"
#include "report/TqzrCustomRich.h"
#include "report/TqzrFrame.h"
#include "report/TqzrGraph.h"
#include "report/TqzrLabel.h"
#include "report/TqzrPage.h"
#include "report/TqzrShape.h"

#include <QPainter>

namespace {

const QColor GridColour(0xDC, 0xDC, 0xDC);
const QColor GridNumberColour(0x80, 0x80, 0x80);
const QColor BandOutlineColour(0x80, 0x80, 0x80);
const QColor SilverColour(0xC0, 0xC0, 0xC0);
// A step of 100 is one centimetre of the grid, so the unit given to MMToScreen is a tenth of a
// millimetre.
constexpr int GridStepMM = 100;
constexpr int SmallFontPoints = 8;

QFont SmallFont(const QPainter &Painter)
{
    QFont font = Painter.font();
    font.setPointSize(SmallFontPoints);
    return font;
}

// Each line's place is converted afresh from its measure instead of adding up a rounded pixel
// step, so rounding errors do not grow across the page. The counter n runs along with the measure
// and is the centimetre number printed beside the line.
void PaintGrid(QPainter &Painter, int Width, int Height)
{
    Painter.setFont(SmallFont(Painter));
    const QFontMetrics metrics(Painter.font());
    for (int mm = 0, n = 0; MMToScreen(mm) < Width; mm += GridStepMM, ++n) {
        const int x = MMToScreen(mm);
        Painter.setPen(GridColour);
        Painter.drawLine(x, 0, x, Height);
        Painter.setPen(GridNumberColour);
        // drawText takes the baseline of the text, so the ascent is added to put its top two
        // pixels below the edge.
        Painter.drawText(x + 2, 2 + metrics.ascent(), QString::number(n));
    }
    for (int mm = 0, n = 0; MMToScreen(mm) < Height; mm += GridStepMM, ++n) {
        const int y = MMToScreen(mm);
        Painter.setPen(GridColour);
        Painter.drawLine(0, y, Width, y);
        Painter.setPen(GridNumberColour);
        Painter.drawText(2, y + 2 + metrics.ascent(), QString::number(n));
    }
}

// Side pages lie next to one another in one page width, so the left and right margins repeat for
// each sheet while top and bottom run across all of them. With a width of 1000, two side pages, a
// left margin of 40 pixels and a right one of 30, the vertical lines fall at 40, 470, 540 and 970.
void PaintMargins(QPainter &Painter, const TqzrPage &Page)
{
    const TqzMargins *margins = Page.PageSettings()->Margins();
    const int width = Page.Width();
    const int height = Page.Height();
    Painter.setPen(QPen(Qt::red, 1, Qt::DotLine));
    Painter.drawLine(0, MMToScreen(margins->Top()), width, MMToScreen(margins->Top()));
    Painter.drawLine(0, height - MMToScreen(margins->Bottom()), width, height - MMToScreen(margins->Bottom()));
    // At least one side page is assumed, which keeps the division below from dividing by zero.
    const int sides = std::max<int>(Page.SidePages(), 1);
    const int paperWidth = width / sides;
    Painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    for (int k = 0; k < sides; ++k) {
        const int left = k * paperWidth + MMToScreen(margins->Left());
        const int right = (k + 1) * paperWidth - MMToScreen(margins->Right());
        Painter.drawLine(left, 0, left, height);
        Painter.drawLine(right, 0, right, height);
    }
}

// The button is placed from Width alone, so the band has to start at x = 0. In a band 200 wide it
// covers x 180 to 194. The horizontal bar is drawn in both states and makes a minus; a collapsed
// band adds the vertical bar, which makes it a plus.
void PaintCollapseButton(QPainter &Painter, int Width, bool Collapsed)
{
    const QRect button(Width - 20, 6, 15, 15);
    Painter.setPen(BandOutlineColour);
    Painter.setBrush(Qt::white);
    // A one-pixel outline from drawRect reaches one pixel beyond the rectangle's size, hence the
    // -1 to stay within 15 by 15.
    Painter.drawRect(button.adjusted(0, 0, -1, -1));
    Painter.setPen(QPen(Qt::black, 3));
    const QPoint centre = button.center();
    Painter.drawLine(button.left() + 3, centre.y(), button.right() - 3, centre.y());
    if (Collapsed)
        Painter.drawLine(centre.x(), button.top() + 3, centre.x(), button.bottom() - 3);
}

// The first cast that succeeds decides, so an element of a derived class takes the branch of its
// listed base. A new element class that derives from none of these falls to the last branch until
// it gets one of its own.
void PaintOwnView(TqzrPrintable &Element, TCanvas &Canvas)
{
    if (auto *label = qobject_cast<TqzrLabel *>(&Element))
        label->Paint(Canvas);
    else if (auto *memo = qobject_cast<TqzrCustomMemo *>(&Element))
        memo->Paint(Canvas);
    else if (auto *rich = qobject_cast<TqzrCustomRich *>(&Element))
        rich->Paint(Canvas);
    else if (auto *picture = qobject_cast<TqzrCustomPicture *>(&Element))
        picture->Paint(Canvas);
    else if (auto *shape = qobject_cast<TqzrShape *>(&Element))
        shape->Paint(Canvas);
    else if (auto *barcode = qobject_cast<TqzrBarcode *>(&Element))
        barcode->Paint(Canvas);
    else if (auto *frame = qobject_cast<TqzrFrame *>(&Element))
        frame->Paint(Canvas);
    else if (auto *graph = qobject_cast<TqzrGraph *>(&Element))
        graph->Paint(Canvas);
    else {
        const TRect client{0, 0, Element.Width(), Element.Height()};
        DrawFrame(Canvas, client, Element.Frame(), *Element.Pen());
        DrawCornerMarks(Canvas, TRect{0, 0, Element.Width() - 1, Element.Height() - 1});
    }
}

} // namespace

// The order is the layering: the picture, stretched to the paper, covers the white, and grid and
// margins stay visible on top of it.
void PaintPageDesignView(QPainter &Painter, const TqzrPage &Page)
{
    const QRect paper(0, 0, Page.Width(), Page.Height());
    Painter.fillRect(paper, Qt::white);
    if (!Page.BackgroundPicture().isNull())
        Painter.drawImage(paper, Page.BackgroundPicture());
    Painter.save();
    PaintGrid(Painter, paper.width(), paper.height());
    PaintMargins(Painter, Page);
    Painter.restore();
}

void PaintBandDesignView(QPainter &Painter, const TqzrCustomBand &Band, const QRect &Client)
{
    Painter.save();
    // A clear brush paints nothing, so what was drawn beneath the band shows through.
    if (Band.Brush()->Style() != Graphics::bsClear)
        Painter.fillRect(Client, Band.Brush()->Color().toQColor());
    const int columns = std::max<int>(Band.Columns(), 1);
    const int columnWidth = Client.width() / columns;
    // Starts at 1 because the first column keeps the band's brush. A client 300 wide with three
    // columns gets silver fills at 100 and 200.
    for (int c = 1; c < columns; ++c) {
        const QRect column(Client.left() + c * columnWidth, Client.top(), columnWidth, Client.height());
        Painter.fillRect(column, SilverColour);
        Painter.setPen(Qt::white);
        Painter.drawRect(column.adjusted(0, 0, -1, -1));
    }
    Painter.setPen(QPen(BandOutlineColour, 1, Qt::DotLine));
    // Without this a brush set on the painter would fill the rectangle and cover the columns just
    // drawn.
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(Client.adjusted(0, 0, -1, -1));
    PaintCollapseButton(Painter, Client.width(), Band.Collapsed());
    // Font and pen are set after the button, which leaves its own thick black pen behind.
    Painter.setFont(SmallFont(Painter));
    Painter.setPen(SilverColour);
    const QRect text = Client.adjusted(2, 0, -2, -1);
    Painter.drawText(text, Qt::AlignLeft | Qt::AlignBottom, Band.objectName());
    Painter.drawText(text, Qt::AlignRight | Qt::AlignBottom, ReportDesignerTexts::BandLevel + QString::number(Band.Level()));
    // Restored before the canvas is made, so the frame does not start from the small font and
    // silver pen of the texts.
    Painter.restore();
    TCanvas canvas(&Painter);
    // QRect::right() and bottom() are the last pixels inside, while the TRect holds the edges just
    // past them: a client 100 wide gives 99 and therefore 100 here.
    DrawFrame(canvas, TRect{Client.left(), Client.top(), Client.right() + 1, Client.bottom() + 1}, Band.Frame(),
              *Band.Pen());
}

void PaintElementDesignView(QPainter &Painter, TqzrPrintable &Element)
{
    try {
        TCanvas canvas(&Painter);
        // The element's brush is loaded first, so its Paint starts from a canvas that already
        // carries it.
        canvas.Brush()->Assign(*Element.Brush());
        PaintOwnView(Element, canvas);
    } catch (const Exception &error) {
        // Only errors derived from Exception end here. Whatever the element drew before failing
        // stays visible under the message.
        Painter.setPen(Qt::red);
        Painter.drawText(QRect(0, 0, Element.Width(), Element.Height()), Qt::TextWordWrap, error.message());
    }
}
