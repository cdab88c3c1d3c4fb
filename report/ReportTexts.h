/*
 * Gathers the fixed strings of the report engine as named constants, so that a text is changed in
 * one place. Each constant is an inline variable, which gives the whole program one object however
 * many files include the header, and QStringLiteral stores the characters at compile time. Texts
 * holding %1, %2 or %3 are templates for QString::arg. Not every entry is a message: name
 * prefixes, a page tag and script names stand here too, so their exact characters matter beyond
 * the wording.
 */
#pragma once

#include <QString>

// The user-facing texts of the report engine, exactly as users and stored
// layouts know them.
namespace ReportTexts {

// Band and element order
inline const QString MoreThanOneHeader = QStringLiteral("More than one header on the same band.");
inline const QString MoreThanOneFooter = QStringLiteral("More than one footer on the same band.");

// Page ranges: the platform's string-to-integer conversion error
inline const QString NotAValidInteger = QStringLiteral("'%1' is not a valid integer value");

// Paper kinds, in the order of TPaperSize
inline const QString PaperA4 = QStringLiteral("A4");
// The paper names are separate constants, not an array, so nothing here ties a text to its
// enumerator. Code that maps a paper size to its name has to pair the two itself, also when a size
// is added.
inline const QString PaperA5 = QStringLiteral("A5");
inline const QString PaperA3 = QStringLiteral("A3");
inline const QString PaperFanfold = QStringLiteral("Fanfold 210 x 12\"");
inline const QString PaperLetter = QStringLiteral("Letter 8.5 x 11 in");
inline const QString PaperLegal = QStringLiteral("Legal 8.5 x 14 in");
inline const QString PaperCustom = QStringLiteral("Custom size");

// Direct PDF document
inline const QString PdfCannotWrite = QStringLiteral("Cannot write the PDF file %1.");
inline const QString PdfNotBegun = QStringLiteral("The PDF document has not been begun.");

// Exports of recorded pages
inline const QString JpegCannotWrite = QStringLiteral("Cannot write the JPEG file %1: %2");

// Page printer and replay of recorded pages
inline const QString CanvasNotAccessible = QStringLiteral("Canvas not accessible if printing not in progress.");
inline const QString CanvasIndexOutOfBounds = QStringLiteral("Canvas index out of bounds (%d)");
inline const QString CantResetPrinter = QStringLiteral("Can't reset printer while printing in progress.");
inline const QString OnPrintNotAssigned = QStringLiteral("OnPrint method not assigned.");
// The class and method names are ordinary characters of the text, so renaming either in the code
// does not change the message.
inline const QString PreparePageOutOfBounds = QStringLiteral("TqzPrinter.PreparePage (Page index out of bounds).");
inline const QString NoPrintersInstalled = QStringLiteral("No printers installed");
inline const QString UnsupportedPaperSize = QStringLiteral("GetPaperMetrics: Unsupported paper size (%1)");
inline const QString UnknownPaperSize = QStringLiteral("Unknown paper size (%1)");
inline const QString SwapFilePrefix = QStringLiteral("qzPrinter");
inline const QString MetafileNotLoaded = QStringLiteral("Metafile not loaded");
// The platform's list index error
inline const QString ListIndexOutOfBounds = QStringLiteral("List index out of bounds (%1)");
inline const QString CurrentPageRange = QStringLiteral("C");

// Report component, layout and page
inline const QString CantFindPage = QStringLiteral("Can't find TqzrPage");
inline const QString CantFindDataset = QStringLiteral("Can't find dataset with name %1.");
inline const QString ComponentNameExists = QStringLiteral("A component named %1 already exists");
// The component system's error for a name that is not an identifier
inline const QString InvalidComponentName = QStringLiteral("'%1' is not a valid component name");
// Scripts address the page printer by this name, as in PRINTER.Canvas; it is part of what scripts
// contain, not a wording to translate.
inline const QString PrinterGlobal = QStringLiteral("PRINTER");
inline const QString BandNotOnPage = QStringLiteral("%1 is not on a page.");

// Elements
inline const QString ControlNotOnBand = QStringLiteral("Control %1 is not on a band.");
inline const QString CircularLinks = QStringLiteral("Circural references.");
// %1 is the label that was to be linked and %2 what already holds it; swapping the arguments gives
// a well-formed but false message.
inline const QString LabelAlreadyLinked = QStringLiteral("Label %1 is already linked by %2");
inline const QString ElementDatasetNotAssigned = QStringLiteral("Dataset not assigned");
inline const QString ExprLabelLogLine = QStringLiteral("PrepareForPrint Name=%1, Expression=%2");
// What a barcode element shows in the designer while it has no text
inline const QString BarcodeSample = QStringLiteral("123456789");
// A rich-text element's file that cannot be read: its name and the reason
inline const QString CannotOpenFile = QStringLiteral("Cannot open file %1: %2");

// Layout checks of bands
inline const QString GroupBaseNeedsGroup
    = QStringLiteral("Band %1 is GroupBase band. You must put Group band on GroupBase band.");
inline const QString GroupBaseWithControls
    = QStringLiteral("Band %1 is GroupBase band. You can't put controls on GroupBase band.");
inline const QString GroupNeedsGroupBase
    = QStringLiteral("Band %1 is Group band. You must put Group band on GroupBase band.");
inline const QString GroupExprNotAssigned = QStringLiteral("Can't use group band if GroupExpr not assigned.");

// The report run
inline const QString CompilingFailed = QStringLiteral("Compiling failed\r\n");
// Like CompilingFailed it ends with a line break, so that details appended to it begin on their
// own line.
inline const QString ExecuteFailed = QStringLiteral("Execute failed\r\n");
inline const QString MethodNotImplementedCall = QStringLiteral("%1 calls method %2 which is not implemented.");
inline const QString ErrorInFunction = QStringLiteral("Error in function %1 line %2\r\n%3");
inline const QString NotInDebugMode = QStringLiteral("Report is not in debug mode");
// The square brackets belong to the tag. A plain string search finds them, but a regular
// expression would read them as a character class unless they are escaped.
inline const QString PageCountTag = QStringLiteral("[PageCount]");
inline const QString LogGroup = QStringLiteral("qzReport");
// With chained arg calls a subject of 5%2 would turn the text into Subject=5%2, Keywords=%2, and
// the keywords would then replace both markers.
inline const QString PrintLogLine = QStringLiteral("Print. Subject=%1, Keywords=%2");
inline const QString PreviewNotAvailable = QStringLiteral("The print preview is not available in this program.");
// Has no marker: the trailing space separates the text from a printer name appended to it.
inline const QString CantFindPrinter = QStringLiteral("Can't find printer ");

// Report datasets
inline const QString FirstNotImplemented = QStringLiteral("First not implemented.");
inline const QString LastNotImplemented = QStringLiteral("Last not implemented.");
inline const QString NextNotImplemented = QStringLiteral("Next not implemented.");
inline const QString PriorNotImplemented = QStringLiteral("Prior not implemented.");
inline const QString MethodNotImplemented = QStringLiteral("This method in is not implemented.");
inline const QString EofNotImplemented = QStringLiteral("Eof not implemented.");
inline const QString BofNotImplemented = QStringLiteral("Bof not implemented.");
inline const QString NullValueNotImplemented = QStringLiteral("NulValue not implemented.");
inline const QString ValueNotImplemented = QStringLiteral("Value not implemented.");
inline const QString DisplayTextNotImplemented = QStringLiteral("DisplayText not implemented.");
inline const QString GetPictureNotImplemented = QStringLiteral("GetPicture not implemented.");
inline const QString GetRTFNotImplemented = QStringLiteral("GetRTF not implemented.");
// Unlike ElementDatasetNotAssigned, which is the bare complaint, this one starts with the name of
// whatever lacks its dataset, so the caller must supply %1.
inline const QString DatasetNotAssigned = QStringLiteral("%1: Dataset not assigned.");

// Report variables and report functions
inline const QString CantFindVariable = QStringLiteral("Can't find variable with name %1.");
inline const QString ReportFunctionGroup = QStringLiteral("Report");
inline const QString VarValueParamName = QStringLiteral("variable name");

// Pictures
// Names starting so (letter case counts) are fetched over HTTP.
inline const QString WebPicturePrefix = QStringLiteral("http");
inline const QString WebPictureUserAgent
    = QStringLiteral("Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0");

// Script bindings, function library and progress window
inline const QString ErrorActiveBar = QStringLiteral("ErrorActiveBar");
inline const QString ErrorLabelCaption = QStringLiteral("ErrorLabelCaption");
inline const QString AskCancelQuestion = QStringLiteral("Ali prekinem operacijo?");
inline const QString CmdCannotStart = QStringLiteral("Cannot run %1");

} // namespace ReportTexts
