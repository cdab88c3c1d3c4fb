#pragma once

#include "core/values/RegionalSettings.h"

#include <QString>

// Dates and times read from text whose layout a file declares (by mask) or
// that arrives in a layout nobody declared (by guessing). Results are
// date-time values (days since 1899-12-30). Format errors raise Exception
// with the texts below; a part that is no integer, and an impossible date or
// time, raise EConvertError.

// Masks use lower-case "d", "dd", "m", "mm", "yy", "yyyy": with both "dd"
// and "mm" the parts are read at their fixed positions (a two-digit year
// below 80 is 20xx, else 19xx; no year means this year); with "d" and "m"
// the text is cut at the separator that the mask puts before the later of
// the two, the parts in the mask's order.
double StrToDateByMask(const QString &text, const QString &mask);
// The same for "h", "hh", "n", "nn", "s", "ss".
double StrToTimeByMask(const QString &text, const QString &mask);

// Three numbers split by any two non-digit, non-blank characters. With a
// format, its "y", "d" and "m" give the order; without one the year is the
// number above 1000, a number of 13 or more is the day, and the regional
// short date format decides the rest.
double GuessStrToDate(const QString &text, const QString &format,
                      const RegionalSettings &settings = RegionalSettings::program());
// Two to four numbers: hour, minute, second, milliseconds.
double GuessStrToTime(const QString &text);
// A date, and after the first blank a time.
double GuessStrToDateTime(const QString &text,
                          const RegionalSettings &settings = RegionalSettings::program());
