#pragma once

#include "core/values/Variant.h"

class TField;

// Stores a value into a field of a dataset that is being edited or
// inserted, the way the change actions take values from templates: a text
// is read by the column's type (numbers with the lenient regional reading,
// whole-number columns cut toward zero; dates and times guessed from their
// layout); any other value is given to the field as it is. Null clears the
// field. An empty text clears a number, date or time column when
// NullIfEmptyString is set and leaves it untouched otherwise; a text column
// takes the empty text either way.
//
// Answers whether the field was written (cleared counts); false only when
// an empty text left it untouched, so the caller knows which columns its
// statement names. Any error is raised again with the text "<message> at
// SetFieldValue <field> to <value>".
bool SetFieldValue(TField *Field, const Variant &Value, bool NullIfEmptyString);
