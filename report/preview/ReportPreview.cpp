/*
 * Registers the progress window, the properties dialog and the preview as callbacks that run
 * later, on request. The active window is therefore looked up when the properties dialog opens.
 */
#include "report/preview/ReportPreview.h"

#include "report/TqzrReport.h"
#include "report/preview/TDelamDialog.h"
#include "report/preview/TPrinterPropertiesForm.h"
#include "report/preview/TqzPrintPreview.h"

#include <QApplication>

void InstallReportPreview()
{
    InstallProgressWindow(TDelamDialog::Create);
    TqzPrinter::InstallPropertiesDialog(
        [](TqzPrinter &Printer) { return TPrinterPropertiesForm::Execute(Printer, QApplication::activeWindow()); });
    TqzrReport::InstallPreview([](TqzrReport &Report, const QString &PrinterList) {
        // The preview is a local object and lasts only until PreviewModal returns.
        TqzPrintPreview preview;
        preview.SetPrinter(Report.Printer());
        if (!PrinterList.isEmpty())
            preview.SetPrinterList(PrinterList);
        preview.OnPrint = [](QObject *, TqzPrintPreview::TPrintType, const QString &) {};
        preview.PreviewModal();
    });
}
