/*
 * Converts a variant setting to a type and a text for editing, and back again. FromText also takes
 * the value first loaded, to tell an untouched setting from a cleared one.
 */
#include "designer/editors/TypedValue.h"

#include "core/values/DateTimeFormat.h"
#include "core/values/NumberFormat.h"
#include "designer/editors/EditorTexts.h"

namespace TypedValue {

Type TypeOf(const Variant &value)
{
    if (value.isFloat())
        return Number;
    if (value.type() == Variant::Type::DateTime)
        return Date;
    if (value.isBoolean())
        return Boolean;
    return String;
}

QString TextOf(const Variant &value, const RegionalSettings &settings)
{
    return value.toText(settings);
}

Variant FromText(const QString &text, Type type, const Variant &loaded, const RegionalSettings &settings)
{
    switch (type) {
    case Number:
        return NumberFormat::textToFloat(text, settings);
    case Date:
        return Variant::fromDateTime(DateTimeFormat::textToDateTime(text, settings));
    case Boolean:
        // Any other text, even an empty one, gives false without an error.
        return text.compare(EditorTexts::Flow::TrueText, Qt::CaseInsensitive) == 0;
    case String:
        break;
    }
    // Returns the loaded value itself, so null stays null. Clearing a loaded "abc" does store an
    // empty text.
    if (text.isEmpty() && (loaded.isEmpty() || loaded.isNull()))
        return loaded;
    return text;
}

} // namespace TypedValue
