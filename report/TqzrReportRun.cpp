// The run of a report: load, prepare, check, print, unprepare, and the
// outputs built on it (page printer, printer, PDF export, direct PDF).

#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "platform/reportscript/ScriptEngine.h"
#include "platform/reportscript/ScriptError.h"
#include "platform/reportscript/ScriptLibrary.h"
#include "report/ReportClasses.h"
#include "report/PageExport.h"
#include "report/PdfDocument.h"
#include "report/ReportTexts.h"
#include "report/TqzPrinter.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrDataset.h"
#include "report/TqzrForm.h"
#include "report/TqzrPage.h"
#include "report/TqzrPrintable.h"
#include "report/TqzrReport.h"
#include "report/TqzrVariable.h"
#include "report/TqzrVariables.h"

namespace {

// One hook serves all reports in the program. As a function-local static it is built on first use,
// so installing it works even while other static objects are still being initialised. It stays
// empty until InstallPreview fills it, which Preview tests for.
TqzrReport::PreviewHook &InstalledPreview()
{
    static TqzrReport::PreviewHook hook;
    return hook;
}

} // namespace

void TqzrReport::InstallPreview(PreviewHook Hook)
{
    InstalledPreview() = std::move(Hook);
}

void TqzrReport::SetDebugMode(bool Value)
{
    if (Value == FDebugMode)
        return;
    FDebugMode = Value;
    // The hooks set below belong to the engine, so every change of mode starts with a fresh one;
    // leaving debug mode drops them along with the old engine.
    MakeScriptEngine();
    if (!FDebugMode)
        return;
    // The handlers are looked up when a hook fires, not now, so OnIdle, OnBreakpoint and
    // OnLineInfo may be assigned after debug mode is switched on.
    FScript->setIdleHook([this] {
        if (OnIdle)
            OnIdle(this);
    });
    FScript->setBreakpointHook([this](int row) {
        if (OnBreakpoint)
            OnBreakpoint(this, QString(), 0, row, 0);
    });
    FScript->setLineInfoHook([this](int row) {
        if (OnLineInfo)
            OnLineInfo(this, QString(), 0, row, 0);
    });
}

void TqzrReport::MakeScriptEngine()
{
    // The engine is replaced before the library: the old engine holds a plain pointer to the old
    // library and so has to go first.
    FScript = std::make_unique<ScriptEngine>();
    FScriptLibrary = std::make_unique<ScriptLibrary>();
    FScript->addLibrary(FScriptLibrary.get());
}

void TqzrReport::CompImport(QObject *Sender, ScriptLibrary &Compiler)
{
    CompImportReportClasses(Compiler);
    if (OnCompImport)
        OnCompImport(Sender, Compiler);
}

void TqzrReport::ExecImport(QObject *Sender, ScriptLibrary &Exec)
{
    ExecImportReportClasses(Exec);
    if (OnExecImport)
        OnExecImport(Sender, Exec);
}

ScriptEngine *TqzrReport::Debugger() const
{
    // The report keeps ownership of the engine. The pointer is good only until the next change of
    // debug mode, which builds a new one.
    if (!FDebugMode)
        throw Exception(ReportTexts::NotInDebugMode);
    return FScript.get();
}

// Leaves the document open when it returns, so that another report can be appended to it; Preview,
// PrintDoc and ExportPdf close it with EndDoc.
void TqzrReport::PrintReport()
{
    LoadLayout();
    TqzrPage *page = PageRuntime();
    // An open document means this run is appended: it takes this page's settings and starts on a
    // new page, while title and background stay as the first report set them.
    if (FPrinter->Printing()) {
        FPrinter->PageSettings()->Assign(*page->PageSettings());
        FPrinter->NewPage();
    } else {
        FPrinter->SetTitle(FReportName);
        FPrinter->SetPrintBackground(page->PrintBackground());
        FPrinter->PageSettings()->Assign(*page->PageSettings());
        FPrinter->BeginDoc();
        NewPageHook();
    }
    // Stands outside the try block because Prepare closes the datasets it opened when it fails.
    // Unprepare is due only once Prepare has returned.
    Prepare();
    try {
        CheckLayout();
        page->Print();
    } catch (...) {
        Unprepare();
        throw;
    }
    Unprepare();
}

void TqzrReport::Preview(const QString &printerList)
{
    if (!FPrinter->Printing()) {
        try {
            PrintReport();
        } catch (...) {
            // A run that fails part way can leave the document open. Without this EndDoc the
            // printer would still be printing, and the next Preview would skip the run and show
            // the incomplete pages.
            if (FPrinter->Printing())
                FPrinter->EndDoc();
            throw;
        }
    }
    if (FPrinter->Printing())
        FPrinter->EndDoc();
    const PreviewHook &preview = InstalledPreview();
    if (!preview)
        throw Exception(ReportTexts::PreviewNotAvailable);
    preview(*this, printerList);
}

void TqzrReport::PrintDoc()
{
    // An open document is taken as the result of an earlier PrintReport, so it is only closed and
    // printed, not run again.
    if (!FPrinter->Printing())
        PrintReport();
    if (FPrinter->Printing())
        FPrinter->EndDoc();
    FPrinter->PrintDoc();
}

void TqzrReport::ExportPdf(const QString &FileName)
{
    if (!FPrinter->Printing())
        PrintReport();
    if (FPrinter->Printing())
        FPrinter->EndDoc();
    // The document carries the page's information, not the job's title.
    if (TqzrPage *page = PageRuntime()) {
        FPrinter->SetTitle(page->Title());
        FPrinter->SetSubject(page->Subject());
        FPrinter->SetKeywords(page->Keywords());
    }
    FPrinter->SetPrintBackground(true);
    PageExport::ExportPdf(*FPrinter, FileName);
}

void TqzrReport::Pdf(const QString &FileName)
{
    LoadLayout();
    TqzrPage *page = PageRuntime();
    FPdfDoc = std::make_unique<PdfDocument>(FileName);
    FPdfDoc->SetTitle(page->Title());
    try {
        FPdfDoc->BeginDoc(*page->PageSettings());
        Prepare();
        // The inner block pairs Unprepare with a Prepare that succeeded; the outer one ends and
        // releases the document on any failure, including one in BeginDoc or Prepare itself.
        try {
            CheckLayout();
            page->Pdf();
        } catch (...) {
            Unprepare();
            throw;
        }
        Unprepare();
    } catch (...) {
        try {
            FPdfDoc->EndDoc();
        } catch (const Exception &) {
            // The run's own error is the one to tell.
        }
        FPdfDoc.reset();
        throw;
    }
    const auto release = [this] { FPdfDoc.reset(); };
    try {
        FPdfDoc->EndDoc();
    } catch (...) {
        release();
        throw;
    }
    release();
}

void TqzrReport::CloseDatasets(int Count)
{
    // With three datasets of which the third fails to open, Prepare passes 2 and only the first
    // two are closed. The second test keeps the index inside the list.
    for (int i = 0; i < Count && i < FDatasets.size(); ++i)
        FDatasets.at(i)->Close();
}

// The order matters: variables read fields of the datasets, so these open first, and the script
// comes last, when the variables hold the values of this run.
void TqzrReport::Prepare()
{
    FSomethingPrinted = false;
    FScriptOK = true;
    FRecordMoves = 0;
    int opened = 0;
    try {
        for (TqzrDataset *dataset : std::as_const(FDatasets)) {
            dataset->Open();
            ++opened;
        }
        PageRuntime()->Prepare();
        for (int i = 0; i < FVariables->count(); ++i)
            FVariables->Items(i)->RefreshFromDataset();
        CompileAndRunScript();
    } catch (...) {
        CloseDatasets(opened);
        throw;
    }
}

void TqzrReport::CompileAndRunScript()
{
    // Cleared before the early return, so that after the code has been emptied RunScriptProc does
    // not take an earlier run's script as current.
    FScriptCompiled = false;
    if (FCode.join(QLatin1Char('\n')).trimmed().isEmpty())
        return;
    *FScriptLibrary = ScriptLibrary();
    // The library has just been emptied in place, which keeps the engine's pointer to it valid and
    // stops imports from piling up run after run. Globals and imports must both be in place before
    // the code is compiled.
    DeclareScriptVariables();
    try {
        CompImport(this, *FScriptLibrary);
        FScript->compile(FCode.join(QLatin1Char('\n')));
    } catch (const EScriptCompileError &error) {
        // From here on RunScriptProc returns without calling anything, so a broken script is told
        // once and not again for each event.
        FScriptOK = false;
        QString message = ReportTexts::CompilingFailed;
        for (const ScriptMessage &line : error.messages())
            message += line.toString() + QStringLiteral("\r\n");
        throw Exception(message);
    }
    FScriptCompiled = true;
    try {
        ExecImport(this, *FScriptLibrary);
        FScript->run();
    } catch (const EScriptRuntimeError &error) {
        FScriptOK = false;
        throw Exception(ReportTexts::ExecuteFailed + error.message() + QStringLiteral(" at ")
                        + QString::number(error.routineIndex()) + QLatin1Char('.') + QString::number(error.row()));
    }
}

void TqzrReport::DeclareScriptVariables()
{
    // Layout components in component order, then datasets, then variables:
    // a later name of the same spelling wins, as it would in the script.
    for (QObject *component : FLayoutForm->findChildren<QObject *>()) {
        if (auto *element = qobject_cast<TqzrPrintable *>(component))
            element->ScriptRegister(*FScript);
        else if (auto *band = qobject_cast<TqzrCustomBand *>(component))
            band->ScriptRegister(*FScript);
        else if (auto *page = qobject_cast<TqzrPage *>(component))
            page->ScriptRegister(*FScript);
    }
    for (TqzrDataset *dataset : std::as_const(FDatasets))
        FScript->setGlobal(dataset->objectName(), dataset);
    for (int i = 0; i < FVariables->count(); ++i) {
        TqzrVariable *variable = FVariables->Items(i);
        FScript->setGlobal(variable->Name(), variable);
    }
}

void TqzrReport::Unprepare()
{
    CloseDatasets(int(FDatasets.size()));
    // The member is tested directly because this also runs as clean-up.
    if (FPageRuntime)
        FPageRuntime->Unprepare();
}

void TqzrReport::CheckLayout()
{
    PageRuntime()->Check();
}

void TqzrReport::RunScriptProc(const QString &Name, QObject *Sender)
{
    // Set even when the script is not run, so the sender is current in every case.
    FSender = Sender;
    if (!FScriptOK)
        return;
    // A report without code lands here too: naming a routine for an event while there is no script
    // is an error, not a silent skip.
    if (!FScriptCompiled || !FScript->hasRoutine(Name))
        throw Exception(ReportTexts::MethodNotImplementedCall.arg(Sender ? Sender->objectName() : QString(), Name));
    try {
        FScript->call(Name);
    } catch (const EAbort &) {
        // An abort must get through unchanged. The handlers are tried in order, so this one has to
        // stand before the general one, which would hand it to ErrorMsg.
        throw;
    } catch (const EScriptRuntimeError &error) {
        ErrorMsg(ReportTexts::ErrorInFunction.arg(Name).arg(error.row()).arg(error.message()));
    } catch (const Exception &error) {
        // Errors of this kind carry no script row, so the message gets 0.
        ErrorMsg(ReportTexts::ErrorInFunction.arg(Name).arg(0).arg(error.message()));
    }
}

void TqzrReport::ParseText(QObject *, QString &Text)
{
    // Replaces the mark that a page count label prints, since the total is known only once the
    // pages exist. The whole text must equal the mark; a mark inside a longer text stays.
    if (Text == ReportTexts::PageCountTag)
        Text = QString::number(FPrinter->NumberOfPages());
}
