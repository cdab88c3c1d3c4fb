#pragma once

#include "platform/spreadsheet/SheetCell.h"

#include <QByteArray>
#include <QList>

// A minimal .xlsx package holding the given sheets with their cells (texts
// inline, numbers, Booleans, error values, date-times as day numbers of the
// 1900 system in a date format). Each sheet's Part is set to the part that
// holds it. With one empty sheet it is the package of a new workbook.
QByteArray BuiltInWorkbookPackage(QList<Worksheet> &Sheets);
