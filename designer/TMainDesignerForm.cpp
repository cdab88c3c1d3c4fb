#include "designer/TMainDesignerForm.h"

#include "core/files/FileUtils.h"
#include "core/files/IniUtils.h"
#include "core/gui/CommandGuard.h"
#include "core/gui/FileDialogs.h"
#include "core/gui/FormPlacement.h"
#include "core/gui/RecentFiles.h"
#include "core/gui/TqzSplitter.h"
#include "core/script/ActionRegistry.h"
#include "core/script/ScriptDebug.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "designer/ActionTreeController.h"
#include "designer/ActionTreeView.h"
#include "designer/DesignerCommands.h"
#include "designer/DesignerTexts.h"
#include "designer/RegisterDesignerClasses.h"
#include "designer/TPasswordForm.h"
#include "designer/TReferencesForm.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The designed sizes of the editor panel and the bottom tab area.
constexpr int DesignedEditPanelWidth = 368;
constexpr int DesignedInfoPanelHeight = 135;
constexpr int MinimumAreaHeight = 100;

QString scriptFilter()
{
    return DesignerTexts::ScriptFilter;
}

} // namespace

TMainDesignerForm::TMainDesignerForm(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent)
    , m_arguments(arguments)
    , FRecentFiles(new TqzRecentFiles(this))
    , m_tree(std::make_unique<ActionTreeController>(FJumps, FJumpsPosition))
{
    setObjectName(DesignerTexts::FormName);
    m_iniFileName = CommonAppIniFileName(DesignerTexts::SettingsSubFolder);
    QDir().mkpath(QFileInfo(m_iniFileName).absolutePath());
    m_document.OnNewScript = [this](TJuxtornScript &script) { WireScriptEvents(script); };

    createCommands();
    createMenus();
    createToolBar();
    createLayout();

    FRecentFiles->setMaxItems(4);
    connect(FRecentFiles, &TqzRecentFiles::OnMenuClick, this, &TMainDesignerForm::RecentFileClick);
    RunCommand([this] { FRecentFiles->ReadIni(m_iniFileName); });
    FRecentFiles->BuildMenu(m_fileMenu);

    RegisterDesignerClasses();
    ReadTreeColumns();
    SetWindowTitle(DesignerTexts::Untitled);
}

TMainDesignerForm::~TMainDesignerForm()
{
    // The frame refers to an action of the script; it goes first, then the
    // view of the tree model.
    delete m_editorFrame.data();
    delete vstActions;
}

// --- Commands, menus and layout ---------------------------------------------

void TMainDesignerForm::createCommands()
{
    for (const DesignerCommand &command : DesignerCommands()) {
        auto *action = new QAction(command.Caption, this);
        action->setObjectName(command.Name);
        QString hint = command.Hint;
        if (hint.isEmpty())
            hint = QString(command.Caption).remove(u'&');
        action->setToolTip(hint);
        action->setStatusTip(hint);
        if (!command.Shortcut.isEmpty()) {
            action->setShortcut(QKeySequence(command.Shortcut, QKeySequence::PortableText));
            // Tree keys act only where the action tree adds the command.
            action->setShortcutContext(command.TreeShortcut ? Qt::WidgetShortcut
                                                            : Qt::WindowShortcut);
        }
        action->setCheckable(command.Checkable);
        addAction(action);
        m_commands.insert(command.Name, action);
    }
    m_commands.value("acBreakpoints")->setChecked(BreakpointsEnabled.load());

    connectCommand("acNew", &TMainDesignerForm::acNewExecute);
    connectCommand("acOpen", &TMainDesignerForm::acOpenExecute);
    connectCommand("acSave", &TMainDesignerForm::acSaveExecute);
    connectCommand("acSaveAs", &TMainDesignerForm::acSaveAsExecute);
    connectCommand("acViewActionProperties", &TMainDesignerForm::acViewActionPropertiesExecute);
    connect(m_commands.value("acExit"), &QAction::triggered, this, [this] { acExitExecute(); });

    const QList<std::pair<QString, int>> tabCommands = {
        {"acProjectNotes", 0}, {"acMessages", 1}, {"acCallStack", 2}, {"acWatches", 3},
        {"acDebugInfo", 4}};
    for (const auto &[name, index] : tabCommands) {
        connect(m_commands.value(name), &QAction::triggered, this,
                [this, index = index] { runCommand([&] { ShowTab(m_infoTabs->widget(index)); }); });
    }

    for (const QString name : {"acNewAction", "acEditAction", "acDeleteAction", "acMoveUp",
                               "acMoveDown", "acMoveLeft", "acMoveRight", "acCut", "acCopy",
                               "acPaste", "acSearch", "acBack", "acForward"}) {
        connect(m_commands.value(name), &QAction::triggered, this,
                [this, name] { runCommand([&] { TreeCommand(name); }); });
    }
    for (const QString name : {"acRun", "acStop", "acStepOver", "acTraceInto", "acSkipAction",
                               "acBreakpoints", "acDebug", "acCheckForErrors"}) {
        connect(m_commands.value(name), &QAction::triggered, this,
                [this, name] { runCommand([&] { DebuggerCommand(name); }); });
    }
    for (const QString name : {"acDatabases", "acOptions", "acInfo"}) {
        connect(m_commands.value(name), &QAction::triggered, this,
                [this, name] { runCommand([&] { ProjectDialog(name); }); });
    }
}

void TMainDesignerForm::connectCommand(const QString &name, void (TMainDesignerForm::*handler)())
{
    connect(m_commands.value(name), &QAction::triggered, this,
            [this, handler] { runCommand([&] { (this->*handler)(); }); });
}

void TMainDesignerForm::createMenus()
{
    const auto add = [this](QMenu *menu, const QStringList &names) {
        for (const QString &name : names) {
            if (name == "-")
                menu->addSeparator();
            else
                menu->addAction(m_commands.value(name));
        }
    };
    m_fileMenu = menuBar()->addMenu(DesignerTexts::MenuFile);
    m_fileMenu->setObjectName("mnuFile");
    add(m_fileMenu, {"acNew", "acOpen", "-", "acSave", "acSaveAs", "-", "acExit"});
    QMenu *edit = menuBar()->addMenu(DesignerTexts::MenuEdit);
    edit->setObjectName("mnuEdit");
    add(edit, {"acNewAction", "acEditAction", "acDeleteAction", "-", "acMoveUp", "acMoveDown",
               "acMoveLeft", "acMoveRight", "-", "acSearch"});
    QMenu *view = menuBar()->addMenu(DesignerTexts::MenuView);
    view->setObjectName("mnuView");
    add(view, {"acViewActionProperties", "acProjectNotes", "acMessages", "acCallStack",
               "acWatches", "acDebugInfo"});
    QMenu *project = menuBar()->addMenu(DesignerTexts::MenuProject);
    project->setObjectName("mnuProject");
    add(project, {"acDatabases", "acOptions", "-", "acCheckForErrors"});
    QMenu *run = menuBar()->addMenu(DesignerTexts::MenuRun);
    run->setObjectName("mnuRun");
    add(run, {"acRun", "acStop", "-", "acStepOver", "acTraceInto", "acSkipAction", "-",
              "acBreakpoints"});
    QMenu *help = menuBar()->addMenu(DesignerTexts::MenuHelp);
    help->setObjectName("mnuHelp");
    add(help, {"acInfo"});
}

void TMainDesignerForm::createToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setObjectName("ToolBar");
    m_toolBar->setIconSize(QSize(32, 32));
    m_toolBar->setMovable(false);
    // The platform style's pictures where it has one that fits.
    const QList<std::pair<QString, QStyle::StandardPixmap>> icons = {
        {"acNew", QStyle::SP_FileIcon},
        {"acOpen", QStyle::SP_DialogOpenButton},
        {"acSave", QStyle::SP_DialogSaveButton},
        {"acRun", QStyle::SP_MediaPlay},
        {"acStop", QStyle::SP_MediaStop},
        {"acBack", QStyle::SP_ArrowBack},
        {"acForward", QStyle::SP_ArrowForward},
        {"acMoveUp", QStyle::SP_ArrowUp},
        {"acMoveDown", QStyle::SP_ArrowDown},
        {"acMoveLeft", QStyle::SP_ArrowLeft},
        {"acMoveRight", QStyle::SP_ArrowRight},
        {"acInfo", QStyle::SP_MessageBoxInformation},
        {"acDeleteAction", QStyle::SP_TrashIcon},
    };
    for (const auto &[name, pixmap] : icons)
        m_commands.value(name)->setIcon(style()->standardIcon(pixmap));
    const QStringList buttons = {
        "acNew", "acOpen", "acSave", "|", "acDatabases", "acOptions", "|", "acNewAction",
        "acEditAction", "acDeleteAction", "|", "acMoveUp", "acMoveDown", "acMoveLeft",
        "acMoveRight", "acRun", "|", "acStop", "acDebug", "|", "acStepOver", "acTraceInto",
        "acSkipAction", "|", "acBack", "acForward", "|", "acInfo"};
    for (const QString &name : buttons) {
        if (name == "|")
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(m_commands.value(name));
    }
}

void TMainDesignerForm::createLayout()
{
    m_editSplitter = new TqzSplitter(Qt::Horizontal);
    m_editSplitter->setObjectName("EditSplitter");
    // The action tree and its search bar take this place.
    m_treeHost = new QWidget;
    m_treeHost->setObjectName("TreeHost");
    m_treeHost->setMinimumHeight(MinimumAreaHeight);
    auto *treeLayout = new QVBoxLayout(m_treeHost);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->setSpacing(0);
    treeLayout->addWidget(createSearchBar());
    createActionTree();
    treeLayout->addWidget(vstActions, 1);
    m_editSplitter->addWidget(m_treeHost);
    m_editPanel = createEditorPanel();
    m_editSplitter->addWidget(m_editPanel);
    m_editSplitter->setStretchFactor(0, 1);
    m_editSplitter->setStretchFactor(1, 0);

    m_infoSplitter = new TqzSplitter(Qt::Vertical);
    m_infoSplitter->setObjectName("InfoSplitter");
    m_infoSplitter->addWidget(m_editSplitter);
    m_infoTabs = createInfoTabs();
    m_infoSplitter->addWidget(m_infoTabs);
    m_infoSplitter->setStretchFactor(0, 1);
    m_infoSplitter->setStretchFactor(1, 0);
    setCentralWidget(m_infoSplitter);
    resize(1000, 700);
}

QWidget *TMainDesignerForm::createEditorPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName("EditPanel");
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    lblActionKind = new QLabel(panel);
    lblActionKind->setObjectName("lblActionKind");
    lblActionKind->setWordWrap(true);
    lblActionKind->setAutoFillBackground(true);
    lblActionKind->setBackgroundRole(QPalette::AlternateBase);
    lblActionKind->setMargin(4);
    layout->addWidget(lblActionKind);
    lblErrors = new QLabel(panel);
    lblErrors->setObjectName("lblErrors");
    lblErrors->setWordWrap(true);
    lblErrors->setAutoFillBackground(true);
    lblErrors->setBackgroundRole(QPalette::ToolTipBase);
    lblErrors->setForegroundRole(QPalette::ToolTipText);
    lblErrors->setMargin(4);
    lblErrors->hide();
    layout->addWidget(lblErrors);
    m_editorHost = new QWidget(panel);
    m_editorHost->setObjectName("EditorHost");
    auto *hostLayout = new QVBoxLayout(m_editorHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editorHost, 1);
    return panel;
}

QTabWidget *TMainDesignerForm::createInfoTabs()
{
    auto *tabs = new QTabWidget;
    tabs->setObjectName("InfoTabs");
    tabs->setMinimumHeight(MinimumAreaHeight);
    mNotes = new QPlainTextEdit;
    mNotes->setObjectName("mNotes");
    connect(mNotes, &QPlainTextEdit::textChanged, this, &TMainDesignerForm::NotesChanged);
    tabs->addTab(mNotes, DesignerTexts::TabProjectNotes);
    lbMessages = new QListWidget;
    lbMessages->setObjectName("lbMessages");
    tabs->addTab(lbMessages, DesignerTexts::TabMessages);
    mCallStack = new QPlainTextEdit;
    mCallStack->setObjectName("mCallStack");
    mCallStack->setReadOnly(true);
    mCallStack->setLineWrapMode(QPlainTextEdit::NoWrap);
    tabs->addTab(mCallStack, DesignerTexts::TabCallStack);
    vstWatches = new QTreeWidget;
    vstWatches->setObjectName("vstWatches");
    vstWatches->setHeaderLabels({DesignerTexts::WatchNameColumn, DesignerTexts::WatchValueColumn});
    vstWatches->setColumnWidth(0, 250);
    vstWatches->setColumnWidth(1, 500);
    vstWatches->setRootIsDecorated(false);
    tabs->addTab(vstWatches, DesignerTexts::TabWatches);
    mDebugInfo = new QPlainTextEdit;
    mDebugInfo->setObjectName("mDebugInfo");
    mDebugInfo->setReadOnly(true);
    tabs->addTab(mDebugInfo, DesignerTexts::TabDebugInfo);
    return tabs;
}

void TMainDesignerForm::runCommand(const std::function<void()> &command)
{
    RunCommand(command);
    m_document.ForgetAnswer();
    UpdateCommands();
}

void TMainDesignerForm::UpdateCommands()
{
    const DesignerState state = DesignerState::Of(FProject(), SelectedAction());
    for (const DesignerCommand &command : DesignerCommands())
        m_commands.value(command.Name)->setEnabled(IsEnabled(command.Rule, state));
    m_commands.value("acBreakpoints")->setChecked(BreakpointsEnabled.load());
}

// --- Start and end ------------------------------------------------------------

void TMainDesignerForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    ReadPositions();
    if (!m_arguments.isEmpty())
        FFileToOpen = m_arguments.first();
    else if (!FRecentFiles->Files().isEmpty() && QFileInfo(FRecentFiles->Files().first()).isFile())
        FFileToOpen = FRecentFiles->Files().first();
    RunCommand([this] { NewScript(); });
    if (!FFileToOpen.isEmpty() && QFileInfo(FFileToOpen).isFile())
        PostOpenRequest();
    else
        UpdateCommands();
}

void TMainDesignerForm::ReadPositions()
{
    ReadFormPlacement(this, m_iniFileName);
    const int editWidth = IniReadInteger(m_iniFileName, DesignerTexts::SectionPositions,
                                         DesignerTexts::KeyEditPanel, DesignedEditPanelWidth);
    const int infoHeight = IniReadInteger(m_iniFileName, DesignerTexts::SectionPositions,
                                          DesignerTexts::KeyInfoPanel, DesignedInfoPanelHeight);
    const int width = qMax(m_editSplitter->width(), centralWidget()->width());
    const int height = qMax(m_infoSplitter->height(), centralWidget()->height());
    m_editSplitter->setSizes({qMax(width - editWidth, 1), editWidth});
    m_infoSplitter->setSizes({qMax(height - infoHeight, MinimumAreaHeight), infoHeight});
}

void TMainDesignerForm::closeEvent(QCloseEvent *event)
{
    const bool mayClose = RunCommand([this] {
        SaveEditorFrame();
        StopRunAndWait();
        CheckSaveChanges();
    });
    m_document.ForgetAnswer();
    if (!mayClose) {
        event->ignore();
        UpdateCommands();
        return;
    }
    RunCommand([this] { WriteSettings(); });
    event->accept();
}

void TMainDesignerForm::StopRunAndWait()
{
    m_document.StopRunAndWait([this] { UpdateCommands(); });
}

void TMainDesignerForm::WriteSettings()
{
    if (m_editPanel->isVisible())
        IniWriteInteger(m_iniFileName, DesignerTexts::SectionPositions, DesignerTexts::KeyEditPanel,
                        m_editPanel->width());
    IniWriteInteger(m_iniFileName, DesignerTexts::SectionPositions, DesignerTexts::KeyInfoPanel,
                    m_infoTabs->height());
    FRecentFiles->WriteIni(m_iniFileName);
    WriteFormPlacement(this, m_iniFileName);
}

void TMainDesignerForm::PostOpenRequest()
{
    QMetaObject::invokeMethod(this, &TMainDesignerForm::OpenRequest, Qt::QueuedConnection);
}

void TMainDesignerForm::OpenRequest()
{
    if (FFileToOpen.isEmpty())
        return;
    runCommand([this] { OpenScriptFile(FFileToOpen); });
}

void TMainDesignerForm::RepaintActionNode(TJuxScriptAction *action)
{
    m_tree->Model()->RefreshAction(action);
    UpdateCommands();
}

// --- The document -------------------------------------------------------------

void TMainDesignerForm::acNewExecute()
{
    SaveEditorFrame();
    NewScript();
}

void TMainDesignerForm::NewScript()
{
    CheckSaveChanges();
    CloseEditorFrame();
    mCallStack->clear();
    ClearActionTree();
    m_selectedAction = nullptr;
    FJumps.clear();
    FJumpsPosition = 0;
    m_document.New();
    BuildActionTree();
    vstWatches->clear();
    // A new script starts without the notes of the one before.
    m_fillingNotes = true;
    mNotes->clear();
    m_fillingNotes = false;
    SetWindowTitle(DesignerTexts::Untitled);
}

void TMainDesignerForm::WireScriptEvents(TJuxtornScript &script)
{
    // The debugger front end wires the run events (start, end, messages,
    // breakpoints, design-time values) and becomes the cookie manager.
    script.OnFinished = [this](QObject *) { UpdateCommands(); };
    script.OnInvalidateNode = [this](QObject *sender) {
        RepaintActionNode(qobject_cast<TJuxScriptAction *>(sender));
    };
}

void TMainDesignerForm::CheckSaveChanges()
{
    m_document.CheckSaveChanges([this] {
        acSaveExecute();
        // A save that did not happen (its dialog cancelled, or a reload
        // chosen instead) must not let the command drop the changes.
        if (FProject()->Changed)
            throw EAbort();
    });
}

void TMainDesignerForm::acOpenExecute()
{
    SaveEditorFrame();
    CheckSaveChanges();
    const QString folder = QFileInfo(FProject()->FileName).absolutePath();
    const QString fileName = CurrentFileDialogs().OpenFileName(
        this, QString(), FProject()->FileName.isEmpty() ? QString() : folder, scriptFilter());
    if (!fileName.isEmpty())
        OpenScriptFile(fileName);
}

void TMainDesignerForm::OpenScriptFile(const QString &FileName)
{
    if (!QFileInfo(FileName).isFile())
        return;
    mCallStack->clear();
    ClearActionTree();
    NewScript();
    SetWindowTitle(FileName);
    // The tree shows the script again once it is read.
    ClearActionTree();
    try {
        m_document.Open(FileName, [this](const QString &password) {
            return TPasswordForm::Ask(password, this);
        });
    } catch (...) {
        // The window holds an empty untitled script, as after New.
        NewScript();
        throw;
    }
    FillFromScript();
    FProject()->Changed = false;
    FRecentFiles->AddItem(FileName);
    FRecentFiles->BuildMenu(m_fileMenu);
    UpdateCommands();
}

void TMainDesignerForm::FillFromScript()
{
    TJuxtornScript *script = FProject();
    BuildActionTree();
    for (const QString &watch : std::as_const(script->Watches))
        new QTreeWidgetItem(vstWatches, {watch.left(255)});
    m_fillingNotes = true;
    mNotes->setPlainText(script->Notes.join(u'\n'));
    m_fillingNotes = false;
}

void TMainDesignerForm::NotesChanged()
{
    if (!m_fillingNotes)
        FProject()->Changed = true;
}

void TMainDesignerForm::acSaveExecute()
{
    if (!FProject()->FileName.isEmpty())
        SaveScript();
    else
        acSaveAsExecute();
}

void TMainDesignerForm::acSaveAsExecute()
{
    TJuxtornScript *script = FProject();
    const QString folder
        = script->FileName.isEmpty() ? QString() : QFileInfo(script->FileName).absolutePath();
    QString fileName = CurrentFileDialogs().SaveFileName(this, QString(), folder, scriptFilter());
    if (fileName.isEmpty())
        return;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += u'.' + DesignerTexts::ScriptExtension;
    const QString oldName = script->FileName;
    script->FileName = fileName;
    try {
        SaveScript();
    } catch (...) {
        // The title still names the old file; so does the script again.
        script->FileName = oldName;
        throw;
    }
    SetWindowTitle(fileName);
}

void TMainDesignerForm::SaveScript()
{
    SaveEditorFrame();
    TJuxtornScript *script = FProject();
    if (m_document.ChangedOnDisk() && YesNoMsg(DesignerTexts::ModifiedByAnotherProgram)) {
        FFileToOpen = script->FileName;
        PostOpenRequest();
        return;
    }
    ShowActionProperties(false);
    const QString notes = mNotes->toPlainText();
    script->Notes = notes.isEmpty() ? QStringList() : notes.split(u'\n');
    script->SaveToFile();
    FRecentFiles->AddItem(script->FileName);
    FRecentFiles->BuildMenu(m_fileMenu);
}

void TMainDesignerForm::RecentFileClick(QAction *item)
{
    const QString fileName = item->data().toString();
    // The menu entries are rebuilt below, the clicked one with them: the
    // work waits until the click is over.
    QMetaObject::invokeMethod(
        this,
        [this, fileName] {
            runCommand([&] {
                SaveEditorFrame();
                OpenScriptFile(fileName);
                FRecentFiles->AddItem(fileName);
                FRecentFiles->BuildMenu(m_fileMenu);
                FRecentFiles->WriteIni(m_iniFileName);
            });
        },
        Qt::QueuedConnection);
}

void TMainDesignerForm::acExitExecute()
{
    if (FProject()->Running() && !YesNoMsg(DesignerTexts::StillRunning))
        return;
    // Through the window's own closing, so unsaved changes are asked for.
    close();
}

void TMainDesignerForm::SetWindowTitle(const QString &Text)
{
    setWindowTitle(DesignerDocument::WindowTitle(Text));
}

// --- The editor of the selected action ----------------------------------------

TJuxScriptAction *TMainDesignerForm::SelectedAction() const
{
    return m_selectedAction.data();
}

void TMainDesignerForm::SetSelectedAction(TJuxScriptAction *action)
{
    m_tree->Select(action, false);
}

void TMainDesignerForm::GoToAction(const QString &name, bool remember)
{
    SaveEditorFrame();
    if (m_tree->GoToAction(name, remember))
        ShowActionProperties(false);
}

bool TMainDesignerForm::EditorPanelVisible() const
{
    return !m_editPanel->isHidden();
}

void TMainDesignerForm::ShowActionProperties(bool NewAction)
{
    TJuxScriptAction *action = SelectedAction();
    if (!EditorPanelVisible() || !action)
        return;
    m_editorHost->setUpdatesEnabled(false);
    lblErrors->hide();
    CloseEditorFrame();
    const TRegisteredJuxScriptAction *entry = FindRegisteredAction(action);
    for (const RegisteredJuxScriptActionLine &line : RegisteredJuxScriptActions()) {
        if (line.Entry == entry) {
            lblActionKind->setText(line.Description);
            break;
        }
    }
    if (QWidget *frame = CreateEditorFrame(entry, action, NewAction)) {
        m_editorFrame = frame;
        m_editorHost->layout()->addWidget(frame);
    }
    m_editorHost->setUpdatesEnabled(true);
}

void TMainDesignerForm::ShowErrors(const QString &Text)
{
    lblErrors->setText(Text);
    lblErrors->show();
}

void TMainDesignerForm::SaveEditorFrame()
{
    if (!m_editorFrame)
        return;
    SaveCurrentEditorFrame(m_editorFrame);
    UpdateCommands();
}

void TMainDesignerForm::CloseEditorFrame()
{
    lblActionKind->clear();
    delete m_editorFrame.data();
}

void TMainDesignerForm::acViewActionPropertiesExecute()
{
    if (EditorPanelVisible()) {
        m_editPanel->hide();
        return;
    }
    m_editPanel->show();
    const int panelWidth = qMax(m_editPanel->width(), DesignedEditPanelWidth);
    m_editSplitter->setSizes({qMax(width() - panelWidth - 10, 1), panelWidth});
    ShowActionProperties(false);
}

void TMainDesignerForm::ShowTab(QWidget *tab)
{
    m_infoTabs->setCurrentWidget(tab);
}

// --- Features that plug in later ------------------------------------------------

void TMainDesignerForm::TreeCommand(const QString &name)
{
    // The action tree's commands save the current editor first.
    if (name != "acCopy" && name != "acSearch" && name != "acBack" && name != "acForward")
        SaveEditorFrame();
    // The controller tells the view what to select; rows the view loses on
    // the way select nothing themselves.
    const QScopedValueRollback<bool> syncing(m_syncingTree, true);
    if (name == "acNewAction") {
        if (m_tree->AddNewAction(CreateNewAction()))
            ShowActionProperties(true);
    } else if (name == "acEditAction") {
        // The selection already shows the action's editor.
    } else if (name == "acDeleteAction") {
        // Del in another control (the watches) is that control's own.
        if (vstActions->hasFocus())
            m_tree->DeleteSelected();
    } else if (name == "acMoveUp") {
        m_tree->MoveUp();
    } else if (name == "acMoveDown") {
        m_tree->MoveDown();
    } else if (name == "acMoveLeft") {
        m_tree->MoveLeft();
    } else if (name == "acMoveRight") {
        m_tree->MoveRight();
    } else if (name == "acCut") {
        const QString text = m_tree->Cut();
        if (!text.isEmpty())
            QGuiApplication::clipboard()->setText(text);
    } else if (name == "acCopy") {
        CopyActionToClipboard();
    } else if (name == "acPaste") {
        PasteActionFromClipboard();
    } else if (name == "acSearch") {
        ShowSearchBar();
    } else if (name == "acBack") {
        SaveEditorFrame();
        if (m_tree->Back())
            ShowActionProperties(false);
    } else if (name == "acForward") {
        SaveEditorFrame();
        if (m_tree->Forward())
            ShowActionProperties(false);
    }
}

void TMainDesignerForm::DebuggerCommand(const QString &name)
{
    if (name == "acBreakpoints") {
        BreakpointsEnabled = !BreakpointsEnabled.load();
        return;
    }
    if (name == "acRun" || name == "acCheckForErrors")
        SaveEditorFrame();
}

void TMainDesignerForm::ProjectDialog(const QString &name)
{
    Q_UNUSED(name); // the databases, options and About dialogs
}

QWidget *TMainDesignerForm::CreateEditorFrame(const TRegisteredJuxScriptAction *entry,
                                              TJuxScriptAction *action, bool NewAction)
{
    Q_UNUSED(entry);
    Q_UNUSED(action);
    Q_UNUSED(NewAction);
    return nullptr;
}

void TMainDesignerForm::SaveCurrentEditorFrame(QWidget *frame)
{
    Q_UNUSED(frame);
}

void TMainDesignerForm::BuildActionTree()
{
    m_tree->SetScript(FProject());
    // Nodes open as their actions were saved.
    m_syncingTree = true;
    for (TJuxScriptAction *action : m_tree->ActionsInTreeOrder()) {
        if (action->Expanded() && action->ActionsCount() > 0)
            vstActions->setExpanded(m_tree->Model()->IndexOf(action), true);
    }
    m_syncingTree = false;
}

void TMainDesignerForm::ClearActionTree()
{
    m_tree->SetScript(nullptr);
}

TJuxScriptAction *TMainDesignerForm::CreateNewAction()
{
    return nullptr;
}

// --- The action tree's widgets ---------------------------------------------------

void TMainDesignerForm::createActionTree()
{
    vstActions = new ActionTreeView;
    vstActions->setModel(m_tree->Model());
    m_tree->OnSelect = [this](TJuxScriptAction *action) { SelectTreeNode(action); };
    m_tree->OnRemoving = [this](TJuxScriptAction *) { CloseEditorFrame(); };
    m_tree->OnExpand = [this](TJuxScriptAction *action, bool withSubtree) {
        ExpandTreeNode(action, withSubtree);
    };
    // The structure commands' keys act while the tree has the focus.
    for (const DesignerCommand &command : DesignerCommands()) {
        if (command.TreeShortcut)
            vstActions->addAction(m_commands.value(command.Name));
    }
    connect(vstActions->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                TreeSelectionChanged(ActionTreeModel::ActionAt(current));
            });
    connect(vstActions, &QTreeView::clicked, this, &TMainDesignerForm::TreeClicked);
    connect(vstActions, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        if (TJuxScriptAction *action = ActionTreeModel::ActionAt(index))
            m_tree->SetExpanded(action, true);
    });
    connect(vstActions, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        if (TJuxScriptAction *action = ActionTreeModel::ActionAt(index))
            m_tree->SetExpanded(action, false);
    });
    connect(vstActions, &ActionTreeView::toggleBookmarkRequested, this,
            [this](int number) { runCommand([&] { ToggleBookmark(number); }); });
    connect(vstActions, &ActionTreeView::gotoBookmarkRequested, this,
            [this](int number) { runCommand([&] { GotoBookmark(number); }); });
    connect(vstActions, &ActionTreeView::findNextRequested, this,
            [this] { runCommand([&] { FindNextAction(); }); });
    // Drops change the tree through the controller; the commands follow.
    connect(m_tree->Model(), &QAbstractItemModel::rowsMoved, this, [this] { UpdateCommands(); });
    vstActions->installEventFilter(this);
    createTreePopup();
    connect(vstActions, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmTree->popup(vstActions->viewport()->mapToGlobal(at)); });
}

void TMainDesignerForm::ReadTreeColumns()
{
    // Widths are read from the settings, never written back.
    QHeaderView *header = vstActions->header();
    for (int column = 0; column < ActionTreeModel::ColumnCount; ++column) {
        const int width = IniReadInteger(m_iniFileName, DesignerTexts::SectionColumns,
                                         DesignerTexts::KeyColumn + QString::number(column + 1),
                                         header->sectionSize(column));
        header->resizeSection(column, width);
    }
}

void TMainDesignerForm::createTreePopup()
{
    pmTree = new QMenu(this);
    pmTree->setObjectName("pmTree");
    pmTree->addAction(m_commands.value("acNewAction"));
    pmTree->addAction(m_commands.value("acEditAction"));
    pmTree->addAction(m_commands.value("acDeleteAction"));
    pmTree->addSeparator();
    pmTree->addAction(m_commands.value("acCut"));
    pmTree->addAction(m_commands.value("acCopy"));
    pmTree->addAction(m_commands.value("acPaste"));
    pmTree->addSeparator();
    QAction *references = pmTree->addAction(DesignerTexts::MenuReferences);
    references->setObjectName("miReferences");
    connect(references, &QAction::triggered, this,
            [this] { runCommand([&] { ShowReferences(); }); });
    pmTree->addSeparator();
    QMenu *toggle = pmTree->addMenu(DesignerTexts::MenuToggleBookmarks);
    toggle->setObjectName("miToggleBookmarks");
    miGotoBookmarks = pmTree->addMenu(DesignerTexts::MenuGotoBookmarks);
    miGotoBookmarks->setObjectName("miGotoBookmarks");
    for (int number = 1; number <= 9; ++number) {
        const QString caption = DesignerTexts::BookmarkItem + QString::number(number);
        connect(toggle->addAction(caption), &QAction::triggered, this,
                [this, number] { runCommand([&] { ToggleBookmark(number); }); });
        connect(miGotoBookmarks->addAction(caption), &QAction::triggered, this,
                [this, number] { runCommand([&] { GotoBookmark(number); }); });
    }
    connect(miGotoBookmarks, &QMenu::aboutToShow, this, [this] {
        const QList<QAction *> items = miGotoBookmarks->actions();
        for (int number = 1; number <= items.size(); ++number) {
            QString caption = DesignerTexts::BookmarkItem + QString::number(number);
            if (TJuxScriptAction *action = m_tree->Bookmark(number))
                caption += QStringLiteral(" - ") + action->objectName();
            items.at(number - 1)->setText(caption);
        }
    });
}

QWidget *TMainDesignerForm::createSearchBar()
{
    pnlSearch = new QWidget;
    pnlSearch->setObjectName("pnlSearch");
    auto *layout = new QHBoxLayout(pnlSearch);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(DesignerTexts::SearchLabel));
    edSearch = new QLineEdit;
    edSearch->setObjectName("edSearch");
    layout->addWidget(edSearch, 1);
    auto *find = new QToolButton;
    find->setObjectName("btnFind");
    find->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    layout->addWidget(find);
    cbWhereUsed = new QCheckBox(DesignerTexts::SearchWhereUsed);
    cbWhereUsed->setObjectName("cbWhereUsed");
    layout->addWidget(cbWhereUsed);
    auto *closeBar = new QToolButton;
    closeBar->setObjectName("btnCloseSearch");
    closeBar->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    layout->addWidget(closeBar);
    pnlSearch->hide();

    connect(edSearch, &QLineEdit::textChanged, this,
            [this] { runCommand([&] { FindNextAction(); }); });
    connect(find, &QToolButton::clicked, this, [this] { runCommand([&] { FindNextAction(); }); });
    connect(closeBar, &QToolButton::clicked, pnlSearch, &QWidget::hide);
    connect(cbWhereUsed, &QCheckBox::clicked, this, [this] {
        edSearch->setFocus();
        edSearch->selectAll();
    });
    edSearch->installEventFilter(this);
    return pnlSearch;
}

bool TMainDesignerForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == edSearch || watched == vstActions)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool findKey = key == Qt::Key_F3 || (key == Qt::Key_Down && !pnlSearch->isHidden());
        if (findKey && watched == edSearch) {
            runCommand([&] { FindNextAction(); });
            return true;
        }
        if (key == Qt::Key_Down && watched == vstActions && !pnlSearch->isHidden()) {
            runCommand([&] { FindNextAction(); });
            return true;
        }
        if (key == Qt::Key_Escape && watched == edSearch) {
            pnlSearch->hide();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainDesignerForm::SelectTreeNode(TJuxScriptAction *action)
{
    m_selectedAction = action;
    const bool syncing = std::exchange(m_syncingTree, true);
    const QModelIndex index = m_tree->Model()->IndexOf(action);
    if (index.isValid()) {
        vstActions->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        vstActions->scrollTo(index);
    } else {
        vstActions->selectionModel()->clear();
    }
    m_syncingTree = syncing;
}

void TMainDesignerForm::ExpandTreeNode(TJuxScriptAction *action, bool withSubtree)
{
    if (!action) {
        vstActions->expandAll();
        return;
    }
    const QModelIndex index = m_tree->Model()->IndexOf(action);
    if (withSubtree)
        vstActions->expandRecursively(index);
    else
        vstActions->expand(index);
}

void TMainDesignerForm::TreeSelectionChanged(TJuxScriptAction *action)
{
    if (m_syncingTree)
        return;
    runCommand([&] {
        SaveEditorFrame();
        m_tree->Select(action, true);
        ShowActionProperties(false);
    });
}

void TMainDesignerForm::TreeClicked(const QModelIndex &index)
{
    TJuxScriptAction *action = SelectedAction();
    if (!action || ActionTreeModel::ActionAt(index) != action)
        return;
    runCommand([&] {
        if (index.column() == ActionTreeModel::ColEnabled) {
            m_tree->ToggleEnabled(action);
            if (m_editorFrame)
                ShowActionProperties(false);
        } else if (index.column() == ActionTreeModel::ColGutter) {
            m_tree->ToggleBreakPoint(action);
        }
    });
}

void TMainDesignerForm::CopyActionToClipboard()
{
    const QString text = m_tree->CopyText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void TMainDesignerForm::PasteActionFromClipboard()
{
    QWidget *focus = focusWidget();
    if (focus && focus != vstActions) {
        // Paste belongs to the text box that has the focus.
        QMetaObject::invokeMethod(focus, "paste");
        return;
    }
    SaveEditorFrame();
    if (m_tree->Paste(QGuiApplication::clipboard()->text()))
        ShowActionProperties(true);
}

void TMainDesignerForm::ShowSearchBar()
{
    pnlSearch->show();
    edSearch->setFocus();
    edSearch->selectAll();
}

void TMainDesignerForm::FindNextAction()
{
    if (edSearch->text().isEmpty())
        return;
    SaveEditorFrame();
    if (m_tree->FindNext(edSearch->text(), cbWhereUsed->isChecked()))
        ShowActionProperties(false);
}

void TMainDesignerForm::ToggleBookmark(int number)
{
    m_tree->ToggleBookmark(number);
}

void TMainDesignerForm::GotoBookmark(int number)
{
    SaveEditorFrame();
    if (m_tree->GotoBookmark(number))
        ShowActionProperties(false);
}

void TMainDesignerForm::ShowReferences()
{
    TJuxScriptAction *action = SelectedAction();
    if (!action)
        return;
    const QStringList names = m_tree->ReferencesTo(action->objectName());
    if (names.isEmpty())
        return;
    auto *form = new TReferencesForm(action->objectName(), names, [this](const QString &name) {
        runCommand([&] { GoToAction(name, true); });
    }, this);
    form->show();
}
