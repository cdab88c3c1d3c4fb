#pragma once

#include "platform/spreadsheet/SheetCell.h"
#include "platform/spreadsheet/SheetPartEditor.h"
#include "platform/spreadsheet/ZipPackage.h"

#include <QString>

#include <map>

// A workbook held in memory to read and write cells as texts, by sheet
// index, column and row, all counted from 0.
//
// It is loaded through the spreadsheet reader (.xlsx and .xls) and saved
// as .xlsx: only the sheet parts that received texts are rewritten, every
// other entry of the package is copied as it was stored. A workbook read
// from .xls is first made a built-in package of its cells. Saving goes
// through a temporary file that replaces the target only when complete.
class SpreadsheetWorkbook
{
public:
    // A new workbook of one empty sheet.
    SpreadsheetWorkbook();

    // Starts afresh with one empty sheet.
    void Create();
    // Replaces the workbook with the file's. Raises for a missing or
    // unreadable file, an extension other than .xlsx or .xls, a package
    // past its bounds (ZipPackage) or a damaged workbook.
    void LoadFromFile(const QString &FileName);
    // Writes the workbook to the file; .xlsx only. Raises for .xls
    // ("Saving .xls files is not supported; save as .xlsx"), another
    // extension, or a file that cannot be written.
    void SaveToFile(const QString &FileName);

    int SheetCount() const { return int(m_sheets.size()); }
    // The text of a cell (CellText), with the texts written since loading.
    QString CellText(int Sheet, int Column, int Row) const;
    // Raises "Sheet index %d out of range" for a sheet the workbook does
    // not have and a message for a column or row outside a sheet's bounds.
    void SetCellText(int Sheet, int Column, int Row, const QString &Text);

    // Whether texts were written since the last load or save.
    bool Modified() const { return !m_unsaved.empty(); }
    // How often the workbook was saved, for those who watch the writes.
    int SaveCount() const { return m_saveCount; }

private:
    void checkPosition(int Sheet, int Column, int Row) const;
    void resetTexts();

    QList<Worksheet> m_sheets;
    ZipPackage m_package;
    // Per sheet: every text written since loading, and those not saved yet.
    std::map<int, std::map<CellPosition, QString>> m_written;
    std::map<int, std::map<CellPosition, QString>> m_unsaved;
    int m_saveCount = 0;
};
