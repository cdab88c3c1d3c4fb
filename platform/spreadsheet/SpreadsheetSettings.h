#pragma once

#include <QString>
#include <QtGlobal>

// How much the spreadsheet reader accepts, from section "Settings" of the
// program's own ini file (AppIniFileName): "MaxSpreadsheetPartBytes", the
// largest size a part of a .xlsx file may unpack to, and
// "MaxSpreadsheetCells", the most cells a workbook may hold. A file past
// either limit (a zip bomb) fails with a message instead of filling the
// memory. A missing key or an unusable value keeps the default.
struct SpreadsheetSettings
{
    static constexpr qint64 DefaultMaxPartBytes = 512LL * 1024 * 1024;
    static constexpr qint64 DefaultMaxCells = 20'000'000;

    qint64 MaxPartBytes = DefaultMaxPartBytes;
    qint64 MaxCells = DefaultMaxCells;

    static SpreadsheetSettings Read(const QString &IniFileName);
    // The program's settings: read from its ini file on first use, unless
    // Install set them before.
    static SpreadsheetSettings program();
    void Install() const;
};
