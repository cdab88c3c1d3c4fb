#pragma once

#include "platform/spreadsheet/SheetCell.h"
#include "platform/spreadsheet/SpreadsheetSettings.h"

#include <QString>

// The worksheets of a spreadsheet file, read by its extension (letter case
// ignored): ".xlsx" as an Office Open XML package, ".xls" as a binary
// workbook. Any other extension raises.
Workbook ReadWorkbook(const QString &FileName, const SpreadsheetSettings &Limits = SpreadsheetSettings::program());
