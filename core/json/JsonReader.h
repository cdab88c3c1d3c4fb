#pragma once

#include "core/json/JsonValue.h"

#include <QStringView>

// Reads JSON text (RFC 8259). Integers without fraction or exponent that fit
// 64 bits stay integers; other numbers are doubles, and one too small for a
// double reads as zero. Control characters inside strings are accepted as
// they stand. Nesting deeper than MaxDepth, a number too large for a double
// (raised at its first character), trailing text and every syntax error
// raise JsonParseError with the position.
class JsonReader
{
public:
    static constexpr int MaxDepth = 512;

    static JsonValue parse(QStringView text);
    // The same syntax checks, but every scalar comes back as a string value
    // holding its source text: a number as written (of any size), a
    // string's content between its quotes with its escapes as written, and
    // the words true, false and null. For showing a document as written.
    static JsonValue parseSourceText(QStringView text);
};
