#pragma once

#include "report/preview/PreviewZoom.h"

#include <QObject>
#include "report/TqzPrinter.h"

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

// Shows the recorded pages of a page printer in the preview window, prints
// them through the print dialog and exports them to PDF or JPEG files. It
// keeps its settings (page, zoom percentage, rulers, grid) between openings
// of the window; every opening fits the whole page.
class TqzPrintPreview : public QObject
{
    Q_OBJECT

public:
    enum TPrintType { ptPrint, ptPdf, ptJpg };
    using TOnPrint = std::function<void(QObject *Sender, TPrintType PrintType, const QString &FileName)>;

    explicit TqzPrintPreview(QObject *parent = nullptr);

    TqzPrinter *Printer() const { return FPrinter; }
    void SetPrinter(TqzPrinter *Value) { FPrinter = Value; }
    int CurrentPreviewPage() const { return FCurrentPreviewPage; }
    void SetCurrentPreviewPage(int Value) { FCurrentPreviewPage = Value; }
    PreviewZoom::TZoom Zoom() const { return FZoom; }
    void SetZoom(PreviewZoom::TZoom Value) { FZoom = Value; }
    int ZoomPercent() const { return FZoomPercent; }
    // Taken only from 11 to 499.
    void SetZoomPercent(int Value);
    bool DrawShadow() const { return FDrawShadow; }
    void SetDrawShadow(bool Value) { FDrawShadow = Value; }
    bool Maximized() const { return FMaximized; }
    void SetMaximized(bool Value) { FMaximized = Value; }
    bool ShowRuler() const { return FShowRuler; }
    void SetShowRuler(bool Value) { FShowRuler = Value; }
    bool ShowGrid() const { return FShowGrid; }
    void SetShowGrid(bool Value) { FShowGrid = Value; }
    const QString &PrinterList() const { return FPrinterList; }
    // The one printer the print dialog offers; empty: all.
    void SetPrinterList(const QString &Value) { FPrinterList = Value; }
    bool PrintCancelled() const { return FCancelPrint; }

    // Open the window; both raise "Printer not assigned" without a printer.
    // Preview's window frees itself when closed.
    QWidget *Preview();
    void PreviewModal();
    // The printer's PrintDoc, without a dialog.
    void Print();
    // Every page into the PDF file, without a dialog.
    void Pdf(const QString &FileName);
    // Called by an OnPrint handler to stop the printing that follows.
    void CancelPrint() { FCancelPrint = true; }

    // What the window does when the user prints: the cancel flag cleared,
    // OnPrint(ptPrint, PagesToPrint), then PrintDoc unless cancelled.
    void PrintConfirmed();
    void DoPrint(TPrintType Type, const QString &FileName);

    TOnPrint OnPrint;

private:
    void requirePrinter() const;

    bool FShowRuler = true;
    bool FShowGrid = false;
    bool FShowMargins = false;
    PreviewZoom::TZoom FZoom = PreviewZoom::tzWholePage;
    int FZoomPercent = 100;
    int FCurrentPreviewPage = 1;
    bool FDrawShadow = true;
    bool FMaximized = true;
    bool FCancelPrint = false;
    QString FPrinterList;
    QPointer<TqzPrinter> FPrinter;
};
