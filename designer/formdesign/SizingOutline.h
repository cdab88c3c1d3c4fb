#pragma once

#include <QRect>
#include <QWidget>

#include <functional>

// The outline of a control being resized, drawn over the control's parent
// (pen 3C3C3C, two pixels). While it is shown it holds the mouse, so every
// move and the release of the drag reach it wherever the pointer goes.
class SizingOutline : public QWidget
{
    Q_OBJECT

public:
    explicit SizingOutline(QWidget *Parent);

    // Shows the outline of Rect (parent coordinates) and takes the mouse.
    void Start(const QRect &Rect);
    void SetOutline(const QRect &Rect);
    QRect Outline() const { return m_outline; }
    // Hides the outline and gives the mouse back.
    void Stop();

    // Screen points of the pointer while it moves and where it is released.
    std::function<void(QPoint)> OnMove;
    std::function<void(QPoint)> OnRelease;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRect m_outline;
};
