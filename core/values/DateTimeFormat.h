#pragma once

#include "core/values/RegionalSettings.h"

#include <QString>

// Date-times (days since 1899-12-30) as text and text as date-times under
// the regional settings.
//
// Date-time patterns (letters in either case): "d", "dd", "ddd", "dddd" day,
// with leading zero, short and long day name; "m", "mm", "mmm", "mmmm" month,
// with leading zero, short and long month name - minutes when they follow an
// hour; "yy", "yyyy" year; "h", "hh" hour; "n", "nn" minute; "s", "ss"
// second; "z", "zzz" milliseconds; "am/pm" the twelve-hour clock with its
// suffix written in the pattern's letter case; "/" and ":" the regional
// date and time separators; text in single or double quotes and every other
// character written unchanged.
class DateTimeFormat
{
public:
    static inline const QString DefaultDatePattern = QStringLiteral("dd.mm.yyyy");
    static inline const QString DefaultTimePattern = QStringLiteral("hh:nn:ss");
    static inline const QString DefaultDateTimePattern = QStringLiteral("dd.mm.yyyy hh:nn:ss");

    // Raises EConvertError for a value outside the valid range.
    static QString format(double dateTime, QStringView pattern,
                          const RegionalSettings &settings = RegionalSettings::program());

    // Reads a text written by a pattern. Numbers take up to their field's
    // width of digits (two, four for years, three for milliseconds), so
    // "ddmmyyyy" reads "05032021"; names are matched without regard to case;
    // a literal blank matches any run of blanks; a year of one or two digits
    // falls into the regional two-digit year window. The text may end before
    // a missing year (this year), seconds, milliseconds, or before the whole
    // time when a date was read. Raises EConvertError.
    static double parse(QStringView text, QStringView pattern,
                        const RegionalSettings &settings = RegionalSettings::program());
    static bool tryParse(QStringView text, QStringView pattern, const RegionalSettings &settings,
                         double *result);

    // The regional short date, long time, and both (the time left out at
    // midnight).
    static QString dateToText(double dateTime,
                              const RegionalSettings &settings = RegionalSettings::program());
    static QString timeToText(double dateTime,
                              const RegionalSettings &settings = RegionalSettings::program());
    static QString dateTimeToText(double dateTime,
                                  const RegionalSettings &settings = RegionalSettings::program());

    // Regional texts read back: a date by the short date format, a time by
    // the long time format, a date-time as a date optionally followed by a
    // time, or a time alone. Raise EConvertError.
    static double textToDate(QStringView text,
                             const RegionalSettings &settings = RegionalSettings::program());
    static double textToTime(QStringView text,
                             const RegionalSettings &settings = RegionalSettings::program());
    static double textToDateTime(QStringView text,
                                 const RegionalSettings &settings = RegionalSettings::program());
};
