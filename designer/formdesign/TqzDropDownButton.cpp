/*
 * Draws a small button by hand and turns mouse events into OnClick. The setters store a value and
 * ask for a repaint; paintEvent reads them together with the hover and pressed flags that the
 * mouse handlers keep.
 */
#include "designer/formdesign/TqzDropDownButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int DefaultSize = 20;

} // namespace

TqzDropDownButton::TqzDropDownButton(QWidget *Parent)
    : QWidget(Parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(DefaultSize, DefaultSize);
}

void TqzDropDownButton::SetBorder(int Value)
{
    FBorder = Value;
    update();
}

void TqzDropDownButton::SetGlyph(const QPixmap &Value)
{
    FGlyph = Value;
    update();
}

void TqzDropDownButton::SetColor(const QColor &Value)
{
    FColor = Value;
    update();
}

void TqzDropDownButton::SetCaption(const QString &Value)
{
    FCaption = Value;
    update();
}

void TqzDropDownButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect inner = rect().adjusted(FBorder, FBorder, -FBorder, -FBorder);
    // One content only: a glyph hides the caption, and a caption hides the swatch.
    if (!FGlyph.isNull()) {
        painter.drawPixmap(inner, FGlyph);
    } else if (!FCaption.isEmpty()) {
        painter.setFont(font());
        painter.drawText(inner, Qt::AlignCenter, FCaption);
    } else {
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.setBrush(FColor.isValid() ? QBrush(FColor) : QBrush(Qt::NoBrush));
        // A one-pixel pen draws a pixel beyond the rectangle's width and height. A 20-pixel button
        // with border 2 has a 16-pixel inner area, so a 15-pixel rectangle fills it exactly.
        painter.drawRect(inner.adjusted(0, 0, -1, -1));
    }
    if (!FMouseInControl)
        return;
    // Raised while up, sunken while pressed.
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QRect edge = rect().adjusted(0, 0, -1, -1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(FDown ? dark : light);
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(FDown ? light : dark);
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
}

void TqzDropDownButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    FDown = true;
    update();
}

void TqzDropDownButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a release that follows a press on this button counts.
    if (event->button() != Qt::LeftButton || !FDown)
        return;
    FDown = false;
    update();
    // Dragging off the button before releasing cancels the click. The signal comes last because
    // its receiver may close the popup that holds this button.
    if (rect().contains(event->position().toPoint()))
        emit OnClick();
}

void TqzDropDownButton::enterEvent(QEnterEvent *)
{
    if (parentWidget()) {
        // Clears the siblings' hover first, so that at most one button shows an edge even if
        // another got no leave event.
        const auto siblings =
            parentWidget()->findChildren<TqzDropDownButton *>(QString(), Qt::FindDirectChildrenOnly);
        for (TqzDropDownButton *other : siblings)
            if (other != this)
                other->setHover(false);
    }
    setHover(true);
}

void TqzDropDownButton::leaveEvent(QEvent *)
{
    setHover(false);
}

void TqzDropDownButton::setHover(bool Value)
{
    if (FMouseInControl == Value)
        return;
    FMouseInControl = Value;
    update();
}
