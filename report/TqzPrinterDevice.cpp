// The device side of the page printer: the selected printer's papers,
// sources, resolutions and duplex, read from its print target.

#include "core/support/Exception.h"
#include "report/PrintTarget.h"
#include "report/ReportTexts.h"
#include "report/TqzPrinter.h"

#include <algorithm>

namespace {

// Takes a fresh snapshot from the target on each call. Without a target the result is a
// default-constructed value, so callers need no null check of their own.
PrinterCapabilities capabilitiesOf(const TqzPrinter &Printer)
{
    return Printer.Target() ? Printer.Target()->Capabilities() : PrinterCapabilities();
}

// The function-local static is built on first use, so a hook can be installed during static
// initialisation of another source file. The returned reference serves both for storing and for
// reading.
std::function<bool(TqzPrinter &)> &propertiesDialog()
{
    static std::function<bool(TqzPrinter &)> dialog;
    return dialog;
}

} // namespace

// Searches by exact name and gives -1 when the selected name is not among the installed printers.
int TqzPrinter::PrinterIndex() const
{
    return Printers().indexOf(m_printerName);
}

void TqzPrinter::SetPrinterIndex(int Value)
{
    const QStringList names = Printers();
    // With no printers installed every index is ignored, even one that would otherwise raise.
    if (names.isEmpty())
        return;
    // Must come before the range check, which would reject -1.
    if (Value == -1) {
        selectInitialPrinter();
        return;
    }
    // With three printers, 0 to 2 are accepted and 3 raises.
    if (Value < 0 || Value >= names.size())
        throw Exception(ReportTexts::ListIndexOutOfBounds.arg(Value));
    SetPrinterName(names.at(Value));
}

QPoint TqzPrinter::GetPaperMetrics(quint16 Value) const
{
    // Value plays no part here: the answer is the page's own size.
    if (!PrintersInstalled())
        return QPoint(FPageSettings->PageWidth(), FPageSettings->PageHeight());
    // Kept in a local because paper is still read after the lookup statement.
    const PrinterCapabilities capabilities = capabilitiesOf(*this);
    const PrinterPaper *paper = capabilities.PaperOfCode(Value);
    if (!paper)
        throw Exception(ReportTexts::UnsupportedPaperSize.arg(Value));
    return QPoint(paper->Width, paper->Height);
}

QString TqzPrinter::GetPaperName(quint16 Value) const
{
    if (!PrintersInstalled())
        return TqzPageSettings::PaperKindOf(FPageSettings->PageSize()).Name;
    const PrinterCapabilities capabilities = capabilitiesOf(*this);
    if (const PrinterPaper *paper = capabilities.PaperOfCode(Value))
        return paper->Name;
    // Reached only if the printer lists no paper under 256, the code GetPaperAttributes stores
    // when nothing matches. The integer division drops fractions of a millimetre: 2100 by 2970
    // becomes "210 X 297 mm", while a width of 2159 shows as 215.
    if (Value == 256)
        return QStringLiteral("%1 X %2 mm").arg(FPageSettings->PageWidth() / 10).arg(FPageSettings->PageHeight() / 10);
    return ReportTexts::UnknownPaperSize.arg(Value);
}

bool TqzPrinter::PaperSizeSupported(quint16 Value) const
{
    return capabilitiesOf(*this).PaperOfCode(Value) != nullptr;
}

// Refreshes the three FWinPaper fields from the current page size and answers the number of
// papers. The fields are not updated when the page settings change later, so call it again before
// reading them.
int TqzPrinter::GetPaperAttributes()
{
    const PrinterCapabilities capabilities = capabilitiesOf(*this);
    // The custom values are stored first, so a page without a matching paper still leaves code,
    // name and size consistent.
    FWinPaperSize = 256;
    FWinPaperName = ReportTexts::PaperCustom;
    FWinPaperMetric = QPoint(FPageSettings->PageWidth(), FPageSettings->PageHeight());
    // Width is compared with width and height with height, with no swapped attempt; the first
    // match in the printer's order wins.
    for (const PrinterPaper &paper : capabilities.Papers)
        if (TqzPageSettings::LengthsMatch(paper.Width, FPageSettings->PageWidth())
            && TqzPageSettings::LengthsMatch(paper.Height, FPageSettings->PageHeight())) {
            FWinPaperSize = paper.Code;
            FWinPaperName = paper.Name;
            FWinPaperMetric = QPoint(paper.Width, paper.Height);
            break;
        }
    return int(capabilities.Papers.size());
}

// Works from the page settings alone; when no known size has these measures, the stored kind is
// answered.
TqzPageSettings::TPaperSize TqzPrinter::GetPaperSize() const
{
    return TqzPageSettings::FindPaperSize(FPageSettings->PageWidth(), FPageSettings->PageHeight())
        .value_or(FPageSettings->PageSize());
}

quint16 TqzPrinter::GetWinPaperSize() const
{
    const PrinterCapabilities capabilities = capabilitiesOf(*this);
    if (capabilities.DefaultPaper < 0)
        return 0;
    // DefaultPaper is a position in Papers, not a code: 2 means the code of the third paper.
    return capabilities.Papers.at(capabilities.DefaultPaper).Code;
}

void TqzPrinter::SetPageSizeFromPrinter()
{
    // Both lengths are fetched before either is written, so an unsupported code raises with the
    // page settings unchanged.
    const QPoint metrics = GetPaperMetrics(GetWinPaperSize());
    FPageSettings->SetPageWidth(metrics.x());
    FPageSettings->SetPageHeight(metrics.y());
}

void TqzPrinter::SetPageSettingsFromPaperSize(quint16 Value)
{
    const QPoint metrics = GetPaperMetrics(Value);
    const std::optional<TqzPageSettings::TPaperSize> kind = TqzPageSettings::FindPaperSize(metrics.x(), metrics.y());
    if (kind) {
        FPageSettings->SetPageSize(*kind);
        return;
    }
    // The kind is set before the lengths, so the printer's measures are what is written last.
    FPageSettings->SetPageSize(TqzPageSettings::psCustom);
    FPageSettings->SetPageWidth(metrics.x());
    FPageSettings->SetPageHeight(metrics.y());
}

bool TqzPrinter::GetDuplexSupport() const
{
    return capabilitiesOf(*this).Duplex;
}

int TqzPrinter::GetMaxCopies() const
{
    return PrintersInstalled() ? capabilitiesOf(*this).MaxCopies : 0;
}

// Width and height are maximised separately, so the result need not be a real paper: 2100 by 2970
// and 2970 by 2100 give 2970 by 2970. No papers give 0 by 0.
QPoint TqzPrinter::GetMaxExtent() const
{
    QPoint extent;
    for (const PrinterPaper &paper : capabilitiesOf(*this).Papers)
        extent = QPoint(std::max(extent.x(), paper.Width), std::max(extent.y(), paper.Height));
    return extent;
}

QPoint TqzPrinter::GetMinExtent() const
{
    const PrinterCapabilities capabilities = capabilitiesOf(*this);
    if (capabilities.Papers.isEmpty())
        return QPoint();
    // Starts from the first paper because a zero start would win every minimum; the empty check
    // above must therefore stay ahead of it.
    QPoint extent(capabilities.Papers.first().Width, capabilities.Papers.first().Height);
    for (const PrinterPaper &paper : capabilities.Papers)
        extent = QPoint(std::min(extent.x(), paper.Width), std::min(extent.y(), paper.Height));
    return extent;
}

// The rectangle holds four margin widths, not corner coordinates. It is all zero when no paper
// matches the page size.
TRect TqzPrinter::GetOffset() const
{
    const PrinterCapabilities capabilities = capabilitiesOf(*this);
    for (const PrinterPaper &paper : capabilities.Papers)
        if (TqzPageSettings::LengthsMatch(paper.Width, FPageSettings->PageWidth())
            && TqzPageSettings::LengthsMatch(paper.Height, FPageSettings->PageHeight()))
            return TRect{paper.MarginLeft, paper.MarginTop, paper.MarginRight, paper.MarginBottom};
    return TRect{};
}

// Appends without clearing, so Names and Codes line up by position only if they had equal lengths
// on entry. The answer counts the printer's papers, not the entries in Names.
int TqzPrinter::GetSupportedPaperNames(QStringList &Names, QList<quint16> *Codes) const
{
    const PrinterCapabilities capabilities = capabilitiesOf(*this);
    for (const PrinterPaper &paper : capabilities.Papers) {
        Names.append(paper.Name);
        if (Codes)
            Codes->append(paper.Code);
    }
    return int(capabilities.Papers.size());
}

// Same appending contract as GetSupportedPaperNames, for the paper sources.
int TqzPrinter::GetSupportedBins(QStringList &Names, QList<quint16> *Codes) const
{
    const PrinterCapabilities capabilities = capabilitiesOf(*this);
    for (const PrinterBin &bin : capabilities.Bins) {
        Names.append(bin.Name);
        if (Codes)
            Codes->append(bin.Code);
    }
    return int(capabilities.Bins.size());
}

int TqzPrinter::GetSupportedResolutions(QStringList &Names) const
{
    const QStringList resolutions = capabilitiesOf(*this).Resolutions;
    Names.append(resolutions);
    return int(resolutions.size());
}

// Replaces the earlier hook; an empty function turns the dialog off again.
void TqzPrinter::InstallPropertiesDialog(std::function<bool(TqzPrinter &)> Dialog)
{
    propertiesDialog() = std::move(Dialog);
}

void TqzPrinter::PrinterPropertiesDialog()
{
    // Calling an empty std::function would throw, hence the second test. The hook's bool result is
    // not passed on.
    if (PrintersInstalled() && propertiesDialog())
        propertiesDialog()(*this);
}
