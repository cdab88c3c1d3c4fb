#pragma once

#include "core/values/RegionalSettings.h"
#include "core/values/Variant.h"

#include <QString>

// A variant setting edited as a text box and a value-type list "String",
// "Number", "Date", "Boolean" (positions 0 to 3).
namespace TypedValue {

enum Type { String, Number, Date, Boolean };

// Floats show as "Number", date-times as "Date", Booleans as "Boolean",
// every other kind (text, integers, empty, null) as "String".
Type TypeOf(const Variant &value);
// The value as the text box shows it.
QString TextOf(const Variant &value, const RegionalSettings &settings = RegionalSettings::program());
// The text read as the chosen type: a Number or Date by the settings (raising
// the conversion error when it is none), a Boolean true exactly for "True" in
// any letter case, a String as it is. An empty text saved as "String" over a
// value that was never set (empty or null) keeps that value, so that opening
// and leaving an editor changes nothing.
Variant FromText(const QString &text, Type type, const Variant &loaded,
                 const RegionalSettings &settings = RegionalSettings::program());

} // namespace TypedValue
