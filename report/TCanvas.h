#pragma once

#include "report/TBrush.h"
#include "report/TFont.h"
#include "report/TPen.h"
#include "report/TRect.h"
#include "report/TextLayout.h"

#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPoint>
#include <QSize>

#include <memory>

class QPaintDevice;

// The surface report elements draw on: a painter on a device (an image, a
// recorded page, a PDF page) with a current pen, brush and font and the
// platform's drawing rules. Coordinates are device pixels; rectangles
// include their left and top edges and exclude their right and bottom ones;
// a line does not draw its end point. Text is placed by the top of its
// character cell; with a brush that is not clear its cell is filled with
// the brush colour first. The font's orientation rotates text written at a
// point; its width stretches the characters.
class TCanvas
{
public:
    // Begins a painter of its own on Device; the font takes the device's
    // vertical resolution.
    explicit TCanvas(QPaintDevice *Device);
    // Draws with a painter that someone else began and ends.
    explicit TCanvas(QPainter *Painter);
    ~TCanvas();
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    TPen *Pen() const { return m_pen.get(); }
    TBrush *Brush() const { return m_brush.get(); }
    TFont *Font() const { return m_font.get(); }
    QPainter *Painter() const { return m_painter; }

    QPoint PenPos() const { return m_penPos; }
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    void Polyline(const QList<QPoint> &Points);

    // Outlined with the pen and filled with the brush.
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect &Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
    void Ellipse(int X1, int Y1, int X2, int Y2);
    // Corners are quarters of ellipses X3 wide and Y3 high.
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
    void Polygon(const QList<QPoint> &Points);
    // Filled with the brush, no outline.
    void FillRect(const TRect &Rect);

    void Draw(int X, int Y, const QImage &Image);
    void StretchDraw(const TRect &Rect, const QImage &Image);

    // Writes Text with its cell's top-left corner at (X, Y), turned by the
    // font's orientation, and moves the pen position to its end.
    void TextOut(int X, int Y, const QString &Text);
    // Writes Text at (X, Y), clipped to Rect; a brush that is not clear
    // fills the whole rectangle first.
    void TextRect(const TRect &Rect, int X, int Y, const QString &Text);
    // Extents by the font's metrics on this canvas's device.
    int TextWidth(const QString &Text) const;
    int TextHeight(const QString &Text) const;
    QSize TextExtent(const QString &Text) const;
    QFontMetrics FontMetrics() const;

    // Text in a rectangle with format flags (DrawTextFormat), laid out by
    // TextLayout; clipped to the rectangle unless DT_NOCLIP. With
    // DT_CALCRECT nothing is drawn and Rect's right and bottom edges take
    // the text's extent. Answers the text's height.
    int DrawText(const QString &Text, TRect &Rect, unsigned Format);

private:
    void usePenAndBrush();
    void usePenOnly();
    void drawLine(const TextLayout &layout, const TextLayout::Line &line, const QFont &font);
    // The Qt font of Font(), made again only after the font changed.
    const QFont &currentFont() const;

    std::unique_ptr<QPainter> m_ownPainter;
    QPainter *m_painter = nullptr;
    std::unique_ptr<TPen> m_pen;
    std::unique_ptr<TBrush> m_brush;
    std::unique_ptr<TFont> m_font;
    QPoint m_penPos;
    mutable QFont m_qfont;
    mutable quint64 m_qfontGeneration = ~quint64(0);
    // The text measured last: an element that measures its text and then
    // writes it (labels do, for every record) shapes it once for both.
    struct MeasuredText
    {
        quint64 FontGeneration = ~quint64(0);
        const QPaintDevice *Device = nullptr;
        QString Text;
        int Width = 0;
    };
    mutable MeasuredText m_measured;
};
