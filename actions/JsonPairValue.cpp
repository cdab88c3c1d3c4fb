/*
 * Converts a JSON pair to a Variant by its ValueType.
 */
#include "actions/JsonPairValue.h"

#include "core/json/TqzJSONDocument.h"

Variant JsonPairValue(const TqzJSONPair &pair)
{
    switch (pair.ValueType) {
    case jvtString:
        return Variant(pair.Value.toText());
    case jvtNumber:
        return Variant(pair.Value.toDouble());
    case jvtBool:
        return Variant(pair.Value.toBool());
    // Leaves the switch for the empty text below, not a Null Variant.
    case jvtNull:
        break;
    }
    return Variant(QString());
}
