/*
 * Works out where a control's grab handles sit and how dragging one changes its rectangle, keeping
 * no state between calls. HandlePoint gives points relative to the control, while VisibleArea and
 * OnScreenOrAway work in screen coordinates, so a caller has to map a handle's point before
 * testing it. During a drag SizingRect may become reversed, and it is put in order only where a
 * reader asks for that, as SizeHintText does.
 */
#include "designer/formdesign/HandlePlacement.h"

#include <QWidget>

#include <utility>

namespace HandlePlacement {

namespace {

// The inset of the right or bottom handles of a control with a border.
constexpr int BorderInset = 3;

// All rectangles are taken in screen coordinates because each ancestor has its own origin and they
// could not be intersected otherwise.
QRect screenRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace

QPoint HandlePoint(THandlePosition Position, QSize ControlSize, QSize ClientSize)
{
    const int w = ControlSize.width();
    const int h = ControlSize.height();
    // A control 100 wide with a client width of 96 gets its right handles at 97; with equal widths
    // they sit at 100, one past the last pixel.
    const int cw = ClientSize.width() != w ? BorderInset : 0;
    const int ch = ClientSize.height() != h ? BorderInset : 0;
    switch (Position) {
    case hpTopLeft:
        return QPoint(0, 0);
    case hpTop:
        return QPoint(w / 2, 0);
    case hpTopRight:
        return QPoint(w - cw, 0);
    case hpLeft:
        return QPoint(0, h / 2);
    case hpRight:
        return QPoint(w - cw, h / 2);
    case hpBottomLeft:
        return QPoint(0, h - ch);
    case hpBottom:
        return QPoint(w / 2, h - ch);
    case hpBottomRight:
        return QPoint(w - cw, h - ch);
    }
    return QPoint();
}

QRect VisibleArea(const QWidget *Parent)
{
    QRect area(0, 0, 10000, 10000);
    if (!Parent)
        return area;
    for (const QWidget *w = Parent; w; w = w->parentWidget()) {
        area &= screenRect(w);
        // The window itself still cuts the area, but a window is not clipped by its own parent, so
        // the walk ends here.
        if (w->isWindow())
            break;
    }
    return area;
}

QPoint OnScreenOrAway(QPoint ScreenPoint, const QRect &Visible)
{
    // The extra pixel keeps the right handles of a control that fills its parent: with pixels 0 to
    // 99 visible, the handle at 100 still counts as inside.
    return Visible.adjusted(-1, -1, 1, 1).contains(ScreenPoint) ? ScreenPoint : AwayPoint;
}

bool IsCorner(THandlePosition Position)
{
    return Position == hpTopLeft || Position == hpTopRight || Position == hpBottomLeft
        || Position == hpBottomRight;
}

bool ShownInMode(THandlePosition Position, THandlesMode Mode)
{
    switch (Mode) {
    case hmBlack:
        return true;
    case hmGray:
        return IsCorner(Position);
    case hmInvisible:
        return false;
    }
    return false;
}

Qt::CursorShape SizeCursor(THandlePosition Position)
{
    switch (Position) {
    case hpTopLeft:
    case hpBottomRight:
        return Qt::SizeFDiagCursor;
    case hpTop:
    case hpBottom:
        return Qt::SizeVerCursor;
    case hpTopRight:
    case hpBottomLeft:
        return Qt::SizeBDiagCursor;
    case hpLeft:
    case hpRight:
        return Qt::SizeHorCursor;
    }
    return Qt::ArrowCursor;
}

} // namespace HandlePlacement

SizingRect SizingRect::FromRect(const QRect &Rect)
{
    // QRect::right() is left + width - 1, so the edge is computed instead: left 10 and width 20
    // give Right 30, not 29.
    return SizingRect{Rect.left(), Rect.top(), Rect.left() + Rect.width(), Rect.top() + Rect.height()};
}

// Sides may cross here, which makes Width() or Height() negative until Normalized() is applied.
void SizingRect::MoveSides(THandlePosition Position, int X, int Y)
{
    switch (Position) {
    case hpTopLeft:
        Top = Y;
        Left = X;
        break;
    case hpTop:
        Top = Y;
        break;
    case hpTopRight:
        Top = Y;
        Right = X;
        break;
    case hpLeft:
        Left = X;
        break;
    case hpRight:
        Right = X;
        break;
    case hpBottomLeft:
        Bottom = Y;
        Left = X;
        break;
    case hpBottom:
        Bottom = Y;
        break;
    case hpBottomRight:
        Bottom = Y;
        Right = X;
        break;
    }
}

SizingRect SizingRect::Normalized() const
{
    SizingRect r = *this;
    if (r.Left > r.Right)
        std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom)
        std::swap(r.Top, r.Bottom);
    return r;
}

QString SizeHintText(const SizingRect &Rect)
{
    const SizingRect r = Rect.Normalized();
    return QStringLiteral("%1 x %2").arg(r.Width()).arg(r.Height());
}
