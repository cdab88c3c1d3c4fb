#pragma once

#include "console/TRunningThreadsForm.h"

#include <QMainWindow>
#include <QPointer>

#include <map>
#include <memory>

class ConsoleHistory;
class QAction;
class QLineEdit;
class QMenu;
class QModelIndex;
class QTreeView;
class ServerStatusPanel;
class TJuxtornServerFile;
class TJuxtornTrigger;
class TJuxtornTriggerGroup;
class TTriggerEditForm;
class TriggerTreeModel;

// The console's main window: the tree of the trigger file's groups and
// triggers, the commands that add, edit, delete and move them, the search
// panel, and the start of the designer for a trigger's script. Every change
// of the model is written to the trigger file at once, unless the file
// changed on disk meanwhile: then it is read again and the change is lost.
class TJuxScriptConfigureMainForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TJuxScriptConfigureMainForm(QWidget *parent = nullptr);
    ~TJuxScriptConfigureMainForm() override;

    TJuxtornServerFile *ActiveServerFile() const { return m_serverFile.get(); }
    TriggerTreeModel *Model() const { return m_model; }
    QTreeView *TreeTriggers() const { return m_tree; }
    QAction *Action(const QString &ObjectName) const;

    // The selection of the tree.
    TJuxtornTrigger *SelectedTrigger() const;
    TJuxtornTriggerGroup *SelectedGroup() const;

    // Writes the trigger file, or, when it changed on disk, says so and reads
    // it again.
    void SaveOrReload();
    // Makes the tree again from the trigger file object.
    void BuildTree();
    // The search from the selected node for the text of the search box.
    void SearchNext();

    // The window's commands.
    void NewTrigger();
    void EditTrigger();
    void DeleteTrigger();
    void AddGroup();
    void MoveGroup(int Step);
    void CopyName();
    void EditProject();
    void ShowInFolder();
    void ShowSearch();
    void HideSearch();
    void ShowInfo();
    // The history commands: clear all, the selected trigger's runs, and a
    // new count of every trigger's runs (F5).
    void ClearHistory();
    void ShowHistory();
    void RefreshStatuses();
    ConsoleHistory *History() const { return m_history.get(); }
    // The server: its status panel, its settings, its running scripts.
    ServerStatusPanel *StatusPanel() const { return m_status; }
    void EditSettings();
    void ShowRunningThreads();
    TRunningThreadsForm *RunningThreadsWindow() const { return m_threads; }

    // Recomputes which commands are enabled.
    void UpdateActions();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateActions();
    void CreateTree();
    QWidget *CreateSearchPanel();
    void ConnectCommand(const QString &name, void (TJuxScriptConfigureMainForm::*command)());
    void GroupExpanded(const QModelIndex &index, bool Expanded);
    void ExpandGroups();
    void ShowPopup(const QPoint &position);
    void Select(const QModelIndex &index);
    // The editor registered for the trigger's kind.
    std::unique_ptr<TTriggerEditForm> CreateEditor(TJuxtornTrigger *Trigger);
    void EditGroup(TJuxtornTriggerGroup *Group);

    std::unique_ptr<TJuxtornServerFile> m_serverFile;
    std::unique_ptr<ConsoleHistory> m_history;
    ServerStatusPanel *m_status = nullptr;
    QPointer<TRunningThreadsForm> m_threads;
    TriggerTreeModel *m_model = nullptr;
    QTreeView *m_tree = nullptr;
    QWidget *m_searchPanel = nullptr;
    QLineEdit *m_search = nullptr;
    QMenu *m_popup = nullptr;
    std::map<QString, QAction *> m_actions;
    bool m_building = false;
    bool m_placed = false;
    bool FSaveAtClose = false;
};
