#pragma once

#include "core/values/Variant.h"

#include <QString>

#include <initializer_list>

// What a reference that cannot be resolved does: raise, or stay in the text
// as it was written.
enum TNotFoundAction { nfaException = 0, nfaIgnore = 1 };

// The kinds of variables a script offers: values of its actions and the
// system variables.
enum TVariableType { vtProject = 0, vtSystem = 1 };

class TVariableTypes
{
public:
    constexpr TVariableTypes() = default;
    constexpr TVariableTypes(std::initializer_list<TVariableType> types)
    {
        for (TVariableType type : types)
            m_bits |= bit(type);
    }
    constexpr bool contains(TVariableType type) const { return (m_bits & bit(type)) != 0; }

private:
    static constexpr unsigned bit(TVariableType type) { return 1u << unsigned(type); }
    unsigned m_bits = 0;
};

// A reference names a value as a prefix, a point and a name; it is split at
// its first point. Without a point the whole text is the prefix. The prefix
// is a view of the reference, which must outlive it.
struct VariableReference
{
    QStringView Prefix;
    QString Name;

    static VariableReference split(QStringView reference);
};

// "Null" for a Null or Empty value, else the value's text: what a template
// inserts and a watch shows.
QString VariantToText(const Variant &value);
// True for a Null or Empty value.
bool IsEmptyValue(const Variant &value);
