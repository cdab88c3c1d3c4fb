#pragma once

#include <QString>

class TqzrReportDesigner;

// The grid settings of the report designer as kept in section "Settings" of
// the settings file: "SnapToGrid" ("0" or "1"), "GridX" and "GridY" (grid
// steps in screen pixels). A missing or unreadable key gives its default,
// and so does a step outside what a designer takes (1 to 32), so a
// hand-edited file never gives a step of 0.
struct DesignerGridSettings
{
    static constexpr int DefaultGrid = 8;
    static constexpr int MinGrid = 1;
    static constexpr int MaxGrid = 32;

    bool SnapToGrid = false;
    int GridX = DefaultGrid;
    int GridY = DefaultGrid;

    static DesignerGridSettings Read(const QString &IniFileName);
    void Write(const QString &IniFileName) const;
    void ApplyTo(TqzrReportDesigner &Designer) const;
};
