/*
 * Gives each splitter handle a clickable grip that collapses the control before it and later
 * restores it. The splitter holds the shared state: the grip settings and a map of kept sizes
 * keyed by handle index. The handles store only their hover flag and ask the splitter for the rest
 * when they paint or are pressed. A left press inside the grip goes to ToggleClosed, which
 * rewrites the size list and repaints the handle; other presses fall through to the normal drag.
 */
#include "core/gui/TqzSplitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace {
constexpr int GripLength = 30;
}

TqzSplitter::TqzSplitter(Qt::Orientation orientation, QWidget *parent)
    : QSplitter(orientation, parent)
{
    // The triangle is 5 pixels across the handle, so a thinner style default is raised to 6 while
    // a wider one is kept.
    setHandleWidth(qMax(handleWidth(), 6));
}

void TqzSplitter::SetShowGrip(bool show)
{
    m_showGrip = show;
    // Starts at 1 because QSplitter always hides the handle with index 0.
    for (int i = 1; i < count(); ++i)
        handle(i)->update();
}

void TqzSplitter::SetGripType(TGripType type)
{
    m_gripType = type;
    for (int i = 1; i < count(); ++i)
        handle(i)->update();
}

bool TqzSplitter::Closed(int handleIndex) const
{
    // The state is the presence of a map entry, not a size of 0: a control dragged down to nothing
    // by hand does not count as closed.
    return m_keptSizes.contains(handleIndex);
}

void TqzSplitter::ToggleClosed(int handleIndex)
{
    if (handleIndex < 1 || handleIndex >= count())
        return;
    // Space only moves between the two neighbours, so the total stays the same. With sizes 200 and
    // 300, closing gives 0 and 500 and keeps 200; opening gives 200 and 300 again.
    QList<int> current = sizes();
    const int closing = handleIndex - 1;
    if (Closed(handleIndex)) {
        const int kept = m_keptSizes.take(handleIndex);
        // The next control may have shrunk meanwhile: with 200 kept and only 150 there, 150 is
        // taken, so no size goes negative.
        const int taken = qMin(kept, current[handleIndex]);
        current[closing] = taken;
        current[handleIndex] -= taken;
    } else {
        m_keptSizes.insert(handleIndex, current[closing]);
        current[handleIndex] += current[closing];
        current[closing] = 0;
    }
    setSizes(current);
    handle(handleIndex)->update();
}

QSplitterHandle *TqzSplitter::createHandle()
{
    return new TqzSplitterHandle(orientation(), this);
}

TqzSplitterHandle::TqzSplitterHandle(Qt::Orientation orientation, TqzSplitter *parent)
    : QSplitterHandle(orientation, parent)
{
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
}

TqzSplitter *TqzSplitterHandle::owner() const
{
    // The cast holds because the constructor accepts only a TqzSplitter as parent.
    return static_cast<TqzSplitter *>(splitter());
}

int TqzSplitterHandle::index() const
{
    // QSplitter::indexOf finds handles as well as widgets. It takes a non-const pointer, hence the
    // cast.
    return splitter()->indexOf(const_cast<TqzSplitterHandle *>(this));
}

QRect TqzSplitterHandle::GripRect() const
{
    // A horizontal splitter has upright handles, so the grip runs along the height: a handle 200
    // high has it from 85 on.
    if (orientation() == Qt::Horizontal)
        return QRect(0, (height() - GripLength) / 2, width(), GripLength);
    return QRect((width() - GripLength) / 2, 0, GripLength, height());
}

void TqzSplitterHandle::paintEvent(QPaintEvent *event)
{
    QSplitterHandle::paintEvent(event);
    if (!owner()->ShowGrip())
        return;
    QPainter painter(this);
    const QRect grip = GripRect();
    const bool raised = owner()->GripType() == gtRaised;
    // Only the two long edges are drawn. Light before dark looks raised; swapping the colours
    // looks sunken.
    painter.setPen(palette().color(raised ? QPalette::Light : QPalette::Dark));
    painter.drawLine(grip.topLeft(), orientation() == Qt::Horizontal ? grip.bottomLeft() : grip.topRight());
    painter.setPen(palette().color(raised ? QPalette::Dark : QPalette::Light));
    painter.drawLine(orientation() == Qt::Horizontal ? grip.topRight() : grip.bottomLeft(), grip.bottomRight());

    // The triangle points the way the next click moves the control's edge.
    const bool closed = owner()->Closed(index());
    const QPoint c = grip.center();
    QPolygon triangle;
    if (orientation() == Qt::Horizontal) {
        // The sign turns the triangle round: with -2 the tip lies left of the centre, with 2 right
        // of it.
        const int dx = closed ? 2 : -2;
        triangle << QPoint(c.x() - dx, c.y() - 4) << QPoint(c.x() + dx, c.y()) << QPoint(c.x() - dx, c.y() + 4);
    } else {
        const int dy = closed ? 2 : -2;
        triangle << QPoint(c.x() - 4, c.y() - dy) << QPoint(c.x(), c.y() + dy) << QPoint(c.x() + 4, c.y() - dy);
    }
    const QColor fill = palette().color(m_hovered ? QPalette::Active : QPalette::Inactive,
                                        QPalette::Highlight);
    painter.setPen(fill);
    painter.setBrush(fill);
    painter.drawPolygon(triangle);
}

void TqzSplitterHandle::mousePressEvent(QMouseEvent *event)
{
    // A press taken here never reaches the base class, so it cannot also start a drag.
    if (owner()->ShowGrip() && event->button() == Qt::LeftButton
        && GripRect().contains(event->position().toPoint())) {
        owner()->ToggleClosed(index());
        event->accept();
        return;
    }
    QSplitterHandle::mousePressEvent(event);
}

void TqzSplitterHandle::enterEvent(QEnterEvent *event)
{
    // The flag selects the triangle's colour in paintEvent, so each change needs a repaint.
    m_hovered = true;
    update();
    QSplitterHandle::enterEvent(event);
}

void TqzSplitterHandle::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QSplitterHandle::leaveEvent(event);
}
