/*
 * Holds the texts of the print dialog, the progress window, the preview window and the printer
 * properties dialog as constants, grouped by window. They are inline variables, so the files that
 * include them share one object per text and need no source file to define it. In a button's text
 * an ampersand marks the letter that Qt turns into its Alt shortcut.
 */
#pragma once

#include <QString>

// Captions of the report engine's dialogs.
namespace PreviewTexts {

// Print dialog of the preview
inline const QString PrintCaption = QStringLiteral("Print");
inline const QString PrinterGroup = QStringLiteral("Printer");
inline const QString PrinterNameLabel = QStringLiteral("Name:");
inline const QString PropertiesButton = QStringLiteral("Properties...");
inline const QString PrintRangeGroup = QStringLiteral("Print range");
inline const QString RangeAll = QStringLiteral("All");
inline const QString RangeCurrentPage = QStringLiteral("Current page");
inline const QString RangePages = QStringLiteral("Pages");
// The print dialog returns the typed pages unparsed, so this hint has to agree with the code that
// reads them.
inline const QString RangeHelp =
    QStringLiteral("Enter page numbers and/or page ranges separated by commas (example: 1,5,6,9-11)");
inline const QString CopiesGroup = QStringLiteral("Copies");
inline const QString NumberOfCopies = QStringLiteral("Number of copies:");
inline const QString Collate = QStringLiteral("Collate");
// Stays hidden until PrepareExport turns the print dialog into an export dialog.
inline const QString OpenDocument = QStringLiteral("Open document");
inline const QString PrintButton = QStringLiteral("&Print");
// Used for both export buttons. It shares Alt+P with the print button, which PrepareExport hides
// before it shows one of these.
inline const QString ExportButton = QStringLiteral("Ex&port");
inline const QString CancelButton = QStringLiteral("&Cancel");
// This and the next text replace the print dialog's title when it is used for an export.
inline const QString ExportToPdf = QStringLiteral("Export to PDF");
inline const QString ExportToJpg = QStringLiteral("Export to JPG");

// Progress window of report scripts
inline const QString DelamCaption = QStringLiteral("Delam...");
// The source must be read as UTF-8 for the accented letter to come out right.
inline const QString DelamCancelButton = QStringLiteral("&Prekliči");

// Preview window
inline const QString PrinterNotAssigned = QStringLiteral("Printer not assigned");
inline const QString PreviewCaption = QStringLiteral("Preview");
inline const QString ZoomIn = QStringLiteral("Zoom in");
inline const QString ZoomOut = QStringLiteral("Zoom out");
inline const QString PageWidth = QStringLiteral("Page width");
inline const QString WholePage = QStringLiteral("Whole page");
inline const QString First = QStringLiteral("First");
inline const QString Prior = QStringLiteral("Prior");
inline const QString Next = QStringLiteral("Next");
inline const QString Last = QStringLiteral("Last");
inline const QString HideRuler = QStringLiteral("Hide ruler");
inline const QString ShowRuler = QStringLiteral("Show ruler");
inline const QString HideGrid = QStringLiteral("Hide grid");
inline const QString ShowGrid = QStringLiteral("Show grid");
inline const QString HideMargins = QStringLiteral("Hide margins");
inline const QString ShowMargins = QStringLiteral("Show margins");
inline const QString PrintHint = QStringLiteral("Print");
inline const QString SendByEmail = QStringLiteral("Send by email");
inline const QString Close = QStringLiteral("Close");
inline const QString Page = QStringLiteral("Page");
inline const QString Of = QStringLiteral("of");
inline const QString Millimetres = QStringLiteral("mm");
// This and the next two texts form the status bar's legend, in red, green and blue. They are drawn
// side by side, so a longer text pushes the following ones to the right.
inline const QString PrintingArea = QStringLiteral("Printing area");
inline const QString Margins = QStringLiteral("Margins");
inline const QString HeaderAndFooter = QStringLiteral("Header and footer");
// Qt's file dialogs read the pattern from the parentheses, so a translation may change only the
// words before them.
inline const QString PdfFilter = QStringLiteral("Adobe PDF (*.pdf)");
inline const QString JpegFilter = QStringLiteral("JPEG (*.jpg)");

// Printer properties dialog (ours: the print system has no driver dialog)
inline const QString PropertiesCaption = QStringLiteral("Printer properties");
inline const QString PaperLabel = QStringLiteral("Paper:");
inline const QString TwoSided = QStringLiteral("Print on both sides");
inline const QString OkButton = QStringLiteral("OK");

} // namespace PreviewTexts
