/*
 * Fixes the Minimal escape style for texts, as a value to be written later or as finished quoted
 * text.
 */
#include "core/json/TJSONString2.h"

#include "core/json/JsonWriter.h"

JsonValue TJSONString2::Value(const QString &text)
{
    return JsonValue::string(text, JsonValue::StringStyle::Minimal);
}

QString TJSONString2::ToString(const QString &text)
{
    return JsonWriter::quoted(text, JsonValue::StringStyle::Minimal);
}
