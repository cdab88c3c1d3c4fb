#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <utility>

// A cell position counted from 0: row, then column (the order of a sheet).
using CellPosition = std::pair<int, int>;

// The column letters of a column counted from 0 ("A", "Z", "AA" ...).
QString ColumnLetters(int Column);

// Writes texts into the XML of a worksheet part and answers the new part.
// Every written cell becomes an inline-string cell that keeps its style;
// rows and cells are added in sheet order where missing, and the sheet's
// dimension grows to cover them. Everything else of the part is kept as it
// was. The part is parsed without entities of its own (a document type
// declaration is passed over). FormulaReplaced tells whether a written cell
// held a formula. Raises with PartName for a part that is not a worksheet.
QByteArray WriteCellTexts(const QByteArray &SheetXml, const std::map<CellPosition, QString> &Texts,
                          const QString &PartName, bool *FormulaReplaced = nullptr);
