/*
 * Draws a resize outline over the parent and passes the pointer's screen positions to two
 * callbacks. A release does not end the drag display; whoever called Start must call Stop.
 */
#include "designer/formdesign/SizingOutline.h"

#include <QMouseEvent>
#include <QPainter>

SizingOutline::SizingOutline(QWidget *Parent)
    : QWidget(Parent)
{
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void SizingOutline::Start(const QRect &Rect)
{
    m_outline = Rect;
    // Covering the whole parent makes parent coordinates valid for painting, so a parent is
    // required.
    setGeometry(parentWidget()->rect());
    raise();
    show();
    // Qt lets only visible widgets grab the mouse, hence after show().
    grabMouse();
}

void SizingOutline::SetOutline(const QRect &Rect)
{
    m_outline = Rect;
    update();
}

void SizingOutline::Stop()
{
    if (mouseGrabber() == this)
        releaseMouse();
    hide();
}

void SizingOutline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(QColor(0x3C, 0x3C, 0x3C), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_outline);
}

void SizingOutline::mouseMoveEvent(QMouseEvent *event)
{
    if (OnMove)
        OnMove(event->globalPosition().toPoint());
}

void SizingOutline::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && OnRelease)
        OnRelease(event->globalPosition().toPoint());
}
