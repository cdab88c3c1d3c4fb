#pragma once

#include <QStringList>

#include <functional>

class TqzrReport;

// How the report editor's Design button shows the report designer: on a
// report the editor has prepared (layout, script, datasets, debug mode,
// folder), modally, returning when the designer window closes. Every save
// in the designer hands the layout and the report script as saved to Save,
// which stores them at once; closing without a save hands over nothing.
using ReportSaveHandler = std::function<void(const QStringList &Page, const QStringList &Code)>;
using ReportDesignFunction = std::function<void(TqzrReport &Report, const ReportSaveHandler &Save)>;

// The function in force: the report designer window unless another was
// installed.
ReportDesignFunction InstalledReportDesignFunction();

// Installs another function (tests) and returns the one it replaces; an
// empty function restores the report designer window.
ReportDesignFunction SetReportDesignFunction(ReportDesignFunction function);
