#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"
#include "actions/TReportDatasets.h"

#include <QStringList>

class TqzrReport;
class TqzrVariable;

// Prints a banded report from a script to a printer or into a PDF file. The
// action keeps the report's layout and script, and the SQL datasets it
// opens on the script's databases for the report; report variables are
// answered from the script's variables and action values.
class TReportAction : public TJuxActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Output")
    Q_PROPERTY(QStringList Report READ Report WRITE SetReport)
    Q_PROPERTY(QStringList Code READ Code WRITE SetCode)
    Q_PROPERTY(QString PdfFile MEMBER PdfFile)
    Q_PROPERTY(QString PrinterName MEMBER PrinterName)
    Q_PROPERTY(TReportOutput Output MEMBER Output)
    Q_PROPERTY(TReportDatasets *Datasets READ Datasets CONSTANT)
    Q_PROPERTY(bool DirectPdf MEMBER DirectPdf)

public:
    enum TReportOutput { roPdf, roPrinter };
    Q_ENUM(TReportOutput)

    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpReport; }
    static int GetImageIndex() { return 49; }

    QStringList Report() const { return m_report; }
    void SetReport(const QStringList &Value) { m_report = Value; }
    QStringList Code() const { return m_code; }
    void SetCode(const QStringList &Value) { m_code = Value; }
    QString PdfFile;
    QString PrinterName;
    TReportOutput Output = roPdf;
    TReportDatasets *Datasets() const { return m_datasets; }
    // Copies the items.
    void SetDatasets(const TReportDatasets &Value) { m_datasets->Assign(Value); }
    bool DirectPdf = false;

    // Gives the report the layout, the script and the script's folder, and
    // opens every dataset on its database (the SQL expanded, comment lines
    // dropped) as a report dataset of that name. Outside design mode the
    // report's unknown variables are read from the script ("Cannot read
    // variable <name>" when that fails) and a failing dataset fails the run.
    // In design mode the script's variable names become report variables
    // without values, and a failing dataset is reported in an information
    // box and skipped.
    void PrepareReport(TqzrReport *r, bool design);
    // Closes and frees every dataset opened for the report.
    void UnprepareReport(TqzrReport *r);

    // Runs the report to the printer or into the PDF file. Outside design
    // mode a failure leaves "errors.txt" beside the script: the message and
    // the page printer's log.
    void Execute() override;
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    void RenameAction(const QString &oldName, const QString &newName) override;
    void RenameParameter(const QString &oldName, const QString &newName) override;
    const NameRules &GetNameRules() const override;

private:
    void ReadVariable(TqzrVariable *Variable);
    void PrintOrWrite(TqzrReport &r);
    void WriteErrorsFile(const QString &Message, const QString &Log) const;
    void PrepareDataset(TqzrReport *r, TReportDataset *item, bool design);

    QStringList m_report;
    QStringList m_code;
    TReportDatasets *m_datasets = new TReportDatasets(this);
};
