#pragma once

#include "core/values/Variant.h"
#include "ScriptType.h"

#include <QPointer>
#include <QObject>

#include <bitset>
#include <vector>

// The class a script sees of a host class: the name its own "ScriptClass"
// class information gives (an adapter that shows a host type under the
// script's name), else its C++ name.
QString scriptClassName(const QMetaObject *meta);

// A value while a report script runs: a core Variant for the simple kinds
// (integers, floats, Currency, TDateTime, Boolean, String, Char as a text
// of one character, Null, Unassigned), or a set of ordinals, an array, or
// an object. Arrays are values: assigning one copies it.
struct ScriptValue
{
    enum Kind { Scalar, Set, Array, Object };
    using Ordinals = std::bitset<256>;

    Kind kind = Scalar;
    Variant scalar;
    Ordinals set;
    std::vector<ScriptValue> elements;
    qint64 low = 0; // index of elements[0]
    QPointer<QObject> object;
    bool isNil = false; // Object: nil (no object); a deleted object is nil too

    ScriptValue() = default;
    ScriptValue(Variant value)
        : scalar(std::move(value))
    {}
    static ScriptValue fromSet(const Ordinals &ordinals);
    static ScriptValue fromObject(QObject *object);
    static ScriptValue nil();
    // The initial value of a variable of that type.
    static ScriptValue defaultOf(const ScriptType &type);

    bool isObject() const { return kind == Object; }
    QObject *objectOrNull() const { return kind == Object ? object.data() : nullptr; }

    // What the debugger shows for it.
    QString debugText() const;
};
