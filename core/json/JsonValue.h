#pragma once

#include <QString>

#include <vector>

struct JsonMember;

// A JSON value whose objects keep their members in the order they were
// added (protocol replies depend on it) and whose integers keep 64 bits.
class JsonValue
{
public:
    enum class Kind { Null, Boolean, Integer, Float, String, Array, Object };

    // How a string is escaped when written: Standard escapes quote,
    // backslash, "/" and every control character; Minimal escapes only
    // carriage return, line feed, tab, backslash, quote and "/", and other
    // control characters as \u00XX, so the text stays valid JSON.
    enum class StringStyle { Standard, Minimal };

    JsonValue(); // null
    static JsonValue boolean(bool value);
    static JsonValue integer(qint64 value);
    static JsonValue number(double value);
    static JsonValue string(QString value, StringStyle style = StringStyle::Standard);
    static JsonValue array();
    static JsonValue object();

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isArray() const { return m_kind == Kind::Array; }
    bool isObject() const { return m_kind == Kind::Object; }
    bool isString() const { return m_kind == Kind::String; }
    bool isNumber() const { return m_kind == Kind::Integer || m_kind == Kind::Float; }

    bool toBool() const { return m_bool; }
    qint64 toInteger() const;
    double toDouble() const;
    const QString &toString() const { return m_string; }
    StringStyle stringStyle() const { return m_style; }

    // Array elements.
    std::vector<JsonValue> &elements() { return m_elements; }
    const std::vector<JsonValue> &elements() const { return m_elements; }
    void append(JsonValue value);

    // Object members in order. add appends, also under a name already there.
    std::vector<JsonMember> &members() { return m_members; }
    const std::vector<JsonMember> &members() const { return m_members; }
    void add(const QString &name, JsonValue value);
    // The first member of that name (letter case counts), or null.
    const JsonValue *find(QStringView name) const;
    JsonValue *find(QStringView name);
    // Replaces the first member of that name, or adds one.
    void set(const QString &name, JsonValue value);

    friend bool operator==(const JsonValue &left, const JsonValue &right);

private:
    Kind m_kind = Kind::Null;
    StringStyle m_style = StringStyle::Standard;
    bool m_bool = false;
    qint64 m_integer = 0;
    double m_float = 0;
    QString m_string;
    std::vector<JsonValue> m_elements;
    std::vector<JsonMember> m_members;
};

struct JsonMember
{
    QString name;
    JsonValue value;

    friend bool operator==(const JsonMember &, const JsonMember &) = default;
};
