#pragma once

#include "core/values/Variant.h"

#include <QMetaType>

// A variant setting of an action (a variable's start value, an expression's
// default) as the component text form stores it: unassigned as nil, Null as
// Null, Booleans, integers, floats and texts as themselves, a date-time as
// its day count marked "d" and a Currency marked "c", so that each reads
// back as the kind it was. A day count without a mark (as older files hold
// date-times) reads back as a float.
struct StoredVariant
{
    Variant Value;

    bool operator==(const StoredVariant &other) const { return Value == other.Value; }
};

Q_DECLARE_METATYPE(StoredVariant)

// Teaches the component text form to write and read StoredVariant
// properties; the registration of the action classes calls it at start.
void RegisterStoredVariant();
