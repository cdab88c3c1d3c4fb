/*
 * Turns a field's value into report text by sorting its type into a mask kind and then choosing a
 * formatter. KindOf makes the choice, which for some types depends on whether the table is a
 * memory table. FieldDisplayText applies the mask or falls back to the plain text of the value.
 */
#include "report/FieldDisplayText.h"

#include "core/values/DateTimeFormat.h"
#include "core/values/NumberFormat.h"
#include "platform/data/TField.h"

namespace {

enum class MaskKind { Integer, Float, DateTime, Memo, Other };

MaskKind KindOf(TFieldType type, bool memoryTable)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
        return MaskKind::Integer;
    case ftAutoInc:
    case ftLargeint:
        // With a mask, a large integer of a memory table is formatted as a number; the same field
        // of a database dataset becomes Other and ignores the mask.
        return memoryTable ? MaskKind::Integer : MaskKind::Other;
    case ftFloat:
    case ftCurrency:
        return MaskKind::Float;
    case ftDate:
    case ftTime:
    case ftDateTime:
        return MaskKind::DateTime;
    case ftTimeStamp:
        return memoryTable ? MaskKind::DateTime : MaskKind::Other;
    case ftMemo:
    case ftWideMemo:
        return MaskKind::Memo;
    default:
        return MaskKind::Other;
    }
}

} // namespace

QString FieldDisplayText(const TField &Field, const QString &Mask, bool MemoryTable)
{
    const RegionalSettings &settings = RegionalSettings::program();
    const Variant value = Field.Value();
    const MaskKind kind = KindOf(Field.DataType(), MemoryTable);
    // Kinds that take no mask leave here, before a Null could be turned into 0.
    if (kind == MaskKind::Memo || Mask.isEmpty() || kind == MaskKind::Other)
        return value.toText(settings);
    switch (kind) {
    case MaskKind::Integer:
        return NumberFormat::formatFloat(value.isNull() ? 0 : double(value.toInt64(settings)), Mask, settings);
    case MaskKind::Float:
        return NumberFormat::formatFloat(value.isNull() ? 0 : value.toDouble(settings), Mask, settings);
    case MaskKind::DateTime:
        return DateTimeFormat::format(value.isNull() ? 0 : value.toDateTime(settings), Mask, settings);
    default:
        return value.toText(settings);
    }
}
