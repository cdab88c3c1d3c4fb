#pragma once

#include "core/values/Variant.h"

#include <QVariant>

// A variant setting as the component text form stores it: unassigned as
// nil, Null as Null, a date-time as its day count.
QVariant StoredVariant(const Variant &value);
Variant VariantFromStored(const QVariant &value);
