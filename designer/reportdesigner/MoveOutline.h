#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

// The outlines of the elements being moved, drawn over the parent of the
// pressed element (pen 3C3C3C, two pixels) at the move's current offset.
// Mouse input passes through it to the pressed element, which holds the
// mouse for the whole drag.
class MoveOutline : public QWidget
{
    Q_OBJECT

public:
    // Rects are the elements' rectangles in Parent's coordinates.
    MoveOutline(QWidget *Parent, const QList<QRect> &Rects);

    // Draws the outlines Offset away from where the elements are; the
    // outlines at the former offset are gone.
    void SetOffset(QPoint Offset);
    QPoint Offset() const { return m_offset; }
    QList<QRect> Outlines() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QRect> m_rects;
    QPoint m_offset;
};
