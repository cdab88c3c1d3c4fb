#include "tests/core/json/JsonFuzzCheck.h"

#include "core/json/JsonParseError.h"
#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"
#include "core/json/TqzJSONDocument.h"
#include "core/support/Exception.h"

#include <cmath>

namespace {

// Floats read back from their shortest text equal themselves, except that
// -0 and 0 may swap (values too large for a double do not read at all).
bool sameAfterRoundTrip(const JsonValue &value)
{
    const QString written = JsonWriter::write(value);
    const JsonValue reread = JsonReader::parse(written);
    return JsonWriter::write(reread) == written;
}

} // namespace

bool CheckJsonText(const QString &text)
{
    JsonValue value;
    try {
        value = JsonReader::parse(text);
    } catch (const JsonParseError &) {
        return true;
    } catch (...) {
        return false;
    }
    try {
        if (!sameAfterRoundTrip(value))
            return false;
        TqzJSONDocument document;
        document.Parse(text);
        document.ToString();
    } catch (const Exception &error) {
        // Only a root that is not an object may be refused by the tree.
        return !value.isObject() && error.message() == QStringLiteral("Cannot parse json.");
    } catch (...) {
        return false;
    }
    return true;
}
