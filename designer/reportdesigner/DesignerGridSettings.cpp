/*
 * Carries the grid settings between the settings file and a designer: Read fills the struct,
 * ApplyTo hands it to the designer and Write stores it again.
 */
#include "designer/reportdesigner/DesignerGridSettings.h"

#include "core/files/IniUtils.h"
#include "designer/reportdesigner/ReportDesignerTexts.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"

namespace T = ReportDesignerTexts;

namespace {

// A step out of range falls back to the default and is not clamped: 40 gives 8, not 32.
int ReadGrid(const QString &IniFileName, const QString &Key)
{
    const int value = IniReadInteger(IniFileName, T::SectionSettings, Key, DesignerGridSettings::DefaultGrid);
    return value >= DesignerGridSettings::MinGrid && value <= DesignerGridSettings::MaxGrid
               ? value
               : DesignerGridSettings::DefaultGrid;
}

} // namespace

DesignerGridSettings DesignerGridSettings::Read(const QString &IniFileName)
{
    DesignerGridSettings settings;
    settings.SnapToGrid = IniReadBool(IniFileName, T::SectionSettings, T::KeySnapToGrid, false);
    settings.GridX = ReadGrid(IniFileName, T::KeyGridX);
    settings.GridY = ReadGrid(IniFileName, T::KeyGridY);
    return settings;
}

void DesignerGridSettings::Write(const QString &IniFileName) const
{
    IniWriteBool(IniFileName, T::SectionSettings, T::KeySnapToGrid, SnapToGrid);
    IniWriteInteger(IniFileName, T::SectionSettings, T::KeyGridX, GridX);
    IniWriteInteger(IniFileName, T::SectionSettings, T::KeyGridY, GridY);
}

// The range is checked only in Read, so steps assigned by other code must already lie within 1 to
// 32. Both steps are handed over before snapping is switched.
void DesignerGridSettings::ApplyTo(TqzrReportDesigner &Designer) const
{
    Designer.SetGridX(TqzrGridValues(GridX));
    Designer.SetGridY(TqzrGridValues(GridY));
    Designer.SetSnapToGrid(SnapToGrid);
}
