#pragma once

#include "core/script/TMessageType.h"
#include "core/values/Variant.h"
#include "platform/streaming/Component.h"
#include "report/TqzrVariables.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class PdfDocument;
class ScriptEngine;
class ScriptLibrary;
class TqzPrinter;
class TqzReportExprEnvironment;
class TqzRPNExpr;
class TqzrDataset;
class TqzrForm;
class TqzrMemTables;
class TqzrPage;
class TqzrVariable;
class TqzrVariables;

// A report: its definition (layout text, report script, information lines,
// name, variables, memory tables), the datasets it reads, its page printer
// and its expression environment. This is the report's data side: the
// datasets, the names and the loading of the layout; the run that prints it
// builds on it. A report and everything it holds are used by one thread at
// a time.
class TqzrReport : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(TqzrVariables *Variables READ Variables)
    Q_PROPERTY(QStringList Page READ Page WRITE SetPage)
    Q_PROPERTY(QStringList Code READ Code WRITE SetCode)
    Q_PROPERTY(QStringList Info READ Info WRITE SetInfo)
    Q_PROPERTY(QString ReportName READ ReportName WRITE SetReportName)
    Q_PROPERTY(bool DebugMode READ DebugMode WRITE SetDebugMode)

public:
    // The host's answer to a question of a band (Action 1: the label to
    // start on).
    using TOnUserInputEvent = std::function<void(QObject *Sender, int Action)>;

    Q_INVOKABLE explicit TqzrReport(QObject *owner = nullptr);
    ~TqzrReport() override;

    TqzrVariables *Variables() const { return FVariables.get(); }
    // Copies the variables item by item.
    void SetVariables(const TqzrVariables &Value);
    const QStringList &Page() const { return FPage; }
    void SetPage(const QStringList &Value) { FPage = Value; }
    const QStringList &Code() const { return FCode; }
    void SetCode(const QStringList &Value) { FCode = Value; }
    const QStringList &Info() const { return FInfo; }
    void SetInfo(const QStringList &Value) { FInfo = Value; }
    QString ReportName() const { return FReportName; }
    void SetReportName(const QString &Value) { FReportName = Value; }
    bool DebugMode() const { return FDebugMode; }
    // Replaces the script engine.
    void SetDebugMode(bool Value);

    TqzPrinter *Printer() const { return FPrinter; }
    bool Printing() const;
    // The page of the layout loaded last; nullptr before the first load.
    TqzrPage *PageRuntime() const { return FPageRuntime; }
    // The form of the layout loaded last (owned); nullptr before.
    TqzrForm *LayoutForm() const { return FLayoutForm; }
    // The form the report designer edits (not owned); only CheckName reads it.
    TqzrForm *DesignForm() const;
    void SetDesignForm(TqzrForm *Value);
    TqzrMemTables *MemTables() const { return FMemTables.get(); }
    void SetMemTables(const TqzrMemTables &Value);
    TqzReportExprEnvironment *ExprEnvironment() const { return FExprEnvironment.get(); }

    // Folder of the script that runs the report; the layout form gets it on
    // every load.
    QString Path;
    // What a conditional loop band becomes when it first prints.
    bool PrintAllRecords = true;
    // Asked for a report variable that the report does not hold yet.
    TNotifyEvent OnGetVar;
    TOnUserInputEvent OnUserInput;
    // Events of the debugging script engine (DebugMode on), forwarded
    // unchanged; Position is not kept by the engine and is 0.
    using TPSOnLineInfo
        = std::function<void(QObject *Sender, const QString &FileName, int Position, int Row, int Col)>;
    TNotifyEvent OnIdle;
    TPSOnLineInfo OnLineInfo;
    TPSOnLineInfo OnBreakpoint;
    // Let the host declare more to the report script after the report's own
    // declarations, and bind it.
    using TPSOnCompImport = std::function<void(QObject *Sender, ScriptLibrary &Compiler)>;
    using TPSOnExecImport = std::function<void(QObject *Sender, ScriptLibrary &Exec)>;
    TPSOnCompImport OnCompImport;
    TPSOnExecImport OnExecImport;

    // Datasets, in the order they were added; the list does not own them.
    int DatasetCount() const { return int(FDatasets.size()); }
    TqzrDataset *GetDataset(int Index) const { return FDatasets.at(Index); }
    // Sets the dataset's Report to this report and appends it.
    void AddDataset(TqzrDataset *ADataset);
    // Frees the dataset when it is in the list (which it then leaves).
    void RemoveDataset(TqzrDataset *ADataset);
    // Appends every dataset that the report's owner owns (no check for
    // duplicates).
    void AddAllDatasets();
    // Empties the list without freeing.
    void RemoveAllDatasets();
    // The first dataset of that name, ignoring case; raises "Can't find
    // dataset with name <Name>." when there is none.
    TqzrDataset *DatasetByName(const QString &Name) const;
    // A dataset that goes takes itself out of the list.
    void DatasetRemoved(TqzrDataset *ADataset);

    // Raises "A component named <Name> already exists" when Name, ignoring
    // case, is a component of the design form, a variable, a dataset, a
    // memory table or "PRINTER" (checked in that order).
    void CheckName(const QString &Name) const;
    // Frees the memory datasets of the list (last first) and makes one per
    // memory table, named like it, owned by the report and added.
    void UpdateMemTables();
    // Raises OnUserInput when assigned.
    void UserInput(QObject *Sender, int Action);

    // Value := the variable's value when FindVariable finds one; else Value
    // is left as it is.
    void AddReportVariable(QObject *Sender, const QString &VariableName, Variant &Value);
    // Value := FindVariable(VariableName) is not nullptr.
    void IsReportVariable(TqzRPNExpr *Sender, const QString &VariableName, bool &Value);
    // Gives Expression the report's environment and its variable test, as
    // every expression of a run has them.
    void AttachExpression(TqzRPNExpr &Expression);
    // The variables bound to the dataset (ignoring case) take its current
    // record's value of their field.
    virtual void RefreshDatasetVariables(const QString &DatasetName);
    // Called after a variable's value changed; nothing here.
    virtual void VariableChanged(TqzrVariable *Variable);
    // Called after every new printer page; nothing here.
    virtual void NewPageHook();

    // Replaces the layout form by a new one read from Page (Path copied to
    // it), makes its page PageRuntime for this report and copies the page's
    // Title, Subject and Keywords to the printer.
    void LoadLayout();

    // --- the run ---
    // Runs the report onto the page printer; the printer's document stays
    // open (a second run continues it on a new page).
    void PrintReport();
    // Runs the report unless a document is open, ends the document and
    // shows the preview through the installed preview; raises without one.
    void Preview(const QString &printerList);
    // ... and prints the recorded pages on the selected printer.
    void PrintDoc();
    // ... and replays the recorded pages into a PDF file.
    void ExportPdf(const QString &FileName);
    // Runs the report straight into a PDF file, without the page printer.
    void Pdf(const QString &FileName);

    // What shows the preview of a report's recorded pages; the preview
    // library installs it.
    using PreviewHook = std::function<void(TqzrReport &Report, const QString &PrinterList)>;
    static void InstallPreview(PreviewHook Hook);

    // Opens the datasets, prepares the page, refreshes the variables,
    // compiles the script and runs its main block. A failure closes the
    // datasets opened so far.
    virtual void Prepare();
    virtual void Unprepare();
    virtual void CheckLayout();
    // Runs the event procedure Name with Sender as the current sender. A
    // procedure that fails is told through the notifier and the run goes
    // on.
    void RunScriptProc(const QString &Name, QObject *Sender);
    // "[PageCount]" becomes the number of recorded pages.
    virtual void ParseText(QObject *Sender, QString &Text);
    // The script's imports: the report class registry's declarations (or
    // bindings), then OnCompImport (OnExecImport).
    virtual void CompImport(QObject *Sender, ScriptLibrary &Compiler);
    virtual void ExecImport(QObject *Sender, ScriptLibrary &Exec);

    // The script engine when DebugMode is on; raises "Report is not in
    // debug mode" otherwise.
    ScriptEngine *Debugger() const;

    bool ScriptOK() const { return FScriptOK; }
    bool SomethingPrinted() const { return FSomethingPrinted; }
    void SetSomethingPrinted(bool Value) { FSomethingPrinted = Value; }
    QObject *Sender() const { return FSender.data(); }
    // The direct PDF document while Pdf runs; nullptr otherwise.
    PdfDocument *PdfDoc() const { return FPdfDoc.get(); }
    // Records moved by the bands in this run.
    void CountRecordMove() { ++FRecordMoves; }
    qint64 RecordMoves() const { return FRecordMoves; }

private:
    void DeclareScriptVariables();
    void CompileAndRunScript();
    // A new engine with the report's (empty) script library.
    void MakeScriptEngine();
    void CloseDatasets(int Count);
    QStringList FPage;
    QStringList FCode;
    QStringList FInfo;
    QString FReportName;
    bool FDebugMode = false;
    std::unique_ptr<TqzrVariables> FVariables;
    std::unique_ptr<TqzrMemTables> FMemTables;
    std::unique_ptr<TqzReportExprEnvironment> FExprEnvironment;
    TqzPrinter *FPrinter;
    QList<TqzrDataset *> FDatasets;
    TqzrForm *FLayoutForm = nullptr;
    TqzrPage *FPageRuntime = nullptr;
    QPointer<TqzrForm> FDesignForm;
    bool FDestroying = false;
    // What the report declares to its script engine; filled anew on every
    // compile.
    std::unique_ptr<ScriptLibrary> FScriptLibrary;
    std::unique_ptr<ScriptEngine> FScript;
    std::unique_ptr<PdfDocument> FPdfDoc;
    bool FScriptOK = true;
    bool FScriptCompiled = false;
    bool FSomethingPrinted = false;
    QPointer<QObject> FSender;
    qint64 FRecordMoves = 0;
};
