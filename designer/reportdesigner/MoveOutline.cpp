/*
 * A see-through child widget that covers its parent and draws the moved rectangles shifted by the
 * current offset.
 */
#include "designer/reportdesigner/MoveOutline.h"

#include <QPainter>

MoveOutline::MoveOutline(QWidget *Parent, const QList<QRect> &Rects)
    : QWidget(Parent)
    , m_rects(Rects)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // The size is taken from the parent once, here; a later resize is not followed.
    setGeometry(Parent->rect());
    raise();
    show();
}

void MoveOutline::SetOffset(QPoint Offset)
{
    // The offset counts from the starting place and replaces the former one: 8 and then 16 gives
    // 16, not 24.
    m_offset = Offset;
    update();
}

QList<QRect> MoveOutline::Outlines() const
{
    QList<QRect> outlines;
    for (const QRect &rect : m_rects)
        outlines.append(rect.translated(m_offset));
    return outlines;
}

void MoveOutline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(QColor(0x3C, 0x3C, 0x3C), 2));
    painter.setBrush(Qt::NoBrush);
    for (const QRect &rect : Outlines())
        painter.drawRect(rect);
}
