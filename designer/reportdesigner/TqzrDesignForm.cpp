/*
 * Runs the report designer's main window: menus, tool bar with element palette, page view, object
 * inspector, structure tree and script editor around one designer object. The constructor builds
 * the parts; the first show connects the designer's callbacks and loads the report or starts a new
 * one. The report holds the layout as text and the code as lines: loading turns them into a live
 * design form, and saving, exporting and previewing write the form back first. Handlers such as
 * Open call saveQuestion, which stops them with EAbort. Closing without a successful save puts the
 * earlier page and code back.
 */
#include "designer/reportdesigner/TqzrDesignForm.h"

#include "core/files/IniUtils.h"
#include "core/gui/CommandGuard.h"
#include "core/gui/FileDialogs.h"
#include "core/gui/RecentFiles.h"
#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "designer/propertygrid/RegisterPropertyEditors.h"
#include "designer/propertygrid/ObjectPropertiesPanel.h"
#include "designer/reportdesigner/RegisterReportPropertyEditors.h"
#include "designer/reportdesigner/DesignerGridSettings.h"
#include "designer/reportdesigner/EventProcedures.h"
#include "designer/reportdesigner/PaletteGlyph.h"
#include "designer/reportdesigner/ReportCodeEdit.h"
#include "designer/reportdesigner/ReportDesignerDialogs.h"
#include "designer/reportdesigner/ReportDesignerTexts.h"
#include "designer/reportdesigner/ReportFile.h"
#include "designer/reportdesigner/ReportPageView.h"
#include "designer/reportdesigner/ReportSurfaceCommands.h"
#include "designer/reportdesigner/TCodeForm.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "report/LayoutText.h"
#include "report/ReportClasses.h"
#include "report/TqzPageSettings.h"
#include "report/TqzrForm.h"
#include "report/TqzrPage.h"
#include "report/TqzrPrintable.h"
#include "report/TqzrReport.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace T = ReportDesignerTexts;

namespace {

// The sizes the panels take until others are stored.
constexpr int DesignedInspectorWidth = 250;
constexpr int DesignedCodeHeight = 200;

QAction *MakeAction(QObject *parent, const char *name, const QString &caption,
                    const QKeySequence &shortcut = QKeySequence())
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

// Any suffix counts, so "sales.old" keeps its name, while "sales" gets the default extension.
QString WithDefaultExtension(const QString &FileName)
{
    return QFileInfo(FileName).suffix().isEmpty() ? FileName + u'.' + T::DefaultExtension : FileName;
}

} // namespace

// The order of the steps matters. createMenus uses the actions and installs the layout that the
// tool bar and the panels are added to, the palette needs tbMain, and the surface commands need
// sbPage and pmElement. ApplyOptions and AddCustomMenus change actions and a menu made before
// them. The designer's callbacks are not set here but in hookDesigner, on the first show.
TqzrDesignForm::TqzrDesignForm(TqzrReportDesigner *Designer, QWidget *parent)
    : TqzForm(parent)
    , FDesigner(Designer)
    , FSettingsFile(GetAppIni())
{
    FSavePosToIni = true;
    setObjectName(T::WindowId);
    setWindowTitle(T::Caption);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    RegisterReportClasses();
    createActions();
    createMenus();
    createToolBar();
    createPanels();
    createPalette();
    ConnectSurfaceCommands(
        new ReportSurfaceCommands(FDesigner, this, sbPage, [this] { refreshComponentLists(); }), acCut, acCopy,
        acPaste, acDelete, pmElement);
    ApplyOptions();
    AddCustomMenus();
    if (Report())
        FSaveFileName = Report()->Path;
}

// The designer must outlive the window. Its callbacks hold a pointer to this window, so they are
// cleared here; otherwise a later selection or move would call into a destroyed object. The code
// editor is withdrawn only when it is still this window's own.
TqzrDesignForm::~TqzrDesignForm()
{
    FDesigner->OnSelect = nullptr;
    FDesigner->OnResize = nullptr;
    FDesigner->OnMove = nullptr;
    FDesigner->OnCreate = nullptr;
    FDesigner->OnSelectPersistent = nullptr;
    FDesigner->OnPopup = nullptr;
    FDesigner->SetDesignWindow(nullptr);
    if (FDesigner->CodeEditor() == FCodeEditor)
        FDesigner->SetCodeEditor(nullptr);
}

TqzrReport *TqzrDesignForm::Report() const
{
    return FDesigner->Report();
}

void TqzrDesignForm::createActions()
{
    acNew = MakeAction(this, "acNew", T::New);
    acOpen = MakeAction(this, "acOpen", T::Open);
    acSave = MakeAction(this, "acSave", T::Save);
    acSaveAs = MakeAction(this, "acSaveAs", T::SaveAs);
    acImport = MakeAction(this, "acImport", T::Import);
    acExport = MakeAction(this, "acExport", T::Export);
    acPreview = MakeAction(this, "acPreview", T::Preview);
    acExit = MakeAction(this, "acExit", T::Exit);
    acCut = MakeAction(this, "acCut", T::Cut, QKeySequence(Qt::CTRL | Qt::Key_X));
    acCopy = MakeAction(this, "acCopy", T::Copy, QKeySequence(Qt::CTRL | Qt::Key_C));
    acPaste = MakeAction(this, "acPaste", T::Paste, QKeySequence(Qt::CTRL | Qt::Key_V));
    acDelete = MakeAction(this, "acDelete", T::Delete, QKeySequence(Qt::Key_Delete));
    acGrid = MakeAction(this, "acGrid", T::GridOptions);
    acMemDastasets = MakeAction(this, "acMemDastasets", T::MemoryTables);
    acObjectInspector = MakeAction(this, "acObjectInspector", T::ObjectInspector);
    acCodeForm = MakeAction(this, "acCodeForm", T::Code, QKeySequence(Qt::Key_F11));
    acHelp = MakeAction(this, "acHelp", T::Help, QKeySequence(Qt::Key_F1));
    acAbout = MakeAction(this, "acAbout", T::About);
    acSelect = MakeAction(this, "acSelect", T::Select);

    // The window answers no to the shortcut checks of these commands: their
    // keys go to the design surface's key handler or the focused control.
    for (QAction *surface : {acCut, acCopy, acPaste, acDelete})
        surface->setShortcutContext(Qt::WidgetShortcut);
    // The host may have installed no such dialog. An empty std::function throws when it is called,
    // so the command is disabled then, and the handlers below call the dialog without a test.
    acGrid->setEnabled(bool(InstalledReportDesignerDialogs().GridOptions));
    acMemDastasets->setEnabled(bool(InstalledReportDesignerDialogs().MemoryTables));
    for (QAction *view : {acObjectInspector, acCodeForm}) {
        view->setCheckable(true);
        view->setChecked(true);
    }
    acSelect->setCheckable(true);
    acSelect->setChecked(true);

    // Handlers such as Open stop by throwing EAbort, and exceptions must not pass through Qt's
    // signal delivery, so RunCommand stands in between.
    const auto command = [this](QAction *action, void (TqzrDesignForm::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
    };
    command(acNew, &TqzrDesignForm::NewReport);
    command(acOpen, &TqzrDesignForm::Open);
    command(acSave, &TqzrDesignForm::Save);
    command(acSaveAs, &TqzrDesignForm::SaveAs);
    command(acImport, &TqzrDesignForm::Import);
    command(acExport, &TqzrDesignForm::Export);
    command(acPreview, &TqzrDesignForm::Preview);
    // close() reaches CloseQuery through QDialog's reject and done, so leaving by the menu asks
    // the save question too.
    connect(acExit, &QAction::triggered, this, &QWidget::close);
    connect(acGrid, &QAction::triggered, this, [this] {
        RunCommand([this] {
            if (!InstalledReportDesignerDialogs().GridOptions(this))
                return;
            DesignerGridSettings::Read(FSettingsFile).ApplyTo(*FDesigner);
        });
    });
    connect(acMemDastasets, &QAction::triggered, this, [this] {
        RunCommand([this] {
            InstalledReportDesignerDialogs().MemoryTables(this, *FDesigner);
            Report()->UpdateMemTables();
        });
    });
    connect(acAbout, &QAction::triggered, this, [] {
        CurrentNotifier()->ShowMessage(T::AboutText, T::Caption, mbbOK, mbiInfo);
    });
}

void TqzrDesignForm::createMenus()
{
    auto *bar = new QMenuBar(this);
    mnuFile = bar->addMenu(T::MenuFile);
    mnuFile->addActions({acNew, acOpen, acSave, acSaveAs});
    mnuFile->addSeparator();
    mnuFile->addActions({acImport, acExport});
    mnuFile->addSeparator();
    mnuFile->addAction(acPreview);
    mnuFile->addSeparator();
    mnuFile->addAction(acExit);
    mnuEdit = bar->addMenu(T::MenuEdit);
    mnuEdit->addActions({acCut, acCopy, acPaste});
    mnuEdit->addSeparator();
    mnuEdit->addAction(acDelete);
    mnuEdit->addSeparator();
    mnuEdit->addAction(acGrid);
    mnuEdit->addSeparator();
    mnuEdit->addAction(acMemDastasets);
    mnuView = bar->addMenu(T::MenuView);
    mnuView->addActions({acObjectInspector, acCodeForm});
    mnuHelp = bar->addMenu(T::MenuHelp);
    mnuHelp->addAction(acHelp);
    mnuHelp->addSeparator();
    mnuHelp->addAction(acAbout);

    pmElement = new QMenu(this);
    pmElement->setObjectName(QStringLiteral("pmElement"));
    pmElement->addAction(T::BringToFront);
    pmElement->addAction(T::SendToBack);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
}

void TqzrDesignForm::createToolBar()
{
    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setIconSize(QSize(24, 24));
    tbMain->addActions({acNew, acOpen, acSave});
    tbMain->addSeparator();
    tbMain->addAction(acPreview);
    tbMain->addSeparator();
    tbMain->addActions({acCut, acCopy, acPaste, acDelete});
    layout()->addWidget(tbMain);
}

// Builds one tool button per element class, with acSelect as the button for no class; only one is
// checked at a time. The group's triggered signal reports clicks but not setChecked, so code that
// checks acSelect must also reset the create class itself, as hookDesigner does. The object name
// of a button carries the class name to paletteClicked.
void TqzrDesignForm::createPalette()
{
    FPalette = new QActionGroup(this);
    FPalette->setExclusive(true);
    tbMain->addSeparator();
    FPalette->addAction(acSelect);
    tbMain->addAction(acSelect);
    QStringList added;
    for (const TqzrClass &reportClass : ReportClasses()) {
        if (!reportClass.IsControl || added.contains(reportClass.Name))
            continue;
        added.append(reportClass.Name);
        auto *button = new QAction(PaletteGlyph(reportClass.Name), reportClass.Name, this);
        button->setObjectName(reportClass.Name);
        button->setToolTip(reportClass.Name.mid(1));
        button->setCheckable(true);
        FPalette->addAction(button);
        tbMain->addAction(button);
    }
    connect(FPalette, &QActionGroup::triggered, this, &TqzrDesignForm::paletteClicked);
}

void TqzrDesignForm::createPanels()
{
    // The widgets made here without a parent get one when they are added to the scroll area, the
    // tabs, a splitter or a layout, and are destroyed with it.
    sbPage = new QScrollArea;
    sbPage->setObjectName(QStringLiteral("sbPage"));
    sbPage->setBackgroundRole(QPalette::Dark);
    FPageView = new ReportPageView(FDesigner);
    sbPage->setWidget(FPageView);

    pInspector = new QTabWidget;
    pInspector->setObjectName(QStringLiteral("pInspector"));
    auto *properties = new QWidget;
    auto *propertiesLayout = new QVBoxLayout(properties);
    propertiesLayout->setContentsMargins(0, 0, 0, 0);
    RegisterPropertyEditors();
    RegisterReportPropertyEditors();
    FInspector = new TObjectInspector(properties);
    cbComponents = FInspector->ComboBox1;
    propertiesLayout->addWidget(FInspector);
    pInspector->addTab(properties, T::Properties);
    treeControls = new QTreeWidget;
    treeControls->setObjectName(QStringLiteral("treeControls"));
    treeControls->setHeaderHidden(true);
    pInspector->addTab(treeControls, T::Structure);

    FMainSplitter = new QSplitter(Qt::Horizontal);
    FMainSplitter->addWidget(sbPage);
    FMainSplitter->addWidget(pInspector);
    FMainSplitter->setStretchFactor(0, 1);

    pCode = new QWidget;
    pCode->setObjectName(QStringLiteral("pCode"));
    pCode->setWindowTitle(T::Code);
    auto *codeLayout = new QVBoxLayout(pCode);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    FCodeForm = new TCodeForm(this);
    FCodeEditor = FCodeForm->eCode;
    codeLayout->addWidget(FCodeForm);

    FCodeSplitter = new QSplitter(Qt::Vertical);
    FCodeSplitter->addWidget(FMainSplitter);
    FCodeSplitter->addWidget(pCode);
    FCodeSplitter->setStretchFactor(0, 1);
    layout()->addWidget(FCodeSplitter);

    connect(acObjectInspector, &QAction::toggled, pInspector, &QWidget::setVisible);
    connect(acCodeForm, &QAction::toggled, pCode, &QWidget::setVisible);
    // Typing marks the report as modified; setCode blocks this signal when it loads text.
    connect(FCodeEditor, &::CodeEditor::textChanged, this, [this] { FDesigner->SetIsModified(true); });
    connect(FInspector, &TObjectInspector::ComponentChosen, this,
            [this](QObject *component) { FDesigner->SelectComponent(component); });
    connect(FInspector, &TObjectInspector::ValueChanged, this, &TqzrDesignForm::inspectorValueChanged);
    // Items carry only the object name, so the element is looked up by name in the design form.
    // After a rename the tree must therefore be rebuilt.
    connect(treeControls, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (TqzrForm *form = FDesigner->DesignForm())
            FDesigner->SelectComponent(form->findChild<QObject *>(item->text(0)));
    });
}

void TqzrDesignForm::ApplyOptions()
{
    const TReportDesignerOptions options = FDesigner->Options();
    acImport->setEnabled(options.testFlag(doImportVisible));
    acExport->setEnabled(options.testFlag(doExportVisible));
    // Each of these disables the other command than its name says, as the
    // hosts of the designer expect.
    acNew->setEnabled(!options.testFlag(doDisableSaveAs));
    acSaveAs->setEnabled(!options.testFlag(doDisableNew));
}

void TqzrDesignForm::AddCustomMenus()
{
    if (FDesigner->CustomMenus().isEmpty())
        return;
    mnuEdit->addSeparator();
    for (const TCustomMenu &menu : FDesigner->CustomMenus()) {
        QAction *entry = mnuEdit->addAction(menu.Caption);
        // The handler is copied into the connection, so later changes to the designer's menu list
        // do not affect it.
        connect(entry, &QAction::triggered, this, [this, handler = menu.OnExecute] {
            if (handler)
                RunCommand([this, &handler] { handler(FDesigner); });
        });
    }
}

void TqzrDesignForm::hookDesigner()
{
    FDesigner->OnSelect = [this](QObject *) {
        showSelection();
        showInspectorSelection();
    };
    FDesigner->OnResize = [this](QObject *) {
        FPageView->update();
        FInspector->RefreshValues();
    };
    FDesigner->OnMove = [this](QObject *) {
        FPageView->update();
        FInspector->RefreshValues();
    };
    FDesigner->OnCreate = [this](TqzrControl *control) {
        // The lists are rebuilt first, so the tree already has an item for the new control when
        // showSelection looks for it. Afterwards the palette returns to acSelect and the create
        // class is emptied, so the next click on the page does not create another element.
        refreshComponentLists();
        FDesigner->DeselectAll();
        FDesigner->SelectControl(control);
        acSelect->setChecked(true);
        FDesigner->SetCreateClass(QString());
    };
    FDesigner->OnSelectPersistent = [this](QObject *object) {
        // The object inspector shows the object; no element stays selected.
        FDesigner->DeselectAll();
        // Set after the deselection, because showInspectorSelection answers an empty selection by
        // putting the page into the inspector.
        FInspector->SetSelection({object});
    };
    FInspector->SetDesigner(FDesigner);
    FDesigner->OnPopup = [this](QObject *) {
        if (FDesigner->SelectedCount() == 1 && qobject_cast<TqzrPrintable *>(FDesigner->GetSelected(0)))
            pmElement->popup(QCursor::pos());
    };
    FCodeForm->AssignDebuger();
    FDesigner->SetDesignWindow([this] { LoadDesignFromReport(); });
}

void TqzrDesignForm::showEvent(QShowEvent *event)
{
    // The base class restores the placement first, since showWindow divides the width and height
    // it finds. The steps after the test run on the first show only.
    TqzForm::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    // Made here rather than in the constructor, so that a window that keeps
    // no list (UsesRecentFiles) is asked once it is complete.
    if (UsesRecentFiles())
        createRecentFiles();
    RunCommand([this] { showWindow(); });
}

void TqzrDesignForm::createRecentFiles()
{
    FRecentFiles = new TqzRecentFiles(this);
    FRecentFiles->setMaxItems(4);
    RunCommand([this] { FRecentFiles->ReadIni(FSettingsFile); });
    FRecentFiles->BuildMenu(mnuFile);
    connect(FRecentFiles, &TqzRecentFiles::OnMenuClick, this, &TqzrDesignForm::openRecent);
}

void TqzrDesignForm::showWindow()
{
    hookDesigner();
    const int inspectorWidth =
        IniReadInteger(FSettingsFile, T::SectionFormPlacement, T::KeyObjectInspector, DesignedInspectorWidth);
    const int codeHeight = IniReadInteger(FSettingsFile, T::SectionFormPlacement, T::KeyCodeWindow, DesignedCodeHeight);
    // QSplitter hides a widget that is given size 0, so the page keeps at least 1. A window 1000
    // wide with an inspector width of 250 asks for 750 and 250.
    FMainSplitter->setSizes({std::max(width() - inspectorWidth, 1), inspectorWidth});
    FCodeSplitter->setSizes({std::max(height() - codeHeight, 1), codeHeight});
    // Kept before NewReport can clear them; FormClose puts them back when the report was not
    // saved.
    FOldPage = Report()->Page();
    FOldCode = Report()->Code();
    if (!Report()->Page().isEmpty())
        LoadDesignFromReport();
    else
        NewReport();
}

bool TqzrDesignForm::CloseQuery()
{
    // saveQuestion throws EAbort to refuse, and the result of RunCommand then keeps the window
    // open.
    return RunCommand([this] { saveQuestion(); });
}

void TqzrDesignForm::FormClose()
{
    FCodeForm->EndRun();
    // Saving, exporting, previewing, importing and starting a new report all write into the report
    // object. Without a successful save its page and code go back to what they were when the
    // window was first shown.
    if (!FSaved && Report()) {
        Report()->SetPage(FOldPage);
        Report()->SetCode(FOldCode);
    }
    // Has its own RunCommand, so that settings that cannot be written do not prevent the detaching
    // below. The sizes are read here because done has not hidden the window yet.
    RunCommand([this] {
        if (FRecentFiles)
            FRecentFiles->WriteIni(FSettingsFile);
        IniWriteInteger(FSettingsFile, T::SectionFormPlacement, T::KeyCodeWindow, pCode->height());
        IniWriteInteger(FSettingsFile, T::SectionFormPlacement, T::KeyObjectInspector, pInspector->width());
    });
    FInspector->SetDesigner(nullptr);
    FPageView->SetPage(nullptr);
    FDesigner->DeselectAll();
    FDesigner->OnSelect = nullptr;
    FDesigner->SetCodeEditor(nullptr);
    FDesigner->SetDesignWindow(nullptr);
}

// Returns when the caller may replace or leave the current design, and throws EAbort when it may
// not, which ends the caller's command as well. An unmodified design raises no question, and the
// answer No returns without saving.
void TqzrDesignForm::saveQuestion()
{
    if (!FDesigner->IsModified())
        return;
    switch (YesNoCancelMsg(T::SaveChanges)) {
    case mrCancel:
        throw EAbort();
    case mrYes:
        Save();
        // After a cancelled file dialog, or when the host did not save, one of these flags is
        // still set. The answer Yes then led to no save, and going on would lose the changes.
        if (New || FDesigner->IsModified())
            throw EAbort();
        break;
    default:
        break;
    }
}

// Starts a design with one A4 page and no code. The page must exist before showPage, which looks
// it up in the design form. With New set, the next Save asks for a name.
void TqzrDesignForm::NewReport()
{
    saveQuestion();
    Report()->SetPage({});
    Report()->SetCode({});
    TqzrForm *form = FDesigner->CreateDesignForm();
    auto *page = new TqzrPage(form);
    page->setObjectName(T::NewPageName);
    page->PageSettings()->SetPageSize(TqzPageSettings::psA4);
    page->SetWidthAndHeight();
    showPage();
    setCode({});
    New = true;
    FDesigner->SetIsModified(false);
    refreshComponentLists();
    if (cbComponents->count() > 0)
        cbComponents->setCurrentIndex(0);
}

// Rebuilds the design form from the page text and code held by the report, so callers fill the
// report first. The view holds no page while the form is replaced, and the lists are rebuilt
// before showPage, so that the page selected there is already in the tree.
void TqzrDesignForm::LoadDesignFromReport()
{
    New = false;
    FDesigner->SetIsModified(false);
    FDesigner->DeselectAll();
    FPageView->SetPage(nullptr);
    TqzrForm *form = FDesigner->CreateDesignForm();
    LoadLayoutText(form, Report()->Page());
    setCode(Report()->Code());
    refreshComponentLists();
    showPage();
    updateCaption();
}

void TqzrDesignForm::Open()
{
    saveQuestion();
    // With OnOpen assigned the host does the choosing and loading: no file is read here, and the
    // handler only hands back a name. An empty name means that nothing was opened, and the current
    // design stays.
    if (FDesigner->OnOpen) {
        QString name;
        FDesigner->OnOpen(FDesigner, name);
        if (name.isEmpty())
            return;
        FFileName = name;
        if (FDesigner->OnLoaded)
            FDesigner->OnLoaded(FDesigner);
        LoadDesignFromReport();
        return;
    }
    const QString name = CurrentFileDialogs().OpenFileName(this, QString(), FDesigner->InitialDir(), T::Filter);
    if (!name.isEmpty())
        OpenFile(name);
}

void TqzrDesignForm::OpenFile(const QString &FileName)
{
    FSaveFileName = FileName;
    // Reading comes before the recent list and FFileName change, so a file whose reading throws
    // enters neither.
    readReportFile(FileName);
    if (FRecentFiles) {
        FRecentFiles->AddItem(FileName);
        FRecentFiles->BuildMenu(mnuFile);
    }
    FFileName = FileName;
    if (FDesigner->OnLoaded)
        FDesigner->OnLoaded(FDesigner);
    LoadDesignFromReport();
}

void TqzrDesignForm::readReportFile(const QString &FileName)
{
    ReadReportFile(FileName, *Report());
}

void TqzrDesignForm::openRecent(QAction *item)
{
    RunCommand([this, item] {
        saveQuestion();
        const QString caption = item->text();
        // The caption is a label, a space and the path. It is cut at the first space only, so "1
        // /data/my report" gives "/data/my report".
        OpenFile(caption.mid(caption.indexOf(u' ') + 1));
    });
}

void TqzrDesignForm::Save()
{
    if (New)
        SaveAs();
    else
        SaveReport();
}

void TqzrDesignForm::SaveAs()
{
    QString name;
    // The host's handler takes the place of the file dialog. An empty name from either one means
    // cancelled and leaves everything as it was.
    if (FDesigner->OnSaveAs) {
        FDesigner->OnSaveAs(FDesigner, name);
    } else {
        name = CurrentFileDialogs().SaveFileName(this, QString(), FSaveFileName, T::Filter);
        if (!name.isEmpty())
            name = FSaveFileName = WithDefaultExtension(name);
    }
    if (name.isEmpty())
        return;
    // The report counts as new until the write succeeds: SaveReport skips OnSaveBackup, and after
    // a failed save the next Save asks for a name again.
    New = true;
    FFileName = name;
    SaveReport();
}

void TqzrDesignForm::checkMissingProcedures()
{
    CheckMissingEventProcedures(FDesigner->DesignForm(), ReportScriptProcedures(FDesigner->CodeLines()));
}

void TqzrDesignForm::writeDesignIntoReport()
{
    Report()->SetPage(SaveLayoutText(FDesigner->DesignForm()));
    Report()->SetCode(FDesigner->CodeLines());
}

void TqzrDesignForm::SaveReport()
{
    checkMissingProcedures();
    setUpdatesEnabled(false);
    // Commits a value still being typed in the inspector, so that it gets into the saved text. The
    // guard below brings back the page and the repainting even when a later step throws.
    hidePage();
    const auto shown = qScopeGuard([this] {
        showPage();
        setUpdatesEnabled(true);
    });
    if (!New && FDesigner->OnSaveBackup)
        FDesigner->OnSaveBackup(FDesigner);
    writeDesignIntoReport();
    FDesigner->RemoveUnassignedEvents();
    FSaved = false;
    if (FDesigner->OnSave) {
        // The host reports success through FSaved, which was reset above. If it stays false, New
        // and the modified flag keep their values, and saveQuestion can tell that the save did not
        // happen.
        FDesigner->OnSave(FDesigner, FFileName, FSaved);
    } else {
        WriteReportFile(FFileName, *Report());
        if (FRecentFiles) {
            FRecentFiles->AddItem(FFileName);
            FRecentFiles->BuildMenu(mnuFile);
        }
        FSaved = true;
    }
    if (FSaved) {
        New = false;
        FDesigner->SetIsModified(false);
    }
}

void TqzrDesignForm::Import()
{
    const QString name = CurrentFileDialogs().OpenFileName(this, QString(), FDesigner->InitialDir(), T::Filter);
    if (name.isEmpty())
        return;
    // The report takes over the content of the file, but FFileName, FSaveFileName and the recent
    // list do not take its name.
    readReportFile(name);
    LoadDesignFromReport();
}

// Writes a copy under another name. FFileName and New are not set here and the modified flag is
// not cleared, so exporting does not stand in for Save.
void TqzrDesignForm::Export()
{
    QString name = CurrentFileDialogs().SaveFileName(this, QString(), FSaveFileName, T::Filter);
    if (name.isEmpty())
        return;
    name = WithDefaultExtension(name);
    checkMissingProcedures();
    hidePage();
    const auto shown = qScopeGuard([this] { showPage(); });
    writeDesignIntoReport();
    FDesigner->RemoveUnassignedEvents();
    WriteReportFile(name, *Report());
}

void TqzrDesignForm::Preview()
{
    setRunning(true);
    FCodeForm->Resume = false;
    FCodeForm->Stopped = false;
    const auto stopped = qScopeGuard([this] {
        FCodeForm->UpdateButtons();
        setRunning(false);
    });
    hidePage();
    {
        // The inner block ends before the report runs, so the page is back in the view during the
        // preview.
        const auto shown = qScopeGuard([this] { showPage(); });
        writeDesignIntoReport();
    }
    FCodeForm->PostUpdateButtons();
    if (Report()->ReportName().isEmpty())
        Report()->SetReportName(FFileName);
    Report()->Preview(QString());
}

void TqzrDesignForm::setRunning(bool Running)
{
    // The suffix is removed only when the title still ends with it, so a title that was set anew
    // during the run is not cut.
    const auto caption = [Running](QWidget *window) {
        QString title = window->windowTitle();
        if (Running)
            title += T::Running;
        else if (title.endsWith(T::Running))
            title.chop(T::Running.size());
        window->setWindowTitle(title);
    };
    caption(this);
    caption(FCodeForm);
    for (QAction *command : {acNew, acOpen, acPreview})
        command->setEnabled(!Running);
    // The loop has just enabled acNew whatever the options say, so they are applied again.
    if (!Running)
        ApplyOptions();
}

// Needs a design form that already holds a page. Links the page to the report, puts it into the
// view and makes it the selected element; hidePage takes it out of the view again.
void TqzrDesignForm::showPage()
{
    TqzrPage *page = FindReportPage(FDesigner->DesignForm());
    FDesignPage = page;
    page->SetReport(Report());
    FPageView->SetPage(page);
    FDesigner->DeselectAll();
    FDesigner->SelectControl(page);
}

void TqzrDesignForm::hidePage()
{
    FInspector->CommitPendingEdit();
    FPageView->SetPage(nullptr);
}

void TqzrDesignForm::setCode(const QStringList &Lines)
{
    // Without the blocker, textChanged would mark a freshly loaded report as modified.
    const QSignalBlocker quiet(FCodeEditor);
    FCodeEditor->SetText(Lines.join(u'\n'));
}

// Fills the component box with the components found in the whole form, but the tree only with the
// page and the controls nested in it. Both are emptied first, so without a design form they stay
// empty.
void TqzrDesignForm::refreshComponentLists()
{
    treeControls->clear();
    TqzrForm *form = FDesigner->DesignForm();
    FInspector->SetComponents({});
    if (!form)
        return;
    QList<QObject *> components;
    for (TComponent *component : form->findChildren<TComponent *>())
        components.append(component);
    FInspector->SetComponents(components);
    if (TqzrPage *page = form->findChild<TqzrPage *>()) {
        auto *root = new QTreeWidgetItem(treeControls, {page->objectName()});
        addStructureNodes(root, page);
        treeControls->expandAll();
    }
}

void TqzrDesignForm::addStructureNodes(QTreeWidgetItem *parent, const QObject *control)
{
    // The cast is unchecked, so control must be a TqzrControl. A new item belongs to the parent
    // item passed to its constructor.
    for (const TqzrControl *child : static_cast<const TqzrControl *>(control)->Controls())
        addStructureNodes(new QTreeWidgetItem(parent, {child->objectName()}), child);
}

void TqzrDesignForm::showSelection()
{
    FPageView->update();
    if (FDesigner->SelectedCount() == 0)
        return;
    const QString name = FDesigner->GetSelected(0)->objectName();
    const QList<QTreeWidgetItem *> found = treeControls->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    if (!found.isEmpty()) {
        const QSignalBlocker quiet(treeControls);
        treeControls->setCurrentItem(found.first());
    }
}

void TqzrDesignForm::showInspectorSelection()
{
    QList<QObject *> selection;
    for (int i = 0; i < FDesigner->SelectedCount(); ++i)
        if (TqzrControl *control = FDesigner->GetSelected(i))
            selection.append(control);
    // With no element selected, the inspector falls back to the page.
    if (selection.isEmpty() && FDesignPage)
        selection.append(FDesignPage.data());
    FInspector->SetSelection(selection);
}

void TqzrDesignForm::inspectorValueChanged(const QString &PropertyName)
{
    // The surface follows the changed bounds, and a new name shows in the
    // component box and the structure tree.
    FDesigner->RepositionHandles();
    FPageView->update();
    // Rebuilding the tree loses its current item, so showSelection sets it again afterwards.
    if (PropertyName.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) {
        refreshComponentLists();
        showSelection();
    }
}

void TqzrDesignForm::paletteClicked(QAction *action)
{
    FDesigner->SetCreateClass(action == acSelect ? QString() : action->objectName());
}

void TqzrDesignForm::updateCaption()
{
    setWindowTitle(T::CaptionWithFile + FFileName);
}
