#pragma once

#include "designer/DesignerDocument.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class ActionTreeController;
class ActionTreeView;
class QAction;
class QCheckBox;
class QLineEdit;
class QLabel;
class QMenu;
class QModelIndex;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QListWidget;
class TJuxScriptAction;
class TJuxtornScript;
class TqzRecentFiles;
class TqzSplitter;
struct TRegisteredJuxScriptAction;

// The designer's main window: it holds exactly one open script, its action
// tree, the editor of the selected action and the bottom tabs; it runs the
// document's life (new, open, save, recent files, password, outside change,
// closing), keeps every command's enabled state and its own settings file.
class TMainDesignerForm : public QMainWindow
{
    Q_OBJECT

public:
    // arguments: the program's command line without the program's name; the
    // first names a script to open.
    explicit TMainDesignerForm(const QStringList &arguments = {}, QWidget *parent = nullptr);
    ~TMainDesignerForm() override;

    TJuxtornScript *FProject() const { return m_document.Script(); }
    QAction *Command(const QString &name) const { return m_commands.value(name); }
    QString SettingsFileName() const { return m_iniFileName; }
    TqzRecentFiles *RecentFiles() const { return FRecentFiles; }
    // The file the window opens when it receives its open request.
    QString FFileToOpen;
    // Names of visited actions, newest first, and the place of Back and
    // Forward in them.
    QStringList FJumps;
    int FJumpsPosition = 0;

    // Saves the current editor, then selects the first action of that name
    // (ignoring case) and shows its editor; remember puts the name at the
    // front of FJumps. Nothing happens when there is no such action.
    void GoToAction(const QString &name, bool remember);
    // Shows the editor of the selected action.
    void ShowActionProperties(bool NewAction);
    // Shows design-time failures of an editor above it.
    void ShowErrors(const QString &Text);

    TJuxScriptAction *SelectedAction() const;
    // The action tree's operations and view.
    ActionTreeController *ActionTree() const { return m_tree.get(); }
    ActionTreeView *TreeView() const { return vstActions; }
    // Runs find next with the search bar's text.
    void FindNextAction();
    void ToggleBookmark(int number);
    void GotoBookmark(int number);
    // Opens the references window of the selected action (nothing when no
    // action refers to it).
    void ShowReferences();
    // The action tree reports its selection here.
    void SetSelectedAction(TJuxScriptAction *action);

    // Opens a script file in place of the open script (nothing when the
    // file does not exist); errors are raised to the caller.
    void OpenScriptFile(const QString &FileName);
    // Recomputes the enabled and checked state of every command.
    void UpdateCommands();
    // Asks the window to open FFileToOpen once the events queued before
    // this request are handled.
    void PostOpenRequest();

public slots:
    // Repaints the tree node of an action (run threads ask for it).
    void RepaintActionNode(TJuxScriptAction *action);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createCommands();
    void createMenus();
    void createToolBar();
    void createLayout();
    QWidget *createEditorPanel();
    QTabWidget *createInfoTabs();
    // Runs a command inside the guard: errors go to the notifier, the
    // silent abort ends it quietly, and the commands' state is recomputed.
    void runCommand(const std::function<void()> &command);
    void connectCommand(const QString &name, void (TMainDesignerForm::*handler)());

    // The document.
    void acNewExecute();
    void acOpenExecute();
    void acSaveExecute();
    void acSaveAsExecute();
    void acExitExecute();
    void RecentFileClick(QAction *item);
    void NewScript();
    void SaveScript();
    void CheckSaveChanges();
    void SetWindowTitle(const QString &Text);
    void WireScriptEvents(TJuxtornScript &script);
    void OpenRequest();
    void StopRunAndWait();
    void WriteSettings();
    void ReadPositions();

    // The editor of the selected action.
    void SaveEditorFrame();
    void CloseEditorFrame();
    void acViewActionPropertiesExecute();
    bool EditorPanelVisible() const;

    // The bottom tabs.
    void ShowTab(QWidget *tab);
    void FillFromScript();
    void NotesChanged();

    // Commands of features that plug into the window later: the action
    // tree's structure commands, the debugger, the project dialogs and the
    // About box. Each stays a no-op here until its feature fills it.
    void TreeCommand(const QString &name);
    void DebuggerCommand(const QString &name);
    void ProjectDialog(const QString &name);
    // Creates the editor frame registered for an action's class; until the
    // editors exist there is none.
    QWidget *CreateEditorFrame(const TRegisteredJuxScriptAction *entry, TJuxScriptAction *action,
                               bool NewAction);
    // Writes the current editor frame's controls into its action.
    void SaveCurrentEditorFrame(QWidget *frame);
    // The action tree: rebuilt from the script, emptied by New.
    void BuildActionTree();
    void ClearActionTree();
    // The action of the kind chosen in the new-action dialog, owned by the
    // script and named; none until that dialog plugs in.
    TJuxScriptAction *CreateNewAction();
    // The tree's widgets and their wiring.
    void createActionTree();
    QWidget *createSearchBar();
    void createTreePopup();
    void ReadTreeColumns();
    void SelectTreeNode(TJuxScriptAction *action);
    void ExpandTreeNode(TJuxScriptAction *action, bool withSubtree);
    void TreeSelectionChanged(TJuxScriptAction *action);
    void TreeClicked(const QModelIndex &index);
    void CopyActionToClipboard();
    void PasteActionFromClipboard();
    void ShowSearchBar();
    bool eventFilter(QObject *watched, QEvent *event) override;

    DesignerDocument m_document;
    QString m_iniFileName;
    QStringList m_arguments;
    bool m_shown = false;
    bool m_fillingNotes = false;
    QPointer<TJuxScriptAction> m_selectedAction;
    // The one editor frame shown, or none.
    QPointer<QWidget> m_editorFrame;

    ActionTreeView *vstActions = nullptr;
    bool m_syncingTree = false;
    QWidget *pnlSearch = nullptr;
    QLineEdit *edSearch = nullptr;
    QCheckBox *cbWhereUsed = nullptr;
    QMenu *pmTree = nullptr;
    QMenu *miGotoBookmarks = nullptr;

    QHash<QString, QAction *> m_commands;
    TqzRecentFiles *FRecentFiles;
    std::unique_ptr<ActionTreeController> m_tree;
    QMenu *m_fileMenu = nullptr;
    QToolBar *m_toolBar = nullptr;
    TqzSplitter *m_infoSplitter = nullptr;
    TqzSplitter *m_editSplitter = nullptr;
    QWidget *m_treeHost = nullptr;
    QWidget *m_editPanel = nullptr;
    QLabel *lblActionKind = nullptr;
    QLabel *lblErrors = nullptr;
    QWidget *m_editorHost = nullptr;
    QTabWidget *m_infoTabs = nullptr;
    QPlainTextEdit *mNotes = nullptr;
    QListWidget *lbMessages = nullptr;
    QPlainTextEdit *mCallStack = nullptr;
    QTreeWidget *vstWatches = nullptr;
    QPlainTextEdit *mDebugInfo = nullptr;
};
