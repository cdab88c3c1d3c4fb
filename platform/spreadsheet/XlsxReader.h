#pragma once

#include "platform/spreadsheet/SheetCell.h"
#include "platform/spreadsheet/SpreadsheetSettings.h"

#include <QString>

// Reads every worksheet of an Office Open XML workbook (.xlsx): the
// package's relationships lead to the workbook, its sheets (in workbook
// order), shared strings and styles. Cells keep their typed values: shared
// and inline strings (rich-text runs joined), numbers, Booleans, errors,
// the cached value of a formula (a formula without one is empty), and
// numbers whose format shows a date as date-times (in the workbook's date
// system). Raises with a message for a file that is not such a package, is
// cut short or damaged, or is past the limits of Limits.
Workbook ReadXlsxWorkbook(const QString &FileName,
                          const SpreadsheetSettings &Limits = SpreadsheetSettings::program());
