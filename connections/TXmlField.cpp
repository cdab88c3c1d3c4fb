/*
 * Maps an XML column's type to a dataset field type and copies column settings.
 */
#include "connections/TXmlField.h"

TFieldType TXmlField::FieldType() const
{
    switch (DataType) {
    case xdtString:
        return ftString;
    case xdtInteger:
        return ftInteger;
    case xdtFloat:
        return ftFloat;
    case xdtCurrency:
        return ftCurrency;
    case xdtBool:
        return ftBoolean;
    case xdtDate:
        return ftDate;
    case xdtTime:
        return ftTime;
    case xdtDateTime:
        return ftDateTime;
    case xdtMemo:
        return ftMemo;
    }
    // Reached only by a value outside the enum, which then counts as text.
    return ftString;
}

void TXmlField::Assign(const TXmlField &Source)
{
    FieldName = Source.FieldName;
    DataType = Source.DataType;
    Size = Source.Size;
}
