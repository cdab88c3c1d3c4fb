#pragma once

#include "platform/printing/PrinterCapabilities.h"

class TqzPageSettings;

// Between the page settings and a printer's papers.
namespace PrinterPaperChoice {

// The index of the printer's first paper whose size matches the page
// settings' (portrait, within the page settings' tolerance); -1 when none.
int MatchingPaper(const PrinterCapabilities &Capabilities, const TqzPageSettings &Settings);

// Takes a printer's paper into the page settings: the first paper kind of
// the table that matches its size, else a custom page of its size.
void ApplyPaper(TqzPageSettings &Settings, const PrinterPaper &Paper);

} // namespace PrinterPaperChoice
