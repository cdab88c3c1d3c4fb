#pragma once

#include "designer/formdesign/TqzGrabHandles.h"
#include "report/TqzrControl.h"

#include <QPointer>

class TqzrReportDesigner;

// The grab handles of one selected element of the report designer. They
// mark the element's view on the design surface; a handle drag goes in grid
// steps when the designer snaps to the grid, and its end writes the new
// bounds into the element and tells the designer.
class TqzrHandles : public TqzGrabHandles
{
    Q_OBJECT

public:
    // AView is the element's widget on the design surface (nullptr when the
    // element is not shown).
    TqzrHandles(TqzrReportDesigner *ADesigner, TqzrControl *AElement, QWidget *AView);

    TqzrReportDesigner *Designer() const { return FDesigner; }
    TqzrControl *Element() const { return FElement.data(); }

    void SizeTo(THandlePosition Handle, int X, int Y) override;
    void EndSizing(THandlePosition Handle) override;

private:
    TqzrReportDesigner *FDesigner;
    QPointer<TqzrControl> FElement;
};
