#pragma once

#include "core/values/Variant.h"
#include "platform/data/TFieldDefs.h"
#include "platform/spreadsheet/SheetCell.h"

#include <QList>
#include <QString>

// A worksheet as a table: the name is the sheet's with "$" after it; the
// first row gives the column names (an empty one is "F" + its column
// number, a name used before gets the first free number after it); the
// cells below give the types: a column of numbers only is Float, of dates
// only DateTime, of Booleans only Boolean, anything else (text, errors, a
// mix, nothing) text, and then every value is kept as its text.
// An empty sheet has one column, "F1".
struct WorksheetTable
{
    QString TableName;
    TFieldDefs FieldDefs;
    QList<QList<Variant>> Rows;

    static WorksheetTable FromSheet(const Worksheet &Sheet);
};

// A cell's value as text in a text column: numbers in the shortest form
// that reads back the same with "." as decimal point, date-times as
// "yyyy-mm-dd hh:nn:ss" (the time left out at midnight), Booleans as
// "TRUE" or "FALSE", errors as their text.
QString WorksheetCellText(const SheetCell &Cell);
