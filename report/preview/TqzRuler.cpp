/*
 * Paints a ruler widget from its stored fields and turns mouse positions into a hint text. Setters
 * store a value and request a repaint where the picture depends on it; paintEvent then draws
 * background, ticks, hair line and bevels in that order. Scale() builds a fresh RulerScale from
 * the range, margins, font and present size on each call. Ticks and mouse hint both go through it,
 * so they agree after a resize with nothing cached.
 */
#include "report/preview/TqzRuler.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

TqzRuler::TqzRuler(QWidget *parent)
    : QWidget(parent)
{
    resize(265, 33);
    QFont small = font();
    small.setPointSize(6);
    setFont(small);
    // Without tracking, Qt delivers move events only while a button is held, and the hint would
    // not follow a plain hover.
    setMouseTracking(true);
}

// The two ends constrain each other, so the order of calls matters: to move 0..100 to 100..200,
// set the end first, because 100 is refused as a start while the end is still 100.
void TqzRuler::SetRulerStart(int Value)
{
    if (Value == FRulerEnd)
        return;
    FRulerStart = Value;
    update();
}

void TqzRuler::SetRulerEnd(int Value)
{
    if (Value == FRulerStart)
        return;
    FRulerEnd = Value;
    update();
}

void TqzRuler::SetRulerStartMargin(int Value)
{
    if (Value != FStartMargin) {
        FStartMargin = Value;
        update();
    }
}

void TqzRuler::SetRulerEndMargin(int Value)
{
    if (Value != FEndMargin) {
        FEndMargin = Value;
        update();
    }
}

void TqzRuler::SetRulerAlignment(TqzRulerAlignment Value)
{
    if (Value != FAlignment) {
        FAlignment = Value;
        update();
    }
}

void TqzRuler::SetRulerType(TqzRulerType Value)
{
    if (Value != FRulerType) {
        FRulerType = Value;
        update();
    }
}

void TqzRuler::SetBevelInner(TBevelCut Value)
{
    if (Value != FBevelInner) {
        FBevelInner = Value;
        update();
    }
}

void TqzRuler::SetBevelOuter(TBevelCut Value)
{
    if (Value != FBevelOuter) {
        FBevelOuter = Value;
        update();
    }
}

void TqzRuler::SetDrawPositionHair(bool Value)
{
    if (Value != FDrawPositionHair) {
        FDrawPositionHair = Value;
        update();
    }
}

void TqzRuler::SetHairColor(const QColor &Value)
{
    if (Value == FHairColor)
        return;
    FHairColor = Value;
    if (FDrawPositionHair)
        update();
}

// A position given while the hair is off or the widget is hidden is dropped, not kept for later,
// so switch the hair on first. The value is a widget pixel, not a ruler unit.
void TqzRuler::SetHairPosition(int Value)
{
    if (!FDrawPositionHair || !isVisible() || Value == FHairPosition)
        return;
    FHairPosition = Value;
    update();
}

RulerScale TqzRuler::Scale() const
{
    // The total serves only to measure a label: 0..100 with margins of 10 measures "120". The
    // extent is twice that text's width, or twice the font height on a vertical ruler.
    const int total = FRulerEnd - FRulerStart + FStartMargin + FEndMargin;
    const QFontMetrics metrics(font());
    const QString label = QString::number(total);
    const bool horizontal = FRulerType == rtHoriz;
    const int extent = 2 * (horizontal ? metrics.horizontalAdvance(label) : metrics.height());
    return RulerScale(FRulerStart, FRulerEnd, FStartMargin, FEndMargin, horizontal ? width() : height(), extent);
}

void TqzRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (OnDrawBackGround)
        OnDrawBackGround(this, painter);
    else
        painter.fillRect(rect(), palette().window());
    // Set after the background handler has run, so a pen or brush it leaves behind does not reach
    // the ticks.
    painter.setPen(palette().windowText().color());
    painter.setBrush(Qt::NoBrush);
    paintTicks(painter, Scale());
    if (FDrawPositionHair) {
        painter.setPen(FHairColor);
        if (FRulerType == rtHoriz)
            painter.drawLine(FHairPosition, 2, FHairPosition, height() - 2);
        else
            painter.drawLine(2, FHairPosition, width() - 2, FHairPosition);
    }
    paintBevel(painter, FBevelOuter, 0);
    // An outer bvSpace draws nothing but still moves the inner bevel in by one pixel.
    paintBevel(painter, FBevelInner, FBevelOuter == bvNone ? 0 : 1);
}

void TqzRuler::paintTicks(QPainter &painter, const RulerScale &scale)
{
    const QFontMetrics metrics(font());
    const bool horizontal = FRulerType == rtHoriz;
    const bool rightDown = FAlignment == raRightDown;
    const int across = horizontal ? height() : width();
    // At a height of 33, a horizontal raRightDown ruler draws long ticks from 31 to 18 and half
    // ticks from 31 to 19; raLeftUp draws them from 2 to 13 and from 2 to 14.
    const int base = rightDown ? across - 2 : 2;
    const int longEnd = horizontal ? (rightDown ? 18 : across - 20) : 18;
    const int halfEnd = rightDown ? base - 12 : base + 12;
    for (const RulerScale::Tick &tick : scale.Ticks()) {
        const int end = tick.Long ? longEnd : halfEnd;
        if (horizontal)
            painter.drawLine(tick.Position, base, tick.Position, end);
        else
            painter.drawLine(base, tick.Position, end, tick.Position);
        if (!tick.Long)
            continue;
        const QString number = QString::number(tick.Value);
        if (horizontal) {
            const int top = rightDown ? 5 : across - 18;
            // drawText takes the baseline, hence the added ascent; half the text width centres the
            // number on its tick.
            painter.drawText(tick.Position - metrics.horizontalAdvance(number) / 2, top + metrics.ascent(), number);
        } else {
            const int left = rightDown ? 4 : 20;
            painter.drawText(left, tick.Position - metrics.height() / 2 + metrics.ascent(), number + u' ');
        }
    }
}

void TqzRuler::paintBevel(QPainter &painter, TBevelCut Cut, int Inset)
{
    if (Cut == bvNone || Cut == bvSpace)
        return;
    const QRect frame = rect().adjusted(Inset, Inset, -Inset - 1, -Inset - 1);
    const QColor shadow = palette().dark().color();
    const QColor light = palette().light().color();
    const QColor topLeft = Cut == bvLowered ? shadow : light;
    const QColor bottomRight = Cut == bvLowered ? light : shadow;
    painter.setPen(topLeft);
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    // Drawn second, so this colour wins the two corner pixels both pairs of lines share.
    painter.setPen(bottomRight);
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
}

namespace {

// The pattern "#.00": two decimals, no zero before the point.
QString hintText(double Units)
{
    QString text = QString::number(Units, 'f', 2);
    // 0.25 gives ".25" and -0.25 gives "-.25", while 10.5 stays "10.50".
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

} // namespace

void TqzRuler::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (!FShowPositionHint)
        return;
    const QPoint at = event->position().toPoint();
    const double units = PixToUnit(FRulerType == rtHoriz ? at.x() : at.y());
    QToolTip::showText(event->globalPosition().toPoint() + QPoint(15, 0), hintText(units), this);
}

void TqzRuler::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    QToolTip::hideText();
    if (OnMouseLeave)
        OnMouseLeave(this);
}
