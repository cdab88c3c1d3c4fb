#pragma once

#include "core/values/Variant.h"

#include <QString>

// A value as one literal of the record filter language, written by the rules
// the filter reads literals with (TqzDBFilter::LiteralSettings), never by the
// program's regional settings, so that the filter reads back the value that
// was written on any machine:
// - text, and Null and Empty as the empty text, between single quotes;
// - integers in digits; floats and Currency in digits with "." as the
//   decimal separator and never in scientific notation;
// - date-times between double quotes as dd.mm.yyyy hh:nn:ss (the time left
//   out at midnight), to the second;
// - Booleans as TRUE and FALSE.
// Raises EConvertError for what no literal can hold: a text with a single
// quote (the language has no escape for it) and a float that is not a
// number or infinite.
QString FilterLiteral(const Variant &value);
