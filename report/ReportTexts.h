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
inline const QString PaperA5 = QStringLiteral("A5");
inline const QString PaperA3 = QStringLiteral("A3");
inline const QString PaperFanfold = QStringLiteral("Fanfold 210 x 12\"");
inline const QString PaperLetter = QStringLiteral("Letter 8.5 x 11 in");
inline const QString PaperLegal = QStringLiteral("Legal 8.5 x 14 in");
inline const QString PaperCustom = QStringLiteral("Custom size");

// Direct PDF document
inline const QString PdfCannotWrite = QStringLiteral("Cannot write the PDF file %1.");
inline const QString PdfNotBegun = QStringLiteral("The PDF document has not been begun.");

} // namespace ReportTexts
