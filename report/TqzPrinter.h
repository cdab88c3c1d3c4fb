#pragma once

#include "core/script/TMessageType.h"
#include "report/RecordedPage.h"
#include "report/TBrush.h"
#include "report/TFont.h"
#include "report/TPen.h"
#include "report/TRect.h"
#include "report/TqzPageSettings.h"
#include "report/TqzPages.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class PrintTarget;
class TCanvas;
class TqzMetafileCanvas;

// The output device of the report engine. A report run records its pages
// here (BeginDoc, drawing on Canvas with NewPage and AddSidePage, EndDoc);
// afterwards the recorded pages are prepared (background, the recorded
// drawing with every text through OnParseText, header and footer events)
// and replayed onto a target: a print target (PrintDoc), the preview, or a
// PDF or JPEG export. Lengths are tenths of a millimetre; canvases work in
// device pixels of the print target, or of the screen without one.
class TqzPrinter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(uint Copies READ Copies WRITE SetCopies)
    Q_PROPERTY(bool Collate READ Collate WRITE SetCollate)
    Q_PROPERTY(bool Duplex READ Duplex WRITE SetDuplex)
    Q_PROPERTY(int FontEscapement READ FontEscapement WRITE SetFontEscapement)
    Q_PROPERTY(int FontWidth READ FontWidth WRITE SetFontWidth)
    Q_PROPERTY(QString PagesToPrint READ PagesToPrint WRITE SetPagesToPrint)
    Q_PROPERTY(int SwapPages READ SwapPages WRITE SetSwapPages)
    Q_PROPERTY(QString SwapPath READ SwapPath WRITE SetSwapPath)
    Q_PROPERTY(QString Background READ Background WRITE SetBackground)
    Q_PROPERTY(bool PrintBackground READ PrintBackground WRITE SetPrintBackground)

public:
    using TPageSentEvent = std::function<void(QObject *Sender, int PageNumber)>;
    using TParseTextEvent = std::function<void(QObject *Sender, QString &Text)>;

    explicit TqzPrinter(QObject *parent = nullptr);
    ~TqzPrinter() override;

    // What PrintDoc processes after every page so that a user interface
    // stays responsive (and may call Abort). Program-wide; only the
    // designer installs one.
    static void InstallProcessMessages(std::function<void()> Hook);

    // The device PrintDoc prints to (not owned); none: no printer
    // installed, pages are recorded at the screen's resolution.
    void SetPrintTarget(PrintTarget *Target);

    // The printers of the machine: their names, and the device of one
    // (owned by the caller). Program-wide; a program with a print system
    // installs it at start. Without one no printer is installed.
    struct PrinterSystem
    {
        std::function<QStringList()> Names;
        std::function<std::unique_ptr<PrintTarget>(const QString &Name)> Open;
        // The print system's default printer; empty when it names none.
        std::function<QString()> Default;
    };
    static void InstallPrinterSystem(PrinterSystem System);
    // The selected printer's name; "No printers installed" when there is
    // none.
    QString PrinterName() const;
    // Selects the installed printer of exactly that name; raises "Can't
    // find printer <Value>" when there is none.
    void SetPrinterName(const QString &Value);
    // The names of the installed printers, in the print system's order.
    static QStringList Printers();

    // The selected printer's papers and device (TqzPrinterDevice.cpp).
    // Without a printer: the page settings' size, empty lists and zeros.
    int PrinterIndex() const;
    // -1: the print system's default printer.
    void SetPrinterIndex(int Value);
    QPoint GetPaperMetrics(quint16 Value) const;
    QString GetPaperName(quint16 Value) const;
    bool PaperSizeSupported(quint16 Value) const;
    int GetPaperAttributes();
    TqzPageSettings::TPaperSize GetPaperSize() const;
    quint16 GetWinPaperSize() const;
    void SetPageSizeFromPrinter();
    void SetPageSettingsFromPaperSize(quint16 Value);
    quint16 WinPaperSize() const { return FWinPaperSize; }
    const QString &WinPaperName() const { return FWinPaperName; }
    QPoint WinPaperMetric() const { return FWinPaperMetric; }
    bool GetDuplexSupport() const;
    int GetMaxCopies() const;
    QPoint GetMaxExtent() const;
    QPoint GetMinExtent() const;
    TRect GetOffset() const;
    // Fill Names (and the codes beside them); answer the count.
    int GetSupportedPaperNames(QStringList &Names, QList<quint16> *Codes = nullptr) const;
    int GetSupportedBins(QStringList &Names, QList<quint16> *Codes = nullptr) const;
    int GetSupportedResolutions(QStringList &Names) const;
    // The printer's properties dialog, which a user interface installs;
    // without one nothing happens.
    static void InstallPropertiesDialog(std::function<bool(TqzPrinter &Printer)> Dialog);
    void PrinterPropertiesDialog();
    PrintTarget *Target() const { return m_target; }
    bool PrintersInstalled() const { return m_target != nullptr; }

    // Recording
    void BeginDoc();
    void NewPage();
    int AddSidePage();
    void EndDoc();
    void Abort();
    void Reset();
    void Print();

    TCanvas *Canvas() const;
    int CanvasIndex() const { return FCanvasIndex; }
    void SetCanvasIndex(int Value);
    int NumOpenPages() const { return int(FCanvases.size()); }

    int PixToMMH(int Value) const;
    int PixToMMV(int Value) const;
    int MMToPixH(int Value) const;
    int MMToPixV(int Value) const;

    // Output
    // The prepared page Page (1-based); the caller owns it.
    std::unique_ptr<RecordedPage> PreparePage(QObject *Sender, int Page);
    void PrintPage(QObject *Sender, TCanvas *ACanvas, int Page, int OffsetX, int OffsetY, double ConverterX,
                   double ConverterY, bool Rotate);
    void PrintDoc();

    // Properties
    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &Value) { FTitle = Value; }
    const QString &Subject() const { return FSubject; }
    void SetSubject(const QString &Value) { FSubject = Value; }
    const QString &Keywords() const { return FKeywords; }
    void SetKeywords(const QString &Value) { FKeywords = Value; }
    uint Copies() const { return FCopies; }
    void SetCopies(uint Value);
    bool Collate() const { return FCollate; }
    void SetCollate(bool Value) { FCollate = Value; }
    bool Duplex() const { return FDuplex; }
    void SetDuplex(bool Value) { FDuplex = Value; }
    TFont *Font() const { return FFont.get(); }
    void SetFont(const TFont &Value) { FFont->Assign(Value); }
    TPen *Pen() const { return FPen.get(); }
    void SetPen(const TPen &Value) { FPen->Assign(Value); }
    TBrush *Brush() const { return FBrush.get(); }
    void SetBrush(const TBrush &Value) { FBrush->Assign(Value); }
    int FontEscapement() const { return FFontEscapement; }
    void SetFontEscapement(int Value);
    int FontWidth() const { return FFontWidth; }
    void SetFontWidth(int Value);
    TqzPageSettings *PageSettings() const { return FPageSettings.get(); }
    const QString &PagesToPrint() const { return FPagesToPrint; }
    void SetPagesToPrint(const QString &Value) { FPagesToPrint = Value; }
    int SwapPages() const { return FSwapPages; }
    void SetSwapPages(int Value) { FSwapPages = Value; }
    const QString &SwapPath() const { return FSwapPath; }
    void SetSwapPath(const QString &Value) { FSwapPath = Value; }
    const QString &Background() const { return FBackground; }
    void SetBackground(const QString &Value);
    bool PrintBackground() const { return FPrintBackground; }
    void SetPrintBackground(bool Value) { FPrintBackground = Value; }
    bool ZeroOffsets() const { return FZeroOffsets; }
    void SetZeroOffsets(bool Value) { FZeroOffsets = Value; }
    int MaxPagesInPrintJob() const { return FMaxPagesInPrintJob; }
    void SetMaxPagesInPrintJob(int Value) { FMaxPagesInPrintJob = Value; }
    bool LockCanvas() const { return FLockCanvas; }
    void SetLockCanvas(bool Value) { FLockCanvas = Value; }
    QString PageTitle() const;
    void SetPageTitle(const QString &Value);

    bool Aborted() const { return FAborted; }
    bool Printing() const { return FPrinting; }
    // 1-based: the page last added or prepared; 0 when none.
    int CurrentPage() const { return FCurrentPage + 1; }
    int NumberOfPages() const { return FPages->Count(); }
    TqzPages *Pages() const { return FPages.get(); }
    int PixelsPerInchX() const { return FPixelsPerInchX; }
    int PixelsPerInchY() const { return FPixelsPerInchY; }
    // The resolution the recorded pages were made at (read at BeginDoc);
    // preparing and replaying scale from it, also after another target was
    // chosen.
    int RecordedPixelsPerInchX() const { return m_recordedPixelsPerInchX; }
    int RecordedPixelsPerInchY() const { return m_recordedPixelsPerInchY; }
    const QString &Log() const { return FLog; }

    // Events
    TPageSentEvent OnPageSentToPrinter;
    TNotifyEvent OnBeginDoc;
    TNotifyEvent OnEndDoc;
    TNotifyEvent OnNewPage;
    TNotifyEvent OnPrint;
    TNotifyEvent OnPrintHeader;
    TNotifyEvent OnPrintFooter;
    TParseTextEvent OnParseText;

protected:
    virtual void DoPageSentToPrinter(int PageNumber);
    virtual void DoBeginDoc();
    virtual void DoEndDoc();
    virtual void DoNewPage();
    virtual void DoParseText(QObject *Sender, QString &Text);
    virtual void DoPrintHeader();
    virtual void DoPrintFooter();

private:
    void addLog(const QString &Step);
    int addPage();
    void closeCanvases();
    void readResolution();
    // At construction: the printer the program's printer choice names,
    // else the print system's default.
    void selectInitialPrinter();
    // Copies the printer's font, pen and brush to a canvas (the font with
    // the escapement and width adjustments).
    void dressCanvas(TCanvas *Canvas) const;
    void adjustFont(TCanvas *Canvas) const;
    void fontChanged();
    void penChanged();
    void brushChanged();
    bool canvasesLive() const { return FPrinting || FPrintingHeaderAndFooter; }

    // PrintDoc's steps
    void startJob();
    void nextSheetSide();
    // Processes messages; false when the job was aborted.
    bool afterPage(int Page);
    void outputPage(int Page);

    QString FTitle;
    QString FSubject;
    QString FKeywords;
    bool FPrinting = false;
    bool FPrintingHeaderAndFooter = false;
    bool FAborted = false;
    bool FDuplex = false;
    uint FCopies = 1;
    bool FCollate = false;
    QString FPagesToPrint;
    int FCurrentPage = -1;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    int FFontEscapement = 0;
    int FFontWidth = 0;
    std::unique_ptr<TqzPages> FPages;
    std::vector<std::unique_ptr<TqzMetafileCanvas>> FCanvases;
    int FCanvasIndex = 0;
    int FPixelsPerInchX = 96;
    int FPixelsPerInchY = 96;
    std::unique_ptr<TqzPageSettings> FPageSettings;
    bool FZeroOffsets = false;
    int FSwapPages = 0;
    QString FSwapPath;
    int FMaxPagesInPrintJob = 0;
    QString FBackground;
    bool FPrintBackground = false;
    QString FLog;
    bool FLockCanvas = false;

    PrintTarget *m_target = nullptr;
    std::unique_ptr<PrintTarget> m_ownedTarget;
    quint16 FWinPaperSize = 256;
    QString FWinPaperName;
    QPoint FWinPaperMetric;
    QString m_printerName;
    int m_recordedPixelsPerInchX = 96;
    int m_recordedPixelsPerInchY = 96;
    // PrintDoc's state: the sheet sides of the current job and the
    // offsets and converters of the replay.
    int m_sheetCounter = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
    double m_converterX = 1;
    double m_converterY = 1;
};
