/*
 * Draws one handle and passes its mouse events to the owning TqzGrabHandles, which does the
 * resizing. Mode and position together decide whether the handle is shown, and only hmBlack lets a
 * press start a drag.
 */
#include "designer/formdesign/TqzGrabHandle.h"

#include "designer/formdesign/TqzGrabHandles.h"

#include <QMouseEvent>
#include <QPainter>

TqzGrabHandle::TqzGrabHandle(TqzGrabHandles *AOwner, THandlePosition APosition)
    : FOwner(AOwner)
    , FPosition(APosition)
{
    // The owner is not the widget parent: a handle has no parent until PlaceAt puts it into a
    // window.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    resize(1, 1);
    setCursor(HandlePlacement::SizeCursor(FPosition));
}

void TqzGrabHandle::SetMode(THandlesMode Mode)
{
    FMode = Mode;
    FCanResize = Mode == hmBlack;
    if (FCanResize)
        setCursor(HandlePlacement::SizeCursor(FPosition));
    else
        unsetCursor();
    // Showing a widget without a parent would open it as a window of its own.
    if (parentWidget())
        showForMode();
    update();
}

void TqzGrabHandle::PlaceAt(QWidget *Form, QPoint Point)
{
    if (parentWidget() != Form)
        setParent(Form);
    // With a size of 6, a handle for point (100, 50) starts at (97, 47).
    const int half = HandleSize / 2;
    setGeometry(Point.x() - half, Point.y() - half, HandleSize, HandleSize);
    raise();
    // setParent hides a widget, so visibility is set again after the move.
    showForMode();
}

void TqzGrabHandle::showForMode()
{
    setVisible(HandlePlacement::ShownInMode(FPosition, FMode));
}

void TqzGrabHandle::paintEvent(QPaintEvent *)
{
    if (FMode == hmInvisible)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), FMode == hmBlack ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80));
}

void TqzGrabHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && FCanResize)
        FOwner->StartSizing(FPosition);
}

void TqzGrabHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!FOwner->Sizing())
        return;
    const QPoint point = event->globalPosition().toPoint();
    FOwner->SizeTo(FPosition, point.x(), point.y());
}

void TqzGrabHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && FOwner->Sizing())
        FOwner->EndSizing(FPosition);
}
