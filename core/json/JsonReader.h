#pragma once

#include "core/json/JsonValue.h"

#include <QStringView>

// Reads JSON text (RFC 8259). Integers without fraction or exponent that fit
// 64 bits stay integers; other numbers are doubles. Control characters inside
// strings are accepted as they stand. Nesting deeper than MaxDepth, trailing
// text and every syntax error raise JsonParseError with the position.
class JsonReader
{
public:
    static constexpr int MaxDepth = 512;

    static JsonValue parse(QStringView text);
};
