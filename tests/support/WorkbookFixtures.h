#pragma once

#include "tests/support/SpreadsheetFixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Workbooks for the workbook and spreadsheet action tests, made and read
// back by openpyxl, xlwt and python's zipfile
// (tests/fixtures/spreadsheet/workbook_fixtures.py).
namespace WorkbookFixtures {

inline const QString Script = QStringLiteral("workbook_fixtures.py");

// values.xlsx, styled.xlsx and book.xls in Folder.
inline bool Make(const QString &Folder)
{
    SpreadsheetFixtures::Run(Script, {QStringLiteral("make"), Folder});
    return QFile::exists(Folder + QStringLiteral("/book.xls"));
}

// The cells openpyxl finds: {sheet: {cell: [value, bold]}}.
inline QJsonObject Read(const QString &FileName)
{
    return QJsonDocument::fromJson(SpreadsheetFixtures::Run(Script, {QStringLiteral("read"), FileName})).object();
}

// The value openpyxl reads from one cell ("A1" of sheet "Sheet1").
inline QJsonValue CellValue(const QString &FileName, const QString &Sheet, const QString &Cell)
{
    return Read(FileName).value(Sheet).toObject().value(Cell).toArray().at(0);
}

// The zip entries in their order: [name, crc, method, stored bytes' digest].
inline QJsonArray Entries(const QString &FileName)
{
    return QJsonDocument::fromJson(SpreadsheetFixtures::Run(Script, {QStringLiteral("entries"), FileName})).array();
}

// A sheet part's dimension and its cell references in document order:
// {dimension, cells}.
inline QJsonObject Layout(const QString &FileName, const QString &Part)
{
    return QJsonDocument::fromJson(SpreadsheetFixtures::Run(Script, {QStringLiteral("layout"), FileName, Part}))
        .object();
}

} // namespace WorkbookFixtures
