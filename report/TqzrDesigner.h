#pragma once

#include "platform/streaming/Component.h"

#include <QFlags>
#include <QString>

class TqzrControl;
class TqzrCustomBand;
class TqzrPrintable;
class TqzrPage;

// The keys and mouse buttons held during a mouse event.
enum TShiftStateItem : quint8 { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
Q_DECLARE_FLAGS(TShiftState, TShiftStateItem)
Q_DECLARE_OPERATORS_FOR_FLAGS(TShiftState)

enum TqzrDesignerState { fdsNone, fdsCreating, fdsMoving };

// What the layout controls need of the report designer while its window is
// open. The engine knows only this contract; the designer implements it.
class TqzrDesigner : public TComponent
{
    Q_OBJECT

public:
    using TComponent::TComponent;

    // Creates an element of the pending class inside AParent at (X, Y).
    virtual void CreateControl(TqzrControl *AParent, int X, int Y) = 0;
    // Toggles the control's selection.
    virtual void SelectControl(TqzrControl *AControl) = 0;
    virtual void DeselectAll() = 0;
    // Starts moving the selection; c is the control under the mouse.
    virtual void StartMove(TqzrControl *c) = 0;
    virtual void DrawMove() = 0;
    virtual void EndMove() = 0;
    virtual void RepositionHandles() = 0;
    virtual void Popup(TqzrControl *c) = 0;
    virtual TqzrDesignerState GetState() = 0;
    // The class of the element to create; empty while selecting.
    virtual QString GetCreateClass() = 0;
};

// The designer whose window is open; nullptr otherwise. Read and set on the
// user-interface thread only.
TqzrDesigner *ActiveReportDesigner();
void SetActiveReportDesigner(TqzrDesigner *Designer);

// The mouse rules of the page and the bands on the design surface. Each
// does nothing while no designer is active.
namespace DesignMouse {

void PageMouseDown(TqzrPage *Page, int X, int Y);
void PageMouseUp(TqzrPage *Page);
void PageMoved(TqzrPage *Page);

// A point inside the band's collapse button toggles Collapsed; else the
// band is selected (the others deselected without Shift) and, with exactly
// the left button down, the move starts.
void BandMouseDown(TqzrCustomBand *Band, TShiftState Shift, int X, int Y, int Width);
void BandMouseMove(TqzrCustomBand *Band);
void BandMouseUp(TqzrCustomBand *Band);
void BandMoved(TqzrCustomBand *Band);

// The collapse button of a band Width pixels wide.
bool InCollapseButton(int X, int Y, int Width);

// An element: one that takes child controls creates the pending class at
// the point inside it; else the element is selected (the others deselected
// without Shift) and, with exactly the left button down, the move starts.
void ElementMouseDown(TqzrPrintable *Element, TShiftState Shift, int X, int Y);
void ElementMouseMove(TqzrPrintable *Element);
void ElementMouseUp(TqzrPrintable *Element);
void ElementMoved(TqzrPrintable *Element);
void ElementContextMenu(TqzrPrintable *Element);

} // namespace DesignMouse
