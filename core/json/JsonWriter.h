#pragma once

#include "core/json/JsonValue.h"

// Writes JSON text without blanks or line breaks between tokens, members and
// elements in their order. Non-ASCII characters are written as they are; a
// float that is not finite is written as null.
class JsonWriter
{
public:
    static QString write(const JsonValue &value);
    // A string value with its quotes, escaped in the given style.
    static QString quoted(QStringView text, JsonValue::StringStyle style);
};
