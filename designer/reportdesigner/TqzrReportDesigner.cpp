/*
 * Turns the mouse work on the design surface into changes of the layout and tells the window about
 * them through callbacks. The selection list is the shared state: selecting adds a handles object,
 * deselecting deletes it, and moves act on its entries. A move runs as StartMove, DrawMove and
 * EndMove in that order, and the elements themselves change only in EndMove. After a change of the
 * layout the surface is synced first and the handles follow, because they sit on the surface's
 * views.
 */
#include "designer/reportdesigner/TqzrReportDesigner.h"

#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "designer/formdesign/HandlePlacement.h"
#include "designer/reportdesigner/DesignControlView.h"
#include "designer/reportdesigner/ElementClipboard.h"
#include "designer/reportdesigner/EventProcedures.h"
#include "designer/reportdesigner/GridSnap.h"
#include "designer/reportdesigner/MoveOutline.h"
#include "designer/reportdesigner/ReportDesignerTexts.h"
#include "designer/reportdesigner/ReportPageView.h"
#include "designer/reportdesigner/TqzrDesignForm.h"
#include "designer/reportdesigner/TqzrHandles.h"
#include "platform/streaming/ClassRegistry.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrForm.h"
#include "report/TqzrPage.h"
#include "report/TqzrPrintable.h"
#include "report/TqzrReport.h"

#include <QScopeGuard>

#include <algorithm>
#include <limits>
#include <memory>

namespace T = ReportDesignerTexts;

namespace {

// Returns a reference, so the constructor and destructor assign through it.
TqzrReportDesigner *&TheInstance()
{
    static TqzrReportDesigner *instance = nullptr;
    return instance;
}

// Refuses a second designer before anything of it is built.
QObject *NoOtherDesigner(QObject *owner)
{
    // The throw comes while the base class argument is evaluated, so this object's destructor
    // never runs and the first designer stays registered.
    if (TheInstance())
        throw Exception(T::AlreadyPresent);
    return owner;
}

} // namespace

TqzrReportDesigner::TqzrReportDesigner(QObject *owner)
    : TqzrDesigner(NoOtherDesigner(owner))
{
    TheInstance() = this;
}

TqzrReportDesigner::~TqzrReportDesigner()
{
    DeselectAll();
    FCustomMenus.clear();
    FreeDesignForm();
    if (ActiveReportDesigner() == this)
        SetActiveReportDesigner(nullptr);
    TheInstance() = nullptr;
}

TqzrReportDesigner *TqzrReportDesigner::Instance()
{
    return TheInstance();
}

TqzrControl *TqzrReportDesigner::GetSelected(int Index) const
{
    // An index outside the list yields nullptr from value(), and a destroyed element yields
    // nullptr through its QPointer, so callers must test the result.
    const TqzrHandles *handles = FSelectedControls.value(Index);
    return handles ? handles->Element() : nullptr;
}

void TqzrReportDesigner::Execute()
{
    if (!FReport)
        throw Exception(T::ReportNotAssigned);
    SetActiveReportDesigner(this);
    // Runs when exec() throws as well. The form is declared after the guard and so is destroyed
    // first, while this designer is still the active one.
    const auto inactive = qScopeGuard([] { SetActiveReportDesigner(nullptr); });
    TqzrDesignForm form(this);
    form.exec();
}

TqzrForm *TqzrReportDesigner::CreateDesignForm()
{
    FreeDesignForm();
    FDesignForm = new TqzrForm;
    FDesignForm->setObjectName(T::DesignFormName);
    if (FReport) {
        FDesignForm->Path = FReport->Path;
        FReport->SetDesignForm(FDesignForm);
    }
    return FDesignForm;
}

void TqzrReportDesigner::FreeDesignForm()
{
    // The handles go before the form, whose deletion takes the elements they mark with it.
    DeselectAll();
    delete FDesignForm;
    FDesignForm = nullptr;
}

void TqzrReportDesigner::LoadDesignFromReport()
{
    // Does nothing while no window has registered its loader.
    if (FLoadDesign)
        FLoadDesign();
}

QStringList TqzrReportDesigner::CodeLines() const
{
    if (!FCodeEditor)
        return {};
    return FCodeEditor->Lines();
}

void TqzrReportDesigner::RemoveUnassignedEvents()
{
    ::RemoveUnassignedEvents(FDesignForm, ReportScriptProcedures(CodeLines()));
}

void TqzrReportDesigner::RegisterMenu(const QString &Caption, std::function<void(QObject *Sender)> AOnExecute)
{
    FCustomMenus.append({Caption, std::move(AOnExecute)});
}

void TqzrReportDesigner::SelectComponent(QObject *AComponent)
{
    auto *control = qobject_cast<TqzrControl *>(AComponent);
    if (!control || control == FDesignForm)
        return;
    // SelectControl toggles, so without this step a control that is already selected would be
    // dropped instead of selected alone.
    DeselectAll();
    SelectControl(control);
}

void TqzrReportDesigner::Deselect(TqzrControl *AControl)
{
    for (int i = 0; i < FSelectedControls.size(); ++i) {
        if (FSelectedControls[i]->Element() == AControl) {
            delete FSelectedControls.takeAt(i);
            return;
        }
    }
}

void TqzrReportDesigner::NarrowSelectionToFirstParent()
{
    if (FSelectedControls.isEmpty())
        return;
    const QObject *parent = GetSelected(0) ? GetSelected(0)->parent() : nullptr;
    // Runs backwards so that takeAt does not shift entries still to be checked. Entry 0 sets the
    // parent and always stays: with parents A, B, A the entry at index 1 goes and the other two
    // remain.
    for (int i = int(FSelectedControls.size()) - 1; i > 0; --i) {
        const TqzrControl *element = GetSelected(i);
        if (!element || element->parent() != parent)
            delete FSelectedControls.takeAt(i);
    }
}

ReportPageView *TqzrReportDesigner::Surface() const
{
    return FSurface.data();
}

void TqzrReportDesigner::SetSurface(ReportPageView *Value)
{
    FSurface = Value;
}

QWidget *TqzrReportDesigner::viewOf(TqzrControl *Control) const
{
    return FSurface ? FSurface->ViewOf(Control) : nullptr;
}

void TqzrReportDesigner::syncSurface()
{
    if (FSurface)
        FSurface->SyncControls();
}

void TqzrReportDesigner::CreateControl(TqzrControl *AParent, int X, int Y)
{
    // Owns the new control until release(), so an exception on the way deletes it, which also
    // takes it out of its parent.
    std::unique_ptr<QObject> created;
    TqzrControl *control = nullptr;
    try {
        created.reset(ClassRegistry::findClass(FCreateClass).create());
        control = qobject_cast<TqzrControl *>(created.get());
        if (!control)
            throw Exception(QStringLiteral("%1 is not a control").arg(FCreateClass));
        control->setParent(AParent);
        if (auto *element = qobject_cast<TqzrPrintable *>(control)) {
            // A size the element already has is kept; only a zero width or height becomes 100.
            element->SetBounds(X, Y, element->Width() ? element->Width() : 100,
                               element->Height() ? element->Height() : 100);
            element->SetTabOrder(std::numeric_limits<int>::max());
            element->SetName(UniqueElementName(FDesignForm, FCreateClass));
        } else if (auto *band = qobject_cast<TqzrCustomBand *>(control)) {
            // A band takes only the vertical position; X is not used.
            band->SetTop(Y);
            if (band->Height() == 0)
                band->SetHeight(100);
            band->setObjectName(UniqueElementName(FDesignForm, FCreateClass));
        }
        syncSurface();
        if (OnCreate)
            OnCreate(control);
    } catch (const Exception &error) {
        // A silent abort stays silent; any other failure is shown.
        if (!dynamic_cast<const EAbort *>(&error))
            ErrorMsg(error.message());
        // OnCreate may have selected the control already, so its handles must go before the
        // control does.
        if (control)
            Deselect(control);
        created.reset();
        syncSurface();
        // The failure has been shown by now, so the caller gets only the silent abort.
        throw EAbort();
    }
    // From here the parent set above owns the control.
    created.release();
    FModified = true;
}

void TqzrReportDesigner::SelectControl(TqzrControl *AControl)
{
    if (!AControl)
        return;
    // Selecting a selected control again removes it, without firing OnSelect.
    for (int i = 0; i < FSelectedControls.size(); ++i) {
        if (FSelectedControls[i]->Element() == AControl) {
            delete FSelectedControls.takeAt(i);
            return;
        }
    }
    // The page gets no handles, and existing entries stay selected; a caller that wants the page
    // alone deselects first.
    if (qobject_cast<TqzrPage *>(AControl)) {
        if (OnSelect)
            OnSelect(nullptr);
        return;
    }
    auto *handles = new TqzrHandles(this, AControl, viewOf(AControl));
    handles->SetMode(hmBlack);
    FSelectedControls.append(handles);
    if (OnSelect)
        OnSelect(handles);
}

void TqzrReportDesigner::DeselectAll()
{
    while (!FSelectedControls.isEmpty())
        delete FSelectedControls.takeLast();
}

QPoint TqzrReportDesigner::cursorPoint() const
{
    QPoint point = FMousePoint;
    // Outside a move the area is empty and the point is not limited. For an area 200 wide starting
    // at 0, x = 250 becomes 199, since QRect::right() is left + width - 1.
    if (!FMoveArea.isEmpty()) {
        point.setX(std::clamp(point.x(), FMoveArea.left(), FMoveArea.right()));
        point.setY(std::clamp(point.y(), FMoveArea.top(), FMoveArea.bottom()));
    }
    return FSnapToGrid ? SnapToGridPoint(point, FGridX, FGridY) : point;
}

void TqzrReportDesigner::StartMove(TqzrControl *c)
{
    FState = fdsMoving;
    QWidget *view = viewOf(c);
    QWidget *parent = view ? view->parentWidget() : nullptr;
    // The pressed view holds the mouse until the release; the cursor stays
    // in the part of the parent that can be seen.
    FMoveArea = parent ? HandlePlacement::VisibleArea(parent) : QRect();
    // Taken after FMoveArea is set, so the start is limited and snapped like every later point and
    // their differences are usable offsets.
    startp = cursorPoint();
    lastp = startp;
    QList<QRect> outlines;
    for (TqzrHandles *handles : FSelectedControls) {
        handles->SetMode(hmInvisible);
        // Goes through global coordinates because a selected view may have another parent than the
        // pressed one.
        if (QWidget *selected = handles->Control(); selected && parent)
            outlines.append(QRect(parent->mapFromGlobal(selected->mapToGlobal(QPoint(0, 0))), selected->size()));
    }
    // Deleting the outline clears the QPointer, so without a parent widget DrawMove finds none to
    // shift.
    delete DesignCanvas.data();
    if (parent)
        DesignCanvas = new MoveOutline(parent, outlines);
}

void TqzrReportDesigner::DrawMove()
{
    const QPoint point = cursorPoint();
    // With snapping on, small mouse movements give the same point and need no redraw.
    if (point == lastp)
        return;
    if (DesignCanvas)
        DesignCanvas->SetOffset(point - startp);
    lastp = point;
}

void TqzrReportDesigner::EndMove()
{
    FState = fdsNone;
    // Must be read before FMoveArea is cleared, or the final point could lie outside the area the
    // outline was kept in.
    const QPoint point = cursorPoint();
    FMoveArea = QRect();
    delete DesignCanvas.data();
    // From (16, 24) to (40, 32) the offset is (24, 8): an element at Left 10 goes to 34, while a
    // band moves down by 8 only.
    const QPoint offset = point - startp;
    const QList<TqzrHandles *> entries = FSelectedControls;
    for (TqzrHandles *handles : entries) {
        TqzrControl *element = handles->Element();
        if (auto *printable = qobject_cast<TqzrPrintable *>(element))
            printable->SetBounds(printable->Left() + offset.x(), printable->Top() + offset.y(), printable->Width(),
                                 printable->Height());
        else if (auto *band = qobject_cast<TqzrCustomBand *>(element))
            band->SetTop(band->Top() + offset.y());
    }
    // All elements have their new bounds by now; the views must follow before the handles are
    // placed on them.
    syncSurface();
    for (TqzrHandles *handles : entries) {
        handles->ResetPosition();
        if (handles->Control())
            handles->Control()->update();
        handles->SetMode(hmBlack);
        if (OnMove)
            OnMove(handles);
    }
    // A press and release at the same point leaves the modified flag as it was.
    if (point != startp)
        FModified = true;
}

void TqzrReportDesigner::RepositionHandles()
{
    syncSurface();
    for (TqzrHandles *handles : FSelectedControls)
        handles->ResetPosition();
}

void TqzrReportDesigner::ElementSized(TqzrHandles *Handles)
{
    // The element must take the dragged view's bounds before RepositionHandles syncs the surface.
    if (auto *view = qobject_cast<DesignControlView *>(Handles->Control()))
        view->ApplyGeometry();
    RepositionHandles();
    if (OnResize)
        OnResize(Handles);
    FModified = true;
}

void TqzrReportDesigner::Popup(TqzrControl *)
{
    if (OnPopup)
        OnPopup(this);
}

void TqzrReportDesigner::GetComponentNames(const QMetaObject *ClassType, const TGetStrProc &Proc)
{
    if (!FDesignForm || !ClassType)
        return;
    // The search covers all levels below the form, and inherits() accepts the class itself as well
    // as its descendants.
    for (const TComponent *component : FDesignForm->findChildren<TComponent *>())
        if (component->metaObject()->inherits(ClassType))
            Proc(component->objectName());
}

void TqzrReportDesigner::SelectPersistent(QObject *Instance)
{
    DeselectAll();
    if (OnSelectPersistent)
        OnSelectPersistent(Instance);
}

QString TqzrReportDesigner::GetComponentName(QObject *Component)
{
    return Component ? Component->objectName() : QString();
}

QObject *TqzrReportDesigner::GetComponent(const QString &Name)
{
    if (!FDesignForm || Name.isEmpty())
        return nullptr;
    // Case is ignored, so "label1" finds "Label1".
    for (TComponent *component : FDesignForm->findChildren<TComponent *>())
        if (component->objectName().compare(Name, Qt::CaseInsensitive) == 0)
            return component;
    return nullptr;
}

QString TqzrReportDesigner::UniqueName(const QString &BaseName)
{
    // Takes the lowest free number: with Text1 and Text3 present, "Text" gives Text2. Without a
    // design form GetComponent finds nothing and the answer is Text1.
    for (int number = 1;; ++number) {
        const QString name = BaseName + QString::number(number);
        if (!GetComponent(name))
            return name;
    }
}
