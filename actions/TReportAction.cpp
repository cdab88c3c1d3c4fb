/*
 * Builds a report object for one run, feeds it the stored layout, script and datasets, and sends
 * it to a printer or a PDF file. Execute goes through PrintOrWrite to PrepareReport, which opens
 * the datasets and connects the variable lookup. The opened datasets belong to the items of
 * m_datasets, not to the report, so a PrepareReport needs a later UnprepareReport; Execute calls
 * it after success and after failure.
 */
#include "actions/TReportAction.h"

#include "actions/ActionHelpers.h"
#include "connections/TConnection.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/script/TJuxtornScript.h"
#include "core/files/StoredPath.h"
#include "core/support/DesignMode.h"
#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "platform/data/TDataSet.h"
#include "report/TqzPrinter.h"
#include "report/TqzrDBdataset.h"
#include "report/TqzrReport.h"
#include "report/TqzrVariables.h"

#include <QSaveFile>

namespace {

// The folder part of a stored file name, with its last separator.
QString FolderOf(const QString &FileName)
{
    // lastIndexOf gives -1 for a missing separator, so the rightmost one present wins and a bare
    // file name yields the empty text. "C:\jobs\a.txt" has its last separator at 7 and gives
    // "C:\jobs\".
    const qsizetype end = std::max({FileName.lastIndexOf(u'/'), FileName.lastIndexOf(u'\\'),
                                    FileName.lastIndexOf(u':')});
    return FileName.left(end + 1);
}

// GetNameRules covers the action's own properties; this table is for the dataset items, to which
// the two rename methods apply it one by one.
const NameRules &DatasetRules()
{
    static const NameRules rules{
        {"SQL", NameRule::PercentDot, NameRule::PercentName, NameRule::NotReferenced},
    };
    return rules;
}

} // namespace

void TReportAction::PrepareReport(TqzrReport *r, bool design)
{
    TJuxtornScript *project = GetProject();
    r->SetPage(m_report);
    r->SetCode(m_code);
    r->Path = FolderOf(project->FileName);
    if (design) {
        QStringList names;
        project->GetVariables(names, {vtSystem, vtProject}, false);
        for (const QString &name : std::as_const(names))
            r->Variables()->Add()->SetName(name);
    } else {
        // Values are fetched when the report asks for them, not here. The handler holds a plain
        // pointer to this action, which must outlive its use by the report.
        r->OnGetVar = [this](QObject *Sender) { ReadVariable(qobject_cast<TqzrVariable *>(Sender)); };
    }
    for (int i = 0; i < m_datasets->count(); ++i)
        PrepareDataset(r, m_datasets->GetItem(i), design);
}

void TReportAction::ReadVariable(TqzrVariable *Variable)
{
    try {
        Variable->SetValue(GetProject()->GetVariableValue(Variable->Name(), nfaException, false));
    } catch (const Exception &) {
        throw Exception(ActionTexts::ReportCannotReadVariable + Variable->Name());
    }
}

void TReportAction::PrepareDataset(TqzrReport *r, TReportDataset *item, bool design)
{
    TJuxtornScript *project = GetProject();
    TConnection *connection = nullptr;
    try {
        TJuxScriptDatabase *database = project->Databases()->FindDatabase(item->Database(), true);
        connection = qobject_cast<TConnection *>(database->RequireConnection());
        if (!connection)
            throw Exception(ActionTexts::ReportCannotOpenDatabase + item->Database());
        if (!connection->Active())
            database->Open();
    } catch (const Exception &) {
        // In a run the exception travels on to Execute, which also frees the datasets opened for
        // earlier items.
        if (!design)
            throw;
        InfoMsg(ActionTexts::ReportCannotOpenDatabase + item->Database());
        return;
    }
    // Comment lines are dropped after the expansion, so those that come in through a variable's
    // text go too.
    const QString sql = StripSqlCommentLines(project->GetVarText(item->SQL(), nfaIgnore));
    try {
        std::unique_ptr<TDataSet> dataset(connection->OpenQuery(nullptr, sql, {}, false));
        dataset->Open();
        // From here the item owns the dataset. The call below gets a plain pointer, valid until
        // the item's FreeDataset.
        item->SetDataset(std::move(dataset));
        AddDBDataset(item->Name(), item->Dataset(), r);
    } catch (const Exception &) {
        // Needed when the failure comes after the item took the dataset. One whose Open failed has
        // already been freed by its unique_ptr.
        item->FreeDataset();
        if (!design)
            throw;
        InfoMsg(ActionTexts::ReportCannotOpenQuery + sql);
    }
}

void TReportAction::UnprepareReport(TqzrReport *)
{
    for (int i = 0; i < m_datasets->count(); ++i)
        m_datasets->GetItem(i)->FreeDataset();
}

void TReportAction::Execute()
{
    LogExecuted(ActionTexts::ReportStartPrint);
    auto report = std::make_unique<TqzrReport>();
    try {
        // The inner handler sits inside the outer try, so the cleanup below still runs when
        // writing the error line to the log throws an Exception itself.
        try {
            PrintOrWrite(*report);
        } catch (const Exception &) {
            LogExecuted(ActionTexts::ReportError);
            throw;
        }
    } catch (const Exception &error) {
        // The order counts: the datasets are released while the report still exists, and the
        // printer's log is copied before the report is freed.
        UnprepareReport(report.get());
        const QString log = report->Printer()->Log();
        report.reset();
        if (!IsDesignMode())
            WriteErrorsFile(error.message(), log);
        // The caller gets the failure in either mode; the errors file comes in addition to it.
        throw;
    }
    UnprepareReport(report.get());
}

void TReportAction::PrintOrWrite(TqzrReport &r)
{
    PrepareReport(&r, false);
    r.Printer()->SetLockCanvas(true);
    if (Output == roPrinter) {
        r.Printer()->SetPrinterName(GetProject()->GetVarText(PrinterName, nfaException));
        r.PrintDoc();
        LogExecuted(ActionTexts::ReportSentToPrinter.arg(r.Printer()->PrinterName()));
        return;
    }
    const QString fileName = GetProject()->GetVarText(PdfFile, nfaException);
    if (DirectPdf)
        r.Pdf(fileName);
    else
        r.ExportPdf(fileName);
    try {
        LogExecuted(ActionTexts::ReportCreated.arg(fileName));
    } catch (const Exception &) {
        // The file is written; a failing log line does not undo that.
    }
}

void TReportAction::WriteErrorsFile(const QString &Message, const QString &Log) const
{
    const QString folder = FolderOf(GetProject()->FileName);
    // Without a folder in the script's file name no errors file is written, and the failure is
    // known only from the rethrown exception and the log.
    if (folder.isEmpty())
        return;
    // QSaveFile replaces an existing file only on commit, so an earlier errors file stays whole
    // when writing this one fails.
    QSaveFile file(StoredPath(folder + ActionTexts::ReportErrorsFile));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write((Message + QStringLiteral("\r\n") + Log).toUtf8());
    file.commit();
}

void TReportAction::Validate()
{
    TJuxActionBase::Validate();
    // Only the target of the chosen output is required; the other setting may stay empty.
    if (Output == roPrinter && PrinterName.isEmpty())
        Errors.append(ActionTexts::DefinePrinter);
    if (Output == roPdf && PdfFile.isEmpty())
        Errors.append(ActionTexts::DefinePdfFilename);
}

void TReportAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    GetProject()->ValidateVarText(Output == roPrinter ? PrinterName : PdfFile);
}

void TReportAction::RenameAction(const QString &oldName, const QString &newName)
{
    TJuxActionBase::RenameAction(oldName, newName);
    // The SQL templates live in the items, so each item needs its own pass.
    for (int i = 0; i < m_datasets->count(); ++i)
        ApplyActionRename(m_datasets->GetItem(i), DatasetRules(), oldName, newName);
}

void TReportAction::RenameParameter(const QString &oldName, const QString &newName)
{
    TJuxActionBase::RenameParameter(oldName, newName);
    for (int i = 0; i < m_datasets->count(); ++i)
        ApplyParameterRename(m_datasets->GetItem(i), DatasetRules(), oldName, newName);
}

const NameRules &TReportAction::GetNameRules() const
{
    static const NameRules rules{
        {"PdfFile", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"PrinterName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
