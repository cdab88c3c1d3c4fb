/*
 * Surrounds a control with grab handles and resizes it by dragging. StartSizing hides the handles
 * and records the control's screen rectangle, SizeTo moves the dragged sides of that rectangle and
 * redraws an outline and a size hint, and EndSizing gives the result to the control. The control
 * itself keeps its geometry until the end. FSizing guards the sequence: SizeTo and EndSizing do
 * nothing outside a drag.
 */
#include "designer/formdesign/TqzGrabHandles.h"

#include "designer/formdesign/SizingOutline.h"
#include "designer/formdesign/TqzGrabHandle.h"

#include <QCursor>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace {

// The size hint sits this far right of and below the pointer.
constexpr int HintOffset = 16;
constexpr int HintMaxWidth = 1000;

} // namespace

TqzGrabHandles::TqzGrabHandles(QWidget *AControl)
    : FControl(AControl)
{
    for (int i = 0; i < HandleCount; ++i)
        FHandles[i] = new TqzGrabHandle(this, THandlePosition(i));
    ResetPosition();
}

TqzGrabHandles::~TqzGrabHandles()
{
    if (DesignCanvas)
        DesignCanvas->Stop();
    // The handles are children of the control's window and may have been deleted with it; their
    // pointers are then null and delete does nothing.
    for (const QPointer<TqzGrabHandle> &handle : FHandles)
        delete handle.data();
    delete DesignCanvas.data();
    delete AHint.data();
}

TqzGrabHandle *TqzGrabHandles::Handle(THandlePosition Position) const
{
    return FHandles[Position];
}

QLabel *TqzGrabHandles::HintWindow() const
{
    return AHint && AHint->isVisible() ? AHint.data() : nullptr;
}

QWidget *TqzGrabHandles::form() const
{
    return FControl ? FControl->window() : nullptr;
}

void TqzGrabHandles::SetMode(THandlesMode Value)
{
    if (Value == FMode)
        return;
    FMode = Value;
    for (const QPointer<TqzGrabHandle> &handle : FHandles)
        if (handle)
            handle->SetMode(Value);
    if (FControl) {
        if (FControl->parentWidget())
            FControl->parentWidget()->update();
        FControl->update();
    }
}

void TqzGrabHandles::ResetPosition()
{
    // While the handles are not visible their places are not updated.
    if (!FControl || !FVisible)
        return;
    const QRect visible = HandlePlacement::VisibleArea(FControl->parentWidget());
    for (const QPointer<TqzGrabHandle> &handle : FHandles)
        if (handle)
            placeHandle(handle, visible);
    FControlLeft = FControl->x();
    FControlTop = FControl->y();
    FControlRect = FControl->contentsRect();
}

void TqzGrabHandles::placeHandle(TqzGrabHandle *Handle, const QRect &Visible)
{
    const QPoint relative =
        HandlePlacement::HandlePoint(Handle->Position(), FControl->size(), FControl->contentsRect().size());
    const QPoint screen = HandlePlacement::OnScreenOrAway(FControl->mapToGlobal(relative), Visible);
    QWidget *const window = form();
    // AwayPoint is a marker and not a screen position, so it is passed on unmapped.
    const QPoint onForm = screen == HandlePlacement::AwayPoint ? screen : window->mapFromGlobal(screen);
    Handle->PlaceAt(window, onForm);
}

QRect TqzGrabHandles::ControlRectOnParent() const
{
    return FControl ? FControl->geometry() : QRect();
}

QRect TqzGrabHandles::onParent(const SizingRect &ScreenRect) const
{
    // Needs a control; the callers check for one. A control without a parent is placed in screen
    // coordinates, so its rectangle is used as it is.
    QWidget *const parent = FControl->parentWidget();
    const QRect rect = ScreenRect.ToRect();
    return parent ? QRect(parent->mapFromGlobal(rect.topLeft()), rect.size()) : rect;
}

QPoint TqzGrabHandles::clipped(QPoint ScreenPoint) const
{
    // An empty clip rectangle means no limit. Otherwise right and bottom are inclusive: left 100
    // and width 200 turn x = 350 into 299.
    if (FClipRect.isEmpty())
        return ScreenPoint;
    return QPoint(std::clamp(ScreenPoint.x(), FClipRect.left(), FClipRect.right()),
                  std::clamp(ScreenPoint.y(), FClipRect.top(), FClipRect.bottom()));
}

void TqzGrabHandles::StartSizing(THandlePosition Handle)
{
    if (!FControl)
        return;
    FSizingHandle = Handle;
    // Saved before the handles are hidden, so that EndSizing can restore the mode.
    FOldMode = FMode;
    SetMode(hmInvisible);
    QWidget *const parent = FControl->parentWidget() ? FControl->parentWidget() : form();
    FClipRect = HandlePlacement::VisibleArea(FControl->parentWidget());
    FResizeRect = SizingRect::FromRect(QRect(FControl->mapToGlobal(QPoint(0, 0)), FControl->size()));
    FSizing = true;
    if (!DesignCanvas) {
        DesignCanvas = new SizingOutline(parent);
        DesignCanvas->OnMove = [this](QPoint point) {
            // Moves seen by the outline are clipped to the parent's visible area before they reach
            // SizeTo, which does no clipping itself.
            const QPoint p = clipped(point);
            SizeTo(FSizingHandle, p.x(), p.y());
        };
        DesignCanvas->OnRelease = [this](QPoint) { EndSizing(FSizingHandle); };
    }
    DesignCanvas->Start(onParent(FResizeRect));
    if (FShowHint)
        showSizeHint(SizingRect{0, 0, FControl->width(), FControl->height()});
}

void TqzGrabHandles::SizeTo(THandlePosition Handle, int X, int Y)
{
    if (!FSizing || !FControl)
        return;
    SizingRect moved = FResizeRect;
    moved.MoveSides(Handle, X, Y);
    // Nothing is redrawn when the sides did not move, which spares the hint needless hiding and
    // showing.
    if (moved == FResizeRect)
        return;
    hideSizeHint();
    FResizeRect = moved;
    // Only the outline gets the normalized copy. FResizeRect keeps crossed sides as they are, so a
    // drag past the opposite side can come back.
    if (DesignCanvas)
        DesignCanvas->SetOutline(onParent(FResizeRect.Normalized()));
    if (FShowHint)
        showSizeHint(FResizeRect);
}

void TqzGrabHandles::EndSizing(THandlePosition)
{
    if (!FSizing)
        return;
    hideSizeHint();
    // Cleared before the outline is stopped, so that a second call during the clean-up returns at
    // the check above.
    FSizing = false;
    if (DesignCanvas)
        DesignCanvas->Stop();
    FClipRect = QRect();
    if (FControl) {
        FResizeRect = FResizeRect.Normalized();
        FControl->setGeometry(onParent(FResizeRect));
        // The control has moved or changed size, so the handles are placed anew before the old
        // mode shows them again.
        ResetPosition();
    }
    SetMode(FOldMode);
    if (FControl)
        FControl->update();
    // The release that ends the drag may still be inside the outline's handler.
    if (DesignCanvas)
        DesignCanvas->deleteLater();
    // Forgotten at once, so that the next drag creates a new outline instead of using one that
    // waits for deletion.
    DesignCanvas = nullptr;
}

void TqzGrabHandles::showSizeHint(const SizingRect &Rect)
{
    if (!AHint) {
        // The tool tip flag makes the label a window of its own, so it can reach beyond the form
        // that owns it.
        AHint = new QLabel(form(), Qt::ToolTip);
        AHint->setMargin(2);
    }
    AHint->setText(SizeHintText(Rect));
    const QSize size = AHint->sizeHint();
    AHint->resize(std::min(size.width(), HintMaxWidth), size.height());
    AHint->move(QCursor::pos() + QPoint(HintOffset, HintOffset));
    AHint->show();
}

void TqzGrabHandles::hideSizeHint()
{
    if (AHint)
        AHint->hide();
}
