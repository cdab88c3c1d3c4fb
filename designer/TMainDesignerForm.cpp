/*
 * Ties the designer's main window together: it builds the panes, routes commands and tree events
 * to the controller, the debugger or the file commands, and keeps selection, editor and command
 * states in step. Commands other than Exit pass through runCommand, which guards the step and then
 * refreshes the commands. The tree controller owns the choice of the selected action and reports
 * it back through callbacks set here. While a script is replaced, HideScript holds the debug
 * endpoint and ShowScript releases it. The first showEvent restores the layout and starts the file
 * commands; closeEvent saves, stops the run and writes the settings.
 */
#include "designer/TMainDesignerForm.h"

#include "core/gui/CommandGuard.h"
#include "core/gui/FormPlacement.h"
#include "core/gui/RecentFiles.h"
#include "core/gui/TAboutForm.h"
#include "core/script/ActionRegistry.h"
#include "core/script/ScriptDebug.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "designer/ActionEditorPanel.h"
#include "designer/ActionKind.h"
#include "designer/ActionTreeController.h"
#include "designer/ActionTreePanel.h"
#include "designer/ActionTreeView.h"
#include "designer/DebugInfoView.h"
#include "designer/DesignerCommandActions.h"
#include "designer/DesignerInfoTabs.h"
#include "designer/DesignerMenus.h"
#include "designer/DesignerState.h"
#include "designer/DesignerTexts.h"
#include "designer/NewActionName.h"
#include "designer/RegisterDesignerClasses.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/TDatabasesForm.h"
#include "designer/TJuxscriptOptionsForm.h"
#include "designer/TNewActionForm.h"
#include "designer/TReferencesForm.h"
#include "designer/TrailingPaneSplitter.h"
#include "designer/WatchesView.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QStyle>
#include <QThread>

#include <utility>

namespace {

// The tree and the bottom tabs never shrink below this height.
constexpr int MinimumAreaHeight = 100;

} // namespace

TMainDesignerForm::TMainDesignerForm(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent)
    , m_arguments(arguments)
    , m_tree(std::make_unique<ActionTreeController>(m_jumps))
{
    setObjectName(DesignerTexts::FormName);
    TDataModuleDesigner::Instance().SetMainForm(this);
    // The actions come first, since the menus and the tree panel take them. The handlers connected
    // next use m_files and m_debugger only when a command is triggered, so both may still be null
    // here.
    m_commands = std::make_unique<DesignerCommandActions>(*this);
    connectCommands();
    const DesignerMenus menus(*this, *m_commands);
    createLayout();
    // Needs the layout, because the debugger keeps to the info tabs created there.
    createDebugger();
    DesignerFileCommands::Window &fileWindow = *this;
    m_files = std::make_unique<DesignerFileCommands>(m_document, fileWindow, m_settings.FileName(),
                                                     menus.FileMenu());
    RegisterDesignerClasses();
    m_treePanel->ReadColumnWidths(m_settings);
    SetTitle(DesignerTexts::Untitled);
}

TMainDesignerForm::~TMainDesignerForm()
{
    // Requests still being served end first: they reach the window.
    m_endpoint.reset();
    // The editor frame refers to an action of the script, the tree's view
    // to the controller's model: both go before the script and the model.
    delete m_editPanel;
    delete m_treePanel;
}

QAction *TMainDesignerForm::Command(DesignerCommandId id) const
{
    return m_commands->Action(id);
}

ActionTreeView *TMainDesignerForm::TreeView() const
{
    return m_treePanel->View();
}

// --- Layout ---------------------------------------------------------------------

void TMainDesignerForm::createLayout()
{
    m_editSplitter = new TrailingPaneSplitter(Qt::Horizontal);
    m_editSplitter->setObjectName("EditSplitter");
    m_treePanel = new ActionTreePanel(*m_tree, *m_commands);
    m_treePanel->setMinimumHeight(MinimumAreaHeight);
    // Follows the creation of the panel, which the controller's callbacks use.
    followTreeController();
    connectTreePanel();
    m_editSplitter->addWidget(m_treePanel);
    m_editPanel = new ActionEditorPanel;
    m_editSplitter->addWidget(m_editPanel);
    // Extra width goes to the tree when the window grows; the editor panel keeps its own.
    m_editSplitter->setStretchFactor(0, 1);
    m_editSplitter->setStretchFactor(1, 0);

    // The outer splitter stacks the tree and editor pair above the info tabs, so the tabs span the
    // whole window width.
    m_infoSplitter = new TrailingPaneSplitter(Qt::Vertical);
    m_infoSplitter->setObjectName("InfoSplitter");
    m_infoSplitter->addWidget(m_editSplitter);
    m_infoTabs = new DesignerInfoTabs;
    m_infoTabs->setMinimumHeight(MinimumAreaHeight);
    connect(m_infoTabs, &DesignerInfoTabs::notesEdited, this, [this] { FProject()->Changed = true; });
    m_infoSplitter->addWidget(m_infoTabs);
    m_infoSplitter->setStretchFactor(0, 1);
    m_infoSplitter->setStretchFactor(1, 0);
    setCentralWidget(m_infoSplitter);
    resize(1000, 700);
}

void TMainDesignerForm::followTreeController()
{
    // The one place where a selection is recorded, whoever asked for it. Code that wants another
    // action selected goes through the controller, or the tree's view and m_selectedAction would
    // drift apart.
    m_tree->OnSelect = [this](TJuxScriptAction *action) {
        m_selectedAction = action;
        m_treePanel->SelectNode(action);
    };
    m_tree->OnExpand = [this](TJuxScriptAction *action, bool withSubtree) {
        m_treePanel->ExpandNode(action, withSubtree);
    };
    // Closes the editor whichever action is removed, so that no editor is left referring to a
    // deleted action.
    m_tree->OnRemoving = [this](TJuxScriptAction *) { m_editPanel->CloseEditor(); };
    // Drops change the tree through the controller; the commands follow.
    connect(m_tree->Model(), &QAbstractItemModel::rowsMoved, this, [this] { UpdateCommands(); });
}

void TMainDesignerForm::connectTreePanel()
{
    // TreeSelectionChanged and TreeClicked call runCommand themselves; the handlers below get it
    // wrapped around them here.
    connect(m_treePanel, &ActionTreePanel::actionChosen, this,
            &TMainDesignerForm::TreeSelectionChanged);
    connect(m_treePanel, &ActionTreePanel::nodeClicked, this, &TMainDesignerForm::TreeClicked);
    connect(m_treePanel, &ActionTreePanel::findNextRequested, this,
            [this] { runCommand([this] { FindNextAction(); }); });
    connect(m_treePanel, &ActionTreePanel::toggleBookmarkRequested, this,
            [this](int number) { runCommand([&] { ToggleBookmark(number); }); });
    connect(m_treePanel, &ActionTreePanel::gotoBookmarkRequested, this,
            [this](int number) { runCommand([&] { GotoBookmark(number); }); });
    connect(m_treePanel, &ActionTreePanel::referencesRequested, this,
            [this] { runCommand([this] { ShowReferences(); }); });
}

// --- Commands ---------------------------------------------------------------------

void TMainDesignerForm::connectCommands()
{
    using enum DesignerCommandId;
    // Exit closes the window, whose closing guards its own steps.
    connect(Command(Exit), &QAction::triggered, this, [this] { m_files->Exit(); });
    connectCommand(New, [this] { m_files->New(); });
    connectCommand(Open, [this] { m_files->Open(); });
    connectCommand(Save, [this] { m_files->Save(); });
    connectCommand(SaveAs, [this] { m_files->SaveAs(); });
    connectCommand(ViewActionProperties, [this] { ToggleEditorPanel(); });
    const std::pair<DesignerCommandId, InfoTab> tabCommands[] = {
        {ProjectNotes, InfoTab::ProjectNotes}, {Messages, InfoTab::Messages},
        {CallStack, InfoTab::CallStack},       {Watches, InfoTab::Watches},
        {DebugInfo, InfoTab::DebugInfo}};
    // The init-capture gives each handler its own copy of the tab, as the array is gone by the
    // time a command is triggered.
    for (const auto &[id, tab] : tabCommands)
        connectCommand(id, [this, tab = tab] { m_debugger->UserPickedTab(tab); });
    connectTreeCommands();
    for (const DesignerCommandId id :
         {Run, Stop, StepOver, TraceInto, SkipAction, Breakpoints, Debug, CheckForErrors})
        connectCommand(id, [this, id] { DebuggerCommand(id); });
    for (const DesignerCommandId id : {Databases, Options, Info})
        connectCommand(id, [this, id] { ProjectDialog(id); });
}

// The handler is copied into the connection, so callers can pass temporary lambdas.
void TMainDesignerForm::connectCommand(DesignerCommandId id, const std::function<void()> &handler)
{
    connect(Command(id), &QAction::triggered, this, [this, handler] { runCommand(handler); });
}

void TMainDesignerForm::connectTreeCommands()
{
    using enum DesignerCommandId;
    using Tree = ActionTreeController;
    // The four moves differ only in the controller method, so they share one handler that calls it
    // through a member pointer and drops its result.
    const std::pair<DesignerCommandId, bool (Tree::*)()> moves[] = {
        {MoveUp, &Tree::MoveUp}, {MoveDown, &Tree::MoveDown},
        {MoveLeft, &Tree::MoveLeft}, {MoveRight, &Tree::MoveRight}};
    for (const auto &[id, move] : moves)
        connectTreeCommand(id, [this, move = move] { (m_tree.get()->*move)(); });
    connectTreeCommand(NewAction, [this] { AddNewAction(); });
    // The selection already shows the action's editor.
    connectTreeCommand(EditAction, [] {});
    connectTreeCommand(DeleteAction, [this] { DeleteSelectedAction(); });
    connectTreeCommand(Cut, [this] { CutSelectedAction(); });
    connectTreeCommand(Copy, [this] { PutOnClipboard(m_tree->CopyText()); });
    connectTreeCommand(Paste, [this] { PasteActionFromClipboard(); });
    connectTreeCommand(Search, [this] { m_treePanel->ShowSearchBar(); });
    connectTreeCommand(Back, [this] { SelectAndShow([this] { return m_tree->Back(); }); });
    connectTreeCommand(Forward, [this] { SelectAndShow([this] { return m_tree->Forward(); }); });
}

void TMainDesignerForm::connectTreeCommand(DesignerCommandId id, const std::function<void()> &change)
{
    using enum DesignerCommandId;
    // The action tree's commands save the current editor first.
    const bool savesEditor = id != Copy && id != Search && id != Back && id != Forward;
    // Back and Forward are among the exceptions because SelectAndShow saves the editor for them.
    connectCommand(id, [this, savesEditor, change] {
        if (savesEditor)
            SaveEditorFrame();
        m_treePanel->FollowController(change);
    });
}

// The steps after the command run whether it succeeded or not. This matters most for the endpoint:
// a command that fails between HideScript and ShowScript would otherwise leave it held. While the
// window closes, the release is left to closeEvent, so a command ending meanwhile lets no request
// in.
void TMainDesignerForm::runCommand(const std::function<void()> &command)
{
    RunCommand(command);
    m_document.ForgetAnswer();
    // A command that replaced the script held the endpoint while it did.
    if (!m_closing && m_endpoint)
        m_endpoint->Release();
    UpdateCommands();
}

void TMainDesignerForm::UpdateCommands()
{
    // Actions belong to the window's thread; the assert finds a debugger or endpoint callback that
    // arrives on another one, in builds with asserts enabled.
    Q_ASSERT_X(QThread::currentThread() == thread(), "UpdateCommands", "called off the window's thread");
    // The states are worked out anew from the script and the selection, so callers need not say
    // what changed and may call this once too often.
    m_commands->Update(DesignerState::Of(FProject(), SelectedAction()));
}

// --- Start and end ------------------------------------------------------------

void TMainDesignerForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window is shown again after being hidden; the layout and
    // the start arguments count just for the first.
    if (m_shown)
        return;
    m_shown = true;
    // Done here and not in the constructor, because the sizes below build on the widths and
    // heights of a window that is being shown.
    ReadPositions();
    m_files->Start(m_arguments);
}

void TMainDesignerForm::ReadPositions()
{
    ReadFormPlacement(this, m_settings.FileName());
    const int editWidth = m_settings.EditPanelWidth();
    const int infoHeight = m_settings.InfoPanelHeight();
    // A splitter may not yet have followed the restored window size, so the larger of its own size
    // and the central widget's counts.
    const int width = qMax(m_editSplitter->width(), centralWidget()->width());
    const int height = qMax(m_infoSplitter->height(), centralWidget()->height());
    // A width of 1000 with a saved editor width of 300 gives 700 and 300. With a saved width of
    // 1200 the tree still gets 1, since QSplitter hides a pane of size 0; the splitter then fits
    // the sizes to the room it has.
    m_editSplitter->setSizes({qMax(width - editWidth, 1), editWidth});
    m_infoSplitter->setSizes({qMax(height - infoHeight, MinimumAreaHeight), infoHeight});
}

void TMainDesignerForm::closeEvent(QCloseEvent *event)
{
    // Set before the steps below, so that runCommand does not release the endpoint while they are
    // under way.
    m_closing = true;
    const bool mayClose = RunCommand([this] {
        // The order counts: the editor's text has to be in the script before the question about
        // saving, and the endpoint is held before the run stops, so that no request starts another
        // one. The question comes last, when nothing is changing the script any more.
        SaveEditorFrame();
        m_endpoint->Hold();
        StopRunAndWait();
        m_files->CheckSaveChanges();
    });
    m_document.ForgetAnswer();
    // A step that did not go through keeps the window open, so the flag and the hold on the
    // endpoint are taken back.
    if (!mayClose) {
        m_closing = false;
        m_endpoint->Release();
        event->ignore();
        UpdateCommands();
        return;
    }
    // Guarded on its own and with its result ignored: settings that cannot be written do not keep
    // the window open.
    RunCommand([this] { WriteSettings(); });
    event->accept();
}

void TMainDesignerForm::StopRunAndWait()
{
    m_document.StopRunAndWait([this] { UpdateCommands(); });
}

// With the editor panel hidden its width is not written, and the settings keep the one stored
// before.
void TMainDesignerForm::WriteSettings()
{
    // A pane folded by its grip keeps the size it opens at.
    if (EditorPanelVisible())
        m_settings.WriteEditPanelWidth(m_editSplitter->PaneSize(1));
    m_settings.WriteInfoPanelHeight(m_infoSplitter->PaneSize(1));
    m_files->RecentFiles()->WriteIni(m_settings.FileName());
    WriteFormPlacement(this, m_settings.FileName());
}

// --- The script -------------------------------------------------------------------

void TMainDesignerForm::createDebugger()
{
    m_debugger = std::make_unique<DesignerDebugger>(static_cast<DesignerDebugger::Window &>(*this),
                                                    *m_infoTabs);
    // This callback covers scripts that come later; the one the document already holds is wired by
    // the next line.
    m_document.OnNewScript = [this](TJuxtornScript &script) { m_debugger->WireScriptEvents(script); };
    m_debugger->WireScriptEvents(*FProject());
    m_endpoint = std::make_unique<DesignerDebugEndpoint>(static_cast<DesignerDebugEndpoint::Host &>(*this));
    // The endpoint has no view of runs itself and learns of their end from the debugger.
    m_debugger->OnRunEnded = [this] { m_endpoint->RunEnded(); };

    WatchesView *watches = m_infoTabs->Watches();
    // The views get functions that ask for the current script. A stored pointer would dangle after
    // another script is opened.
    watches->Script = [this] { return FProject(); };
    watches->OnChanged = [this] { UpdateCommands(); };
    watches->ChooseVariable = [this] { return TDataModuleDesigner::SelectVariable(this, -1, -1, false); };
    DebugInfoView *debugInfo = m_infoTabs->DebugInfo();
    debugInfo->Script = [this] { return FProject(); };
    debugInfo->OnGoto = [this](const QString &name) { GoToAction(name, true); };
}

void TMainDesignerForm::RepaintActionNode(TJuxScriptAction *action)
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "RepaintActionNode", "called off the window's thread");
    m_tree->Model()->RefreshAction(action);
    UpdateCommands();
}

void TMainDesignerForm::RepaintTree()
{
    // The rows are painted on the viewport, so that is what has to be updated. update only
    // schedules a paint, and several calls in a row lead to one.
    TreeView()->viewport()->update();
}

// The false keeps pauses out of the remembered jumps, so stepping through a script does not fill
// the way Back takes. The editor is neither saved nor shown here.
void TMainDesignerForm::SelectPausedAction(const QString &name)
{
    if (m_tree->GoToAction(name, false))
        TreeView()->setFocus();
}

void TMainDesignerForm::HideEditorPanel()
{
    m_editPanel->hide();
}

void TMainDesignerForm::ShowEditorPanel()
{
    // Toggling a visible panel would hide it, so then just its content is refreshed.
    // ToggleEditorPanel shows the action's editor itself after opening the panel.
    if (EditorPanelVisible())
        ShowActionProperties(false);
    else
        ToggleEditorPanel();
}

void TMainDesignerForm::ShowDebugInfo()
{
    m_debugger->ShowDebugInfo();
}

void TMainDesignerForm::ToggleDebugEndpoint()
{
    // A checkable action has already flipped when triggered arrives, so its check mark tells the
    // state the user wants, not the one before.
    QAction *command = Command(DesignerCommandId::Debug);
    if (!command->isChecked()) {
        m_endpoint->Deactivate();
        return;
    }
    try {
        m_endpoint->Activate(m_settings.DebugAddress(), quint16(m_settings.DebugPort()));
    } catch (...) {
        // Activation can fail, for instance on a port in use. The mark goes back to unchecked and
        // the error travels on to the guard in runCommand. setChecked does not emit triggered, so
        // this handler is not entered again.
        command->setChecked(false);
        throw;
    }
    m_debugger->UserChangedTab = false;
    m_infoTabs->Show(InfoTab::CallStack);
    RepaintTree();
}

// Returns with the endpoint still held. ShowScript releases it, or runCommand does at the end of
// the command if ShowScript was not reached.
void TMainDesignerForm::HideScript()
{
    // No request of the endpoint runs while the script is replaced or read.
    m_endpoint->Hold();
    m_infoTabs->ClearCallStack();
    m_treePanel->Clear();
}

void TMainDesignerForm::ForgetScript()
{
    // The editor goes first, as it refers to an action of the script. The selection and the jumps
    // follow, so that the window keeps nothing of the old script.
    m_editPanel->CloseEditor();
    HideScript();
    m_selectedAction = nullptr;
    m_jumps.Clear();
}

void TMainDesignerForm::ShowScript()
{
    m_treePanel->ShowScript(FProject());
    m_infoTabs->ShowScript(*FProject());
    // Released last, so that the next request meets a window whose tree and tabs already show the
    // new script.
    m_endpoint->Release();
}

QString TMainDesignerForm::NotesText() const
{
    return m_infoTabs->NotesText();
}

void TMainDesignerForm::SetTitle(const QString &text)
{
    setWindowTitle(DesignerDocument::WindowTitle(text));
}

// --- The editor of the selected action ----------------------------------------

TJuxScriptAction *TMainDesignerForm::SelectedAction() const
{
    return m_selectedAction.data();
}

void TMainDesignerForm::SetSelectedAction(TJuxScriptAction *action)
{
    // m_selectedAction is not assigned here; it follows through the controller's OnSelect.
    m_tree->Select(action, false);
}

void TMainDesignerForm::GoToAction(const QString &name, bool remember)
{
    SelectAndShow([&] { return m_tree->GoToAction(name, remember); });
}

// Saving has to come before select runs, because the editor's text belongs to the action that is
// still selected. When select finds no target and returns false, the editor stays as it is.
void TMainDesignerForm::SelectAndShow(const std::function<bool()> &select)
{
    SaveEditorFrame();
    if (select())
        ShowActionProperties(false);
}

bool TMainDesignerForm::EditorPanelVisible() const
{
    // isHidden reports just the panel's own state. isVisible would also be false while the window
    // itself is not shown yet.
    return !m_editPanel->isHidden();
}

void TMainDesignerForm::ShowActionProperties(bool NewAction)
{
    TJuxScriptAction *action = SelectedAction();
    // With the panel hidden no editor is built; ToggleEditorPanel calls this again when it opens
    // the panel.
    if (EditorPanelVisible() && action)
        m_editPanel->ShowEditor(action, NewAction);
}

void TMainDesignerForm::ShowErrors(const QString &Text)
{
    m_editPanel->ShowErrors(Text);
}

void TMainDesignerForm::SaveEditorFrame()
{
    // When the panel saved nothing, the tree and the commands are left alone.
    if (!m_editPanel->SaveEditor())
        return;
    // The save may have renamed the action or changed what its row shows.
    if (TJuxScriptAction *action = m_editPanel->EditedAction())
        m_tree->Model()->RefreshAction(action);
    UpdateCommands();
}

void TMainDesignerForm::ToggleEditorPanel()
{
    if (EditorPanelVisible()) {
        m_editPanel->hide();
        return;
    }
    m_editPanel->show();
    // The panel opens at its last width, but no narrower than the designed one. In a window 1000
    // wide a panel width of 300 leaves 690 for the tree, and in a very small window the tree still
    // gets 1.
    const int panelWidth = qMax(m_editPanel->width(), DesignerSettings::DesignedEditPanelWidth);
    m_editSplitter->setSizes({qMax(width() - panelWidth - 10, 1), panelWidth});
    ShowActionProperties(false);
}

// --- Features that plug in later ------------------------------------------------

void TMainDesignerForm::DebuggerCommand(DesignerCommandId id)
{
    using enum DesignerCommandId;
    // connectCommands passes just the ids that have a case here; another id does nothing.
    switch (id) {
    case Run:
        m_debugger->StartRun();
        break;
    case Stop:
        m_debugger->StopRun();
        break;
    case StepOver:
        m_debugger->StepOver();
        break;
    case TraceInto:
        m_debugger->TraceInto();
        break;
    case SkipAction:
        m_debugger->SkipAction();
        break;
    case Breakpoints:
        m_debugger->ToggleBreakpoints();
        break;
    case Debug:
        ToggleDebugEndpoint();
        break;
    case CheckForErrors:
        m_debugger->CheckForErrors();
        break;
    default:
        break;
    }
}

void TMainDesignerForm::ProjectDialog(DesignerCommandId id)
{
    switch (id) {
    case DesignerCommandId::Databases: {
        // The dialog works on the script itself, so text still waiting in the editor has to be
        // stored there first.
        SaveEditorFrame();
        TDatabasesForm form(FProject(), this);
        form.SetDatabaseIcon(style()->standardIcon(QStyle::SP_DriveHDIcon));
        form.exec();
        break;
    }
    case DesignerCommandId::Options: {
        SaveEditorFrame();
        TJuxscriptOptionsForm form(FProject(), m_settings.FileName(), this);
        // The dialog starts from the script's present settings. Apply runs only after OK, so
        // Cancel leaves the script and the settings file as they were.
        form.Fill();
        if (form.exec() == QDialog::Accepted)
            form.Apply();
        break;
    }
    case DesignerCommandId::Info:
        ShowAboutBox(this, DesignerTexts::AboutProductLine);
        break;
    default:
        break;
    }
}

// Returns null when the dialog is cancelled, no class is chosen, the class is not registered or
// the created object is not an action. Otherwise the new action belongs to the script but is not
// in the tree yet; AddNewAction puts it there.
TJuxScriptAction *TMainDesignerForm::CreateNewAction()
{
    TNewActionForm form(this);
    if (form.exec() != QDialog::Accepted || !form.SelectedAction())
        return nullptr;
    const ClassRegistry::Entry *entry = ClassRegistry::entryOf(form.SelectedAction()->ActionClass);
    if (!entry)
        return nullptr;
    // Held by the unique_ptr until the cast has succeeded, so an object of another type is deleted
    // on return.
    std::unique_ptr<QObject> created(entry->create());
    auto *action = qobject_cast<TJuxScriptAction *>(created.get());
    if (!action)
        return nullptr;
    created.release();
    action->setParent(FProject());
    action->setObjectName(GetNewActionName(action));
    return action;
}

QString TMainDesignerForm::GetNewActionName(TJuxScriptAction *Action) const
{
    return NewActionName::Next(*FProject(), ActionKind::Description(Action->metaObject()));
}

// --- The action tree's commands ---------------------------------------------------

void TMainDesignerForm::AddNewAction()
{
    TJuxScriptAction *action = CreateNewAction();
    // An action the controller does not take is deleted here, since it is already a child of the
    // script and would stay in it unseen. After a cancelled dialog the pointer is null, and delete
    // does nothing.
    if (m_tree->AddNewAction(action))
        ShowActionProperties(true);
    else
        delete action;
}

void TMainDesignerForm::DeleteSelectedAction()
{
    // Del in the watches deletes the watch.
    if (m_infoTabs->Watches()->hasFocus()) {
        m_infoTabs->Watches()->DeleteWatch();
        return;
    }
    // The focus test keeps Del pressed elsewhere, such as in a text box of the editor, from
    // deleting the selected action.
    if (TreeView()->hasFocus() && m_tree->DeleteSelected())
        ShowActionProperties(false);
}

void TMainDesignerForm::CutSelectedAction()
{
    const QString text = m_tree->Cut();
    // Nothing was cut, so the clipboard and the editor stay as they are.
    if (text.isEmpty())
        return;
    PutOnClipboard(text);
    // The action selected in place of the cut one shows its editor.
    ShowActionProperties(false);
}

void TMainDesignerForm::PutOnClipboard(const QString &text)
{
    // Without a selected action the clipboard keeps what it holds.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void TMainDesignerForm::PasteActionFromClipboard()
{
    // The slot is called by name, so this works for different widgets, such as QLineEdit and
    // QPlainTextEdit. A focused widget without a paste slot gets nothing, and no action is pasted
    // either.
    QWidget *focus = focusWidget();
    if (focus && focus != TreeView()) {
        // Paste belongs to the text box that has the focus.
        QMetaObject::invokeMethod(focus, "paste");
        return;
    }
    SaveEditorFrame();
    if (m_tree->Paste(QGuiApplication::clipboard()->text()))
        ShowActionProperties(true);
}

void TMainDesignerForm::TreeSelectionChanged(TJuxScriptAction *action)
{
    runCommand([&] {
        // Stores the text of the action selected before; after Select the editor would no longer
        // match the selection.
        SaveEditorFrame();
        m_tree->Select(action, true);
        ShowActionProperties(false);
        ShowDebugInfo();
    });
}

void TMainDesignerForm::TreeClicked(const QModelIndex &index)
{
    TJuxScriptAction *action = SelectedAction();
    // Only clicks in the selected action's row count, so the column handling below works on the
    // action whose editor is shown.
    if (!action || ActionTreeModel::ActionAt(index) != action)
        return;
    runCommand([&] {
        if (index.column() == ActionTreeModel::ColEnabled) {
            m_tree->ToggleEnabled(action);
            // An editor still holding the old enabled state could write it back with its next
            // save.
            m_editPanel->ReloadEditor();
        } else if (index.column() == ActionTreeModel::ColGutter) {
            m_tree->ToggleBreakPoint(action);
        }
        ShowDebugInfo();
    });
}

void TMainDesignerForm::FindNextAction()
{
    const QString text = m_treePanel->SearchText();
    if (text.isEmpty())
        return;
    // FindNext returns the action found; the comparison turns it into the yes or no that
    // SelectAndShow expects, so a search without a hit leaves the editor alone.
    SelectAndShow([&] { return m_tree->FindNext(text, m_treePanel->SearchWhereUsed()) != nullptr; });
}

void TMainDesignerForm::ToggleBookmark(int number)
{
    m_tree->ToggleBookmark(number);
}

void TMainDesignerForm::GotoBookmark(int number)
{
    SelectAndShow([&] { return m_tree->GotoBookmark(number); });
}

void TMainDesignerForm::ShowReferences()
{
    TJuxScriptAction *action = SelectedAction();
    if (!action)
        return;
    const QStringList names = m_tree->ReferencesTo(action->objectName());
    if (names.isEmpty())
        return;
    // Parallel to names: the image at index 2 belongs to the name at index 2, so each name has to
    // add exactly one.
    QList<int> images;
    for (const QString &name : names)
        images.append(ActionKind::ImageIndexOf(FProject()->ActionByName(name)));
    // The form is modeless and outlives this method, so its callback captures only the window and
    // takes a name. The action is looked up at the time of the jump, by when it may have been
    // deleted.
    auto *form = new TReferencesForm(action->objectName(), names, images, [this](const QString &name) {
        runCommand([&] { GoToAction(name, true); });
    }, this);
    form->show();
}
