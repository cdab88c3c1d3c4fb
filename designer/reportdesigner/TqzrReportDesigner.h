#pragma once

#include "core/gui/CodeEditor.h"
#include "designer/formdesign/IPropEditorDesigner.h"
#include "designer/reportdesigner/TqzrHandles.h"
#include "report/TqzrDesigner.h"
#include "report/TqzrReport.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class MoveOutline;
class ReportPageView;
class TqzrControl;
class TqzrForm;

// What Execute does with the window's commands.
enum TReportDesignerOption : quint8 {
    doImportVisible = 1,
    doExportVisible = 2,
    doDisableSaveAs = 4,
    doDisableNew = 8,
};
Q_DECLARE_FLAGS(TReportDesignerOptions, TReportDesignerOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TReportDesignerOptions)

// A grid step in screen pixels, 1 to 32.
using TqzrGridValues = quint8;

// An entry that a host adds to the window's Edit menu.
struct TCustomMenu
{
    QString Caption;
    std::function<void(QObject *Sender)> OnExecute;
};

// The report designer: the report engine's design-mode partner and the
// owner of the design that its window (TqzrDesignForm) edits. There is one
// in the program at a time; while Execute shows the window it is the active
// designer the layout controls report their mouse work to.
//
// The selection is a list of grab handles (TqzrHandles), one per selected
// band or element, in the order of selection; the page is never in it. The
// bands and elements are shown by the design surface (ReportPageView), which
// the window's page view registers here.
class TqzrReportDesigner : public TqzrDesigner, public IPropEditorDesigner
{
    Q_OBJECT
    Q_PROPERTY(bool SnapToGrid READ SnapToGrid WRITE SetSnapToGrid)
    Q_PROPERTY(quint8 GridX READ GridX WRITE SetGridX)
    Q_PROPERTY(quint8 GridY READ GridY WRITE SetGridY)

public:
    // The host's replacements of the open and save dialogs: an empty name
    // on return means nothing was chosen.
    using TReportOpenEvent = std::function<void(QObject *Sender, QString &FileName)>;
    using TReportSaveAsEvent = std::function<void(QObject *Sender, QString &FileName)>;
    // Replaces writing the report file; sets Saved when the design was kept.
    using TReportSaveEvent = std::function<void(QObject *Sender, const QString &FileName, bool &Saved)>;
    using TNotifyEvent = std::function<void(QObject *Sender)>;
    // Sender is the handles of the element concerned; nullptr when the page
    // was selected.
    using THandlesNotifyEvent = std::function<void(TqzrHandles *Sender)>;
    using TCreateEvent = std::function<void(TqzrControl *AControl)>;
    using TOnSelectPersistent = std::function<void(QObject *Sender)>;

    // Raises "There is already ReportDesigner present in the program." when
    // another designer exists.
    explicit TqzrReportDesigner(QObject *owner = nullptr);
    ~TqzrReportDesigner() override;

    // The one designer of the program; nullptr when there is none.
    static TqzrReportDesigner *Instance();

    TqzrReport *Report() const { return FReport.data(); }
    void SetReport(TqzrReport *Value) { FReport = Value; }
    bool SnapToGrid() const { return FSnapToGrid; }
    void SetSnapToGrid(bool Value) { FSnapToGrid = Value; }
    TqzrGridValues GridX() const { return FGridX; }
    void SetGridX(TqzrGridValues Value) { FGridX = Value; }
    TqzrGridValues GridY() const { return FGridY; }
    void SetGridY(TqzrGridValues Value) { FGridY = Value; }
    TReportDesignerOptions Options() const { return FOptions; }
    void SetOptions(TReportDesignerOptions Value) { FOptions = Value; }

    TReportOpenEvent OnOpen;
    TReportSaveAsEvent OnSaveAs;
    TReportSaveEvent OnSave;
    TNotifyEvent OnSaveBackup;
    TNotifyEvent OnLoaded;
    TNotifyEvent OnPopup;

    // The window's notifications.
    THandlesNotifyEvent OnSelect;
    THandlesNotifyEvent OnResize;
    THandlesNotifyEvent OnMove;
    TCreateEvent OnCreate;
    TOnSelectPersistent OnSelectPersistent;

    // The hidden form that owns the layout's components.
    TqzrForm *DesignForm() const { return FDesignForm; }
    // The code window's editor: the lines Save writes as the report script.
    ::CodeEditor *CodeEditor() const { return FCodeEditor.data(); }
    void SetCodeEditor(::CodeEditor *Value) { FCodeEditor = Value; }
    bool IsModified() const { return FModified; }
    void SetIsModified(bool Value) { FModified = Value; }
    QString CreateClass() const { return FCreateClass; }
    void SetCreateClass(const QString &Value) { FCreateClass = Value; }
    QString InitialDir() const { return FInitialDir; }
    void SetInitialDir(const QString &Value) { FInitialDir = Value; }
    int SelectedCount() const { return int(FSelectedControls.size()); }
    // The control of the index-th selection entry.
    TqzrControl *GetSelected(int Index) const;
    // The handles of the index-th selection entry.
    TqzrHandles *SelectedHandles(int Index) const { return FSelectedControls.value(Index); }
    const QList<TCustomMenu> &CustomMenus() const { return FCustomMenus; }

    // Shows the designer window modally for Report; raises "Report must be
    // assigned" without one.
    void Execute();
    // Replaces the layout form by a new, empty one named "Form1" whose Path
    // is the report's, and makes it the report's design form.
    TqzrForm *CreateDesignForm();
    void FreeDesignForm();
    // Asks the open window to rebuild the design from the report.
    void LoadDesignFromReport();
    // Clears the "OnPrint" and "OnBeforePrint" references that name no
    // procedure of the script in the code editor.
    void RemoveUnassignedEvents();
    void RegisterMenu(const QString &Caption, std::function<void(QObject *Sender)> AOnExecute);

    // Selects AComponent alone when it is a control of the layout.
    void SelectComponent(QObject *AComponent) override;

    // What the object inspector's property editors ask of the design; the
    // design has no methods of its own (event properties name procedures
    // of the report script), so the method operations answer nothing.
    void Modified() override { FModified = true; }
    void GetMethods(const QByteArray &, const TGetStrProc &) override {}
    void ShowMethod(const QString &) override {}
    // Proc(name) for every component of the layout form of that class.
    void GetComponentNames(const QMetaObject *ClassType, const TGetStrProc &Proc) override;
    void ComponentsChanged() override {}
    void EditorOpened(QWidget *) override {}
    void EditorClosed() override {}
    // Deselects all and lets the window show the object in the inspector.
    void SelectPersistent(QObject *Instance) override;
    bool MethodExists(const QString &) override { return false; }
    void CreateMethod(const QString &, const QByteArray &) override {}
    QString GetComponentName(QObject *Component) override;
    QObject *GetComponent(const QString &Name) override;
    QString UniqueName(const QString &BaseName) override;
    // Drops the selection entry of AControl, if any.
    void Deselect(TqzrControl *AControl);
    // Keeps the entries whose element has the parent of the first entry's.
    void NarrowSelectionToFirstParent();

    // The design-mode contract.
    void CreateControl(TqzrControl *AParent, int X, int Y) override;
    void SelectControl(TqzrControl *AControl) override;
    void DeselectAll() override;
    void StartMove(TqzrControl *c) override;
    void DrawMove() override;
    void EndMove() override;
    void RepositionHandles() override;
    void Popup(TqzrControl *c) override;
    TqzrDesignerState GetState() override { return FState; }
    QString GetCreateClass() override { return FCreateClass; }

    // The lines of the code editor; empty without one.
    QStringList CodeLines() const;

    // The design surface that shows the page; the window's page view
    // registers itself.
    ReportPageView *Surface() const;
    void SetSurface(ReportPageView *Value);
    // Where the mouse event being handled happened (screen point): the
    // surface records it before the design-mode rules run, and moves take
    // their points from it.
    void SetMousePoint(QPoint Value) { FMousePoint = Value; }
    void SetState(TqzrDesignerState Value) { FState = Value; }
    // The end of a handle drag: the element takes its view's new bounds,
    // OnResize fires and the design is modified.
    void ElementSized(TqzrHandles *Handles);

    // The open window registers here so LoadDesignFromReport reaches it.
    void SetDesignWindow(std::function<void()> LoadDesign) { FLoadDesign = std::move(LoadDesign); }

private:
    QPointer<TqzrReport> FReport;
    TqzrForm *FDesignForm = nullptr;
    bool FModified = false;
    bool FSnapToGrid = false;
    TqzrGridValues FGridX = 8;
    TqzrGridValues FGridY = 8;
    QString FCreateClass;
    QList<TqzrHandles *> FSelectedControls;
    QPoint startp;
    QPoint lastp;
    QPointer<MoveOutline> DesignCanvas;
    TqzrDesignerState FState = fdsNone;
    QPointer<::CodeEditor> FCodeEditor;
    TReportDesignerOptions FOptions;
    QList<TCustomMenu> FCustomMenus;
    QString FInitialDir;
    std::function<void()> FLoadDesign;
    QPointer<ReportPageView> FSurface;
    QPoint FMousePoint;
    QRect FMoveArea;

    // The cursor point of the current mouse event, kept inside the move's
    // area and snapped when the designer snaps to the grid.
    QPoint cursorPoint() const;
    QWidget *viewOf(TqzrControl *Control) const;
    void syncSurface();
};
