/*
 * Paints a small picture of how three-page copies leave the printer: two stacks of 1, 2, 3 when
 * collated, otherwise three pairs of equal pages. SetCollated switches between them and asks for a
 * repaint only on a change.
 */
#include "report/preview/CollationPicture.h"

#include <QPainter>

namespace {

void drawSheet(QPainter &painter, int x, int y, int number)
{
    // An outline drawn with a one-pixel pen covers one pixel more than the size given, so this
    // makes 15 by 22.
    painter.drawRect(x, y, 15 - 1, 22 - 1);
    const QFontMetrics metrics(painter.font());
    painter.drawText(x + 6, y + 5 + metrics.ascent(), QString::number(number));
}

} // namespace

CollationPicture::CollationPicture(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(100, 55);
}

void CollationPicture::SetCollated(bool Value)
{
    if (Value == m_collated)
        return;
    m_collated = Value;
    update();
}

void CollationPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont small = font();
    small.setPointSize(4);
    painter.setFont(small);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    if (m_collated) {
        for (int stack : {0, 50}) {
            // Sheets are drawn from back to front; the white fill of each covers part of the one
            // behind, leaving page 1 on top.
            drawSheet(painter, stack + 20, 10, 3);
            drawSheet(painter, stack + 10, 20, 2);
            drawSheet(painter, stack + 0, 30, 1);
        }
        return;
    }
    for (int i = 0; i < 3; ++i) {
        drawSheet(painter, 30 * i + 10, 10, i + 1);
        drawSheet(painter, 30 * i, 20, i + 1);
    }
}
