/*
 * Makes StreamValue values of the various kinds and compares the nodes of the tree. A factory sets
 * the kind and the field that kind uses and leaves the rest at their defaults; equality reads the
 * same pairing, so a new kind needs its own case there. Comparing two objects goes down through
 * properties, values, items and children, and the order of each list counts.
 */
#include "platform/streaming/StreamObject.h"

StreamValue StreamValue::fromInteger(qint64 value)
{
    StreamValue result;
    result.kind = Integer;
    result.integer = value;
    return result;
}

StreamValue StreamValue::fromFloat(double value)
{
    StreamValue result;
    result.kind = Float;
    result.real = value;
    return result;
}

StreamValue StreamValue::fromString(const QString &value)
{
    StreamValue result;
    result.kind = String;
    result.text = value;
    return result;
}

StreamValue StreamValue::fromIdentifier(const QString &value)
{
    StreamValue result;
    result.kind = Identifier;
    result.text = value;
    return result;
}

StreamValue StreamValue::fromSet(const QStringList &names)
{
    StreamValue result;
    result.kind = Set;
    result.names = names;
    return result;
}

StreamValue StreamValue::fromStrings(const QStringList &lines)
{
    StreamValue result;
    result.kind = List;
    result.items.reserve(lines.size());
    for (const QString &line : lines)
        result.items.push_back(fromString(line));
    return result;
}

StreamValue StreamValue::fromBinary(const QByteArray &data)
{
    StreamValue result;
    result.kind = Binary;
    result.binary = data;
    return result;
}

StreamValue StreamValue::emptyCollection()
{
    StreamValue result;
    result.kind = Collection;
    return result;
}

bool StreamValue::isIdentifier(QStringView name) const
{
    // The kind is tested first, so the quoted string 'True' does not pass for the identifier True.
    return kind == Identifier && text.compare(name, Qt::CaseInsensitive) == 0;
}

bool StreamValue::operator==(const StreamValue &other) const
{
    if (kind != other.kind)
        return false;
    // Only the field that belongs to the kind is compared. The hex mark is left out: $FF and 255
    // are equal.
    switch (kind) {
    case Integer:
        return integer == other.integer;
    case Float:
        // The suffix counts as part of the value, so 1.5 and 1.5s differ.
        return real == other.real && floatSuffix == other.floatSuffix;
    case String:
    case Identifier:
        return text == other.text;
    case Set:
        return names == other.names;
    case List:
        return items == other.items;
    case Collection:
        return collection == other.collection;
    case Binary:
        return binary == other.binary;
    }
    return false;
}

bool StreamProperty::operator==(const StreamProperty &other) const
{
    return name == other.name && value == other.value;
}

bool StreamItem::operator==(const StreamItem &other) const
{
    // The index matters only when both items have one; without it, whatever the field holds is
    // ignored.
    return hasIndex == other.hasIndex && (!hasIndex || index == other.index)
           && properties == other.properties;
}

bool StreamObject::operator==(const StreamObject &other) const
{
    return kind == other.kind && name == other.name && className == other.className
           && position == other.position && properties == other.properties
           && children == other.children;
}
