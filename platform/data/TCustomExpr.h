#pragma once

#include "core/values/Variant.h"

#include <QString>

class TField;

// One element of a compiled record filter, in postfix order: a comparison
// of a field with a constant or another field, or a logical operator.
struct TCustomExpr
{
    enum : quint16 { rtCompare = 1, rtLogical = 2 };
    // Comparison codes as the tokenizer reads them, the NULL test, and the
    // logical operators.
    enum : quint16 {
        opEqual = 1,
        opGreater = 2,
        opLess = 3,
        opNotEqual = 4,
        opGreaterEqual = 5,
        opLessEqual = 6,
        opAnd = 7,
        opOr = 8,
        opNot = 9,
        opBitsSet = 10,
        opIsNull = 11,
    };

    quint16 RecType = rtCompare;
    TField *Field = nullptr;
    QString FieldName;
    quint16 Operator = 0;
    Variant Value;
    TField *SecondField = nullptr;
    QString SecondFieldName;
};
