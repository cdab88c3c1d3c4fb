#pragma once

#include "ScriptValue.h"

// Reads and writes a QObject's published properties for scripts, through
// the same reflection the component text form uses. Enumerations are their
// ordinal values, flags are sets (bit n is ordinal n), string lists are
// their lines joined by CR LF, object pointers are objects.
namespace ScriptPropertyAccess {
bool has(const QObject *object, const QString &name);
ScriptValue read(const QObject *object, const QString &name);
void write(QObject *object, const QString &name, const ScriptValue &value);
} // namespace ScriptPropertyAccess
