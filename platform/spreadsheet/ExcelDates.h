#pragma once

#include <QString>

// Dates as workbooks keep them: a number of days counted from the
// workbook's base day, with the number format telling that the number is a
// date.

enum class TExcelDateSystem {
    Days1900, // day 1 is 1900-01-01, and day 60 the 29th February 1900 that never was
    Days1904, // day 0 is 1904-01-01
};

// The date-time (days since 1899-12-30) of a stored day number. Day numbers
// below 1 of the 1900 system are times of day; days before the missing
// 29th February 1900 move up by one, and that day itself reads as the 28th.
double ExcelSerialToDateTime(double Serial, TExcelDateSystem System);

// True for the built-in number formats that show dates or times.
bool IsBuiltInDateFormat(int NumFmtId);

// True when a format code shows a date or time: it has a date or time
// letter (y, m, d, h, s) outside quoted text, escaped characters and
// bracketed colours or locales, and fewer digit placeholders than such
// letters. "General" and text formats are not dates.
bool IsDateFormatCode(const QString &FormatCode);
