#pragma once

#include <QString>

#include <functional>

class QWidget;
class TqzrReportDesigner;

// The report designer's dialogs that are made apart from its window: the
// memory-table list and the grid options dialog ("Designer options"), both
// installed from the start. The window enables "Memory Tables" and "Grid
// options" only while the matching dialog is installed.
struct ReportDesignerDialogs
{
    // Shows the report's memory-table list modally.
    std::function<void(QWidget *Parent, TqzrReportDesigner &Designer)> MemoryTables;
    // Shows the grid options dialog modally; true when it was confirmed (it
    // then has written the grid settings to the settings file).
    std::function<bool(QWidget *Parent)> GridOptions;
};

ReportDesignerDialogs &InstalledReportDesignerDialogs();

// The settings file of the report designer: the designer program's own,
// in the product data folder.
QString ReportDesignerSettingsFile();
