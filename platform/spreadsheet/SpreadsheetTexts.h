/*
 * Holds the message texts in two layers: some are whole messages, others only a reason that is
 * placed in one of them. For a lost workbook part, PartMissing is filled first and its text then
 * becomes %2 of NotAWorkbook.
 */
#pragma once

#include <QString>

// Messages of the spreadsheet reader; %1 and %2 are filled in by the caller.
namespace SpreadsheetTexts {

// File name and reason are passed in one arg call, which fills both at once; a "%2" inside a file
// name is therefore not taken for a place to fill.
inline const QString CannotOpen = QStringLiteral("Cannot open the spreadsheet \"%1\": %2");
inline const QString UnknownExtension = QStringLiteral("\"%1\" is not a .xls or .xlsx file");
inline const QString NotAWorkbook = QStringLiteral("\"%1\" is not a workbook: %2");
inline const QString PartMissing = QStringLiteral("the part \"%1\" is missing");
inline const QString PartTooLarge
    = QStringLiteral("the part \"%1\" unpacks to more than %2 bytes (setting MaxSpreadsheetPartBytes)");
inline const QString TooManyCells
    = QStringLiteral("the workbook holds more than %1 cells (setting MaxSpreadsheetCells)");
inline const QString PartDamaged = QStringLiteral("the part \"%1\" cannot be read");
inline const QString BadXml = QStringLiteral("the part \"%1\" is not well-formed XML: %2");
inline const QString BadCellReference = QStringLiteral("the cell reference \"%1\" is not valid");
// The number is the FreeXL result code as it came.
inline const QString XlsError = QStringLiteral("the .xls reader answered error %1");

// Messages of the workbook that is changed and saved.
inline const QString TooManyEntries = QStringLiteral("the package holds more than %1 entries");
inline const QString CannotWritePackage = QStringLiteral("Cannot write the spreadsheet package (zip error %1)");
inline const QString CannotSave = QStringLiteral("Cannot save the spreadsheet \"%1\": %2");
inline const QString XlsSaveNotSupported = QStringLiteral("Saving .xls files is not supported; save as .xlsx");
inline const QString SheetIndexOutOfRange = QStringLiteral("Sheet index %1 out of range");
// Filled by two arg calls in a row: the first fills the lowest number, so the column must come
// before the row.
inline const QString CellOutOfRange = QStringLiteral("Cell at col %1 row %2 is out of range");

} // namespace SpreadsheetTexts
