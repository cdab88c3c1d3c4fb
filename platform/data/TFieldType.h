#pragma once

#include "core/values/Variant.h"

#include <QString>

// The data type of a dataset column. The ordinals are part of stored
// settings (a column filter keeps its type as this number), so new values
// only ever go at the end.
enum TFieldType : quint8 {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftADT,
    ftArray,
    ftReference,
    ftDataSet,
    ftOraBlob,
    ftOraClob,
    ftVariant,
    ftInterface,
    ftIDispatch,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd,
    ftFixedWideChar,
    ftWideMemo,
};

// "ftString", "ftInteger", ...; "ftUnknown" for a number outside the list.
QString FieldTypeName(TFieldType type);

// Columns whose values are text (the text kinds of column filters).
bool IsTextFieldType(TFieldType type);
// Columns whose values are numbers, or dates and times.
bool IsNumberFieldType(TFieldType type);
bool IsDateTimeFieldType(TFieldType type);

// The value a column of this type holds for the given value: Null and Empty
// become Null, everything else is converted by the value rules (raising
// EConvertError when it cannot be). Types without a value kind of their own
// (blobs, GUIDs, ...) keep text.
Variant ValueForFieldType(TFieldType type, const Variant &value);
