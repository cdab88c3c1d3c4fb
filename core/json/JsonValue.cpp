/*
 * Implements a JSON value as a tagged record: m_kind says which field holds the content, and the
 * factory functions set both together. Arrays and objects start empty and are filled afterwards.
 * Members are kept in the order added and searched from the front, so names may repeat and lookup
 * takes linear time.
 */
#include "core/json/JsonValue.h"

JsonValue::JsonValue() = default;

JsonValue JsonValue::boolean(bool value)
{
    JsonValue result;
    result.m_kind = Kind::Boolean;
    result.m_bool = value;
    return result;
}

JsonValue JsonValue::integer(qint64 value)
{
    JsonValue result;
    result.m_kind = Kind::Integer;
    result.m_integer = value;
    return result;
}

JsonValue JsonValue::number(double value)
{
    JsonValue result;
    result.m_kind = Kind::Float;
    result.m_float = value;
    return result;
}

JsonValue JsonValue::string(QString value, StringStyle style)
{
    JsonValue result;
    result.m_kind = Kind::String;
    result.m_string = std::move(value);
    result.m_style = style;
    return result;
}

JsonValue JsonValue::array()
{
    JsonValue result;
    result.m_kind = Kind::Array;
    return result;
}

JsonValue JsonValue::object()
{
    JsonValue result;
    result.m_kind = Kind::Object;
    return result;
}

qint64 JsonValue::toInteger() const
{
    // The cast cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
    return m_kind == Kind::Float ? qint64(m_float) : m_integer;
}

double JsonValue::toDouble() const
{
    // Integers beyond 2^53 may be rounded, as a double cannot hold them all.
    return m_kind == Kind::Integer ? double(m_integer) : m_float;
}

void JsonValue::append(JsonValue value)
{
    // The kind is neither checked nor changed, so the value must come from array() to count as
    // one.
    m_elements.push_back(std::move(value));
}

void JsonValue::add(const QString &name, JsonValue value)
{
    m_members.push_back({name, std::move(value)});
}

const JsonValue *JsonValue::find(QStringView name) const
{
    for (const JsonMember &member : m_members) {
        // The first match wins. The pointer leads into the member list, so do not hold it across a
        // later add().
        if (member.name == name)
            return &member.value;
    }
    return nullptr;
}

JsonValue *JsonValue::find(QStringView name)
{
    // as_const selects the const overload; without it this function would call itself.
    return const_cast<JsonValue *>(std::as_const(*this).find(name));
}

void JsonValue::set(const QString &name, JsonValue value)
{
    // Replaces the first member of that name in its place, so the order stays; later duplicates
    // are untouched.
    if (JsonValue *existing = find(name))
        *existing = std::move(value);
    else
        add(name, std::move(value));
}

bool operator==(const JsonValue &left, const JsonValue &right)
{
    // Kinds are not converted, so integer 1 and float 1.0 differ.
    if (left.m_kind != right.m_kind)
        return false;
    switch (left.m_kind) {
    case JsonValue::Kind::Null: return true;
    case JsonValue::Kind::Boolean: return left.m_bool == right.m_bool;
    case JsonValue::Kind::Integer: return left.m_integer == right.m_integer;
    case JsonValue::Kind::Float: return left.m_float == right.m_float;
    // The string style is not compared.
    case JsonValue::Kind::String: return left.m_string == right.m_string;
    case JsonValue::Kind::Array: return left.m_elements == right.m_elements;
    case JsonValue::Kind::Object: return left.m_members == right.m_members;
    }
    return false;
}
