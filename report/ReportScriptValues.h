#pragma once

#include "platform/reportscript/ScriptError.h"
#include "platform/reportscript/ReportScriptTexts.h"
#include "platform/reportscript/ScriptValue.h"

#include <QObject>

// Arguments of report script calls as C++ values, and the object a member
// call runs on. A value of the wrong kind raises the interpreter's type
// mismatch.
namespace ReportScriptValues {

inline const Variant &ArgScalar(const ScriptValue *Value)
{
    if (Value->kind != ScriptValue::Scalar)
        throw EScriptError(ReportScriptTexts::TypeMismatch);
    return Value->scalar;
}
inline QString ArgText(const ScriptValue *Value) { return ArgScalar(Value).toText(); }
inline int ArgInt(const ScriptValue *Value) { return ArgScalar(Value).toInt(); }
inline double ArgDouble(const ScriptValue *Value) { return ArgScalar(Value).toDouble(); }
inline bool ArgBool(const ScriptValue *Value) { return ArgScalar(Value).toBool(); }

// The object of a member call as the class the member was declared for.
template<class T>
T *Self(QObject *Object)
{
    T *self = qobject_cast<T *>(Object);
    if (!self)
        throw EScriptError(ReportScriptTexts::TypeMismatch);
    return self;
}

inline ScriptValue Int(qint64 Value) { return ScriptValue(Variant(Value)); }
inline ScriptValue Text(const QString &Value) { return ScriptValue(Variant(Value)); }
inline ScriptValue Bool(bool Value) { return ScriptValue(Variant(Value)); }

} // namespace ReportScriptValues
