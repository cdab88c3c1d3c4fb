/*
 * Opens the preview window, or prints and exports directly from the assigned printer; these entry
 * points check for the printer first. PrintConfirmed and DoPrint are the way back, called by the
 * window after the user has confirmed.
 */
#include "report/preview/TqzPrintPreview.h"

#include "core/support/Exception.h"
#include "report/PageExport.h"
#include "report/TqzPrinter.h"
#include "report/preview/PreviewTexts.h"
#include "report/preview/TPrintPreviewForm.h"

TqzPrintPreview::TqzPrintPreview(QObject *parent)
    : QObject(parent)
{
}

// A value that is not acceptable leaves the former percentage in place.
void TqzPrintPreview::SetZoomPercent(int Value)
{
    if (PreviewZoom::Acceptable(Value))
        FZoomPercent = Value;
}

void TqzPrintPreview::requirePrinter() const
{
    if (!FPrinter)
        throw Exception(PreviewTexts::PrinterNotAssigned);
}

QWidget *TqzPrintPreview::Preview()
{
    requirePrinter();
    auto *form = new TPrintPreviewForm(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->Open();
    form->show();
    return form;
}

void TqzPrintPreview::PreviewModal()
{
    requirePrinter();
    TPrintPreviewForm form(this);
    form.Open();
    form.exec();
}

void TqzPrintPreview::Print()
{
    requirePrinter();
    FPrinter->PrintDoc();
}

void TqzPrintPreview::Pdf(const QString &FileName)
{
    requirePrinter();
    PageExport::ExportToPdf(*FPrinter, FileName, PageExport::PageNumbersOf(QStringLiteral("1-%1").arg(FPrinter->NumberOfPages())),
                            PageExport::PdfPageSize::A4ForOthers);
}

// Clearing the flag first keeps an earlier cancellation from stopping this job, so only a
// CancelPrint during OnPrint counts.
void TqzPrintPreview::PrintConfirmed()
{
    FCancelPrint = false;
    DoPrint(ptPrint, FPrinter->PagesToPrint());
    if (!FCancelPrint)
        FPrinter->PrintDoc();
}

void TqzPrintPreview::DoPrint(TPrintType Type, const QString &FileName)
{
    if (OnPrint)
        OnPrint(this, Type, FileName);
}
