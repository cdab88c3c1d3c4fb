/*
 * Finds a printer's paper by its Windows code.
 */
#include "platform/printing/PrinterCapabilities.h"

const PrinterPaper *PrinterCapabilities::PaperOfCode(quint16 Code) const
{
    // The first match wins; user-defined papers can share one code.
    for (const PrinterPaper &paper : Papers)
        if (paper.Code == Code)
            return &paper;
    return nullptr;
}
