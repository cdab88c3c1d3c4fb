#pragma once

#include "designer/formdesign/HandlePlacement.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <array>

class QLabel;
class QWidget;
class SizingOutline;
class TqzGrabHandle;

// The eight grab handles that mark one selected control and resize it when
// a handle is dragged. The drag is tracked by three virtual operations so
// that a design surface can snap points or report the new size.
class TqzGrabHandles : public QObject
{
    Q_OBJECT

public:
    explicit TqzGrabHandles(QWidget *AControl);
    ~TqzGrabHandles() override;

    QWidget *Control() const { return FControl; }
    THandlesMode Mode() const { return FMode; }
    void SetMode(THandlesMode Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value) { FShowHint = Value; }
    bool Sizing() const { return FSizing; }

    // Places the handles around the control.
    void ResetPosition();
    // The control's rectangle in its parent's client coordinates.
    QRect ControlRectOnParent() const;

    TqzGrabHandle *Handle(THandlePosition Position) const;
    // The rectangle being dragged (screen coordinates).
    SizingRect ResizeRect() const { return FResizeRect; }
    // The size hint window while it is shown, else null.
    QLabel *HintWindow() const;

    virtual void StartSizing(THandlePosition Handle);
    // (X, Y) is the pointer's screen point.
    virtual void SizeTo(THandlePosition Handle, int X, int Y);
    virtual void EndSizing(THandlePosition Handle);

protected:
    THandlePosition FSizingHandle = hpTopLeft;
    // The screen rectangle the pointer stays in while a handle is dragged.
    QRect FClipRect;

private:
    QWidget *form() const;
    void placeHandle(TqzGrabHandle *Handle, const QRect &Visible);
    void showSizeHint(const SizingRect &Rect);
    void hideSizeHint();
    QRect onParent(const SizingRect &ScreenRect) const;
    QPoint clipped(QPoint ScreenPoint) const;

    std::array<QPointer<TqzGrabHandle>, HandleCount> FHandles;
    QPointer<QWidget> FControl;
    bool FVisible = true;
    SizingRect FResizeRect;
    THandlesMode FMode = hmBlack;
    THandlesMode FOldMode = hmBlack;
    int FControlLeft = 0;
    int FControlTop = 0;
    QRect FControlRect;
    bool FSizing = false;
    bool FShowHint = false;
    QPointer<SizingOutline> DesignCanvas;
    QPointer<QLabel> AHint;
};
