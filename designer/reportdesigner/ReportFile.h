#pragma once

#include <QString>

class TqzrReport;

// The report file (".rpt"): a section file holding "INFO" (the report's
// Info lines, only when there are any), "PAGE" (the layout text) and "CODE"
// (the report script), in that order.

// Reads the file into the report: "INFO" when present, then "PAGE" and
// "CODE", which must be there. A section left open fails before anything is
// copied; a missing "PAGE" or "CODE" fails after the sections before it were
// copied.
void ReadReportFile(const QString &FileName, TqzrReport &Report);
// Writes the report's sections to the file.
void WriteReportFile(const QString &FileName, const TqzrReport &Report);
