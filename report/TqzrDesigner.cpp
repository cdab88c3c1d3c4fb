/*
 * Routes mouse events on the page, its bands and its elements to the one active designer, held in
 * a guarded static pointer. Each handler fetches that pointer anew and has no effect when it is
 * null. A press creates the pending class, toggles a band's collapse, or selects and perhaps
 * starts a move. Later move and release events act only in the state fdsMoving, so the designer's
 * own state links the three events.
 */
#include "report/TqzrDesigner.h"

#include "report/TqzrCustomBand.h"
#include "report/TqzrPage.h"
#include "report/TqzrPrintable.h"

#include <QPointer>

namespace {

QPointer<TqzrDesigner> &ActiveDesigner()
{
    // QPointer turns null by itself when the designer is destroyed, so a closed designer leaves no
    // dangling pointer here.
    static QPointer<TqzrDesigner> designer;
    return designer;
}

} // namespace

TqzrDesigner *ActiveReportDesigner()
{
    return ActiveDesigner().data();
}

void SetActiveReportDesigner(TqzrDesigner *Designer)
{
    ActiveDesigner() = Designer;
}

namespace DesignMouse {

void PageMouseDown(TqzrPage *Page, int X, int Y)
{
    TqzrDesigner *designer = ActiveReportDesigner();
    if (!designer)
        return;
    if (!designer->GetCreateClass().isEmpty()) {
        designer->CreateControl(Page, X, Y);
        return;
    }
    // SelectControl toggles, so an already selected page would lose its selection without this
    // call.
    designer->DeselectAll();
    designer->SelectControl(Page);
}

void PageMouseUp(TqzrPage *)
{
    TqzrDesigner *designer = ActiveReportDesigner();
    if (designer && designer->GetState() == fdsMoving)
        designer->EndMove();
}

void PageMoved(TqzrPage *)
{
    if (TqzrDesigner *designer = ActiveReportDesigner())
        designer->RepositionHandles();
}

bool InCollapseButton(int X, int Y, int Width)
{
    // Both edges count: a band 300 wide has its button at X 280 to 295 and Y 6 to 21, 16 by 16
    // pixels.
    return X >= Width - 20 && X <= Width - 5 && Y >= 6 && Y <= 21;
}

void BandMouseDown(TqzrCustomBand *Band, TShiftState Shift, int X, int Y, int Width)
{
    TqzrDesigner *designer = ActiveReportDesigner();
    if (!designer)
        return;
    if (!designer->GetCreateClass().isEmpty()) {
        designer->CreateControl(Band, X, Y);
        return;
    }
    // Tested after the pending class, so creating wins over collapsing, and before the selection,
    // which a click on the button leaves as it was.
    if (InCollapseButton(X, Y, Width)) {
        Band->SetCollapsed(!Band->Collapsed());
        return;
    }
    if (!Shift.testFlag(ssShift))
        designer->DeselectAll();
    designer->SelectControl(Band);
    // Equality, not testFlag: Shift with the left button extends the selection but starts no move.
    if (Shift == TShiftState(ssLeft))
        designer->StartMove(Band);
}

void BandMouseMove(TqzrCustomBand *)
{
    TqzrDesigner *designer = ActiveReportDesigner();
    if (designer && designer->GetState() == fdsMoving)
        designer->DrawMove();
}

void BandMouseUp(TqzrCustomBand *)
{
    TqzrDesigner *designer = ActiveReportDesigner();
    if (designer && designer->GetState() == fdsMoving)
        designer->EndMove();
}

void BandMoved(TqzrCustomBand *)
{
    if (TqzrDesigner *designer = ActiveReportDesigner())
        designer->RepositionHandles();
}

void ElementMouseDown(TqzrPrintable *Element, TShiftState Shift, int X, int Y)
{
    TqzrDesigner *designer = ActiveReportDesigner();
    if (!designer)
        return;
    // An element that takes no children is selected even while a class is pending.
    if (Element->AcceptsControls() && !designer->GetCreateClass().isEmpty()) {
        designer->CreateControl(Element, X, Y);
        return;
    }
    if (!Shift.testFlag(ssShift))
        designer->DeselectAll();
    designer->SelectControl(Element);
    if (Shift == TShiftState(ssLeft))
        designer->StartMove(Element);
}

void ElementMouseMove(TqzrPrintable *)
{
    TqzrDesigner *designer = ActiveReportDesigner();
    if (designer && designer->GetState() == fdsMoving)
        designer->DrawMove();
}

void ElementMouseUp(TqzrPrintable *)
{
    TqzrDesigner *designer = ActiveReportDesigner();
    if (designer && designer->GetState() == fdsMoving)
        designer->EndMove();
}

void ElementMoved(TqzrPrintable *)
{
    if (TqzrDesigner *designer = ActiveReportDesigner())
        designer->RepositionHandles();
}

void ElementContextMenu(TqzrPrintable *Element)
{
    if (TqzrDesigner *designer = ActiveReportDesigner())
        designer->Popup(Element);
}

} // namespace DesignMouse
