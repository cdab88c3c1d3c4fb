/*
 * Records a document page by page and later replays it for preview or print. BeginDoc, NewPage and
 * EndDoc frame the recording, and the open canvases in FCanvases write into pages owned by FPages.
 * PreparePage replays one page into a fresh recording and adds its special objects, header and
 * footer; PrintPage scales that onto a given canvas, and PrintDoc does so for the chosen pages on
 * the print target. FCurrentPage counts from 0, while page numbers passed to the output methods
 * count from 1. Abort just sets a flag that these steps check.
 */
#include "report/TqzPrinter.h"

#include "core/support/Exception.h"
#include "core/support/PrinterChoice.h"
#include "report/PrintTarget.h"
#include "report/ReportTexts.h"
#include "report/ReportUnits.h"
#include "report/TEMFParser.h"
#include "report/TPagesToPrint.h"
#include "report/TqzMetafileCanvas.h"

#include <QFile>
#include <QImage>
#include <QTransform>

namespace {

// One hook serves all printers; as a local static it exists by the first call, whatever the order
// of static initialisation.
std::function<void()> &processMessagesHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void TqzPrinter::InstallProcessMessages(std::function<void()> Hook)
{
    processMessagesHook() = std::move(Hook);
}

TqzPrinter::TqzPrinter(QObject *parent)
    : QObject(parent)
{
    addLog(QStringLiteral("Create"));
    FCopies = 1;
    FFont = std::make_unique<TFont>();
    FFont->SetName(QStringLiteral("Arial"));
    FFont->SetSize(10);
    FFont->SetCharset(DEFAULT_CHARSET);
    FPen = std::make_unique<TPen>();
    FBrush = std::make_unique<TBrush>();
    // Attached after the default name, size and charset are set, so that setup does not run
    // fontChanged.
    FFont->OnChange = [this](QObject *) { fontChanged(); };
    FPen->OnChange = [this](QObject *) { penChanged(); };
    FBrush->OnChange = [this](QObject *) { brushChanged(); };
    addLog(QStringLiteral("Create pages"));
    FPages = std::make_unique<TqzPages>(this);
    addLog(QStringLiteral("Create printer"));
    addLog(QStringLiteral("Printers installed"));
    addLog(QStringLiteral("Set printer"));
    selectInitialPrinter();
    // Needed even after selectInitialPrinter, which leaves the resolution unread when no printer
    // could be selected.
    readResolution();
    // Gives PreparePage and PrintDoc usable divisors and scales before the first BeginDoc.
    m_recordedPixelsPerInchX = FPixelsPerInchX;
    m_recordedPixelsPerInchY = FPixelsPerInchY;
    FPageSettings = std::make_unique<TqzPageSettings>();
    addLog(QStringLiteral("Finished"));
}

TqzPrinter::~TqzPrinter()
{
    // Closing a canvas calls back into its TqzPage, so the canvases must go while FPages still
    // exists.
    FCanvases.clear();
}

void TqzPrinter::addLog(const QString &Step)
{
    FLog += Step + QStringLiteral("\r\n");
}

void TqzPrinter::SetPrintTarget(PrintTarget *Target)
{
    m_target = Target;
    // A null target switches to the screen's resolution. Pages already recorded are replayed by
    // the m_recorded values, which stay as they are.
    readResolution();
}

namespace {

TqzPrinter::PrinterSystem &InstalledPrinterSystem()
{
    static TqzPrinter::PrinterSystem system;
    return system;
}

} // namespace

void TqzPrinter::InstallPrinterSystem(PrinterSystem System)
{
    InstalledPrinterSystem() = std::move(System);
}

QStringList TqzPrinter::Printers()
{
    const PrinterSystem &system = InstalledPrinterSystem();
    return system.Names ? system.Names() : QStringList();
}

QString TqzPrinter::PrinterName() const
{
    return m_printerName.isEmpty() ? ReportTexts::NoPrintersInstalled : m_printerName;
}

void TqzPrinter::SetPrinterName(const QString &Value)
{
    const PrinterSystem &system = InstalledPrinterSystem();
    const QStringList names = system.Names ? system.Names() : QStringList();
    // A print system without an Open function is treated like an unknown name.
    if (!names.contains(Value) || !system.Open)
        throw Exception(ReportTexts::CantFindPrinter + Value);
    // Opened before anything is replaced, so a failure leaves the previous printer selected.
    std::unique_ptr<PrintTarget> target = system.Open(Value);
    if (!target)
        throw Exception(ReportTexts::CantFindPrinter + Value);
    // This destroys the previously owned target, so SetPrintTarget must follow to stop m_target
    // from referring to it.
    m_ownedTarget = std::move(target);
    m_printerName = Value;
    SetPrintTarget(m_ownedTarget.get());
}

void TqzPrinter::selectInitialPrinter()
{
    const PrinterSystem &system = InstalledPrinterSystem();
    const QStringList names = system.Names ? system.Names() : QStringList();
    if (names.isEmpty())
        return;
    QString name = ChoosePrinter(names);
    // The chosen name comes first, then the system's default, then the first in the list; a name
    // that is not installed falls through to the next choice.
    if (!names.contains(name))
        name = system.Default ? system.Default() : QString();
    // A print system without a default still has printers to print on.
    if (!names.contains(name))
        name = names.first();
    try {
        SetPrinterName(name);
    } catch (const Exception &) {
        // A printer that cannot be opened leaves none selected.
    }
}

void TqzPrinter::readResolution()
{
    // The screen stands in for a missing printer, so documents can be recorded and previewed
    // without one.
    FPixelsPerInchX = m_target ? m_target->PixelsPerInchX() : ScreenPixelsPerInch();
    FPixelsPerInchY = m_target ? m_target->PixelsPerInchY() : ScreenPixelsPerInch();
}

int TqzPrinter::PixToMMH(int Value) const
{
    return PixelsToMM(Value, FPixelsPerInchX);
}

int TqzPrinter::PixToMMV(int Value) const
{
    return PixelsToMM(Value, FPixelsPerInchY);
}

int TqzPrinter::MMToPixH(int Value) const
{
    // Uses the current resolution, which follows the print target; replaying code calls MMToPixels
    // with the recorded resolution instead.
    return MMToPixels(Value, FPixelsPerInchX);
}

int TqzPrinter::MMToPixV(int Value) const
{
    return MMToPixels(Value, FPixelsPerInchY);
}

// Recording

void TqzPrinter::BeginDoc()
{
    // Throws while a document is being recorded, before any state here has changed.
    Reset();
    FPrinting = true;
    FAborted = false;
    readResolution();
    // Remembered with the document, so that a printer selected later does not alter how its pages
    // are replayed.
    m_recordedPixelsPerInchX = FPixelsPerInchX;
    m_recordedPixelsPerInchY = FPixelsPerInchY;
    // Runs before NewPage reads the page settings, so paper changes made by the handler apply to
    // the page it adds.
    DoBeginDoc();
    NewPage();
}

void TqzPrinter::NewPage()
{
    if (FAborted) {
        // The document is closed first, so FPrinting is already false when EAbort reaches the
        // caller.
        EndDoc();
        throw EAbort();
    }
    // Closes the previous page together with its side pages.
    closeCanvases();
    FCurrentPage = addPage();
    // FCanvases was just emptied, so the new page's canvas is at 0.
    FCanvasIndex = 0;
    DoNewPage();
}

// Leaves the other canvases open and returns the new canvas's index, not the page's: right after
// NewPage the first call returns 1. FCanvasIndex is unchanged, so drawing stays on the earlier
// canvas until SetCanvasIndex is called.
int TqzPrinter::AddSidePage()
{
    FCurrentPage = addPage();
    return NumOpenPages() - 1;
}

int TqzPrinter::addPage()
{
    const int index = FPages->Add();
    TqzPage *page = FPages->GetItem(index);
    std::unique_ptr<TqzMetafileCanvas> canvas = page->OpenPage();
    canvas->Font()->SetPixelsPerInch(FPixelsPerInchY);
    dressCanvas(canvas.get());
    // Uses the pen and brush just assigned, so the recording begins with a page-sized rectangle in
    // their style.
    canvas->Rectangle(0, 0, page->FWidth, page->FHeight);
    TCanvas *added = canvas.get();
    FCanvases.push_back(std::move(canvas));
    adjustFont(added);
    return index;
}

void TqzPrinter::EndDoc()
{
    // Closed before OnEndDoc, so the handler finds complete pages. FPrinting is still true there,
    // and a BeginDoc from the handler would throw.
    closeCanvases();
    DoEndDoc();
    FPrinting = false;
}

void TqzPrinter::Abort()
{
    // Takes effect at the next check: NewPage throws, PrintPage returns at once and afterPage
    // aborts the job. BeginDoc clears the flag.
    FAborted = true;
}

void TqzPrinter::Reset()
{
    if (FPrinting)
        throw Exception(ReportTexts::CantResetPrinter);
    FPages->Clear();
    FCurrentPage = -1;
}

void TqzPrinter::Print()
{
    if (!OnPrint)
        throw Exception(ReportTexts::OnPrintNotAssigned);
    BeginDoc();
    try {
        OnPrint(this);
    } catch (...) {
        // Without this an exception from the handler would leave FPrinting set, and the next
        // BeginDoc would fail in Reset.
        EndDoc();
        throw;
    }
    EndDoc();
}

void TqzPrinter::closeCanvases()
{
    // Destroying the canvases lowers the pages' open counts; TrimMemory can swap those pages out
    // just after that.
    FCanvases.clear();
    FPages->TrimMemory();
}

TCanvas *TqzPrinter::Canvas() const
{
    if (!canvasesLive())
        throw Exception(ReportTexts::CanvasNotAccessible);
    // Closing canvases does not reset FCanvasIndex, so the index is checked again on use.
    if (FCanvasIndex < 0 || FCanvasIndex >= NumOpenPages())
        throw Exception(ReportTexts::ListIndexOutOfBounds.arg(FCanvasIndex));
    return FCanvases.at(size_t(FCanvasIndex)).get();
}

void TqzPrinter::SetCanvasIndex(int Value)
{
    if (Value < 0 || Value >= NumberOfPages())
        throw Exception(QString(ReportTexts::CanvasIndexOutOfBounds).replace(QStringLiteral("%d"), QString::number(Value)));
    FCanvasIndex = Value;
}

// Font, pen and brush

void TqzPrinter::dressCanvas(TCanvas *Canvas) const
{
    Canvas->Font()->Assign(*FFont);
    Canvas->Pen()->Assign(*FPen);
    Canvas->Brush()->Assign(*FBrush);
}

void TqzPrinter::adjustFont(TCanvas *Canvas) const
{
    if (FFontEscapement != 0)
        Canvas->Font()->SetOrientation(FFontEscapement);
    if (FFontWidth != 0) {
        // FFontWidth is a percentage of the font's own width or, where that is 0, of the measured
        // average: 150 with an average of 8 gives 12. An FFontWidth of 0 leaves the font alone.
        const int width = Canvas->Font()->Width() != 0 ? Canvas->Font()->Width() : Canvas->FontMetrics().averageCharWidth();
        Canvas->Font()->SetWidth(RoundToEven(FFontWidth / 100.0L * width));
    }
}

void TqzPrinter::fontChanged()
{
    if (!canvasesLive())
        return;
    for (const auto &canvas : FCanvases) {
        // The base font is assigned again before adjustFont, in the same order as in addPage, so
        // escapement and width are applied on top of it.
        canvas->Font()->Assign(*FFont);
        adjustFont(canvas.get());
    }
}

void TqzPrinter::penChanged()
{
    if (!canvasesLive())
        return;
    for (const auto &canvas : FCanvases)
        canvas->Pen()->Assign(*FPen);
}

void TqzPrinter::brushChanged()
{
    if (!canvasesLive())
        return;
    for (const auto &canvas : FCanvases)
        canvas->Brush()->Assign(*FBrush);
}

void TqzPrinter::SetFontEscapement(int Value)
{
    // Applied to the open canvases at once; canvases opened later by addPage pick it up through
    // adjustFont.
    FFontEscapement = Value;
    fontChanged();
}

void TqzPrinter::SetFontWidth(int Value)
{
    FFontWidth = Value;
    fontChanged();
}

void TqzPrinter::SetCopies(uint Value)
{
    // Zero copies, or a change during recording, is ignored without an error.
    if (Value == 0 || FPrinting)
        return;
    FCopies = Value;
}

void TqzPrinter::SetBackground(const QString &Value)
{
    // Kept for pages added later and also given to the current page, if there is one.
    FBackground = Value;
    if (FCurrentPage >= 0 && FCurrentPage < NumberOfPages())
        FPages->GetItem(FCurrentPage)->FBackground = Value;
}

QString TqzPrinter::PageTitle() const
{
    if (FCurrentPage < 0 || FCurrentPage >= NumberOfPages())
        return QString();
    return FPages->GetItem(FCurrentPage)->FPageTitle;
}

void TqzPrinter::SetPageTitle(const QString &Value)
{
    if (FCurrentPage >= 0 && FCurrentPage < NumberOfPages())
        FPages->GetItem(FCurrentPage)->FPageTitle = Value;
}

// Events

void TqzPrinter::DoPageSentToPrinter(int PageNumber)
{
    if (OnPageSentToPrinter)
        OnPageSentToPrinter(this, PageNumber);
}

void TqzPrinter::DoBeginDoc()
{
    if (OnBeginDoc)
        OnBeginDoc(this);
}

void TqzPrinter::DoEndDoc()
{
    if (OnEndDoc)
        OnEndDoc(this);
}

void TqzPrinter::DoNewPage()
{
    if (OnNewPage)
        OnNewPage(this);
}

void TqzPrinter::DoParseText(QObject *, QString &Text)
{
    // Text is passed by reference, so the handler can replace what will be drawn.
    if (OnParseText)
        OnParseText(this, Text);
}

void TqzPrinter::DoPrintHeader()
{
    if (OnPrintHeader)
        OnPrintHeader(this);
}

void TqzPrinter::DoPrintFooter()
{
    if (OnPrintFooter)
        OnPrintFooter(this);
}

// Output

std::unique_ptr<RecordedPage> TqzPrinter::PreparePage(QObject *Sender, int Page)
{
    if (Page < 1 || Page > NumberOfPages())
        throw Exception(ReportTexts::PreparePageOutOfBounds);
    // Makes the page current, so PageTitle answers for it in the handlers below; it stays current
    // afterwards.
    FCurrentPage = Page - 1;
    TqzPage *page = FPages->GetItem(FCurrentPage);
    auto result = std::make_unique<RecordedPage>();
    // Sized by the page's own orientation and the recorded resolution, so the replayed drawing
    // fits without scaling.
    const int width = MMToPixels(page->PaperWidth(), m_recordedPixelsPerInchX);
    const int height = MMToPixels(page->PaperHeight(), m_recordedPixelsPerInchY);
    auto canvas = std::make_unique<TqzMetafileCanvas>(result.get(), width, height, m_recordedPixelsPerInchX,
                                                      m_recordedPixelsPerInchY);
    canvas->Font()->SetPixelsPerInch(m_recordedPixelsPerInchY);
    // Painted before the replay, so the picture lies beneath the page's drawing. A missing or
    // unreadable file just leaves it out.
    if (FPrintBackground && !page->FBackground.isEmpty() && QFile::exists(page->FBackground)) {
        QImage background;
        if (background.load(page->FBackground, "JPG"))
            canvas->StretchDraw(TRect{0, 0, width, height}, background);
    }
    dressCanvas(canvas.get());

    TEMFParser parser(canvas.get());
    parser.FOnParseText = [this](QString &Text) { DoParseText(this, Text); };
    // Metafile reads the page back from the swap file if it is not in memory.
    parser.LoadMetaFile(*page->Metafile());
    parser.Execute();

    // Joining FCanvases and becoming the selected index lets special objects and header and footer
    // handlers draw through Canvas.
    FCanvases.push_back(std::move(canvas));
    FCanvasIndex = NumOpenPages() - 1;
    QObject *sender = Sender ? Sender : this;
    FPrintingHeaderAndFooter = true;
    try {
        for (int i = 0; i < page->SpecialPageObjectCount(); ++i)
            page->GetSpecialPageObject(i)->Print(sender);
        DoPrintHeader();
        DoPrintFooter();
    } catch (...) {
        FPrintingHeaderAndFooter = false;
        // Also needed on failure: the canvas records into result, which is freed as the exception
        // leaves.
        closeCanvases();
        throw;
    }
    FPrintingHeaderAndFooter = false;
    // Closing the canvas completes the recording, so it must come before the return.
    closeCanvases();
    return result;
}

void TqzPrinter::PrintPage(QObject *Sender, TCanvas *ACanvas, int Page, int OffsetX, int OffsetY, double ConverterX,
                           double ConverterY, bool Rotate)
{
    if (FAborted)
        return;
    const std::unique_ptr<RecordedPage> prepared = PreparePage(Sender, Page);
    const TqzPage *page = FPages->GetItem(Page - 1);
    QPainter *painter = ACanvas->Painter();
    // Paired with restore on both ways out, so a rotation does not leak into the caller's later
    // drawing.
    painter->save();
    if (Rotate && page->FOrientation != FPageSettings->Orientation()) {
        // (x, y) of the prepared page lands at (H - y, x).
        const int w = prepared->Size().width();
        const int h = prepared->Size().height();
        // The centre moves to the origin, turns by a quarter and moves to the turned page's
        // centre. For 300 by 200, (0, 0) lands at (200, 0) and (300, 200) at (0, 300).
        const QTransform rotation = QTransform::fromTranslate(-(w / 2), -(h / 2)) * QTransform(0, 1, -1, 0, h / 2, w / 2);
        // The true argument combines the rotation with the painter's existing transform instead of
        // replacing it.
        painter->setWorldTransform(rotation, true);
    }
    TEMFParser parser(ACanvas);
    parser.FX = ConverterX;
    parser.FY = ConverterY;
    parser.FOffsetX = OffsetX;
    parser.FOffsetY = OffsetY;
    parser.LoadMetaFile(*prepared);
    try {
        parser.Execute();
    } catch (...) {
        painter->restore();
        throw;
    }
    painter->restore();
}

// PrintDoc

void TqzPrinter::PrintDoc()
{
    // Background pictures are left out of printed output; the setting stays off after the call.
    FPrintBackground = false;
    m_sheetCounter = 0;
    QString range = FPagesToPrint;
    // An empty selection means the whole document: 12 pages give "1-12".
    if (range.isEmpty())
        range = QStringLiteral("1-%1").arg(NumberOfPages());
    else if (range == ReportTexts::CurrentPageRange)
        range = QString::number(CurrentPage());
    const TPagesToPrint pages(range);
    QList<TPrintRange> ranges;
    for (int i = 0; i < pages.Count(); ++i)
        ranges.append(pages.GetItem(i));
    if (!m_target)
        throw Exception(ReportTexts::NoPrintersInstalled);

    // Applied before the resolution and offset are read, so both describe the mode used for the
    // job.
    m_target->ApplyDeviceMode(*FPageSettings, FDuplex);
    // Pages recorded at 300 pixels per inch and printed at 600 are scaled by 2.
    m_converterX = double(m_target->PixelsPerInchX()) / m_recordedPixelsPerInchX;
    m_converterY = double(m_target->PixelsPerInchY()) / m_recordedPixelsPerInchY;
    // The negative shift makes positions count from the paper's edge: an offset of (50, 40) draws
    // from (-50, -40). FZeroOffsets leaves the shift out.
    const QPoint offset = FZeroOffsets ? QPoint() : -m_target->PhysicalOffset();
    m_offsetX = offset.x();
    m_offsetY = offset.y();
    startJob();

    const int copies = int(FCopies);
    const qsizetype lastRange = ranges.size() - 1;
    // False just for the last page of the last range in the last copy, where a further step would
    // add an empty side.
    const auto moreToCome = [&](int page, int copy, qsizetype r) {
        return page < int(ranges.at(r).ToPage) || copy < copies || r < lastRange;
    };
    if (FCollate) {
        for (int copy = 1; copy <= copies; ++copy)
            for (qsizetype r = 0; r <= lastRange; ++r) {
                const int last = int(ranges.at(r).ToPage);
                for (int page = int(ranges.at(r).FromPage); page <= last; ++page) {
                    outputPage(page);
                    if (moreToCome(page, copy, r))
                        nextSheetSide();
                    // Two copies of pages 1-3 leave page 3 on a front; the step above reaches its
                    // back, and this one the front where the second copy starts.
                    if (FDuplex && page == last && copies > 1 && page % 2 == 1)
                        nextSheetSide();
                    // Returns without EndDoc, because afterPage has already aborted the job on the
                    // target.
                    if (!afterPage(page))
                        return;
                }
            }
    } else {
        for (qsizetype r = 0; r <= lastRange; ++r) {
            const int first = int(ranges.at(r).FromPage);
            const int last = int(ranges.at(r).ToPage);
            for (int page = first; page <= last; ++page)
                for (int copy = 1; copy <= copies; ++copy) {
                    if (FDuplex && copies > 1) {
                        // Apart from a range's first page, an even page has already gone out
                        // behind the odd page before it: pages 1-4 twice give 1, 2, 1, 2, 3, 4, 3,
                        // 4. The skip also bypasses afterPage.
                        if (page % 2 == 0 && page != first)
                            continue;
                        outputPage(page);
                        if (moreToCome(page, copy, r))
                            nextSheetSide();
                        // An odd page takes the following page on its back;
                        // a range's even first page gets its own sheet.
                        if (page % 2 == 1 && page < last) {
                            outputPage(page + 1);
                            nextSheetSide();
                        } else if (page % 2 == 0 && moreToCome(page, copy, r)) {
                            // The step after outputPage reached the empty back; this one moves on
                            // to the next sheet.
                            nextSheetSide();
                        }
                    } else {
                        // Copies of a page follow one another: two copies of pages 1-2 give 1, 1,
                        // 2, 2.
                        outputPage(page);
                        if (moreToCome(page, copy, r))
                            nextSheetSide();
                    }
                    if (!afterPage(page))
                        return;
                }
        }
    }
    m_target->EndDoc();
}

void TqzPrinter::startJob()
{
    m_target->BeginDoc(FTitle, FPageSettings->Orientation());
}

void TqzPrinter::outputPage(int Page)
{
    // Fetched for each page, since a new page or a new job may have begun on the target in
    // between.
    TCanvas *canvas = m_target->Canvas();
    PrintPage(nullptr, canvas, Page, m_offsetX, m_offsetY, m_converterX, m_converterY, true);
}

void TqzPrinter::nextSheetSide()
{
    m_target->NewPage();
    ++m_sheetCounter;
    // A limit of 0 keeps the output in one job; otherwise the count restarts with the new job,
    // which uses the same title and orientation.
    if (FMaxPagesInPrintJob != 0 && m_sheetCounter >= FMaxPagesInPrintJob) {
        m_sheetCounter = 0;
        m_target->EndDoc();
        startJob();
    }
}

bool TqzPrinter::afterPage(int Page)
{
    // Runs before the check of FAborted, so an Abort triggered by the hook stops the job at this
    // page.
    if (processMessagesHook())
        processMessagesHook()();
    if (FAborted) {
        // OnPageSentToPrinter is not fired for the page at which the job is aborted.
        m_target->Abort();
        return false;
    }
    DoPageSentToPrinter(Page);
    return true;
}
