#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>

class QWidget;

// Where the eight grab handles of a control sit, and the rectangle a handle
// drag moves: the geometry of the grab handles without any widget.

enum THandlePosition { hpTopLeft, hpTop, hpTopRight, hpLeft, hpRight, hpBottomLeft, hpBottom, hpBottomRight };

enum THandlesMode {
    hmBlack,     // black handles, resizing allowed
    hmGray,      // grey corner handles only, no resizing
    hmInvisible  // no handles
};

inline constexpr int HandleCount = 8;
inline constexpr int HandleSize = 6;

namespace HandlePlacement {

// A handle's point relative to the control's top-left corner. A control whose
// client area is narrower (lower) than the control has a border, and its
// right (bottom) handles sit 3 pixels inside the outer edge.
QPoint HandlePoint(THandlePosition Position, QSize ControlSize, QSize ClientSize);

// The part of Parent that the user can see, in screen coordinates: Parent's
// rectangle cut by the client area of every ancestor up to its window.
QRect VisibleArea(const QWidget *Parent);

// ScreenPoint when it lies in Visible grown by one pixel, else a point far
// off the screen (-10000, -10000).
QPoint OnScreenOrAway(QPoint ScreenPoint, const QRect &Visible);
inline const QPoint AwayPoint(-10000, -10000);

bool IsCorner(THandlePosition Position);
// Whether a handle in that position is shown in Mode.
bool ShownInMode(THandlePosition Position, THandlesMode Mode);
Qt::CursorShape SizeCursor(THandlePosition Position);

} // namespace HandlePlacement

// The rectangle of a handle drag, with edges as the window system keeps them:
// right and bottom lie just outside, so the width is Right - Left.
struct SizingRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static SizingRect FromRect(const QRect &Rect);
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    // Moves the sides that the handle in Position governs to (X, Y).
    void MoveSides(THandlePosition Position, int X, int Y);
    // Left and right (top and bottom) swapped when reversed.
    SizingRect Normalized() const;
    QRect ToRect() const { return QRect(Left, Top, Width(), Height()); }
    bool operator==(const SizingRect &) const = default;
};

// The size hint shown while dragging: "W x H" of the normalised rectangle.
QString SizeHintText(const SizingRect &Rect);
