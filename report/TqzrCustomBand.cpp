/*
 * Runs a band of a report: splits its children into sub-bands or elements, checks the grouping,
 * and prints records to the printer or the direct PDF. BuildStructure must come first, since
 * Prepare, Check and printing read the lists it fills. PrintBand and PdfBand set the height to
 * advance, run the script and end in Run, which picks RunContainer or RunLeaf. Containers pass
 * control to their sub-bands, while leaves place elements and move down the page. Nested bands on
 * one dataset share its current record, so each loop goes on where the last one stopped.
 */
#include "report/TqzrCustomBand.h"

#include "core/support/Exception.h"
#include "report/ReportTexts.h"
#include "report/ReportUnits.h"
#include "platform/reportscript/ScriptEngine.h"
#include "report/BandOrder.h"
#include "report/PdfDocument.h"
#include "report/TCanvas.h"
#include "report/TqzPrinter.h"
#include "report/TqzrDataset.h"
#include "report/TqzrPage.h"
#include "report/TqzrPrintable.h"
#include "report/TqzrReport.h"

#include <QScopeGuard>

TqzrCustomBand::TqzrCustomBand(QObject *owner)
    : TqzrControl(owner)
    , FBrush(new TBrush(this))
    , FPen(new TPen(this))
{
}

void TqzrCustomBand::SetHeight(int Value)
{
    FHeight = Value;
    // The stored length follows the pixels only for a direct change. While loading, while
    // SetMMHeight is at work or while collapsed, deriving it would replace the exact length with a
    // rounded or a collapsed one.
    if (!IsLoading() && !FMMChanging && !FCollapsed)
        FMMHeight = ScreenToMM(Value);
}

void TqzrCustomBand::SetMMHeight(int Value)
{
    FMMHeight = Value;
    // A collapsed band keeps its small pixel height; the new length shows when it is expanded.
    if (FCollapsed)
        return;
    FMMChanging = true;
    SetHeight(MMToScreen(Value));
    FMMChanging = false;
}

void TqzrCustomBand::SetColumns(quint16 Value)
{
    // Zero is refused because the page width and the label position are divided by the column
    // count.
    if (Value != 0)
        FColumns = Value;
}

void TqzrCustomBand::SetCollapsed(bool Value)
{
    if (Value == FCollapsed)
        return;
    FCollapsed = Value;
    // Written to the field directly, so the length in FMMHeight survives and expanding can restore
    // the pixels from it.
    if (FCollapsed)
        FHeight = CollapsedHeight;
    else
        SetMMHeight(FMMHeight);
}

int TqzrCustomBand::Level() const
{
    // A band directly on the page has level 1 and a band inside that one level 2.
    if (qobject_cast<const TqzrPage *>(parent()))
        return 1;
    if (const auto *holder = qobject_cast<const TqzrCustomBand *>(parent()))
        return holder->Level() + 1;
    return 0;
}

TqzrPage *TqzrCustomBand::GetPage() const
{
    for (QObject *holder = parent(); holder; holder = holder->parent()) {
        if (auto *page = qobject_cast<TqzrPage *>(holder))
            return page;
    }
    throw Exception(ReportTexts::BandNotOnPage.arg(objectName()));
}

// --- structure and checks ---

void TqzrCustomBand::BuildStructure()
{
    // A single sub-band makes the band a container, and then its own elements are not collected
    // and do not print.
    FSubBands = HasBands<TqzrCustomBand>(this);
    FPrintables.clear();
    FSubBandList.clear();
    FHeaderBand = nullptr;
    FFooterBand = nullptr;
    if (!FSubBands) {
        CollectPrintables<TqzrPrintable>(this, FPrintables, FSort);
        return;
    }
    CollectBands<TqzrCustomBand>(this, FSubBandList);
    // The recursion runs before header and footer are picked out, so they get their structure as
    // well.
    for (TqzrCustomBand *band : std::as_const(FSubBandList))
        band->BuildStructure();
    ExtractHeaderFooter(FSubBandList, FHeaderBand, FFooterBand);
}

void TqzrCustomBand::Prepare()
{
    // The count is reset here and not at each run of the band, so a detail loop that starts again
    // for the next master record still counts its earlier passes.
    FPrintedCount = 0;
    FFirstLabelQuestionAsked = false;
    if (!FSubBands) {
        for (TqzrPrintable *element : std::as_const(FPrintables))
            element->Prepare();
        return;
    }
    if (FHeaderBand)
        FHeaderBand->Prepare();
    for (TqzrCustomBand *band : std::as_const(FSubBandList))
        band->Prepare();
    if (FFooterBand)
        FFooterBand->Prepare();
}

namespace {

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A group band on Dataset among the sub-bands, through containers; headers
// and footers do not count.
bool HoldsGroupFor(const TqzrCustomBand *Band, const QString &Dataset)
{
    for (const TqzrCustomBand *band : Band->SubBandList()) {
        if (band->BandType() == TqzrCustomBand::btGroup && SameName(band->Dataset(), Dataset))
            return true;
        if (HoldsGroupFor(band, Dataset))
            return true;
    }
    return false;
}

bool HasGroupBaseAncestor(const TqzrCustomBand *Band)
{
    // The group base need not be the direct parent; containers between them are passed over, but
    // it must name the same dataset, in whatever letter case.
    for (QObject *holder = Band->parent(); holder; holder = holder->parent()) {
        const auto *band = qobject_cast<const TqzrCustomBand *>(holder);
        if (band && band->BandType() == TqzrCustomBand::btGroupBase && SameName(band->Dataset(), Band->Dataset()))
            return true;
    }
    return false;
}

} // namespace

void TqzrCustomBand::Check()
{
    // These tests read FSubBands and the sub-band list, so BuildStructure must have run. A group
    // base needs a group on its own dataset somewhere below it, since only such a group moves the
    // records on.
    if (FSubBands && FBandType == btGroupBase && !HoldsGroupFor(this, FDataset))
        throw Exception(ReportTexts::GroupBaseNeedsGroup.arg(objectName()));
    if (!FSubBands && FBandType == btGroupBase)
        throw Exception(ReportTexts::GroupBaseWithControls.arg(objectName()));
    if (FBandType == btGroup && !HasGroupBaseAncestor(this))
        throw Exception(ReportTexts::GroupNeedsGroupBase.arg(objectName()));
    if (FBandType == btGroup && !HasGroupExpr())
        throw Exception(ReportTexts::GroupExprNotAssigned);
    for (TqzrCustomBand *band : std::as_const(FSubBandList))
        band->Check();
}

void TqzrCustomBand::ScriptRegister(ScriptEngine &Script)
{
    Script.setGlobal(objectName(), this);
}

void TqzrCustomBand::AddToNotifyList(TqzrPrintable *Element)
{
    // An element listed twice would add the same record to its totals twice.
    if (!FNotifyList.contains(Element))
        FNotifyList.append(Element);
}

bool TqzrCustomBand::InEveryPageFooter() const
{
    // The walk starts at the band itself, so it covers both the footer and any band nested in it.
    for (const QObject *holder = this; holder; holder = holder->parent()) {
        const auto *band = qobject_cast<const TqzrCustomBand *>(holder);
        if (band && band->BandType() == btFooter && band->PrintOnEveryPage())
            return true;
    }
    return false;
}

// --- run helpers ---

TqzrReport *TqzrCustomBand::RunReport() const
{
    TqzrReport *report = GetPage()->Report();
    if (!report)
        throw Exception(ReportTexts::BandNotOnPage.arg(objectName()));
    return report;
}

TqzrDataset *TqzrCustomBand::RunDataset() const
{
    return RunReport()->DatasetByName(FDataset);
}

void TqzrCustomBand::NextRecord(TqzrDataset *Dataset)
{
    Dataset->Next();
    // Moves are counted for the group base loop, which stops when a pass has moved no record. A
    // move that bypassed this method would look like no progress.
    RunReport()->CountRecordMove();
}

bool TqzrCustomBand::DoOnPrint()
{
    if (!FOnPrint.isEmpty())
        RunReport()->RunScriptProc(FOnPrint, this);
    // Read after the script, so the script can switch the band off or on for this record.
    return FEnabled;
}

void TqzrCustomBand::DoOnPrinted()
{
    if (!FOnPrinted.isEmpty())
        RunReport()->RunScriptProc(FOnPrinted, this);
}

void TqzrCustomBand::Advance()
{
    if (!FZeroHeight)
        GetPage()->YPosAdvance(FMMAdvanceHeight);
}

int TqzrCustomBand::TotalHeight() const
{
    if (!FSubBands)
        return FMMHeight;
    int height = 0;
    for (const TqzrCustomBand *band : FSubBandList)
        height += band->TotalHeight();
    return height;
}

bool TqzrCustomBand::MaxPagesReached() const
{
    const TqzrPage *page = GetPage();
    // A limit below 1 means no limit. With a limit of 3, printing stops once page 4 has been
    // started.
    return page->MaxPages() >= 1 && RunReport()->Printer()->NumberOfPages() > page->MaxPages();
}

void TqzrCustomBand::NotifyElements()
{
    for (TqzrPrintable *element : std::as_const(FNotifyList))
        element->DoAggregate();
}

// --- page breaks ---

bool TqzrCustomBand::NeedsNewPage(int OfsY) const
{
    const TqzrPage *page = GetPage();
    // Every-page bands print inside a break; they never start another one.
    if (page->ToNewPage())
        return false;
    // Nothing breaks before the first output, which would leave an empty first page. Loops and
    // groups also skip the break on their first pass and take it from the second on.
    if (FBreakPage && RunReport()->SomethingPrinted()) {
        switch (FBandType) {
        case btOnce:
        case btHeader:
        case btFooter:
            return true;
        case btLoop:
        case btGroup:
        case btGroupBase:
            return FPrintedCount >= 1;
        default:
            return false;
        }
    }
    // A container leaves the decision to its sub-bands, which know their heights, and a footer
    // repeated on every page prints in the space kept free for it.
    if (InEveryPageFooter() || FSubBands)
        return false;
    const TqzPageSettings *settings = page->PageSettings();
    const int footers = page->FootersHeight();
    const int bottom = settings->PaperHeight() - settings->Margins()->Bottom();
    // With paper 2970 and a bottom margin of 100, bottom is 2870. Footers of 200 and a band of 300
    // at position 2400 reach 2900 and break; at 2370 they reach exactly 2870 and stay. The first
    // condition exempts a band too tall for any page, which would otherwise break every time
    // without ever fitting.
    return footers + FMMHeight < bottom && footers + FMMHeight + page->YPos() + OfsY > bottom;
}

void TqzrCustomBand::CheckNewPage(int OfsY, Path Output)
{
    if (!NeedsNewPage(OfsY))
        return;
    if (Output == Path::Printer)
        GetPage()->NewPage();
    else
        GetPage()->NewPagePdf();
}

// --- printing ---

void TqzrCustomBand::PrintEntry(TqzrCustomBand *Band, int OfsX, int OfsY, Path Output)
{
    if (Output == Path::Printer)
        Band->PrintBand(OfsX, OfsY);
    else
        Band->PdfBand(OfsX, OfsY);
}

void TqzrCustomBand::PrintBand(int OfsX, int OfsY)
{
    // A container advances by nothing itself, because its sub-bands have already moved the page
    // position.
    FMMAdvanceHeight = FSubBands ? 0 : FMMHeight;
    if (!FOnBeforePrint.isEmpty())
        RunReport()->RunScriptProc(FOnBeforePrint, this);
    RunPrint(OfsX, OfsY);
}

void TqzrCustomBand::PdfBand(int OfsX, int OfsY)
{
    FMMAdvanceHeight = FSubBands ? 0 : FMMHeight;
    if (!FOnBeforePrint.isEmpty())
        RunReport()->RunScriptProc(FOnBeforePrint, this);
    RunPdf(OfsX, OfsY);
}

void TqzrCustomBand::RunPrint(int OfsX, int OfsY)
{
    Run(OfsX, OfsY, Path::Printer);
}

void TqzrCustomBand::RunPdf(int OfsX, int OfsY)
{
    Run(OfsX, OfsY, Path::Pdf);
}

void TqzrCustomBand::PrintContents(int OfsX, int OfsY, Path Output)
{
    if (FSubBands) {
        if (FHeaderBand)
            PrintEntry(FHeaderBand, 0, 0, Output);
        for (TqzrCustomBand *band : std::as_const(FSubBandList))
            PrintEntry(band, OfsX, OfsY, Output);
        if (FFooterBand)
            PrintEntry(FFooterBand, 0, 0, Output);
    } else {
        RunReport()->SetSomethingPrinted(true);
        // Each step finishes for all elements before the next begins, so a script of one element
        // can still change another before its value is evaluated.
        for (TqzrPrintable *element : std::as_const(FPrintables))
            element->DoOnPrint();
        for (TqzrPrintable *element : std::as_const(FPrintables))
            element->PrepareForPrint();
        QList<TqzrPrintable *> pass;
        for (TqzrPrintable *element : std::as_const(FPrintables)) {
            // Tested after the scripts and the evaluation, so an element switched off by a script
            // is left out of this record.
            if (element->Enabled())
                pass.append(element);
        }
        for (;;) {
            for (TqzrPrintable *element : std::as_const(pass)) {
                if (Output == Path::Printer)
                    element->Print(OfsX, OfsY);
                else
                    element->Pdf(OfsX, OfsY);
            }
            // The direct PDF path consumes no text, so a record makes one
            // pass there.
            if (Output == Path::Pdf)
                break;
            QList<TqzrPrintable *> more;
            // Only elements with text left over print again on the next page; the finished ones
            // are not repeated there.
            for (TqzrPrintable *element : std::as_const(pass)) {
                if (element->HasMore())
                    more.append(element);
            }
            if (more.isEmpty())
                break;
            const TqzPageSettings *settings = GetPage()->PageSettings();
            // The band continues on the next page, so its frame here runs down to the end of the
            // printable area and not just to the band's height.
            DrawBandFrame(settings->Margins()->Top() + settings->PrintableHeight());
            GetPage()->NewPage();
            pass = more;
        }
        for (TqzrPrintable *element : std::as_const(FPrintables))
            element->DoOnPrinted();
    }
    // Counted for containers and leaves alike, after the output; NeedsNewPage relies on it to tell
    // the first pass from later ones.
    ++FPrintedCount;
}

void TqzrCustomBand::Run(int OfsX, int OfsY, Path Output)
{
    if (Output == Path::Printer && MaxPagesReached())
        return;
    // The choice replaces the stored type, so from here on the band is an ordinary btLoop or
    // btOnce band.
    if (FBandType == btConditionalLoop)
        FBandType = RunReport()->PrintAllRecords ? btLoop : btOnce;
    if (FSubBands)
        RunContainer(OfsX, OfsY, Output);
    else
        RunLeaf(OfsX, OfsY, Output);
}

void TqzrCustomBand::AlignFooter(int Height)
{
    TqzrPage *page = GetPage();
    const TqzPageSettings *settings = page->PageSettings();
    // On paper of 2970 with a bottom margin of 100, a footer of 150 starts at 2720 and so ends at
    // the margin.
    page->SetYPos(settings->PaperHeight() - settings->Margins()->Bottom() - Height);
}

void TqzrCustomBand::RunContainer(int OfsX, int OfsY, Path Output)
{
    TqzrPage *page = GetPage();
    const bool printer = Output == Path::Printer;
    const bool pushHeader = FHeaderBand && FHeaderBand->PrintOnEveryPage();
    const bool pushFooter = FFooterBand && FFooterBand->PrintOnEveryPage();
    if (pushHeader)
        page->PushHeader(FHeaderBand);
    if (pushFooter)
        page->PushFooter(FFooterBand);
    // The guard takes header and footer off the page's stacks on every way out, including the
    // returns at the page limit and exceptions. A band left there would go on printing on later
    // pages.
    const auto pop = qScopeGuard([&] {
        if (pushHeader)
            page->PopHeader();
        if (pushFooter)
            page->PopFooter();
    });
    TqzrReport *report = RunReport();
    switch (FBandType) {
    case btLoop:
    case btGroup: {
        TqzrDataset *dataset = RunDataset();
        FDetailNum = 1;
        const bool grouped = FBandType == btGroup;
        // The key comes from the record that is current on entry, so the dataset must already
        // stand on the first record of the group.
        const QString key = grouped ? GroupKey() : QString();
        while (!dataset->Eof()) {
            if (printer && MaxPagesReached())
                return;
            if (DoOnPrint()) {
                CheckNewPage(OfsY, Output);
                NotifyElements();
                PrintContents(OfsX, OfsY, Output);
                DoOnPrinted();
                ++FDetailNum;
            }
            // A record that the band's script declined is still passed, otherwise the loop would
            // never end.
            NextRecord(dataset);
            // Eof is tested first because the key is read from the current record. On a change the
            // loop stops on the first record of the next group and leaves it for the next pass of
            // the group base.
            if (grouped && !dataset->Eof() && GroupKey() != key)
                break;
        }
        Advance();
        break;
    }
    case btGroupBase: {
        TqzrDataset *dataset = RunDataset();
        const bool keyed = HasGroupExpr();
        const QString key = keyed ? GroupKey() : QString();
        while (!dataset->Eof()) {
            if (printer && MaxPagesReached())
                return;
            const qint64 movesBefore = report->RecordMoves();
            if (DoOnPrint()) {
                CheckNewPage(OfsY, Output);
                PrintContents(OfsX, OfsY, Output);
                DoOnPrinted();
            }
            // Only the group bands move the records: a pass that moved none
            // would repeat for ever.
            if (report->RecordMoves() == movesBefore)
                break;
            // A group base with an expression of its own can be nested in a wider grouping: it
            // returns when its key changes, with the new record not yet printed.
            if (keyed && !dataset->Eof() && GroupKey() != key)
                break;
        }
        Advance();
        break;
    }
    case btOnce:
    case btHeader:
    case btFooter:
        if (DoOnPrint()) {
            CheckNewPage(OfsY, Output);
            // Comes after the page check, since a break would move the page position again.
            if (FBandType == btFooter && FAlignToBottom)
                AlignFooter(TotalHeight());
            PrintContents(OfsX, OfsY, Output);
            DoOnPrinted();
            Advance();
        }
        break;
    default:
        break;
    }
}

void TqzrCustomBand::RunLeaf(int OfsX, int OfsY, Path Output)
{
    switch (FBandType) {
    case btLoop:
        RunLeafRows(OfsX, OfsY, Output, false);
        break;
    case btGroup:
        if (!HasGroupExpr())
            throw Exception(ReportTexts::GroupExprNotAssigned);
        RunLeafRows(OfsX, OfsY, Output, true);
        break;
    case btOnce:
    case btHeader:
    case btFooter:
        FMMAdvanceHeight = FMMHeight;
        if (DoOnPrint()) {
            CheckNewPage(OfsY, Output);
            if (FBandType == btFooter && FAlignToBottom)
                AlignFooter(FMMHeight);
            if (Output == Path::Printer)
                DrawBackground();
            PrintContents(OfsX, OfsY, Output);
            DoOnPrinted();
            // The frame is drawn after the contents with the same height that Advance uses next,
            // so the following band starts where the frame ends.
            if (Output == Path::Printer)
                DrawBandFrame(GetPage()->YPos() + FMMAdvanceHeight);
            else
                DrawBandFramePdf();
            Advance();
        }
        break;
    default:
        break;
    }
}

int TqzrCustomBand::FirstLabelStep()
{
    if (FFirstLabelQuestion && !FFirstLabelQuestionAsked) {
        // Marked before asking, so the question comes once per run. The label is cleared as well,
        // and stays 0 unless the answer sets one.
        FFirstLabelQuestionAsked = true;
        FFirstLabel = 0;
        RunReport()->UserInput(this, 1);
    }
    if (FFirstLabel == 0)
        return 0;
    // Label 6 on sheets of 3 columns skips (6 - 1) / 3 = 1 row and starts in column 5 % 3 = 2, the
    // third. Advance uses the height the caller has just set.
    for (int row = 0; row < (FFirstLabel - 1) / FColumns; ++row)
        Advance();
    const int column = (FFirstLabel - 1) % FColumns;
    // Cleared once used, so the following rows start in the first column.
    FFirstLabel = 0;
    return column;
}

void TqzrCustomBand::RunLeafRows(int OfsX, int OfsY, Path Output, bool Grouped)
{
    const bool printer = Output == Path::Printer;
    TqzrDataset *dataset = RunDataset();
    TqzrPage *page = GetPage();
    FDetailNum = 1;
    const QString key = Grouped ? GroupKey() : QString();
    bool groupEnded = false;
    while (!dataset->Eof() && !groupEnded) {
        if (printer && MaxPagesReached())
            break;
        // Set again for each row, so a height changed during one row does not carry over to the
        // next.
        FMMAdvanceHeight = FMMHeight;
        const TqzPageSettings *settings = page->PageSettings();
        // Paper of 2100 with side margins of 100 leaves 1900, so 3 columns are 633 wide after
        // integer division and the third starts at 1266.
        const int columnWidth
            = (settings->PaperWidth() - settings->Margins()->Left() - settings->Margins()->Right()) / FColumns;
        CheckNewPage(OfsY, Output);
        int column = Grouped ? 0 : FirstLabelStep();
        // Drawn once per row and before its contents, which it would otherwise cover.
        if (printer)
            DrawBackground();
        while (column < FColumns) {
            // A declined record uses up no column, so the next one takes its place and the row has
            // no gap.
            if (DoOnPrint()) {
                NotifyElements();
                PrintContents(OfsX + columnWidth * column, OfsY, Output);
                DoOnPrinted();
                ++FDetailNum;
                ++column;
            }
            NextRecord(dataset);
            if (dataset->Eof())
                break;
            // The flag ends the outer loop, as the break leaves only the columns. The unfinished
            // row still gets its frame and its advance below.
            if (Grouped && GroupKey() != key) {
                groupEnded = true;
                break;
            }
        }
        if (printer)
            DrawBandFrame(page->YPos() + FMMAdvanceHeight);
        else
            DrawBandFramePdf();
        Advance();
    }
}

// --- drawing ---

void TqzrCustomBand::DrawBackground()
{
    // White and clear brushes draw nothing, so whatever is already on the page stays visible.
    if (FBrush->Color() == clWhite || FBrush->Style() == Graphics::bsClear)
        return;
    const TqzrPage *page = GetPage();
    TqzPrinter *printer = RunReport()->Printer();
    const TqzPageSettings *settings = page->PageSettings();
    const int left = settings->Margins()->Left();
    TCanvas *canvas = printer->Canvas();
    canvas->Brush()->Assign(*FBrush);
    canvas->Pen()->SetStyle(Graphics::psClear);
    canvas->FillRect(TRect{printer->MMToPixH(left), printer->MMToPixV(page->YPos()),
                           printer->MMToPixH(left + settings->PrintableWidth()),
                           printer->MMToPixV(page->YPos() + FMMAdvanceHeight)});
}

void TqzrCustomBand::DrawBandFrame(int BottomMM)
{
    if (!FFrame)
        return;
    const TqzrPage *page = GetPage();
    TqzPrinter *printer = RunReport()->Printer();
    const TqzPageSettings *settings = page->PageSettings();
    const int leftMM = settings->Margins()->Left();
    const int left = printer->MMToPixH(leftMM);
    const int right = printer->MMToPixH(leftMM + settings->PrintableWidth());
    const int top = printer->MMToPixV(page->YPos());
    const int bottom = printer->MMToPixV(BottomMM);
    TCanvas *canvas = printer->Canvas();
    canvas->Pen()->Assign(*FPen);
    // A side that is not drawn still moves the pen to its end, so the next side starts at the
    // right corner.
    const auto side = [canvas](bool drawn, int x, int y) {
        if (drawn)
            canvas->LineTo(x, y);
        else
            canvas->MoveTo(x, y);
    };
    canvas->MoveTo(left, top);
    side(FFrame.testFlag(ReportTypes::fbTop), right, top);
    side(FFrame.testFlag(ReportTypes::fbRight), right, bottom);
    side(FFrame.testFlag(ReportTypes::fbBottom), left, bottom);
    side(FFrame.testFlag(ReportTypes::fbLeft), left, top);
}

void TqzrCustomBand::DrawBandFramePdf()
{
    if (!FFrame)
        return;
    const TqzrPage *page = GetPage();
    PdfDocument *document = RunReport()->PdfDoc();
    // Without an open document the frame is skipped.
    if (!document)
        return;
    const TqzPageSettings *settings = page->PageSettings();
    const int leftMM = settings->Margins()->Left();
    const double left = MMToPoints(leftMM);
    const double right = MMToPoints(leftMM + settings->PrintableWidth());
    const double top = MMToPoints(page->YPos());
    // The PDF makes a single pass per record, so top and bottom both come from the current page
    // position.
    const double bottom = MMToPoints(page->YPos() + FMMAdvanceHeight);
    const double width = 0.25;
    // Only the colour of the pen counts here; its width and style are not used.
    const TColor color = FPen->Color();
    if (FFrame.testFlag(ReportTypes::fbTop))
        document->DrawLine(left, top, right, top, width, color);
    if (FFrame.testFlag(ReportTypes::fbRight))
        document->DrawLine(right, top, right, bottom, width, color);
    if (FFrame.testFlag(ReportTypes::fbBottom))
        document->DrawLine(right, bottom, left, bottom, width, color);
    if (FFrame.testFlag(ReportTypes::fbLeft))
        document->DrawLine(left, bottom, left, top, width, color);
}
