#pragma once

#include "ScriptValue.h"

// The operators of the report script language on values.
//
// Null: arithmetic with Null gives Null; Null equals only Null and is
// neither less nor greater than anything. Unassigned counts as 0 or ''.
// "+" joins texts; "/" always divides as floats; "div" and "mod" need
// integers; "and", "or", "xor", "not" are logical on Booleans and bitwise
// on integers; sets add (+), subtract (-), intersect (*), compare (=, <>,
// <= subset, >= superset) and test membership (in). Division by zero
// and texts longer than 64 Mi characters raise EScriptError.
namespace ScriptOperators {
ScriptValue binary(const QString &op, const ScriptValue &left, const ScriptValue &right);
ScriptValue unary(const QString &op, const ScriptValue &operand);
// An ordinal: integer, Boolean (0, 1), character code, enumeration value.
qint64 ordinal(const ScriptValue &value);
bool isTrue(const ScriptValue &value);
} // namespace ScriptOperators
