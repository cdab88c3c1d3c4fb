#pragma once

#include "core/values/Variant.h"

#include <QList>
#include <QString>

// What a cell of a worksheet holds.
enum class TCellKind {
    Empty,
    Number,   // Value: a Float
    Text,     // Value: text
    Boolean,  // Value: a Boolean
    DateTime, // Value: a date-time (days since 1899-12-30)
    Error,    // Value: the error's text ("#DIV/0!", "#N/A" ...)
};

struct SheetCell
{
    TCellKind Kind = TCellKind::Empty;
    Variant Value;
};

// One worksheet: its name and its cells row by row from the first row and
// column (A1); rows may be shorter than others, missing cells are empty.
struct Worksheet
{
    QString Name;
    // The package part that holds the sheet (.xlsx only).
    QString Part;
    QList<QList<SheetCell>> Rows;

    // The cell at a zero-based row and column; empty outside the rows.
    SheetCell Cell(int Row, int Column) const
    {
        if (Row < 0 || Row >= Rows.size() || Column < 0 || Column >= Rows.at(Row).size())
            return SheetCell();
        return Rows.at(Row).at(Column);
    }
};

// The sheets of a workbook in their order.
using Workbook = QList<Worksheet>;
