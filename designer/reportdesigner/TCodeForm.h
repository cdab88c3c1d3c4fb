#pragma once

#include "designer/reportdesigner/TqzForm.h"

#include <QPointer>

#include <memory>

class CodeCompletionPopup;
class QAction;
class QMenu;
class QToolBar;
class ReportCodeCompletion;
class ReportCodeEdit;
class ScriptEngine;
class TEvaluateForm;
class TqzrDesignForm;
class TqzrReport;

// The code window of the report designer ("Code"): the editor of the
// report script with highlighting, completion and breakpoints, "Insert..."
// of a data field, variable, control or expression, and the debugger's
// commands while the report runs in the preview.
//
// The report script runs on the user-interface thread inside the preview.
// While it waits at a breakpoint, the debugger calls the report's idle
// event over and over; this window handles it by processing the pending
// events, so the window stays usable, and answers the Run and Stop commands
// there.
//
// The window lives docked in the designer window's bottom panel, whose
// layout places it; it never closes there, so it stores no placement.
class TCodeForm : public TqzForm
{
    Q_OBJECT

public:
    explicit TCodeForm(TqzrDesignForm *DesignerForm, QWidget *parent = nullptr);
    ~TCodeForm() override;

    // Binds the window to the designer and its report: the editor becomes
    // the designer's code editor, and the report's debugger events come
    // here.
    void AssignDebuger();
    // Step Over, Trace Into, Run, Stop and Evaluate are enabled exactly
    // while the report's script engine runs.
    void UpdateButtons();
    // Asks for UpdateButtons once the events are next processed (the
    // designer window does this before a preview).
    void PostUpdateButtons();
    // Ends a run that waits at a stop, as Stop does: a paused script cannot
    // outlive the designer window that would resume it.
    void EndRun();

    // The row where the debugger stands; 0 for none.
    int ActiveLine() const;
    // Made on first use; nullptr before.
    TEvaluateForm *EvaluateForm() const { return FEvaluateForm; }
    CodeCompletionPopup *CompletionProposal() const { return SynCompletionProposal1; }
    const ReportCodeCompletion &Completion() const { return *FCompletion; }

    // The commands; each raises on failure.
    void Insert();
    void ToggleBreakpoint();
    void StepOver();
    void TraceInto();
    void Run();
    void Stop();
    void Evaluate();

    ReportCodeEdit *eCode;
    QToolBar *tbCode;
    QMenu *pmCode;
    QAction *acInsert, *acBreakpoint, *acStepOver, *acTraceInto, *acRun, *acStop, *acEvaluate;
    TqzrDesignForm *DesignerForm;
    // The Run and Stop commands' requests to the paused script.
    bool Resume = false;
    bool Stopped = false;

private:
    void createActions();
    void createControls();
    // The debugging engine of the bound report; nullptr when the report is
    // not in debug mode.
    ScriptEngine *debugger() const;
    // The same, raising when there is no report or it is not in debug mode.
    ScriptEngine *requireDebugger() const;
    bool scriptRunning() const;
    void stopAt(int Row, bool Focus);
    void idle();
    void repaintMarks();
    void releaseReport();

    CodeCompletionPopup *SynCompletionProposal1;
    std::unique_ptr<ReportCodeCompletion> FCompletion;
    TEvaluateForm *FEvaluateForm = nullptr;
    QPointer<TqzrReport> FReport;
};
