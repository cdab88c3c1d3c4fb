/*
 * Names and classifies column types and converts values to the kind a column holds. The three
 * predicates do not cover every type: ftBoolean, for one, belongs to none of them. Conversion uses
 * its own switch, so a new type has to be considered in each place.
 */
#include "platform/data/TFieldType.h"

namespace {

// Indexed by the enum's ordinal, so the order must match TFieldType exactly: ftSmallint is 2 and
// finds the third name. A new type needs its name at the end here too.
const char *const fieldTypeNames[] = {
    "ftUnknown",   "ftString",      "ftSmallint",   "ftInteger",  "ftWord",
    "ftBoolean",   "ftFloat",       "ftCurrency",   "ftBCD",      "ftDate",
    "ftTime",      "ftDateTime",    "ftBytes",      "ftVarBytes", "ftAutoInc",
    "ftBlob",      "ftMemo",        "ftGraphic",    "ftFmtMemo",  "ftParadoxOle",
    "ftDBaseOle",  "ftTypedBinary", "ftCursor",     "ftFixedChar", "ftWideString",
    "ftLargeint",  "ftADT",         "ftArray",      "ftReference", "ftDataSet",
    "ftOraBlob",   "ftOraClob",     "ftVariant",    "ftInterface", "ftIDispatch",
    "ftGuid",      "ftTimeStamp",   "ftFMTBcd",     "ftFixedWideChar", "ftWideMemo",
};

} // namespace

QString FieldTypeName(TFieldType type)
{
    // Guards the array read against a stored number past the last type, such as 40 with 40 names.
    if (type >= std::size(fieldTypeNames))
        return QStringLiteral("ftUnknown");
    return QString::fromLatin1(fieldTypeNames[type]);
}

bool IsTextFieldType(TFieldType type)
{
    switch (type) {
    case ftString:
    case ftMemo:
    case ftFixedChar:
    case ftWideString:
    case ftFixedWideChar:
    case ftWideMemo:
        return true;
    default:
        return false;
    }
}

bool IsNumberFieldType(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftAutoInc:
    case ftLargeint:
    case ftFMTBcd:
        return true;
    default:
        return false;
    }
}

bool IsDateTimeFieldType(TFieldType type)
{
    return type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp;
}

Variant ValueForFieldType(TFieldType type, const Variant &value)
{
    // Handled before the switch, so clearing a number column gives Null and not a converted 0.
    if (value.isNull() || value.isEmpty())
        return Variant::null();
    switch (type) {
    case ftSmallint:
        return value.convertedTo(Variant::Type::Int16);
    case ftWord:
        return value.convertedTo(Variant::Type::UInt16);
    case ftInteger:
    case ftAutoInc:
        return value.convertedTo(Variant::Type::Int32);
    case ftLargeint:
        return value.convertedTo(Variant::Type::Int64);
    case ftBoolean:
        return value.convertedTo(Variant::Type::Boolean);
    case ftFloat:
    case ftBCD:
    case ftFMTBcd:
        return value.convertedTo(Variant::Type::Double);
    case ftCurrency:
        return value.convertedTo(Variant::Type::Currency);
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
        return value.convertedTo(Variant::Type::DateTime);
    // These columns have no fixed kind, so the value keeps the type it came with.
    case ftUnknown:
    case ftVariant:
        return value;
    // Also reached by types that IsTextFieldType rejects, such as ftBlob.
    default:
        return value.convertedTo(Variant::Type::Text);
    }
}
