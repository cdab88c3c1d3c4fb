#pragma once

#include "platform/streaming/StreamObject.h"

#include <QMetaProperty>
#include <QMetaType>
#include <QVariant>

#include <functional>
#include <optional>

// Turns the value of a scalar property into its text-form value and back:
// Booleans as True and False, integers, floating-point values, strings,
// characters, binary data, enumerations (Q_ENUM) by value name, sets
// (Q_FLAG) as "[a, b]", variants by the kind of the value they hold, and any
// type with a handler of its own (colours, fonts: types the text form writes
// specially register one at start).
class PropertyValues
{
public:
    struct TypeHandler
    {
        std::function<StreamValue(const QVariant &value)> write;
        // nullopt when the text-form value does not fit the type
        std::function<std::optional<QVariant>(const StreamValue &value)> read;
    };

    // Registers how values of a type are written and read; replaces an
    // earlier handler of that type.
    static void registerType(QMetaType type, TypeHandler handler);

    // Whether the property holds a value this class converts.
    static bool isScalar(const QMetaProperty &property);

    // The text-form value of the property's value. Raises when the value
    // cannot be written (a float that is not finite, an enumeration value
    // without a name, a type that is not stored).
    static StreamValue write(const QMetaProperty &property, const QVariant &value);

    // The property value for a text-form value; nullopt when it does not
    // fit the property.
    static std::optional<QVariant> read(const QMetaProperty &property, const StreamValue &value);
};
