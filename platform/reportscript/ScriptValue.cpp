/*
 * Creates script values of the various kinds, gives declared types their starting values and
 * renders values as readable text. A value's kind says which of its fields counts, so the
 * factories set the kind together with the matching field. Arrays hold further values, which makes
 * both the defaults and the text recursive.
 */
#include "ScriptValue.h"

#include <QMetaClassInfo>

ScriptTypeRef ScriptType::simple(Kind kind, const QString &name)
{
    auto type = std::make_shared<ScriptType>();
    type->kind = kind;
    type->name = name;
    return type;
}

ScriptValue ScriptValue::fromSet(const Ordinals &ordinals)
{
    ScriptValue value;
    value.kind = Set;
    value.set = ordinals;
    return value;
}

ScriptValue ScriptValue::fromObject(QObject *object)
{
    ScriptValue value;
    value.kind = Object;
    value.object = object;
    // Recorded beside the pointer, so nil is a value of kind Object and not an empty scalar.
    value.isNil = object == nullptr;
    return value;
}

ScriptValue ScriptValue::nil()
{
    return fromObject(nullptr);
}

// The value a variable of this type holds before its first assignment. An enumeration starts at
// ordinal 0.
ScriptValue ScriptValue::defaultOf(const ScriptType &type)
{
    switch (type.kind) {
    case ScriptType::Integer:
    case ScriptType::Enum:
        return Variant(0);
    case ScriptType::Float:
        return Variant(0.0);
    case ScriptType::Currency:
        return Variant(::Currency::fromInt64(0));
    case ScriptType::DateTime:
        return Variant::fromDateTime(0);
    case ScriptType::Boolean:
        return Variant(false);
    case ScriptType::String:
    case ScriptType::Char:
        return Variant(QString());
    case ScriptType::Variant:
        return ScriptValue();
    case ScriptType::Set:
        return fromSet({});
    case ScriptType::Array: {
        ScriptValue value;
        value.kind = Array;
        // Only a fixed array with ordered bounds and at most a million elements is filled at once;
        // others start without elements.
        if (!type.dynamic && type.high >= type.low && type.high - type.low < 1000000 && type.low > -(qint64(1) << 40)) {
            value.low = type.low;
            // Bounds 2 to 6 give 6 - 2 + 1 = 5 copies of the element default. An array of arrays
            // is filled through the recursion.
            value.elements.assign(size_t(type.high - type.low + 1),
                                  type.element ? defaultOf(*type.element) : ScriptValue());
        }
        return value;
    }
    case ScriptType::Class:
        return nil();
    }
    return ScriptValue();
}

QString ScriptValue::debugText() const
{
    switch (kind) {
    case Scalar:
        // Text is quoted with inner quotes doubled, so it's shows as 'it''s' and the text '1'
        // differs from the number 1.
        if (scalar.isText())
            return u'\'' + scalar.toText().replace(u'\'', QStringLiteral("''")) + u'\'';
        if (scalar.isNull())
            return QStringLiteral("Null");
        if (scalar.isEmpty())
            return QStringLiteral("Unassigned");
        return scalar.toText();
    case Set: {
        QStringList items;
        for (int i = 0; i < 256; ++i)
            if (set.test(size_t(i)))
                items << QString::number(i);
        return u'[' + items.join(u',') + u']';
    }
    case Array: {
        QStringList items;
        for (const ScriptValue &element : elements)
            items << element.debugText();
        return u'(' + items.join(u", ") + u')';
    }
    case Object:
        if (!object)
            return QStringLiteral("nil");
        return scriptClassName(object->metaObject());
    }
    return {};
}

// The name a class has in scripts: its own ScriptClass entry if it declares one, otherwise its C++
// name.
QString scriptClassName(const QMetaObject *meta)
{
    const int info = meta->indexOfClassInfo("ScriptClass");
    // Qt also searches base classes, whose entries lie below classInfoOffset(). With an offset of
    // 2, index 1 is inherited and is passed over, so a subclass does not take its parent's name.
    // The -1 for "not found" fails the same test.
    if (info >= meta->classInfoOffset())
        return QString::fromLatin1(meta->classInfo(info).value());
    return QString::fromLatin1(meta->className());
}
