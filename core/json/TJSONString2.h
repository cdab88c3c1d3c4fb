#pragma once

#include "core/json/JsonValue.h"

// The string value of every reply to a mobile app: only carriage return,
// line feed, tab, backslash, double quote and "/" are escaped; other control
// characters are written as \u00XX so the reply stays valid JSON; every
// other character, non-ASCII letters included, is written unchanged.
class TJSONString2
{
public:
    static JsonValue Value(const QString &text);
    // The quoted text form.
    static QString ToString(const QString &text);
};
