#pragma once

#include "core/values/RegionalSettings.h"

#include <QString>

// Lenient number reading for texts typed by people or exported by other
// programs. Scanning from the end, the first decimal or thousands separator
// of the regional settings is taken as the decimal separator and every
// separator of the other kind is removed; the text is then read with the
// regional decimal separator, failing that with ".". Raises EConvertError
// "Invalid number %s." when neither reads.
double StrToNum(const QString &S, const RegionalSettings &Settings = RegionalSettings::program());

// As StrToNum, but the kept separator is first replaced by the regional
// decimal separator, so "1.5" and "1,5" read alike under either setting.
double StrToNumLocal(const QString &S,
                     const RegionalSettings &Settings = RegionalSettings::program());
