/*
 * Folds and reopens the pane after a splitter handle by moving its size to or from the pane before
 * it. The handle draws the grip and turns a left press on it into ToggleFolded; the splitter keeps
 * the size from before the fold under the handle's index, which is also the index of the pane
 * after it. The folded state is worked out from that entry and the current sizes together.
 */
#include "designer/TrailingPaneSplitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

TrailingPaneSplitter::TrailingPaneSplitter(Qt::Orientation orientation, QWidget *parent)
    : TqzSplitter(orientation, parent)
{
}

bool TrailingPaneSplitter::Folded(int handleIndex) const
{
    // A pane dragged or set open again since its fold is open.
    return m_keptSizes.contains(handleIndex) && sizes().value(handleIndex) == 0;
}

void TrailingPaneSplitter::ToggleFolded(int handleIndex)
{
    // Handle 0 stands before the first pane, so there is no pane to take or give the room.
    if (handleIndex < 1 || handleIndex >= count())
        return;
    QList<int> current = sizes();
    const int before = handleIndex - 1;
    if (Folded(handleIndex)) {
        // The pane before may have shrunk since the fold: with 300 kept and 200 there, the sizes
        // asked for are 0 and 200. take() also drops the entry, so the pane no longer counts as
        // folded.
        const int taken = qMin(m_keptSizes.take(handleIndex), current[before]);
        current[handleIndex] = taken;
        current[before] -= taken;
    } else {
        // Replaces an entry left by a fold that was undone by dragging. Sizes 500 and 200 become
        // 700 and 0, so the total stays the same.
        m_keptSizes.insert(handleIndex, current[handleIndex]);
        current[before] += current[handleIndex];
        current[handleIndex] = 0;
    }
    setSizes(current);
    handle(handleIndex)->update();
}

int TrailingPaneSplitter::PaneSize(int index) const
{
    if (Folded(index))
        return m_keptSizes.value(index);
    return sizes().value(index);
}

QSplitterHandle *TrailingPaneSplitter::createHandle()
{
    return new TrailingPaneHandle(orientation(), this);
}

TrailingPaneHandle::TrailingPaneHandle(Qt::Orientation orientation, TrailingPaneSplitter *parent)
    : TqzSplitterHandle(orientation, parent)
{
}

TrailingPaneSplitter *TrailingPaneHandle::owner() const
{
    return static_cast<TrailingPaneSplitter *>(splitter());
}

int TrailingPaneHandle::index() const
{
    return splitter()->indexOf(const_cast<TrailingPaneHandle *>(this));
}

void TrailingPaneHandle::paintEvent(QPaintEvent *event)
{
    // Drawn here, not by the base handle, whose triangle follows the pane
    // before the handle.
    QSplitterHandle::paintEvent(event);
    if (!owner()->ShowGrip())
        return;
    QPainter painter(this);
    paintGrip(painter);
}

void TrailingPaneHandle::paintGrip(QPainter &painter) const
{
    const QRect grip = GripRect();
    const bool horizontal = orientation() == Qt::Horizontal;
    const bool raised = owner()->GripType() == gtRaised;
    painter.setPen(palette().color(raised ? QPalette::Light : QPalette::Dark));
    painter.drawLine(grip.topLeft(), horizontal ? grip.bottomLeft() : grip.topRight());
    painter.setPen(palette().color(raised ? QPalette::Dark : QPalette::Light));
    painter.drawLine(horizontal ? grip.topRight() : grip.bottomLeft(), grip.bottomRight());

    // The triangle points the way the next click moves the pane's edge:
    // towards the far side while the pane is open.
    const int step = owner()->Folded(index()) ? -2 : 2;
    // With step 2 in a horizontal splitter the base lies at x - 2 and the tip at x + 2, pointing
    // right; -2 swaps them, pointing left.
    const QPoint c = grip.center();
    QPolygon triangle;
    if (horizontal)
        triangle << QPoint(c.x() - step, c.y() - 4) << QPoint(c.x() + step, c.y())
                 << QPoint(c.x() - step, c.y() + 4);
    else
        triangle << QPoint(c.x() - 4, c.y() - step) << QPoint(c.x(), c.y() + step)
                 << QPoint(c.x() + 4, c.y() - step);
    const QColor fill = palette().color(underMouse() ? QPalette::Active : QPalette::Inactive,
                                        QPalette::Highlight);
    painter.setPen(fill);
    painter.setBrush(fill);
    painter.drawPolygon(triangle);
}

void TrailingPaneHandle::mousePressEvent(QMouseEvent *event)
{
    // A press on the grip ends here, so the base class does not start a drag from it.
    if (owner()->ShowGrip() && event->button() == Qt::LeftButton
        && GripRect().contains(event->position().toPoint())) {
        owner()->ToggleFolded(index());
        event->accept();
        return;
    }
    // Past the grip's own handling: a drag sizes the panes.
    QSplitterHandle::mousePressEvent(event);
}
