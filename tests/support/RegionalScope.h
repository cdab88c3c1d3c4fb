#pragma once

#include "core/values/RegionalSettings.h"

// The program's regional settings for one scope; the settings before it
// come back when it ends.
class RegionalScope
{
public:
    explicit RegionalScope(const RegionalSettings &settings) { RegionalSettings::setProgram(settings); }
    ~RegionalScope() { RegionalSettings::setProgram(m_saved); }
    RegionalScope(const RegionalScope &) = delete;
    RegionalScope &operator=(const RegionalScope &) = delete;

private:
    RegionalSettings m_saved = RegionalSettings::program();
};

// Settings under which a number or date written regionally would not read
// back in a record filter: decimal comma, month first, "/" and ".".
inline RegionalSettings CommaRegionalSettings()
{
    RegionalSettings comma;
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    comma.DateSeparator = u'/';
    comma.TimeSeparator = u'.';
    comma.ShortDateFormat = QStringLiteral("mm/dd/yyyy");
    comma.LongTimeFormat = QStringLiteral("hh:nn");
    return comma;
}
