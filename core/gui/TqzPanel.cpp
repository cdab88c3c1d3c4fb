/*
 * Paints the frame from the outside in, each step working on the rectangle left by the one before,
 * and draws the caption in what remains. The setters store a value and ask for a repaint.
 * FrameInterior() works out the same insets without painting, so a change to the frame's widths
 * has to be made in both places.
 */
#include "core/gui/TqzPanel.h"

#include <QPainter>

namespace {

// Draws one bevel around r and returns the rectangle inside it.
QRect drawBevel(QPainter &painter, QRect r, TBevelCut bevel, const QPalette &palette)
{
    if (bevel == bvNone)
        return r;
    const QColor light = palette.color(QPalette::Light);
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor topLeft = bevel == bvLowered ? shadow : light;
    const QColor bottomRight = bevel == bvLowered ? light : shadow;
    painter.setPen(topLeft);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn second, so the bottom left and top right corners take this colour.
    painter.setPen(bottomRight);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    return r.adjusted(1, 1, -1, -1);
}

} // namespace

TqzCustomPanel::TqzCustomPanel(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent() draws no background, so the colour of the border between the bevels comes from
    // this fill.
    setAutoFillBackground(true);
}

void TqzCustomPanel::SetBevelOuter(TBevelCut bevel)
{
    m_bevelOuter = bevel;
    update();
}

void TqzCustomPanel::SetBevelInner(TBevelCut bevel)
{
    m_bevelInner = bevel;
    update();
}

void TqzCustomPanel::SetBorderWidth(int width)
{
    m_borderWidth = qMax(0, width);
    update();
}

void TqzCustomPanel::SetCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TqzCustomPanel::SetAlignment(Qt::Alignment alignment)
{
    // Vertical flags are dropped because paintEvent() adds its own vertical centring.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

QRect TqzCustomPanel::FrameInterior() const
{
    // Each visible bevel takes one pixel: with both bevels and a border width of 3 the inset is 5,
    // which leaves 90 x 30 of a 100 x 40 panel.
    const int bevels = (m_bevelOuter != bvNone ? 1 : 0) + (m_bevelInner != bvNone ? 1 : 0);
    const int inset = bevels + m_borderWidth;
    return rect().adjusted(inset, inset, -inset, -inset);
}

void TqzCustomPanel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QRect r = drawBevel(painter, rect(), m_bevelOuter, palette());
    r = r.adjusted(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    r = drawBevel(painter, r, m_bevelInner, palette());
    if (m_caption.isEmpty())
        return;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(r, int(m_alignment | Qt::AlignVCenter | Qt::TextSingleLine), m_caption);
}
