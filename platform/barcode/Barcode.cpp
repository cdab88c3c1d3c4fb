/*
 * Paints a barcode with QPainter. A draw encodes the text afresh, then paints either bars with an
 * optional text line or a grid that fills the rectangle. Both ways of drawing work in unrotated
 * coordinates from (0, 0) and rely on Turn, called before the first fill, to map them into Rect.
 * The painter is saved and restored around them, so their transform, font and pen do not reach the
 * caller's later drawing.
 */
#include "platform/barcode/Barcode.h"

#include "core/support/Exception.h"
#include "platform/barcode/BarcodeTexts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

#include <cmath>

using namespace BarcodeTypes;

std::optional<BarcodeSymbol> Barcode::Symbol() const
{
    if (Text.isEmpty())
        return std::nullopt;
    try {
        return BarcodeSymbol::Encode(Text, {Typ, CheckSum, Encoding, ErrorCorrectionLevel});
    } catch (const Exception &) {
        return std::nullopt;
    }
}

QString Barcode::ReadableText(const BarcodeSymbol &Symbol) const
{
    switch (ShowText) {
    case bcoNone: return QString();
    case bcoCode: return Symbol.Text();
    case bcoTyp: return BarcodeTexts::TypeName(Typ);
    case bcoBoth: return BarcodeTexts::TypeName(Typ) + u' ' + Symbol.Text();
    }
    // The switch covers the four options; a value outside them gives no text.
    return QString();
}

bool Barcode::DrawBarcode(QPainter &Painter) const
{
    const std::optional<BarcodeSymbol> symbol = Symbol();
    if (!symbol)
        return false;
    Painter.save();
    if (symbol->IsMatrix())
        DrawMatrix(Painter, *symbol);
    else
        DrawLinear(Painter, *symbol);
    Painter.restore();
    return true;
}

bool Barcode::Upright() const
{
    // Compares magnitudes, so the sign and direction of the turn do not matter: 90 gives 1 against
    // 0 and is upright, 180 gives 0 against 1 and is not.
    const double radians = qDegreesToRadians(Angle);
    return std::abs(std::sin(radians)) > std::abs(std::cos(radians));
}

void Barcode::Turn(QPainter &Painter, double Width, double Height) const
{
    QTransform turn;
    // Angles count counter-clockwise; the painter's y axis points down.
    turn.rotate(-Angle);
    // Turning about the origin moves the drawing away from it: 100 by 40 at 90 degrees covers x 0
    // to 40 and y -100 to 0. Subtracting the extent's corner brings it back to Rect.
    const QRectF extent = turn.mapRect(QRectF(0, 0, Width, Height));
    QTransform placed = turn * QTransform::fromTranslate(Rect.left() - extent.left(), Rect.top() - extent.top());
    // Combines with the transform the painter already has, so the caller's own scaling or offset
    // still applies.
    Painter.setTransform(placed, true);
}

void Barcode::DrawLinear(QPainter &Painter, const BarcodeSymbol &Symbol) const
{
    const QString readable = ReadableText(Symbol);
    // Bars on their side stretch across the rectangle: a Rect 40 wide and 100 high gives 40 at 90
    // degrees and 100 at 0.
    const double length = Upright() ? Rect.width() : Rect.height();
    const double width = Symbol.Columns() * ModuleWidth;
    const QFontMetricsF metrics(Font, Painter.device());
    const double textHeight = readable.isEmpty() ? 0 : metrics.height();
    // Relies on the order of the enumeration, where the three top positions come first.
    const bool textOnTop = ShowTextPosition <= stpTopCenter;
    const double barsTop = textOnTop ? textHeight : 0;
    // A text line higher than the room leaves bars of no height, not negative ones; the text is
    // still drawn.
    const double barsHeight = std::max(0.0, length - textHeight);

    Turn(Painter, width, length);
    for (const QRectF &bar : Symbol.Bars()) {
        Painter.fillRect(QRectF(bar.left() * ModuleWidth, barsTop + bar.top() * barsHeight,
                                bar.width() * ModuleWidth, bar.height() * barsHeight),
                         Qt::black);
    }
    if (readable.isEmpty())
        return;
    const double textWidth = metrics.horizontalAdvance(readable);
    double x = 0;
    if (ShowTextPosition == stpTopRight || ShowTextPosition == stpBottomRight)
        x = width - textWidth;
    else if (ShowTextPosition == stpTopCenter || ShowTextPosition == stpBottomCenter)
        x = (width - textWidth) / 2;
    const double top = textOnTop ? 0 : barsHeight;
    Painter.setFont(Font);
    Painter.setPen(FontColor);
    // drawText places the baseline, so the ascent is added to the line's top.
    Painter.drawText(QPointF(x, top + metrics.ascent()), readable);
}

void Barcode::DrawMatrix(QPainter &Painter, const BarcodeSymbol &Symbol) const
{
    const int zone = std::max(0, QuietZone);
    // The zone counts on both sides: 21 columns with a zone of 4 make 29, so a width of 290 gives
    // modules 10 wide. Width and height scale separately, and a rectangle that is not square
    // stretches the modules.
    const double across = Symbol.Columns() + 2.0 * zone;
    const double down = Symbol.Rows() + 2.0 * zone;
    const double width = Upright() ? Rect.height() : Rect.width();
    const double height = Upright() ? Rect.width() : Rect.height();
    const double moduleWidth = width / across;
    const double moduleHeight = height / down;
    Turn(Painter, width, height);
    for (const QRectF &module : Symbol.Bars()) {
        Painter.fillRect(QRectF((module.left() + zone) * moduleWidth, (module.top() + zone) * moduleHeight,
                                module.width() * moduleWidth, module.height() * moduleHeight),
                         Qt::black);
    }
}
