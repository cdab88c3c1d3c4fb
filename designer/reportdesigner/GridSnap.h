#pragma once

#include <QPoint>

// A screen point on the design grid: each coordinate divided by its grid
// step (truncated towards zero) and multiplied again. Moves and handle drags
// therefore go in whole grid steps of the mouse; elements are not aligned to
// a grid of their own.
inline QPoint SnapToGridPoint(QPoint Point, int GridX, int GridY)
{
    return QPoint(Point.x() / GridX * GridX, Point.y() / GridY * GridY);
}
