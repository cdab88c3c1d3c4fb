/*
 * Finds the printer's paper for given page settings, and sets page settings from a printer's
 * paper.
 */
#include "report/preview/PrinterPaperChoice.h"

#include "report/TqzPageSettings.h"

namespace PrinterPaperChoice {

int MatchingPaper(const PrinterCapabilities &Capabilities, const TqzPageSettings &Settings)
{
    for (qsizetype i = 0; i < Capabilities.Papers.size(); ++i) {
        const PrinterPaper &paper = Capabilities.Papers.at(i);
        if (TqzPageSettings::LengthsMatch(paper.Width, Settings.PageWidth())
            && TqzPageSettings::LengthsMatch(paper.Height, Settings.PageHeight()))
            return int(i);
    }
    return -1;
}

void ApplyPaper(TqzPageSettings &Settings, const PrinterPaper &Paper)
{
    const std::optional<TqzPageSettings::TPaperSize> kind = TqzPageSettings::FindPaperSize(Paper.Width, Paper.Height);
    // A match on psCustom counts as no match, because that kind does not fix a size; the paper's
    // own width and height are then stored.
    if (kind && *kind != TqzPageSettings::psCustom) {
        Settings.SetPageSize(*kind);
        return;
    }
    Settings.SetPageSize(TqzPageSettings::psCustom);
    Settings.SetPageWidth(Paper.Width);
    Settings.SetPageHeight(Paper.Height);
}

} // namespace PrinterPaperChoice
