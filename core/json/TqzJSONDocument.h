#pragma once

#include "core/json/JsonValue.h"
#include "core/values/Variant.h"

#include <memory>
#include <vector>

// A JSON document kept as a tree of named items that actions search by a
// slash path, read, change and write back.

enum TqzJSONValueType { jvtNull = 0, jvtString = 1, jvtNumber = 2, jvtBool = 3 };

class TqzJSONItem
{
public:
    explicit TqzJSONItem(QString name = {});
    virtual ~TqzJSONItem();

    QString Name; // empty for the elements of an array

    // The item's JSON value; the base gives null.
    virtual JsonValue GetValue() const;
};

// A named scalar. Numbers are 64-bit integers when written without fraction
// or exponent, doubles otherwise.
class TqzJSONPair : public TqzJSONItem
{
public:
    TqzJSONPair(QString name, Variant value, TqzJSONValueType type);

    Variant Value;
    TqzJSONValueType ValueType;

    JsonValue GetValue() const override;
};

class TqzJSONObject : public TqzJSONItem
{
public:
    explicit TqzJSONObject(QString name = {});

    // Owned, in document order.
    std::vector<std::unique_ptr<TqzJSONItem>> Items;

    // Follows a path of "/"-separated names, each compared ignoring case; a
    // path through a null value ends at that null pair. Null when nothing
    // matches.
    TqzJSONItem *FindItem(QStringView path) const;

    TqzJSONItem *Add(std::unique_ptr<TqzJSONItem> item);
};

// Its items are the array's elements, with empty names.
class TqzJSONArray : public TqzJSONObject
{
public:
    explicit TqzJSONArray(QString name = {});
};

class TqzJSONDocument : public TqzJSONObject
{
public:
    // Replaces the items by those of a JSON object text; raises "Cannot parse
    // json." when the text does not parse or is not an object.
    void Parse(const QString &s);
    // The items as JSON text, in order; raises "Unknown object type" for an
    // item that is neither pair, object nor array.
    QString ToString() const;
};
