/*
 * Shows the triggers of the server file as a tree of groups and lets the user edit, order, search
 * and delete them. A command runs from its action through RunCommand to a method, which works on
 * the selected node and changes the server file's objects directly or through the model. The
 * model's changed signal and the edit commands lead to SaveOrReload, which either writes the file
 * or, if it was changed meanwhile, reloads it and rebuilds the tree. UpdateActions then matches
 * the enabled commands to the selection. The history object refreshes the model beside this, so it
 * is started after the tree is built and stopped before the window closes.
 */
#include "console/TJuxScriptConfigureMainForm.h"

#include "console/ConsoleHistory.h"
#include "console/ConsoleShell.h"
#include "console/ConsoleTexts.h"
#include "console/ServerStatusPanel.h"
#include "console/TRunningThreadsForm.h"
#include "console/TSettingsForm.h"
#include "console/TNewTriggerForm.h"
#include "console/TTriggerEditForm.h"
#include "console/TTriggerGroupEditForm.h"
#include "console/TriggerSearch.h"
#include "console/TriggerTreeDelegate.h"
#include "console/TriggerTreeModel.h"
#include "core/files/FileUtils.h"
#include "core/gui/CommandGuard.h"
#include "core/gui/FormPlacement.h"
#include "core/gui/TAboutForm.h"
#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "server/HistorySettings.h"
#include "server/TJuxtornServerFile.h"
#include "server/TJuxtornTrigger.h"
#include "server/TJuxtornTriggerGroup.h"
#include "server/TriggerRegistry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// One row of the command table. An entry with an empty caption takes its icon text from the hint.
struct CommandEntry
{
    const char *name;
    QString caption;
    QString hint;
};

QString IniFileName()
{
    return ProductDataPath() + ConsoleTexts::IniFileName;
}

} // namespace

// The order matters: the history takes its settings from the loaded server file, the tree needs
// that file and the actions, and the refresh needs the filled model.
TJuxScriptConfigureMainForm::TJuxScriptConfigureMainForm(QWidget *parent)
    : QMainWindow(parent)
    , m_serverFile(std::make_unique<TJuxtornServerFile>())
{
    setObjectName(QStringLiteral("TJuxScriptConfigureMainForm"));
    setWindowTitle(ConsoleTexts::Caption);
    m_serverFile->SetFileName(TJuxtornServerFile::DefaultFileName());
    // A missing file is no error: the window then starts with the file object as it was
    // constructed.
    if (QFileInfo::exists(m_serverFile->FileName()))
        m_serverFile->LoadFromFile();
    // A history database that cannot be opened ends the start.
    m_history = std::make_unique<ConsoleHistory>(HistorySettings::Of(*m_serverFile), this);

    CreateActions();
    CreateTree();
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    m_status = new ServerStatusPanel;
    layout->addWidget(m_status);
    layout->addWidget(m_tree);
    layout->addWidget(CreateSearchPanel());
    setCentralWidget(central);
    resize(900, 520);

    BuildTree();
    // Sets the state for the start; afterwards the tree's signals and the commands call it.
    UpdateActions();
    m_history->StartRefresh(m_model);
}

TJuxScriptConfigureMainForm::~TJuxScriptConfigureMainForm()
{
    // The history goes first because StartRefresh gave it the model to work on.
    m_history.reset();
    // The view goes before the model it shows.
    delete m_tree;
    m_tree = nullptr;
}

// --- Set-up -------------------------------------------------------------------

void TJuxScriptConfigureMainForm::CreateActions()
{
    const CommandEntry commands[] = {
        {"acSettings", ConsoleTexts::Settings, {}},
        {"acAddGroup", ConsoleTexts::AddGroup, {}},
        {"acNewTrigger", ConsoleTexts::NewTrigger, {}},
        {"acEditTrigger", ConsoleTexts::EditTrigger, {}},
        {"acDeleteTrigger", ConsoleTexts::DeleteTriggerCommand, {}},
        {"acGroupDown", {}, ConsoleTexts::MoveDown},
        {"acGroupUp", {}, ConsoleTexts::MoveUp},
        {"acClear", ConsoleTexts::ClearHistory, {}},
        {"acThreads", ConsoleTexts::RunningThreads, {}},
        {"acInfo", ConsoleTexts::Info, {}},
        {"acEditProject", ConsoleTexts::EditProject, {}},
        {"acHistory", ConsoleTexts::History, {}},
        {"acShowInFolder", ConsoleTexts::ShowInFolder, {}},
        {"acSearch", {}, {}},
        {"acCopy", ConsoleTexts::Copy, {}},
    };
    for (const CommandEntry &entry : commands) {
        auto *action = new QAction(entry.caption, this);
        action->setObjectName(QLatin1String(entry.name));
        // The tooltip falls back to the caption, so only commands without a caption need a hint.
        action->setToolTip(entry.hint.isEmpty() ? entry.caption : entry.hint);
        if (entry.caption.isEmpty())
            action->setIconText(entry.hint);
        m_actions[action->objectName()] = action;
    }
    // The two move commands have no caption in the table, so they get their text here.
    Action("acGroupDown")->setText(ConsoleTexts::MoveDown);
    Action("acGroupUp")->setText(ConsoleTexts::MoveUp);
    Action("acNewTrigger")->setShortcut(Qt::Key_Insert);
    Action("acSearch")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // A shortcut works only through a widget that holds its action. acSearch is in neither the
    // toolbar nor the popup menu, so without this Ctrl+F would do nothing.
    addAction(Action("acNewTrigger"));
    addAction(Action("acSearch"));

    ConnectCommand("acAddGroup", &TJuxScriptConfigureMainForm::AddGroup);
    ConnectCommand("acNewTrigger", &TJuxScriptConfigureMainForm::NewTrigger);
    ConnectCommand("acEditTrigger", &TJuxScriptConfigureMainForm::EditTrigger);
    ConnectCommand("acDeleteTrigger", &TJuxScriptConfigureMainForm::DeleteTrigger);
    ConnectCommand("acEditProject", &TJuxScriptConfigureMainForm::EditProject);
    ConnectCommand("acShowInFolder", &TJuxScriptConfigureMainForm::ShowInFolder);
    ConnectCommand("acSearch", &TJuxScriptConfigureMainForm::ShowSearch);
    ConnectCommand("acCopy", &TJuxScriptConfigureMainForm::CopyName);
    ConnectCommand("acInfo", &TJuxScriptConfigureMainForm::ShowInfo);
    ConnectCommand("acClear", &TJuxScriptConfigureMainForm::ClearHistory);
    ConnectCommand("acHistory", &TJuxScriptConfigureMainForm::ShowHistory);
    // MoveGroup takes an argument and so does not fit ConnectCommand: 1 moves the group down, -1
    // moves it up.
    connect(Action("acGroupDown"), &QAction::triggered, this, [this] { RunCommand([this] { MoveGroup(1); }); });
    connect(Action("acGroupUp"), &QAction::triggered, this, [this] { RunCommand([this] { MoveGroup(-1); }); });
    ConnectCommand("acSettings", &TJuxScriptConfigureMainForm::EditSettings);
    ConnectCommand("acThreads", &TJuxScriptConfigureMainForm::ShowRunningThreads);

    auto *toolbar = addToolBar(QString());
    toolbar->setObjectName(QStringLiteral("ToolBar"));
    toolbar->setIconSize(QSize(32, 32));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setMovable(false);
    for (const char *name : {"acSettings", "acAddGroup", "acNewTrigger", "acEditTrigger", "acDeleteTrigger",
                             "acGroupDown", "acGroupUp", "acClear", "acThreads", "acInfo"})
        toolbar->addAction(Action(QLatin1String(name)));

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupTriggers"));
    m_popup->addAction(Action("acEditProject"));
    m_popup->addAction(Action("acHistory"));
    m_popup->addAction(Action("acShowInFolder"));
    connect(m_popup, &QMenu::aboutToShow, this, &TJuxScriptConfigureMainForm::UpdateActions);
}

// Binds an action to a method without arguments. The action must already be in m_actions.
// UpdateActions follows the command because it may have changed the selection or rebuilt the tree.
void TJuxScriptConfigureMainForm::ConnectCommand(const QString &name,
                                                 void (TJuxScriptConfigureMainForm::*command)())
{
    connect(Action(name), &QAction::triggered, this, [this, command] {
        RunCommand([this, command] { (this->*command)(); });
        UpdateActions();
    });
}

// Gives null for a name that CreateActions did not register; callers in this class use the result
// without a check.
QAction *TJuxScriptConfigureMainForm::Action(const QString &ObjectName) const
{
    const auto found = m_actions.find(ObjectName);
    return found == m_actions.end() ? nullptr : found->second;
}

// Builds the view on the model of the server file. Runs after CreateActions, since the tree's
// shortcuts look up their actions here.
void TJuxScriptConfigureMainForm::CreateTree()
{
    m_tree = new QTreeView;
    m_tree->setObjectName(QStringLiteral("TreeTriggers"));
    m_model = new TriggerTreeModel(m_serverFile.get(), this);
    m_tree->setModel(m_model);
    // A view does not own its delegate, so the tree is made its parent.
    m_tree->setItemDelegate(new TriggerTreeDelegate(m_tree));
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setIconSize(QSize(18, 18));
    m_tree->setStyleSheet(QStringLiteral("QTreeView::item { height: 22px; }"));
    // Names are changed in the editor dialogs only; Return and a double click open these instead
    // of an edit field in the row.
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double click on a group opens its editor, so it must not also expand or collapse the row.
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setDragDropMode(QAbstractItemView::InternalMove);
    m_tree->setDefaultDropAction(Qt::MoveAction);
    m_tree->setDropIndicatorShown(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->header()->resizeSection(TriggerTreeModel::ColName, 630);
    m_tree->header()->resizeSection(TriggerTreeModel::ColStatus, 100);
    m_tree->header()->resizeSection(TriggerTreeModel::ColVersion, 70);

    // Keys that belong to the tree only.
    const std::pair<const char *, QKeySequence> treeKeys[] = {
        {"acEditTrigger", QKeySequence(Qt::Key_Return)},
        {"acDeleteTrigger", QKeySequence(Qt::Key_Delete)},
        {"acCopy", QKeySequence(Qt::CTRL | Qt::Key_C)},
    };
    for (const auto &[name, key] : treeKeys) {
        // With WidgetShortcut the key works only while the tree itself has the focus, so Return,
        // Delete and Ctrl+C keep their usual meaning in the search box.
        auto *shortcut = new QShortcut(key, m_tree, nullptr, nullptr, Qt::WidgetShortcut);
        QAction *action = Action(QLatin1String(name));
        connect(shortcut, &QShortcut::activated, action, [action] {
            if (action->isEnabled())
                action->trigger();
        });
    }
    auto *refresh = new QShortcut(QKeySequence(Qt::Key_F5), m_tree, nullptr, nullptr, Qt::WidgetShortcut);
    connect(refresh, &QShortcut::activated, this, &TJuxScriptConfigureMainForm::RefreshStatuses);
    // Key_Enter is the key on the numeric keypad; Key_Return in the table above is the main one.
    auto *enter = new QShortcut(QKeySequence(Qt::Key_Enter), m_tree, nullptr, nullptr, Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this, [this] {
        if (Action("acEditTrigger")->isEnabled())
            Action("acEditTrigger")->trigger();
    });

    connect(m_tree, &QTreeView::doubleClicked, this, [this] {
        if (Action("acEditTrigger")->isEnabled())
            Action("acEditTrigger")->trigger();
    });
    connect(m_tree, &QTreeView::clicked, this, &TJuxScriptConfigureMainForm::UpdateActions);
    // The selection model exists only since setModel, so this has to come after it. It also covers
    // moving through the tree with the keyboard, which clicked does not report.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TJuxScriptConfigureMainForm::UpdateActions);
    connect(m_tree, &QTreeView::expanded, this, [this](const QModelIndex &index) { GroupExpanded(index, true); });
    connect(m_tree, &QTreeView::collapsed, this, [this](const QModelIndex &index) { GroupExpanded(index, false); });
    connect(m_tree, &QTreeView::customContextMenuRequested, this, &TJuxScriptConfigureMainForm::ShowPopup);
    // UpdateActions comes after the save because a reload rebuilds the tree and can drop the
    // selection.
    connect(m_model, &TriggerTreeModel::changed, this, [this] {
        RunCommand([this] { SaveOrReload(); });
        UpdateActions();
    });
}

QWidget *TJuxScriptConfigureMainForm::CreateSearchPanel()
{
    m_searchPanel = new QWidget;
    m_searchPanel->setObjectName(QStringLiteral("pSearch"));
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("eSearch"));
    auto *search = new QToolButton;
    search->setObjectName(QStringLiteral("btnSearch"));
    search->setText(QStringLiteral("\u2192"));
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("btnCloseSearch"));
    close->setText(QStringLiteral("\u00d7"));
    auto *layout = new QHBoxLayout(m_searchPanel);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(ConsoleTexts::Search));
    layout->addWidget(m_search, 1);
    layout->addWidget(search);
    layout->addWidget(close);
    m_searchPanel->hide();

    // textEdited reports typing only, so the search follows the user's input and not text set by
    // the program.
    connect(m_search, &QLineEdit::textEdited, this, &TJuxScriptConfigureMainForm::SearchNext);
    connect(m_search, &QLineEdit::returnPressed, this, &TJuxScriptConfigureMainForm::SearchNext);
    connect(search, &QToolButton::clicked, this, &TJuxScriptConfigureMainForm::SearchNext);
    connect(close, &QToolButton::clicked, this, &TJuxScriptConfigureMainForm::HideSearch);
    // Lets eventFilter see the keys of the search box before the box does.
    m_search->installEventFilter(this);
    auto *next = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(next, &QShortcut::activated, this, &TJuxScriptConfigureMainForm::SearchNext);
    return m_searchPanel;
}

bool TJuxScriptConfigureMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // Escape in the search box closes the search.
    if (watched == m_search && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // The event ends here, so the search box does not handle the key as well.
        HideSearch();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- The tree -----------------------------------------------------------------

void TJuxScriptConfigureMainForm::BuildTree()
{
    // While this is set, GroupExpanded ignores the view's signals; otherwise restoring the saved
    // state would pass for a change by the user.
    m_building = true;
    m_model->Build();
    ExpandGroups();
    m_building = false;
}

void TJuxScriptConfigureMainForm::ExpandGroups()
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        // Copies each group's stored state to the view, since the view does not take it from the
        // group by itself.
        if (TJuxtornTriggerGroup *group = m_model->GroupAt(index))
            m_tree->setExpanded(index, group->Expanded);
    }
}

// Records a group that the user opened or closed, without saving at once: closing a group whose
// Expanded is true sets it to false and marks the file for saving at close. A signal that repeats
// the stored state changes nothing.
void TJuxScriptConfigureMainForm::GroupExpanded(const QModelIndex &index, bool Expanded)
{
    TJuxtornTriggerGroup *group = m_model->GroupAt(index);
    if (m_building || !group || group->Expanded == Expanded)
        return;
    group->Expanded = Expanded;
    FSaveAtClose = true;
}

// Null when the current row is no trigger, which the commands use to tell triggers from groups.
// The pointer is not an owning one; commands that keep the trigger across a dialog take
// shared_from_this.
TJuxtornTrigger *TJuxScriptConfigureMainForm::SelectedTrigger() const
{
    return m_model->TriggerAt(m_tree->currentIndex());
}

TJuxtornTriggerGroup *TJuxScriptConfigureMainForm::SelectedGroup() const
{
    return m_model->GroupAt(m_tree->currentIndex());
}

// An invalid index keeps the present selection. A valid one also updates the actions through
// currentChanged.
void TJuxScriptConfigureMainForm::Select(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
}

// A new trigger needs only a group, given directly or through a selected trigger, so either kind
// of node enables it. Moving is for groups; the script commands are for triggers.
void TJuxScriptConfigureMainForm::UpdateActions()
{
    const bool trigger = SelectedTrigger() != nullptr;
    const bool group = SelectedGroup() != nullptr;
    Action("acNewTrigger")->setEnabled(trigger || group);
    Action("acEditTrigger")->setEnabled(trigger || group);
    Action("acDeleteTrigger")->setEnabled(trigger || group);
    Action("acGroupDown")->setEnabled(group);
    Action("acGroupUp")->setEnabled(group);
    Action("acClear")->setEnabled(trigger);
    Action("acEditProject")->setEnabled(trigger);
    Action("acShowInFolder")->setEnabled(trigger);
}

void TJuxScriptConfigureMainForm::ShowPopup(const QPoint &position)
{
    // The menu holds trigger commands only, so it does not open on a group, nor while a modifier
    // key is held.
    if (QApplication::keyboardModifiers() != Qt::NoModifier || !SelectedTrigger())
        return;
    UpdateActions();
    // The position comes in coordinates of the viewport, not of the tree with its header, so the
    // viewport has to convert it.
    m_popup->popup(m_tree->viewport()->mapToGlobal(position));
}

// Saves the objects in memory unless IsChanged reports a change to the file. In that case the edit
// just made is given up in favour of the file, and pointers to groups or triggers taken before the
// call may no longer belong to it.
void TJuxScriptConfigureMainForm::SaveOrReload()
{
    if (m_serverFile->IsChanged()) {
        ErrorMsg(ConsoleTexts::FileChanged);
        m_serverFile->Reload();
        // The tree still shows the nodes from before the reload, so it is built anew.
        BuildTree();
    } else {
        m_serverFile->SaveToFile();
    }
}

// --- Commands -----------------------------------------------------------------

std::unique_ptr<TTriggerEditForm> TJuxScriptConfigureMainForm::CreateEditor(TJuxtornTrigger *Trigger)
{
    const TRegisteredJuxScriptTrigger *entry = FindRegisteredTrigger(Trigger);
    // newInstance finds only constructors marked invokable; the editor class needs one that takes
    // a QWidget parent. A missing entry or class gives null, which leads to the exception below.
    QObject *editor = entry && entry->EditorClass ? entry->EditorClass->newInstance(Q_ARG(QWidget *, this))
                                                  : nullptr;
    auto *form = qobject_cast<TTriggerEditForm *>(editor);
    if (!form) {
        // Reached with null or with an object of a wrong class; deleting null does nothing.
        delete editor;
        throw Exception(QStringLiteral("No editor is registered for %1").arg(Trigger->GetTriggerDescription()));
    }
    form->ActiveServerFile = m_serverFile.get();
    // The caller owns the form although this window is its parent: it goes at the end of the
    // command, not with the window.
    return std::unique_ptr<TTriggerEditForm>(form);
}

void TJuxScriptConfigureMainForm::NewTrigger()
{
    TJuxtornTriggerGroup *group = SelectedGroup();
    // With a trigger selected, the new one goes into the same group.
    if (TJuxtornTrigger *selected = SelectedTrigger())
        group = selected->Group();
    if (!group)
        return;
    TNewTriggerForm chooser(this);
    if (chooser.exec() != QDialog::Accepted)
        return;
    const TRegisteredJuxScriptTrigger kind = chooser.Selected();
    // Held by a shared_ptr from the start, because the model and the editor commands share
    // triggers that way.
    std::shared_ptr<TJuxtornTrigger> trigger(qobject_cast<TJuxtornTrigger *>(kind.TriggerClass->newInstance()));
    if (!trigger)
        return;
    trigger->SetEnabled(true);
    std::unique_ptr<TTriggerEditForm> editor = CreateEditor(trigger.get());
    editor->Trigger = trigger.get();
    editor->NewTrigger = true;
    if (editor->Execute() != QDialog::Accepted)
        return; // the trigger goes with the last holder
    // The trigger joins the tree only after the editor was accepted, so a cancelled one leaves no
    // trace in the file object.
    m_model->AddTrigger(group, trigger);
    Select(m_model->IndexOfTrigger(trigger.get()));
    trigger->SetActive(true);
}

void TJuxScriptConfigureMainForm::EditTrigger()
{
    if (TJuxtornTriggerGroup *group = SelectedGroup()) {
        EditGroup(group);
        return;
    }
    TJuxtornTrigger *selected = SelectedTrigger();
    if (!selected)
        return;
    // Held while the editor is open: a reload drops it from the file object.
    const std::shared_ptr<TJuxtornTrigger> trigger = selected->shared_from_this();
    // The trigger is inactive while it is edited. Acceptance, cancelling and an exception all lead
    // to SetActive(true) below.
    trigger->SetActive(false);
    try {
        std::unique_ptr<TTriggerEditForm> editor = CreateEditor(trigger.get());
        editor->Trigger = trigger.get();
        // Lets the editor tell the trigger's present name from a changed one.
        editor->OldName = trigger->Name();
        if (editor->Execute() == QDialog::Accepted) {
            // The project is loaded again before the model is told, so that the row is redrawn
            // from the new state.
            trigger->ReloadProject();
            m_model->TriggerChanged(trigger.get());
            SaveOrReload();
        }
    } catch (...) {
        // Without this an exception from the editor or from saving would leave the trigger
        // inactive.
        trigger->SetActive(true);
        throw;
    }
    trigger->SetActive(true);
}

// Renames a group through the dialog, which receives the old name and the server file. Cancelling
// changes nothing.
void TJuxScriptConfigureMainForm::EditGroup(TJuxtornTriggerGroup *Group)
{
    TTriggerGroupEditForm dialog(this);
    dialog.OldName = Group->Name();
    dialog.ActiveServerFile = m_serverFile.get();
    dialog.SetName(Group->Name());
    if (dialog.exec() != QDialog::Accepted)
        return;
    Group->setObjectName(dialog.Name());
    m_model->GroupChanged(Group);
    // The last step on purpose: a reload in it may replace the groups, so Group is not used
    // afterwards.
    SaveOrReload();
}

void TJuxScriptConfigureMainForm::DeleteTrigger()
{
    if (TJuxtornTriggerGroup *group = SelectedGroup()) {
        if (YesNoMsg(ConsoleTexts::DeleteGroup.arg(group->Name())))
            m_model->DeleteGroup(group);
        return;
    }
    TJuxtornTrigger *selected = SelectedTrigger();
    if (!selected)
        return;
    // Keeps the trigger alive for the whole method, even once the model has removed it from its
    // group.
    const std::shared_ptr<TJuxtornTrigger> trigger = selected->shared_from_this();
    // Made inactive before the question, so it does not work on while the user decides; answering
    // no activates it again.
    trigger->SetActive(false);
    if (YesNoMsg(ConsoleTexts::DeleteTrigger.arg(trigger->Name())))
        m_model->DeleteTrigger(trigger.get());
    else
        trigger->SetActive(true);
}

void TJuxScriptConfigureMainForm::AddGroup()
{
    TTriggerGroupEditForm dialog(this);
    dialog.ActiveServerFile = m_serverFile.get();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Created only after the dialog was accepted, so cancelling leaves no empty group behind.
    auto *group = new TJuxtornTriggerGroup(m_serverFile.get());
    group->setObjectName(dialog.Name());
    m_model->AddGroup(group);
    Select(m_model->IndexOfGroup(group));
}

void TJuxScriptConfigureMainForm::MoveGroup(int Step)
{
    TJuxtornTriggerGroup *group = SelectedGroup();
    // The group has another row after the move, so it is selected anew and can be moved again at
    // once. If the model refuses the move, the selection stays.
    if (group && m_model->MoveGroup(group, Step))
        Select(m_model->IndexOfGroup(group));
}

void TJuxScriptConfigureMainForm::CopyName()
{
    // Copies only while the tree has the focus, so a name does not replace the clipboard from
    // elsewhere in the window.
    if (!m_tree->hasFocus())
        return;
    if (const TJuxtornTrigger *trigger = SelectedTrigger())
        QApplication::clipboard()->setText(trigger->Name());
    else if (const TJuxtornTriggerGroup *group = SelectedGroup())
        QApplication::clipboard()->setText(group->Name());
}

void TJuxScriptConfigureMainForm::EditProject()
{
    if (const TJuxtornTrigger *trigger = SelectedTrigger())
        ::EditProject(trigger->ScriptFileName());
}

void TJuxScriptConfigureMainForm::ShowInFolder()
{
    if (const TJuxtornTrigger *trigger = SelectedTrigger())
        ShowProjectInFolder(trigger->ScriptFileName());
}

void TJuxScriptConfigureMainForm::ShowSearch()
{
    m_searchPanel->show();
    m_search->setFocus();
    // Typing then replaces the previous search text.
    m_search->selectAll();
}

void TJuxScriptConfigureMainForm::HideSearch()
{
    m_searchPanel->hide();
    // Gives the focus back to the tree, whose own shortcuts work only with it.
    m_tree->setFocus();
}

// Builds the list of names in step with the list of nodes, so that a found position is valid in
// both. With the names Group, Alpha and Beta and Alpha current, selected is 1; a result of 2
// selects Beta's node. A negative result leaves the selection alone.
void TJuxScriptConfigureMainForm::SearchNext()
{
    const QList<QModelIndex> nodes = m_model->NodesInOrder();
    QStringList names;
    int selected = -1;
    // Comparing indexes includes the column, so a current cell in another column is first led back
    // to the row's first one.
    const QModelIndex current = m_tree->currentIndex().siblingAtColumn(0);
    for (const QModelIndex &node : nodes) {
        if (node == current)
            selected = int(names.size());
        const TJuxtornTrigger *trigger = m_model->TriggerAt(node);
        names += trigger ? trigger->Name() : m_model->GroupAt(node)->Name();
    }
    const int found = FindNextNode(names, selected, m_search->text());
    if (found >= 0)
        Select(nodes[found]);
}

void TJuxScriptConfigureMainForm::ShowInfo()
{
    ShowAboutBox(this, ConsoleTexts::ProductLine);
}

void TJuxScriptConfigureMainForm::ClearHistory()
{
    // The tree is rebuilt only if the history was really cleared.
    if (m_history->ClearHistory())
        BuildTree();
}

void TJuxScriptConfigureMainForm::ShowHistory()
{
    if (const TJuxtornTrigger *trigger = SelectedTrigger())
        m_history->ShowHistory(trigger->Name());
}

// Asks for the server's status anew and restarts the refresh that feeds the model from the
// history.
void TJuxScriptConfigureMainForm::RefreshStatuses()
{
    RunCommand([this] { m_status->ShowServerStatus(); });
    m_history->RestartRefresh(m_model);
}

void TJuxScriptConfigureMainForm::EditSettings()
{
    // The dialog saves through the function passed to it, so settings obey the same check for a
    // changed file as triggers do.
    if (TSettingsForm::Edit(this, *m_serverFile, [this] { SaveOrReload(); }))
        m_status->ShowConfigurationChanged();
}

void TJuxScriptConfigureMainForm::ShowRunningThreads()
{
    if (!m_threads) {
        TJuxtornServerFile *file = m_serverFile.get();
        // The port is asked for through a function, so a port changed in the settings is used at
        // the next call. A reload works on the same file object, which keeps the pointer valid.
        m_threads = new TRunningThreadsForm(this, [file] { return file->Port(); });
    }
    m_threads->show();
    // Brings a window that is already open to the front instead of creating a second one.
    m_threads->raise();
    m_threads->activateWindow();
}

// --- Showing and closing --------------------------------------------------------

void TJuxScriptConfigureMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_placed)
        return;
    // Set before the steps below, so that hiding and showing the window again does not repeat
    // them.
    m_placed = true;
    ReadFormPlacement(this, IniFileName());
    RunCommand([this] { m_status->ShowServerStatus(); });
    RunCommand([this] { m_history->CheckTable(); });
    m_tree->setFocus();
}

void TJuxScriptConfigureMainForm::closeEvent(QCloseEvent *event)
{
    // Stopped before the save, which may reload the file and rebuild the model that the refresh
    // works on.
    m_history->StopRefresh();
    // The groups' opened state is kept in the trigger file.
    if (FSaveAtClose) {
        // If the file was changed meanwhile, the reload wins and the recorded states are lost.
        RunCommand([this] { SaveOrReload(); });
        FSaveAtClose = false;
    }
    WriteFormPlacement(this, IniFileName());
    QMainWindow::closeEvent(event);
}
