#pragma once

#include "platform/spreadsheet/SheetCell.h"
#include "platform/spreadsheet/SpreadsheetSettings.h"

#include <QString>

// Reads every worksheet of a binary Excel 97-2003 workbook (.xls) through
// FreeXL: text, numbers, and dates, date-times and times as date-times.
// The library does not tell Boolean cells from numbers (they read as 1 and
// 0) and reports no error cells as errors. Raises with a message for a file
// it cannot read, a protected one, or one past the cell limit.
Workbook ReadXlsWorkbook(const QString &FileName,
                         const SpreadsheetSettings &Limits = SpreadsheetSettings::program());
