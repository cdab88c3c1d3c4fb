/*
 * Translates pen, brush, font and rectangle conventions of the platform into QPainter calls.
 * Outlined shapes load the current pen and brush into the painter just before drawing, so a change
 * to either shows at the next shape. Text methods work between save and restore and leave the
 * painter's own pen, font and clip as they were. The Qt font and the last measured width are
 * cached against the font's generation, which currentFont brings up to date before the width cache
 * is consulted.
 */
#include "report/TCanvas.h"

#include <QPaintDevice>
#include <QPaintEngine>

using namespace DrawTextFormat;

namespace {

// The pixels a rectangle's outline covers, as a Qt rectangle that a
// one-pixel pen strokes on its edges.
QRect outlineRect(int x1, int y1, int x2, int y2)
{
    // A one-pixel pen covers one column and one row more than the QRect's size. For corners (0, 0)
    // and (10, 5) the result is 9 by 4, and the stroke covers columns 0 to 9 and rows 0 to 4,
    // leaving out the right and bottom edges.
    return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

QPainter::CompositionMode compositionOf(Graphics::TPenMode mode)
{
    switch (mode) {
    case Graphics::pmXor: return QPainter::RasterOp_SourceXorDestination;
    case Graphics::pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case Graphics::pmNot: return QPainter::RasterOp_NotDestination;
    case Graphics::pmMask: return QPainter::RasterOp_SourceAndDestination;
    case Graphics::pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case Graphics::pmNotCopy: return QPainter::RasterOp_NotSource;
    // Pen modes not listed above are drawn as plain source-over.
    default: return QPainter::CompositionMode_SourceOver;
    }
}

} // namespace

TCanvas::TCanvas(QPaintDevice *Device)
    : m_ownPainter(std::make_unique<QPainter>(Device))
    , m_painter(m_ownPainter.get())
    , m_pen(std::make_unique<TPen>())
    , m_brush(std::make_unique<TBrush>())
    , m_font(std::make_unique<TFont>())
{
    m_font->SetPixelsPerInch(Device->logicalDpiY());
    m_font->SetSize(8);
}

// m_ownPainter stays null here, so destroying the canvas leaves the caller's painter alive; that
// painter must outlive the canvas.
TCanvas::TCanvas(QPainter *Painter)
    : m_painter(Painter)
    , m_pen(std::make_unique<TPen>())
    , m_brush(std::make_unique<TBrush>())
    , m_font(std::make_unique<TFont>())
{
    // A painter that is not active has no device to ask for a resolution.
    if (Painter->device())
        m_font->SetPixelsPerInch(Painter->device()->logicalDpiY());
    m_font->SetSize(8);
}

TCanvas::~TCanvas() = default;

void TCanvas::usePenAndBrush()
{
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setPen(m_pen->toQPen());
    m_painter->setBrush(m_brush->toQBrush());
    // Source-over is set every time, so that a raster operation from an earlier shape does not
    // linger. A raster operation is set only if the paint engine supports it; otherwise the
    // painter keeps its present mode.
    const QPainter::CompositionMode mode = compositionOf(m_pen->Mode());
    if (mode == QPainter::CompositionMode_SourceOver
        || (m_painter->paintEngine() && m_painter->paintEngine()->hasFeature(QPaintEngine::RasterOpModes)))
        m_painter->setCompositionMode(mode);
}

void TCanvas::usePenOnly()
{
    usePenAndBrush();
    // Must follow usePenAndBrush, which has just put the canvas brush into the painter.
    m_painter->setBrush(Qt::NoBrush);
}

void TCanvas::MoveTo(int X, int Y)
{
    m_penPos = QPoint(X, Y);
}

void TCanvas::LineTo(int X, int Y)
{
    usePenOnly();
    const QPoint to(X, Y);
    // One-pixel pens have flat ends: the end point is left out.
    if (to != m_penPos)
        m_painter->drawLine(m_penPos, to);
    m_penPos = to;
}

void TCanvas::Polyline(const QList<QPoint> &Points)
{
    usePenOnly();
    m_painter->drawPolyline(Points.constData(), int(Points.size()));
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    usePenAndBrush();
    // For corners (0, 0) and (10, 5) this fills columns 0 to 8 and rows 0 to 3. fillRect takes the
    // QRect's size as it is, with no stroke to add the last column and row.
    if (m_pen->Style() == Graphics::psClear) {
        // Without an outline the fill stops one pixel short, as on the
        // platform.
        m_painter->fillRect(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1), m_brush->toQBrush());
        return;
    }
    m_painter->drawRect(outlineRect(X1, Y1, X2, Y2));
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    usePenAndBrush();
    m_painter->drawEllipse(outlineRect(X1, Y1, X2, Y2));
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3)
{
    usePenAndBrush();
    // Qt wants radii while X3 and Y3 are full widths and heights, so X3 = 10 gives a radius of 5.
    // AbsoluteSize makes them pixels and not percentages of the rectangle.
    m_painter->drawRoundedRect(outlineRect(X1, Y1, X2, Y2), X3 / 2.0, Y3 / 2.0, Qt::AbsoluteSize);
}

void TCanvas::Polygon(const QList<QPoint> &Points)
{
    usePenAndBrush();
    m_painter->drawPolygon(Points.constData(), int(Points.size()), Qt::OddEvenFill);
}

void TCanvas::FillRect(const TRect &Rect)
{
    if (m_brush->Style() == Graphics::bsClear)
        return;
    m_painter->fillRect(Rect.toQRect(), m_brush->toQBrush());
}

void TCanvas::Draw(int X, int Y, const QImage &Image)
{
    m_painter->drawImage(QPoint(X, Y), Image);
}

void TCanvas::StretchDraw(const TRect &Rect, const QImage &Image)
{
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter->drawImage(Rect.toQRect(), Image);
}

// Rebuilds the Qt font when the generation differs from the cached one. The reference is to the
// cache itself, which a later call may overwrite; the drawing methods therefore take a copy.
const QFont &TCanvas::currentFont() const
{
    if (m_qfontGeneration != m_font->Generation()) {
        m_qfont = m_font->toQFont();
        m_qfontGeneration = m_font->Generation();
    }
    return m_qfont;
}

QFontMetrics TCanvas::FontMetrics() const
{
    return QFontMetrics(currentFont(), m_painter->device());
}

int TCanvas::TextWidth(const QString &Text) const
{
    // This call has to come first: it refreshes m_qfontGeneration, which the test below compares.
    // The device is part of the key because the same font can measure differently on another one.
    const QFont &font = currentFont();
    const QPaintDevice *device = m_painter->device();
    if (m_measured.FontGeneration != m_qfontGeneration || m_measured.Device != device || m_measured.Text != Text)
        m_measured = {m_qfontGeneration, device, Text, QFontMetrics(font, m_painter->device()).horizontalAdvance(Text)};
    return m_measured.Width;
}

int TCanvas::TextHeight(const QString &Text) const
{
    Q_UNUSED(Text);
    return FontMetrics().height();
}

QSize TCanvas::TextExtent(const QString &Text) const
{
    return QSize(TextWidth(Text), FontMetrics().height());
}

void TCanvas::TextOut(int X, int Y, const QString &Text)
{
    const int width = TextWidth(Text);
    const QFont font = currentFont();
    const QFontMetrics metrics(font, m_painter->device());
    m_painter->save();
    // Moving the origin to (X, Y) before rotating makes the text turn about its top-left corner.
    // Orientation counts tenths of a degree anticlockwise, while Qt turns clockwise for positive
    // angles, so 900 becomes rotate(-90) and the text runs upwards.
    m_painter->translate(X, Y);
    if (m_font->Orientation() != 0)
        m_painter->rotate(-m_font->Orientation() / 10.0);
    if (m_brush->Style() != Graphics::bsClear)
        m_painter->fillRect(QRect(0, 0, width, metrics.height()), m_brush->Color().toQColor());
    m_painter->setFont(font);
    m_painter->setPen(m_font->Color().toQColor());
    // Qt places text by its baseline, so the ascent is added to reach it from the top of the cell.
    m_painter->drawText(QPoint(0, metrics.ascent()), Text);
    m_painter->restore();
    m_penPos = QPoint(X + width, Y);
}

void TCanvas::TextRect(const TRect &Rect, int X, int Y, const QString &Text)
{
    const QFont font = currentFont();
    const QFontMetrics metrics(font, m_painter->device());
    m_painter->save();
    // Intersecting keeps a clip that the caller has already set in force.
    m_painter->setClipRect(Rect.toQRect(), Qt::IntersectClip);
    if (m_brush->Style() != Graphics::bsClear)
        m_painter->fillRect(Rect.toQRect(), m_brush->Color().toQColor());
    m_painter->setFont(font);
    m_painter->setPen(m_font->Color().toQColor());
    m_painter->drawText(QPoint(X, Y + metrics.ascent()), Text);
    m_painter->restore();
}

int TCanvas::DrawText(const QString &Text, TRect &Rect, unsigned Format)
{
    const QFont font = currentFont();
    const QFontMetrics metrics(font, m_painter->device());
    const TextLayout layout(Text, Rect, Format, metrics);
    // Left and top stay fixed: three lines of height 13 from Top = 10 give Bottom = 49. This
    // branch returns before the painter is touched.
    if (Format & DT_CALCRECT) {
        Rect.Right = Rect.Left + layout.MaxWidth();
        Rect.Bottom = Rect.Top + int(layout.Lines().size()) * layout.LineHeight();
        return layout.Result();
    }
    m_painter->save();
    if (!(Format & DT_NOCLIP))
        m_painter->setClipRect(Rect.toQRect(), Qt::IntersectClip);
    m_painter->setFont(font);
    for (const TextLayout::Line &line : layout.Lines())
        drawLine(layout, line, font);
    m_painter->restore();
    return layout.Result();
}

void TCanvas::drawLine(const TextLayout &layout, const TextLayout::Line &line, const QFont &font)
{
    const QFontMetrics metrics(font, m_painter->device());
    // The fill is as wide as the line's text and not the whole rectangle; an empty line gets none.
    if (m_brush->Style() != Graphics::bsClear && line.Width > 0)
        m_painter->fillRect(QRect(line.X, line.Y, line.Width, metrics.height()), m_brush->Color().toQColor());
    QFont underlined = font;
    underlined.setUnderline(true);
    const QColor color = m_font->Color().toQColor();
    m_painter->setPen(color);
    const int baseline = line.Y + metrics.ascent();
    int offset = 0; // position in line.Text of the current piece
    for (const auto &[pieceX, piece] : layout.Pieces(line)) {
        int x = line.X + pieceX;
        qsizetype runStart = 0;
        // Draw the piece in runs, each marked character on its own with the
        // underlined font.
        for (qsizetype i = 0; i <= piece.size(); ++i) {
            // The loop runs one step past the end so that the last run is flushed. With "abcd" and
            // index 1 marked, i = 1 draws "a" and then "b" underlined, and i = 4 draws "cd".
            const bool marked = i < piece.size() && line.Underlined.contains(int(offset + i));
            if (i < piece.size() && !marked)
                continue;
            const QString run = piece.mid(runStart, i - runStart);
            m_painter->setFont(font);
            m_painter->drawText(QPoint(x, baseline), run);
            x += metrics.horizontalAdvance(run);
            if (marked) {
                const QString character = piece.mid(i, 1);
                m_painter->setFont(underlined);
                m_painter->drawText(QPoint(x, baseline), character);
                x += metrics.horizontalAdvance(character);
            }
            runStart = i + 1;
        }
        // Underlined holds positions in the whole line, tabs included. For "ab", a tab and "cd",
        // the second piece starts at position 3.
        offset += int(piece.size()) + 1; // the tab after the piece
    }
}
