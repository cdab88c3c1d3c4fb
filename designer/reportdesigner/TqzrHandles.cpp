/*
 * Snaps a handle drag to the grid before the base class resizes, and passes the finished drag on
 * to the designer.
 */
#include "designer/reportdesigner/TqzrHandles.h"

#include "designer/reportdesigner/GridSnap.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"

TqzrHandles::TqzrHandles(TqzrReportDesigner *ADesigner, TqzrControl *AElement, QWidget *AView)
    : TqzGrabHandles(AView)
    , FDesigner(ADesigner)
    , FElement(AElement)
{
}

void TqzrHandles::SizeTo(THandlePosition Handle, int X, int Y)
{
    QPoint point(X, Y);
    if (FDesigner->SnapToGrid())
        point = SnapToGridPoint(point, FDesigner->GridX(), FDesigner->GridY());
    TqzGrabHandles::SizeTo(Handle, point.x(), point.y());
}

void TqzrHandles::EndSizing(THandlePosition Handle)
{
    // Without a drag in progress nothing is reported, so ElementSized does not mark the design
    // modified.
    if (!Sizing())
        return;
    FDesigner->SetState(fdsNone);
    TqzGrabHandles::EndSizing(Handle);
    FDesigner->ElementSized(this);
}
