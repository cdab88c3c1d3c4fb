#pragma once

#include "platform/spreadsheet/ZipPackage.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

// A workbook's calculation chain lists the cells that hold formulas; once a
// formula cell became a text, the chain would name a cell without one and
// spreadsheet programs would call the file damaged. Spreadsheet programs
// rebuild a missing chain, so it is dropped instead: its part goes to
// Removed, and the relationship to it and its content type leave the parts
// that name them, which go to Replaced (a part already in Replaced is
// edited there).
void DropCalculationChain(const ZipPackage &Package, QHash<QString, QByteArray> &Replaced, QStringList &Removed);
