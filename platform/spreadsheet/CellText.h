#pragma once

#include "core/values/RegionalSettings.h"
#include "platform/spreadsheet/SheetCell.h"

#include <QString>

// A cell as text: numbers in their shortest form that reads back to the
// same value, with the regional decimal separator; date-times as the
// regional short date, followed by the long time when the time of day is
// not midnight; Booleans "TRUE" and "FALSE"; texts and error values as
// they are; an empty cell as the empty text.
QString CellText(const SheetCell &Cell, const RegionalSettings &Settings = RegionalSettings::program());
