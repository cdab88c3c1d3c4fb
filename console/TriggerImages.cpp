/*
 * Draws the console's trigger icons in code, so no image files are needed. Each drawing function
 * hands its strokes to paint, which supplies a transparent pixmap and returns the icon. The public
 * functions keep the finished icons in static variables, drawn on the first call, when the GUI
 * application that pixmaps need must already exist.
 */
#include "console/TriggerImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>

namespace {

// The drawings use fixed coordinates on this 32 by 32 grid, so changing the size alone would crop
// them or leave a margin.
constexpr int Size = 32;

// The painter is ended before the pixmap goes into the icon, because a pixmap should not be copied
// while it is being painted on.
QIcon paint(const std::function<void(QPainter &)> &draw)
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return QIcon(pixmap);
}

// The upper edge runs at y 8 up to x 12 and slopes down to y 11 at x 15, which forms the folder's
// tab.
QIcon folder()
{
    return paint([](QPainter &p) {
        p.setPen(QPen(QColor(0x9a, 0x6b, 0x12), 1.5));
        p.setBrush(QColor(0xf2, 0xc1, 0x4e));
        QPainterPath path;
        path.moveTo(3, 8);
        path.lineTo(12, 8);
        path.lineTo(15, 11);
        path.lineTo(29, 11);
        path.lineTo(29, 26);
        path.lineTo(3, 26);
        path.closeSubpath();
        p.drawPath(path);
    });
}

QIcon clockFace()
{
    return paint([](QPainter &p) {
        p.setPen(QPen(QColor(0x1f, 0x4e, 0x8c), 2));
        p.setBrush(QColor(0xe8, 0xf0, 0xfb));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        // Both hands start at the centre (16, 16): one points straight up, the other to about four
        // o'clock.
        p.drawLine(QPointF(16, 16), QPointF(16, 8));
        p.drawLine(QPointF(16, 16), QPointF(22, 19));
    });
}

QIcon phone()
{
    return paint([](QPainter &p) {
        p.setPen(QPen(QColor(0x2d, 0x2d, 0x2d), 1.5));
        p.setBrush(QColor(0x4a, 0x9d, 0x5b));
        p.drawRoundedRect(QRectF(9, 2, 14, 28), 3, 3);
        p.setBrush(QColor(0xf4, 0xf8, 0xf4));
        p.drawRect(QRectF(11, 6, 10, 18));
        p.drawEllipse(QRectF(14.5, 25.5, 3, 3));
    });
}

QIcon plain()
{
    return paint([](QPainter &p) {
        p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.5));
        p.setBrush(QColor(0xdd, 0xdd, 0xdd));
        p.drawRoundedRect(QRectF(5, 5, 22, 22), 4, 4);
    });
}

QIcon warning()
{
    return paint([](QPainter &p) {
        p.setPen(QPen(QColor(0x8a, 0x5a, 0x00), 1.5));
        p.setBrush(QColor(0xff, 0xc8, 0x2e));
        QPainterPath path;
        path.moveTo(16, 3);
        path.lineTo(30, 28);
        path.lineTo(2, 28);
        path.closeSubpath();
        p.drawPath(path);
        // A wider pen draws the exclamation mark: a bar from y 11 to 20 and a dot at 24.5.
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(QPointF(16, 11), QPointF(16, 20));
        p.drawPoint(QPointF(16, 24.5));
    });
}

} // namespace

// An index without an entry in the map gets the plain icon, so a trigger kind with no drawing of
// its own still shows one.
QIcon TriggerImages::Image(int Index)
{
    static const std::map<int, QIcon> images = {
        {Group, folder()}, {TimeTrigger, clockFace()}, {MobileAppTrigger, phone()}};
    const auto found = images.find(Index);
    if (found != images.end())
        return found->second;
    static const QIcon other = plain();
    return other;
}

QIcon TriggerImages::Warning()
{
    static const QIcon image = warning();
    return image;
}
