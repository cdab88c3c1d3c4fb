/*
 * Keeps the settings in a function-local static, so the defaults are there even before setProgram
 * replaces them.
 */
#include "core/RegionalSettings.h"

namespace {
RegionalSettings &programSettings()
{
    static RegionalSettings settings;
    return settings;
}
} // namespace

const RegionalSettings &RegionalSettings::program()
{
    return programSettings();
}

void RegionalSettings::setProgram(const RegionalSettings &settings)
{
    programSettings() = settings;
}
