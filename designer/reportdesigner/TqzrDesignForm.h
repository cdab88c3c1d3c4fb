#pragma once

#include "report/TqzrPage.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QAction;
class QActionGroup;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class ReportPageView;
class TqzRecentFiles;
class TqzrReport;
class TqzrReportDesigner;

// The report designer's window ("Report designer"): the page of the design
// in a scroll box, the "Properties" and "Structure" tabs, the report script
// below, and the commands that make, open, save, import, export and preview
// the design. It edits the designer's report; closing without a save puts
// the report's layout and script back as they were.
//
// Made apart from this window and met through seams: the object inspector
// (the "Properties" tab holds only its component box), the code window (a
// plain text box stands in as the code editor; its lines are what a save
// writes), the memory-table list and the grid options dialog (see
// ReportDesignerDialogs), and the design surface (the clipboard, deleting
// and the element menu's commands are disabled).
class TqzrDesignForm : public QDialog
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
    QPlainTextEdit *CodeEditor() const { return FCodeEditor; }
    QTreeWidget *StructureTree() const { return treeControls; }
    QComboBox *ComponentBox() const { return cbComponents; }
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

public slots:
    // Closing runs through the close query.
    void reject() override;

protected:
    virtual void SaveReport();
    virtual bool UsesRecentFiles() { return true; }

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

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
    bool closeQuery();
    void closeWindow();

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
    void paletteClicked(QAction *action);
    void openRecent(QAction *item);
    void updateCaption();
    void setRunning(bool Running);

    TqzrReportDesigner *FDesigner;
    QString FSaveFileName;
    QString FSettingsFile;
    bool FShown = false;
    bool FClosed = false;

    QMenu *mnuFile, *mnuEdit, *mnuView, *mnuHelp, *pmElement;
    QToolBar *tbMain;
    QActionGroup *FPalette;
    QSplitter *FMainSplitter, *FCodeSplitter;
    QScrollArea *sbPage;
    ReportPageView *FPageView;
    QTabWidget *pInspector;
    QComboBox *cbComponents;
    QTreeWidget *treeControls;
    QWidget *pCode;
    QPlainTextEdit *FCodeEditor;
};
