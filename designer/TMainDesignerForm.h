#pragma once

#include "designer/DesignerCommands.h"
#include "designer/DesignerDebugEndpoint.h"
#include "designer/DesignerDebugger.h"
#include "designer/DesignerDocument.h"
#include "designer/DesignerFileCommands.h"
#include "designer/DesignerSettings.h"
#include "designer/JumpHistory.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class ActionEditorPanel;
class ActionTreeController;
class ActionTreePanel;
class ActionTreeView;
class DesignerCommandActions;
class DesignerInfoTabs;
class QAction;
class QModelIndex;
class TJuxScriptAction;
class TJuxtornScript;
class TrailingPaneSplitter;

// The designer's main window: it holds exactly one open script and wires
// together what shows and changes it: the commands with their menus and
// toolbar, the action tree, the editor of the selected action, the bottom
// tabs, the file commands and the settings file. It keeps every command's
// enabled state.
class TMainDesignerForm : public QMainWindow,
                          private DesignerFileCommands::Window,
                          private DesignerDebugger::Window,
                          private DesignerDebugEndpoint::Host
{
    Q_OBJECT

public:
    // arguments: the program's command line without the program's name; the
    // first names a script to open.
    explicit TMainDesignerForm(const QStringList &arguments = {}, QWidget *parent = nullptr);
    ~TMainDesignerForm() override;

    TJuxtornScript *FProject() const { return m_document.Script(); }
    QAction *Command(DesignerCommandId id) const;
    QString SettingsFileName() const { return m_settings.FileName(); }
    // New, open, save, the recent files and the file opened at start.
    DesignerFileCommands &Files() const { return *m_files; }
    // The actions visited, for Back and Forward.
    const JumpHistory &Jumps() const { return m_jumps; }

    // The debugger of the open script and the debug endpoint.
    DesignerDebugger &Debugger() const { return *m_debugger; }
    DesignerDebugEndpoint &Endpoint() const { return *m_endpoint; }
    // Fills the Debug info tab when it is the active one.
    void ShowDebugInfo();

    // Saves the current editor, then selects the first action of that name
    // (ignoring case) and shows its editor; remember records the name in the
    // jumps. Nothing happens when there is no such action.
    void GoToAction(const QString &name, bool remember);
    // Shows the editor of the selected action.
    void ShowActionProperties(bool NewAction);
    // Shows design-time failures of an editor above it.
    void ShowErrors(const QString &Text);
    // A name for the new action that no action of the script bears: its
    // kind's description as one capitalised word and the lowest free number.
    QString GetNewActionName(TJuxScriptAction *Action) const;

    TJuxScriptAction *SelectedAction() const override;
    // The action tree's operations and view.
    ActionTreeController *ActionTree() const { return m_tree.get(); }
    ActionTreeView *TreeView() const;
    // Runs find next with the search bar's text.
    void FindNextAction();
    void ToggleBookmark(int number);
    void GotoBookmark(int number);
    // Opens the references window of the selected action (nothing when no
    // action refers to it).
    void ShowReferences();
    // The action tree reports its selection here.
    void SetSelectedAction(TJuxScriptAction *action);

    // Recomputes the enabled and checked state of every command.
    void UpdateCommands() override;

public slots:
    // Repaints the tree node of an action and recomputes the commands; on
    // the window's thread only (run threads reach it through the debugger).
    void RepaintActionNode(TJuxScriptAction *action) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createLayout();
    void createDebugger();
    void followTreeController();
    void connectTreePanel();
    void connectCommands();
    // The command runs the handler inside runCommand.
    void connectCommand(DesignerCommandId id, const std::function<void()> &handler);
    void connectTreeCommands();
    // The command changes the tree through the controller, which the view
    // follows.
    void connectTreeCommand(DesignerCommandId id, const std::function<void()> &change);
    // Runs a command inside the guard: errors go to the notifier, the
    // silent abort ends it quietly, and the commands' state is recomputed.
    void runCommand(const std::function<void()> &command);
    void StopRunAndWait();
    void ReadPositions();
    void WriteSettings();

    // What the file commands ask of the window.
    void RunGuarded(const std::function<void()> &command) override { runCommand(command); }
    void SaveEditor() override { SaveEditorFrame(); }
    // What the debugger and the endpoint ask of the window.
    TJuxtornScript *Script() const override { return FProject(); }
    void HideEditorPanel() override;
    void ShowEditorPanel() override;
    void RepaintTree() override;
    void SelectPausedAction(const QString &name) override;
    void JumpToAction(const QString &name) override { GoToAction(name, true); }
    void StopRun() override { m_debugger->StopRun(); }
    bool RunStoppedByUser() const override { return m_debugger->StoppedByUser(); }
    void ToggleDebugEndpoint();
    void ShowEditorAgain() override { ShowActionProperties(false); }
    void HideScript() override;
    void ForgetScript() override;
    void ShowScript() override;
    QString NotesText() const override;
    void SetTitle(const QString &text) override;
    QWidget *Widget() override { return this; }

    // The editor of the selected action.
    void SaveEditorFrame();
    // Saves the current editor, then shows the editor of the action that
    // select chose (select answers false when it chose none).
    void SelectAndShow(const std::function<bool()> &select);
    void ToggleEditorPanel();
    bool EditorPanelVisible() const;

    // Commands of features that plug into the window later: the debugger,
    // the project dialogs and the About box. Each stays a no-op here until
    // its feature fills it.
    void DebuggerCommand(DesignerCommandId id);
    void ProjectDialog(DesignerCommandId id);
    // The action tree's commands.
    void AddNewAction();
    // Delete and Cut show the editor of the action selected in place of the
    // removed one.
    void DeleteSelectedAction();
    void CutSelectedAction();
    static void PutOnClipboard(const QString &text);
    // The action of the kind chosen in the new-action dialog, owned by the
    // script and named; none when the dialog is cancelled.
    TJuxScriptAction *CreateNewAction();
    void TreeSelectionChanged(TJuxScriptAction *action);
    void TreeClicked(const QModelIndex &index);
    void PasteActionFromClipboard();

    // The debugger outlives the script: a run that ends while the script
    // goes still reaches its handlers.
    std::unique_ptr<DesignerDebugger> m_debugger;
    DesignerDocument m_document;
    DesignerSettings m_settings;
    JumpHistory m_jumps;
    QStringList m_arguments;
    bool m_shown = false;
    QPointer<TJuxScriptAction> m_selectedAction;

    std::unique_ptr<ActionTreeController> m_tree;
    std::unique_ptr<DesignerCommandActions> m_commands;
    std::unique_ptr<DesignerFileCommands> m_files;
    // Their grips fold the tabs and the editor panel.
    TrailingPaneSplitter *m_infoSplitter = nullptr;
    TrailingPaneSplitter *m_editSplitter = nullptr;
    ActionTreePanel *m_treePanel = nullptr;
    ActionEditorPanel *m_editPanel = nullptr;
    DesignerInfoTabs *m_infoTabs = nullptr;
    std::unique_ptr<DesignerDebugEndpoint> m_endpoint;
    bool m_closing = false;
};
