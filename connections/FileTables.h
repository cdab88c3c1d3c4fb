#pragma once

#include <QString>

class LocalSqlEngine;

// Fills an open in-memory engine with the tables of a spreadsheet (.xlsx
// or .xls: one table per worksheet, see WorksheetTable) or an Access
// database (.mdb: its user tables), chosen by the file's extension in any
// letter case. Any other extension raises "Unrecognized database format",
// naming Shown (what the user gave: the connection string or the file).
void LoadFileTables(LocalSqlEngine &Engine, const QString &FileName, const QString &Shown);
