/*
 * Asks CUPS which printers exist and what one of them can do, and turns the answers into the
 * program's own units and Windows codes. ReadInstalledPrinters stands alone.
 * ReadPrinterCapabilities opens one CupsDestination and passes it with one result through four
 * readers, which fill separate fields and do not depend on each other's order. An attribute the
 * printer does not report leaves its field at the default instead of raising an error.
 */
#include "platform/printing/CupsPrinters.h"

#include "platform/printing/CupsDestination.h"
#include "platform/printing/WindowsPaperCodes.h"

#include <cups/cups.h>

#include <algorithm>

namespace {

// Hundredths of a millimetre to tenths, halves to the even neighbour.
int tenths(int hundredths)
{
    // For non-negative lengths: 125 is 12 with rest 5 and stays at 12, 135 goes from 13 to 14, and
    // 126 goes to 13.
    const int whole = hundredths / 10;
    const int rest = hundredths % 10;
    if (rest > 5 || (rest == 5 && whole % 2 == 1))
        return whole + 1;
    return whole;
}

int dotsPerInch(int value, ipp_res_t units)
{
    // A printer reporting 118 dots per centimetre gives 299.72, which becomes 300; adding 0.5
    // before the cut rounds to the nearest.
    return units == IPP_RES_PER_CM ? int(value * 2.54 + 0.5) : value;
}

void readResolution(const CupsDestination &printer, PrinterCapabilities &result)
{
    ipp_attribute_t *preferred =
        cupsFindDestDefault(printer.Http(), printer.Dest(), printer.Info(), "printer-resolution");
    if (preferred && ippGetValueTag(preferred) == IPP_TAG_RESOLUTION) {
        int y = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int x = ippGetResolution(preferred, 0, &y, &units);
        result.PixelsPerInchX = dotsPerInch(x, units);
        result.PixelsPerInchY = dotsPerInch(y, units);
    }
    ipp_attribute_t *supported =
        cupsFindDestSupported(printer.Http(), printer.Dest(), printer.Info(), "printer-resolution");
    if (!supported || ippGetValueTag(supported) != IPP_TAG_RESOLUTION)
        return;
    for (int i = 0; i < ippGetCount(supported); ++i) {
        int y = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int x = ippGetResolution(supported, i, &y, &units);
        result.Resolutions.append(
            QStringLiteral("%1x%2").arg(dotsPerInch(x, units)).arg(dotsPerInch(y, units)));
    }
}

PrinterPaper paperOf(const CupsDestination &printer, cups_size_t &size)
{
    PrinterPaper paper;
    paper.Media = QString::fromUtf8(size.media);
    paper.Width = tenths(size.width);
    paper.Height = tenths(size.length);
    // An A4 sheet comes as 21000 by 29700 hundredths, so 2100 by 2970 here, which is code 9 and
    // the name A4. A size outside the table gets UserDefinedPaper, whose name is empty, and takes
    // the print system's own wording below.
    paper.Code = WindowsPaperCodes::PaperCode(paper.Width, paper.Height);
    paper.Name = WindowsPaperCodes::PaperName(paper.Code);
    if (paper.Name.isEmpty()) {
        const char *localized = cupsLocalizeDestMedia(printer.Http(), printer.Dest(), printer.Info(),
                                                      CUPS_MEDIA_FLAGS_DEFAULT, &size);
        paper.Name = QString::fromUtf8(localized ? localized : size.media);
    }
    paper.MarginLeft = tenths(size.left);
    paper.MarginTop = tenths(size.top);
    paper.MarginRight = tenths(size.right);
    paper.MarginBottom = tenths(size.bottom);
    return paper;
}

void readPapers(const CupsDestination &printer, PrinterCapabilities &result)
{
    const int count = cupsGetDestMediaCount(printer.Http(), printer.Dest(), printer.Info(), CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        cups_size_t size{};
        if (!cupsGetDestMediaByIndex(printer.Http(), printer.Dest(), printer.Info(), i, CUPS_MEDIA_FLAGS_DEFAULT,
                                     &size))
            continue;
        const PrinterPaper paper = paperOf(printer, size);
        // Borderless and other variants of one paper name it once.
        const bool known = std::any_of(result.Papers.cbegin(), result.Papers.cend(),
                                       [&](const PrinterPaper &p) { return p.Media == paper.Media; });
        if (!known)
            result.Papers.append(paper);
    }
    // The printer's own default (the library's answer falls back on this
    // machine's locale).
    ipp_attribute_t *preferred = cupsFindDestDefault(printer.Http(), printer.Dest(), printer.Info(), CUPS_MEDIA);
    // Without a default, or with one that is not a string, media is null, the loop is skipped and
    // DefaultPaper stays -1. It also stays -1 when the named paper is not in the list read above.
    const char *media = preferred ? ippGetString(preferred, 0, nullptr) : nullptr;
    for (qsizetype i = 0; media && i < result.Papers.size(); ++i)
        if (result.Papers.at(i).Media == QString::fromUtf8(media))
            result.DefaultPaper = int(i);
}

void readBins(const CupsDestination &printer, PrinterCapabilities &result)
{
    ipp_attribute_t *sources =
        cupsFindDestSupported(printer.Http(), printer.Dest(), printer.Info(), CUPS_MEDIA_SOURCE);
    if (!sources)
        return;
    for (int i = 0; i < ippGetCount(sources); ++i) {
        const char *source = ippGetString(sources, i, nullptr);
        if (!source)
            continue;
        const char *localized =
            cupsLocalizeDestValue(printer.Http(), printer.Dest(), printer.Info(), CUPS_MEDIA_SOURCE, source);
        PrinterBin bin;
        bin.Source = QString::fromUtf8(source);
        bin.Name = QString::fromUtf8(localized ? localized : source);
        // The position in the printer's list serves sources outside the table: the third one, with
        // i at 2, gets 258. The code of such a source changes if the printer lists its sources in
        // another order.
        bin.Code = WindowsPaperCodes::BinCode(bin.Source, i);
        result.Bins.append(bin);
    }
}

void readCopiesAndSides(const CupsDestination &printer, PrinterCapabilities &result)
{
    result.Duplex = cupsCheckDestSupported(printer.Http(), printer.Dest(), printer.Info(), CUPS_SIDES,
                                           CUPS_SIDES_TWO_SIDED_PORTRAIT) != 0;
    ipp_attribute_t *copies = cupsFindDestSupported(printer.Http(), printer.Dest(), printer.Info(), CUPS_COPIES);
    // Only a range such as 1 to 99 has an upper bound to read; without one MaxCopies stays 1.
    if (copies && ippGetValueTag(copies) == IPP_TAG_RANGE) {
        int upper = 1;
        ippGetRange(copies, 0, &upper);
        result.MaxCopies = upper;
    }
}

} // namespace

InstalledPrinters ReadInstalledPrinters()
{
    InstalledPrinters result;
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        // An instance is a named set of saved options for a queue, not a printer of its own;
        // taking it would repeat the queue's name.
        if (dests[i].instance)
            continue;
        // The index is counted in Names, not in dests, since skipped instances shift the two: with
        // a, a/draft and b, the default b is at 2 in dests but at 1 in Names.
        if (dests[i].is_default)
            result.DefaultIndex = int(result.Names.size());
        result.Names.append(QString::fromUtf8(dests[i].name));
    }
    cupsFreeDests(count, dests);
    return result;
}

PrinterCapabilities ReadPrinterCapabilities(const QString &Name)
{
    const CupsDestination printer(Name);
    PrinterCapabilities result;
    readResolution(printer, result);
    readPapers(printer, result);
    readBins(printer, result);
    readCopiesAndSides(printer, result);
    return result;
}
