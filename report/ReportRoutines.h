#pragma once

#include "core/values/Variant.h"

#include <QString>

// Free routines of the report engine shared by the report, its page, bands
// and elements and the report designer.

// Raises an Exception carrying Message. Abort has no further effect.
[[noreturn]] void ReportError(const QString &Message, bool Abort = false);

// A value as text through a mask, under the program's regional settings:
// - Null counts as the integer 0;
// - numbers (integers, floats, currency): with a mask, the number through
//   the mask as a number pattern; else its plain text (floats in the
//   15-digit general format);
// - date-times: with a mask, through the mask as a date-time pattern; else
//   the date part in the short date format;
// - anything else (text, Booleans): with a mask, its text read leniently as
//   a number (point or comma as the decimal separator) and formatted, else read as a date-time and formatted; when
//   neither reads, or without a mask, its plain text.
QString FormatValue(const QString &Mask, const Variant &Value,
                    const RegionalSettings &Settings = RegionalSettings::program());

// Dataset field references: dataset name, ".", field name.
// The part before the first "."; the whole text when there is none.
QString ExtractDatasetName(const QString &Text);
// The part after the first ".", at most 1000 characters; the whole text
// when there is none.
QString ExtractFieldName(const QString &Text);
// The text between a leading "[" and a trailing "]"; else the text as it is.
QString StripBrackets(const QString &Text);
