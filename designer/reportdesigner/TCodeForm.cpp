/*
 * Shows the report's script in an editor and steers its run: breakpoints, stepping, stopping,
 * evaluating and inserting names from the report. AssignDebuger ties the form to the report
 * through callbacks that capture this, and releaseReport cuts them again. During a run the report
 * calls idle(), which waits for events; commands triggered in that wait run nested inside the
 * script's call. Run and Stop leave their wish in Resume and Stopped, which idle() acts on once
 * the events are handled.
 */
#include "designer/reportdesigner/TCodeForm.h"

#include "core/gui/CommandGuard.h"
#include "core/support/Exception.h"
#include "designer/reportdesigner/CodeCompletionPopup.h"
#include "designer/reportdesigner/CodeInsertChoice.h"
#include "designer/reportdesigner/ReportCodeCompletion.h"
#include "designer/reportdesigner/ReportCodeEdit.h"
#include "designer/reportdesigner/ReportDesignerTexts.h"
#include "designer/reportdesigner/ReportExprEditor.h"
#include "designer/reportdesigner/TEvaluateForm.h"
#include "designer/reportdesigner/TqzrDesignForm.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "platform/reportscript/ScriptEngine.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrForm.h"
#include "report/TqzrPage.h"
#include "report/TqzrPrintable.h"
#include "report/TqzrReport.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace T = ReportDesignerTexts;

namespace {

QAction *MakeAction(QObject *parent, const char *name, const QString &caption, const QIcon &icon = QIcon(),
                    const QKeySequence &shortcut = QKeySequence())
{
    auto *action = new QAction(icon, caption, parent);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // The shortcuts work while the focus is in the editor.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return action;
}

} // namespace

TCodeForm::TCodeForm(TqzrDesignForm *DesignerForm, QWidget *parent)
    : TqzForm(parent)
    , DesignerForm(DesignerForm)
    , FCompletion(std::make_unique<ReportCodeCompletion>(DesignerForm->Designer()))
{
    FSavePosToIni = true;
    setObjectName(QStringLiteral("CodeForm"));
    setWindowTitle(T::Code);
    // The order matters: createControls puts the actions into the toolbar and menu, and
    // UpdateButtons uses both the actions and the editor.
    createActions();
    createControls();
    UpdateButtons();
}

TCodeForm::~TCodeForm()
{
    // EndRun needs FReport to find the engine, so it comes before releaseReport clears it.
    EndRun();
    releaseReport();
}

void TCodeForm::createActions()
{
    const auto icon = [this](QStyle::StandardPixmap pixmap) { return style()->standardIcon(pixmap); };
    acInsert = MakeAction(this, "acInsert", T::CodeInsert);
    acBreakpoint = MakeAction(this, "acBreakpoint", T::CodeToggleBreakpoint, icon(QStyle::SP_DialogNoButton),
                              QKeySequence(Qt::Key_F5));
    acStepOver = MakeAction(this, "acStepOver", T::CodeStepOver, icon(QStyle::SP_MediaSeekForward),
                            QKeySequence(Qt::Key_F8));
    acTraceInto = MakeAction(this, "acTraceInto", T::CodeTraceInto, icon(QStyle::SP_ArrowDown),
                             QKeySequence(Qt::Key_F7));
    acRun = MakeAction(this, "acRun", T::CodeRun, icon(QStyle::SP_MediaPlay), QKeySequence(Qt::Key_F9));
    acStop = MakeAction(this, "acStop", T::CodeStop, icon(QStyle::SP_MediaStop));
    acEvaluate = MakeAction(this, "acEvaluate", T::CodeEvaluate, icon(QStyle::SP_FileDialogContentsView),
                            QKeySequence(Qt::CTRL | Qt::Key_F7));

    // Handlers run inside the command guard, so an exception such as the EAbort from Stop does not
    // travel through Qt's signal delivery.
    const auto command = [this](QAction *action, void (TCodeForm::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
    };
    command(acInsert, &TCodeForm::Insert);
    command(acBreakpoint, &TCodeForm::ToggleBreakpoint);
    command(acStepOver, &TCodeForm::StepOver);
    command(acTraceInto, &TCodeForm::TraceInto);
    command(acRun, &TCodeForm::Run);
    command(acStop, &TCodeForm::Stop);
    command(acEvaluate, &TCodeForm::Evaluate);
}

void TCodeForm::createControls()
{
    tbCode = new QToolBar;
    tbCode->setObjectName(QStringLiteral("tbCode"));
    tbCode->setIconSize(QSize(16, 16));
    tbCode->addActions({acBreakpoint, acStepOver, acTraceInto, acRun, acStop, acEvaluate});

    eCode = new ReportCodeEdit;
    pmCode = new QMenu(this);
    pmCode->setObjectName(QStringLiteral("pmCode"));
    pmCode->addActions({acInsert, acBreakpoint, acStepOver, acTraceInto, acRun, acEvaluate});
    // A shortcut with widget context works only where its action has been added, so the editor
    // needs the actions itself, besides the menu. acStop is not among them and has no shortcut.
    eCode->addActions(pmCode->actions());
    eCode->SetContextMenu(pmCode);
    connect(eCode, &ReportCodeEdit::GutterClicked, this,
            [this] { RunCommand([this] { ToggleBreakpoint(); }); });
    // Breakpoints are looked up in the engine by row; without a report in debug mode no row has
    // one.
    eCode->SetBreakpointSource([this](int Row) {
        const ScriptEngine *engine = debugger();
        return engine && engine->hasBreakpoint(Row);
    });

    SynCompletionProposal1 = new CodeCompletionPopup(
        eCode, [this](const QString &Text, int Caret) { return FCompletion->Lines(Text, Caret); },
        &ReportCodeCompletion::DisplayText, &ReportCodeCompletion::InsertedText);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbCode);
    layout->addWidget(eCode);
}

void TCodeForm::AssignDebuger()
{
    // The previous report's callbacks point at this form and must be cut before FReport is
    // replaced.
    releaseReport();
    TqzrReportDesigner *designer = DesignerForm->Designer();
    designer->SetCodeEditor(eCode);
    FReport = designer->Report();
    if (!FReport)
        return;
    FReport->OnIdle = [this](QObject *) { idle(); };
    // A breakpoint brings the focus to the editor; a line reported while stepping leaves it where
    // it is.
    FReport->OnBreakpoint = [this](QObject *, const QString &, int, int Row, int) { stopAt(Row, true); };
    FReport->OnLineInfo = [this](QObject *, const QString &, int, int Row, int) { stopAt(Row, false); };
    UpdateButtons();
}

void TCodeForm::releaseReport()
{
    if (!FReport)
        return;
    FReport->OnIdle = nullptr;
    FReport->OnBreakpoint = nullptr;
    FReport->OnLineInfo = nullptr;
    FReport = nullptr;
}

// For callers that can do without an engine: null without a report or outside debug mode.
// requireDebugger instead raises an exception without a report and does not look at the debug
// mode.
ScriptEngine *TCodeForm::debugger() const
{
    return FReport && FReport->DebugMode() ? FReport->Debugger() : nullptr;
}

ScriptEngine *TCodeForm::requireDebugger() const
{
    if (!FReport)
        throw Exception(T::ReportNotAssigned);
    return FReport->Debugger();
}

bool TCodeForm::scriptRunning() const
{
    const ScriptEngine *engine = debugger();
    // A paused script counts as running, which keeps the step, run, stop and evaluate buttons
    // enabled at a breakpoint.
    return engine && engine->state() != ScriptEngine::State::NotRunning;
}

int TCodeForm::ActiveLine() const
{
    return eCode->ActiveLine();
}

void TCodeForm::UpdateButtons()
{
    const bool running = scriptRunning();
    for (QAction *command : {acStepOver, acTraceInto, acRun, acStop, acEvaluate})
        command->setEnabled(running);
    repaintMarks();
}

void TCodeForm::PostUpdateButtons()
{
    // Queued, so the engine's state is read when the event loop gets to it, not at the moment of
    // this call.
    QMetaObject::invokeMethod(this, &TCodeForm::UpdateButtons, Qt::QueuedConnection);
}

void TCodeForm::repaintMarks()
{
    eCode->SetRunning(scriptRunning());
}

void TCodeForm::stopAt(int Row, bool Focus)
{
    eCode->SetActiveLine(Row);
    const int top = eCode->TopRow();
    const int rows = eCode->RowsInView();
    // Scrolls when the row is outside the view or within two rows of its edge, and then puts it in
    // the middle. With top row 1 and 20 rows in view, rows 3 to 18 stay put, while row 30 makes 20
    // the top row.
    if (Row < top + 2 || Row > top + rows - 1 - 2)
        eCode->SetTopRow(Row - rows / 2);
    eCode->MoveCaretToRow(Row);
    repaintMarks();
    if (Focus)
        eCode->setFocus();
}

void TCodeForm::idle()
{
    // Blocks until there is an event, so a waiting script does not spin. Clicks and keys are
    // handled inside this call, which is how the flags tested below get set.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Tested before Resume, so a stop wins when both are set. The exception leaves through the
    // report's OnIdle call.
    if (Stopped) {
        repaintMarks();
        throw EAbort();
    }
    if (Resume) {
        // Cleared at once, so that the next pause waits for a new Run.
        Resume = false;
        if (ScriptEngine *engine = debugger())
            engine->resume();
        eCode->SetActiveLine(0);
        repaintMarks();
    }
}

void TCodeForm::ToggleBreakpoint()
{
    ScriptEngine *engine = requireDebugger();
    const int row = eCode->CaretRow();
    engine->setBreakpoint(row, !engine->hasBreakpoint(row));
    repaintMarks();
}

// Starts nothing by itself: idle() sees the flag after the current events are handled and resumes
// the engine there.
void TCodeForm::Run()
{
    Resume = true;
    repaintMarks();
}

void TCodeForm::StepOver()
{
    ScriptEngine *engine = requireDebugger();
    // A step starts from a paused line; in any other state the command does nothing.
    if (engine->state() != ScriptEngine::State::Paused)
        return;
    engine->stepOver();
    repaintMarks();
}

void TCodeForm::TraceInto()
{
    ScriptEngine *engine = requireDebugger();
    if (engine->state() != ScriptEngine::State::Paused)
        return;
    engine->traceInto();
    repaintMarks();
}

// The quiet way to end a run, used by the destructor: unlike Stop it raises nothing and accepts
// that no script is running. After the check debugger() cannot be null.
void TCodeForm::EndRun()
{
    if (!scriptRunning())
        return;
    debugger()->stop();
    Stopped = true;
}

void TCodeForm::Stop()
{
    requireDebugger()->stop();
    // Raising EAbort below ends this command; the flag makes the idle() that is waiting further
    // down the stack raise its own.
    Stopped = true;
    throw EAbort();
}

void TCodeForm::Evaluate()
{
    // Created on first use and kept, so later calls reuse the same window.
    if (!FEvaluateForm)
        FEvaluateForm = new TEvaluateForm(this, DesignerForm);
    FEvaluateForm->eExpression->setEditText(eCode->SelectedText());
    // Evaluates the selected text before the window is shown.
    FEvaluateForm->Evaluate();
    FEvaluateForm->show();
}

void TCodeForm::Insert()
{
    if (!FReport)
        return;
    TExprEditorForm editor(this);
    // The flags are combined, so one dialog offers all four kinds, where the property editors ask
    // for a single one.
    editor.SetSelectionType(ctDataField | ctVariable | ctControl | ctFunction);
    FillExprEditorFromReport(editor, *FReport);
    const TqzrForm *form = DesignerForm->Designer()->DesignForm();
    editor.AddControl(T::InsertPrinterControl, T::InsertGroupReport);
    // The layout is listed three times, filtered by class: pages join the printer entry in the
    // report group, while bands and elements get groups of their own.
    for (const QString &page : LayoutComponentLines(form, TqzrPage::staticMetaObject))
        editor.AddControl(page, T::InsertGroupReport);
    for (const QString &band : LayoutComponentLines(form, TqzrCustomBand::staticMetaObject))
        editor.AddControl(band, T::InsertGroupBands);
    for (const QString &element : LayoutComponentLines(form, TqzrPrintable::staticMetaObject))
        editor.AddControl(element, T::InsertGroupControls);
    if (editor.exec() != QDialog::Accepted)
        return;
    // The choice is read from the dialog after it closed but while the object still exists;
    // cancelling returned earlier and left the script untouched.
    eCode->ReplaceSelection(CodeInsertText(CodeInsertChoice::FromEditor(editor)));
}
