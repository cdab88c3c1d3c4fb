#pragma once

#include "designer/reportdesigner/TqzForm.h"
#include "report/TqzrPage.h"

#include <QPointer>
#include <QStringList>

class QAction;
class QActionGroup;
class QComboBox;
class QMenu;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class ReportCodeEdit;
class ReportPageView;
class TCodeForm;
class TObjectInspector;
class TqzRecentFiles;
class TqzrReport;
class TqzrReportDesigner;

// The report designer's window ("Report designer"): the page of the design
// in a scroll box, the "Properties" and "Structure" tabs, the report script
// below, and the commands that make, open, save, import, export and preview
// the design. It edits the designer's report; closing without a save puts
// the report's layout and script back as they were.
//
// The bottom panel holds the code window (TCodeForm): its editor's lines are
// what a save writes as the report script, and its debugger follows the
// report's script while a preview runs.
//
// The "Properties" tab holds the object inspector (TObjectInspector): it
// shows the selection's properties, or the page when no element is
// selected, and its component box selects the chosen control.
//
// Made apart from this window and met through seams: the memory-table
// list and the grid options dialog (see ReportDesignerDialogs). The design
// surface's commands and keys are ReportSurfaceCommands.
class TqzrDesignForm : public TqzForm
{
    Q_OBJECT

public:
    explicit TqzrDesignForm(TqzrReportDesigner *Designer, QWidget *parent = nullptr);
    ~TqzrDesignForm() override;

    // Enables "Import..." and "Export..." and disables "New" and "Save
    // as..." as the designer's options say.
    void ApplyOptions();
    // Appends the designer's custom entries to the Edit menu.
    void AddCustomMenus();
    // Where the save dialog starts.
    void SetSaveFileName(const QString &FileName) { FSaveFileName = FileName; }

    // Rebuilds the design from the report's layout text and script.
    void LoadDesignFromReport();

    bool IsNew() const { return New; }
    bool Saved() const { return FSaved; }
    QString FileName() const { return FFileName; }
    TqzrPage *DesignPage() const { return FDesignPage.data(); }
    ReportCodeEdit *CodeEditor() const { return FCodeEditor; }
    // The code window in the bottom panel; its editor is CodeEditor().
    TCodeForm *CodeForm() const { return FCodeForm; }
    TqzrReportDesigner *Designer() const { return FDesigner; }
    QTreeWidget *StructureTree() const { return treeControls; }
    QComboBox *ComponentBox() const { return cbComponents; }
    TObjectInspector *Inspector() const { return FInspector; }
    QMenu *FileMenu() const { return mnuFile; }
    QMenu *EditMenu() const { return mnuEdit; }
    QToolBar *ToolBar() const { return tbMain; }

    // The commands, named as the window's actions.
    QAction *acNew, *acOpen, *acSave, *acSaveAs, *acImport, *acExport, *acPreview, *acExit;
    QAction *acCut, *acCopy, *acPaste, *acDelete, *acGrid, *acMemDastasets;
    QAction *acObjectInspector, *acCodeForm, *acHelp, *acAbout, *acSelect;

    // The command handlers; each raises on failure and the silent abort on
    // a cancel.
    void NewReport();
    void Open();
    void OpenFile(const QString &FileName);
    void Save();
    void SaveAs();
    void Import();
    void Export();
    void Preview();

    // The save question; false keeps the window open.
    bool CloseQuery() override;

protected:
    virtual void SaveReport();
    virtual bool UsesRecentFiles() { return true; }

    void showEvent(QShowEvent *event) override;
    void FormClose() override;

    bool New = false;
    QPointer<TqzrPage> FDesignPage;
    bool FSaved = false;
    QString FFileName;
    TqzRecentFiles *FRecentFiles = nullptr;
    QStringList FOldPage;
    QStringList FOldCode;

private:
    TqzrReport *Report() const;
    void createActions();
    void createMenus();
    void createToolBar();
    void createPalette();
    void createPanels();
    void createRecentFiles();
    void hookDesigner();
    void showWindow();

    void saveQuestion();
    void readReportFile(const QString &FileName);
    void writeDesignIntoReport();
    void checkMissingProcedures();
    void showPage();
    void hidePage();
    void setCode(const QStringList &Lines);
    void refreshComponentLists();
    void addStructureNodes(QTreeWidgetItem *parent, const QObject *control);
    void showSelection();
    void showInspectorSelection();
    void inspectorValueChanged(const QString &PropertyName);
    void paletteClicked(QAction *action);
    void openRecent(QAction *item);
    void updateCaption();
    void setRunning(bool Running);

    TqzrReportDesigner *FDesigner;
    QString FSaveFileName;
    QString FSettingsFile;
    bool FShown = false;

    QMenu *mnuFile, *mnuEdit, *mnuView, *mnuHelp, *pmElement;
    QToolBar *tbMain;
    QActionGroup *FPalette;
    QSplitter *FMainSplitter, *FCodeSplitter;
    QScrollArea *sbPage;
    ReportPageView *FPageView;
    QTabWidget *pInspector;
    TObjectInspector *FInspector;
    QComboBox *cbComponents;
    QTreeWidget *treeControls;
    QWidget *pCode;
    TCodeForm *FCodeForm;
    ReportCodeEdit *FCodeEditor;
};
