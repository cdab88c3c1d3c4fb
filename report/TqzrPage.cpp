/*
 * Runs the bands of a page through preparation, checks and output, and makes the page breaks.
 * Prepare has to come first, because it fills the band list that Check, Print and Pdf walk. The
 * printer and the direct PDF share PrintBands and BreakPage, with Path choosing the output. FYPos
 * is the vertical position that page and elements share, and the header and footer stacks hold the
 * bands to repeat at a break.
 */
#include "report/TqzrPage.h"

#include "core/expressions/RPNExpr.h"
#include "core/files/StoredPath.h"
#include "core/support/Exception.h"
#include "report/ReportUnits.h"
#include "report/TqzPrinter.h"
#include "report/TqzReportExprEnvironment.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrReport.h"

#include "core/files/Log.h"
#include "platform/reportscript/ScriptEngine.h"
#include "report/BandOrder.h"
#include "report/PdfDocument.h"
#include "report/ReportTexts.h"
#include "report/TqzrPrintable.h"

#include <QFileInfo>
#include <QScopeGuard>

TqzrPage::TqzrPage(QObject *owner)
    : TqzrControl(owner)
    , FFont(new TqzrFont(this))
    , FPageSettings(new TqzPageSettings(this))
{
    TqzMargins *margins = FPageSettings->Margins();
    margins->SetLeft(DefaultMargin);
    margins->SetTop(DefaultMargin);
    margins->SetRight(DefaultMargin);
    margins->SetBottom(DefaultMargin);
    // Changes made directly on the settings object reach the page this way and resize it.
    FPageSettings->OnChange = [this](QObject *) { PageSettingsChanged(); };
    SetWidthAndHeight();
}

TqzrPage::~TqzrPage()
{
    // The settings are a child object and outlive this destructor's body, so the callback, which
    // captures the page, is cut first.
    FPageSettings->OnChange = nullptr;
}

TqzrReport *TqzrPage::Report() const
{
    return FReport.data();
}

void TqzrPage::SetReport(TqzrReport *Value)
{
    FReport = Value;
}

void TqzrPage::SetPageSettings(const TqzPageSettings &Value)
{
    FPageSettings->Assign(Value);
    PageSettingsChanged();
}

void TqzrPage::SetSidePages(quint8 Value)
{
    // Zero must never get in, since PageNumber divides by this value.
    if (Value == 0 || Value == FSidePages)
        return;
    FSidePages = Value;
    SetWidthAndHeight();
}

void TqzrPage::SetBackground(const QString &Value)
{
    if (Value == FBackground)
        return;
    FBackground = Value;
    // The old picture goes before the file is looked for, so a missing file leaves a null picture
    // and not the previous one.
    FBackgroundPicture = QImage();
    const QString path = StoredPath(Value);
    if (Value.isEmpty() || !QFileInfo(path).isFile())
        return;
    FBackgroundPicture.load(path);
    if (FReport) {
        FReport->Printer()->SetBackground(Value);
        FReport->Printer()->SetPrintBackground(true);
    }
}

void TqzrPage::SetWidthAndHeight()
{
    // SidePages counts in both directions: with 2 the page is two sheets wide and two high.
    FWidth = MMToScreen(FPageSettings->PaperWidth()) * FSidePages;
    FHeight = MMToScreen(FPageSettings->PaperHeight()) * FSidePages;
}

void TqzrPage::PageSettingsChanged()
{
    SetWidthAndHeight();
}

TqzrReport *TqzrPage::RequireReport() const
{
    if (!FReport)
        throw Exception(QStringLiteral("%1 does not belong to a report.").arg(objectName()));
    return FReport.data();
}

int TqzrPage::PageNumber() const
{
    const TqzrReport *report = RequireReport();
    // The direct path writes its pages without the page printer.
    const PdfDocument *direct = report->PdfDoc();
    const int page = direct && direct->Active() ? direct->PageNumber() : report->Printer()->CurrentPage();
    // Whole division turns printed sheets into layout pages: with SidePages 2, sheet 4 belongs to
    // page 2.
    return page / FSidePages;
}

void TqzrPage::CalcSidePageAndMMLeft(int &MMLeft, int &Sidepage) const
{
    const TqzPageSettings *paper = RequireReport()->Printer()->PageSettings();
    const int width = paper->PaperWidth();
    // Must be computed before MMLeft is overwritten. With a paper width of 2100, a left margin of
    // 100 and MMLeft 2500, the side page is 1 and MMLeft becomes 500. A width of zero counts as
    // side page 0, avoiding the division.
    Sidepage = width > 0 ? MMLeft / width : 0;
    MMLeft = MMLeft + paper->Margins()->Left() - width * Sidepage;
}

Variant TqzrPage::CalculateExpression(const QString &Expression) const
{
    TqzrReport *report = RequireReport();
    TqzRPNExpr expression;
    expression.SetExpression(Expression);
    // Attached before Prepare, so the report's environment is in place when the expression is
    // prepared.
    report->AttachExpression(expression);
    expression.Prepare();
    return expression.GetValue();
}

QList<TComponent *> TqzrPage::streamedChildren() const
{
    QList<TComponent *> bands;
    for (TqzrControl *control : Controls()) {
        if (qobject_cast<TqzrCustomBand *>(control))
            bands.append(control);
    }
    return bands;
}

// --- the run ---

void TqzrPage::Prepare()
{
    CollectBands<TqzrCustomBand>(this, FBands);
    // Two passes: the structure of all bands stands before the first one is prepared, so
    // preparation may look at other bands.
    for (TqzrCustomBand *band : std::as_const(FBands))
        band->BuildStructure();
    for (TqzrCustomBand *band : std::as_const(FBands))
        band->Prepare();
}

void TqzrPage::Check()
{
    for (TqzrCustomBand *band : std::as_const(FBands))
        band->Check();
}

void TqzrPage::Print()
{
    GlobalLog().Write(ReportTexts::LogGroup, ReportTexts::PrintLogLine.arg(FSubject, FKeywords));
    if (!FBackground.isEmpty()) {
        TqzPrinter *printer = RequireReport()->Printer();
        printer->SetBackground(FBackground);
        printer->SetPrintBackground(true);
    }
    PrintBands(Path::Printer);
}

void TqzrPage::Pdf()
{
    GlobalLog().Write(ReportTexts::LogGroup, ReportTexts::PrintLogLine.arg(FSubject, FKeywords));
    PrintBands(Path::Pdf);
}

void TqzrPage::PrintBands(Path Output)
{
    // A copy, because header and footer are taken out of it, while FBands must stay complete for
    // later calls.
    QList<TqzrCustomBand *> bands = FBands;
    TqzrCustomBand *header = nullptr;
    TqzrCustomBand *footer = nullptr;
    ExtractHeaderFooter(bands, header, footer);
    FYPos = FPageSettings->Margins()->Top();
    // Read once, so that every push gets its matching pop even if the property changes during the
    // run.
    const bool pushHeader = header && header->PrintOnEveryPage();
    const bool pushFooter = footer && footer->PrintOnEveryPage();
    if (pushHeader)
        PushHeader(header);
    if (pushFooter)
        PushFooter(footer);
    // Also runs when a band throws, so no header or footer is left on the stacks for the next run.
    const auto pop = qScopeGuard([&] {
        if (pushHeader)
            PopHeader();
        if (pushFooter)
            PopFooter();
    });
    if (Output == Path::Printer)
        AddSidePages();
    const auto print = [Output](TqzrCustomBand *band) {
        if (Output == Path::Printer)
            band->PrintBand(0, 0);
        else
            band->PdfBand(0, 0);
    };
    // The stacks serve page breaks only, so the first page's header and the last page's footer are
    // printed from here.
    if (header)
        print(header);
    for (TqzrCustomBand *band : std::as_const(bands))
        print(band);
    if (footer)
        print(footer);
}

void TqzrPage::AddSidePages()
{
    TqzPrinter *printer = RequireReport()->Printer();
    // Starts at 1 because the first sheet already exists: SidePages 3 adds two.
    for (int i = 1; i < FSidePages; ++i)
        printer->AddSidePage();
}

void TqzrPage::NewPage()
{
    BreakPage(Path::Printer);
}

void TqzrPage::NewPagePdf()
{
    BreakPage(Path::Pdf);
}

void TqzrPage::BreakPage(Path Output)
{
    TqzrReport *report = RequireReport();
    // Stays set until the new page's headers are printed, and is cleared on an exception as well.
    FToNewPage = true;
    const auto done = qScopeGuard([this] { FToNewPage = false; });
    // Footers print from the last pushed to the first, headers in push order: with a page band and
    // then a group band stacked, the group's footer comes first and the page's header comes first.
    // Both loops use copies, so a band that changes the stacks while printing doesn't disturb
    // them.
    const QList<TqzrCustomBand *> footers = FFooters;
    for (qsizetype i = footers.size() - 1; i >= 0; --i) {
        if (Output == Path::Printer)
            footers[i]->PrintBand(0, 0);
        else
            footers[i]->PdfBand(0, 0);
    }
    report->NewPageHook();
    if (Output == Path::Printer) {
        report->Printer()->NewPage();
        AddSidePages();
    } else if (PdfDocument *document = report->PdfDoc()) {
        document->NewPage(*FPageSettings);
    }
    // Reset before the script and the headers, so the script sees the new page's position and can
    // still shift it for the headers.
    FYPos = FPageSettings->Margins()->Top();
    if (!FOnNewPage.isEmpty())
        report->RunScriptProc(FOnNewPage, this);
    const QList<TqzrCustomBand *> headers = FHeaders;
    for (TqzrCustomBand *band : headers) {
        if (Output == Path::Printer)
            band->PrintBand(0, 0);
        else
            band->PdfBand(0, 0);
    }
}

int TqzrPage::FootersHeight() const
{
    int height = 0;
    for (const TqzrCustomBand *band : FFooters)
        height += band->MMHeight();
    return height;
}

QObject *TqzrPage::Sender() const
{
    return RequireReport()->Sender();
}

namespace {

bool TakeSummaryElement(TqzrCustomBand *Band, TqzrPrintable *Element, const QString &DatasetName)
{
    bool taken = false;
    // The call stands before "|| taken" on purpose: the other way round, short-circuiting would
    // skip the remaining sub-bands after the first match.
    for (TqzrCustomBand *band : Band->SubBandList())
        taken = TakeSummaryElement(band, Element, DatasetName) || taken;
    // A band takes the element only if nothing below it did. With an outer and an inner band both
    // on "Orders", only the inner one is notified, so a record isn't counted at two levels.
    if (taken)
        return true;
    if (Band->Dataset().compare(DatasetName, Qt::CaseInsensitive) != 0)
        return false;
    Band->AddToNotifyList(Element);
    return true;
}

} // namespace

void TqzrPage::RegisterSummaryElement(TqzrPrintable *Element, const QString &DatasetName)
{
    // Each top-level branch is searched on its own, so several bands may take the element; if none
    // matches, nothing is registered and no error is raised.
    for (TqzrCustomBand *band : std::as_const(FBands))
        TakeSummaryElement(band, Element, DatasetName);
}

void TqzrPage::ScriptRegister(ScriptEngine &Script)
{
    Script.setGlobal(objectName(), this);
    Script.setGlobal(ReportTexts::PrinterGlobal, RequireReport()->Printer());
}
