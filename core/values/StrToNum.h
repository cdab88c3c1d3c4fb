#pragma once

#include "core/values/RegionalSettings.h"

#include <QString>

// Lenient number reading for texts typed by people or exported by other
// programs. Scanning from the end, the first decimal or thousands separator
// of the regional settings is taken as the decimal separator and every
// separator of the other kind is removed; the text is then read with the
// regional decimal separator, failing that with ".". Only blanks around, a
// sign, digits, one decimal separator and an exponent count: "inf", "nan",
// "+-1" and numbers a double cannot hold ("1e400", "1e-400") are refused.
// Raises EConvertError "Invalid number %s." with the text when neither reads.
double StrToNum(const QString &S, const RegionalSettings &Settings = RegionalSettings::program());

// As StrToNum, but the first occurrence of the kept separator is first
// replaced by the regional decimal separator, so "1.5" and "1,5" read alike
// under either setting; the message quotes the text so prepared.
double StrToNumLocal(const QString &S,
                     const RegionalSettings &Settings = RegionalSettings::program());
