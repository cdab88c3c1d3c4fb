#pragma once

#include <QString>

class TField;

// The text a report shows for a field of a report dataset, by the field's
// kind: with a mask, integers, floating-point numbers and currency go through
// the mask as a number pattern and dates and times as a date-time pattern,
// under the program's regional settings (a Null value counting as 0); memos
// give their whole text; everything else, and every kind without a mask,
// the field's display text. Memory tables count auto-increment and large
// integers as integers and time stamps as date-times; database datasets
// give those their display text.
QString FieldDisplayText(const TField &Field, const QString &Mask, bool MemoryTable);
