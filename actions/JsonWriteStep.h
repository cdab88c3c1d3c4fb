#pragma once

#include "actions/TJSONPath.h"

#include <QString>

#include <functional>

class TqzJSONObject;

// One item of a JSON write action, its templates expanded: where it writes
// and what.
struct JsonWriteItem
{
    // Starts with "/".
    QString Path;
    QString Text;
    TJSONPath::TJSONValueType Type = TJSONPath::vtString;
    // An object or array item whose value is empty as written: it adds a
    // new container, or a new object to an array it ends at.
    bool Container = false;
    // The text as a number, for vtNumber.
    double Number = 0;
};

using JsonWriteLog = std::function<void(const QString &message)>;

// Writes the item into the tree below root. Each name is the last member of
// that name (letter case aside); a missing name on the way is added as an
// empty object, and an array on the way stands for its last element. Raises
// "Cannot write json" for an array on the way that is empty or ends in a
// plain value and for an object or array item aimed at a plain member, and
// a type error for a plain member on the way.
void WriteJsonItem(TqzJSONObject &root, const JsonWriteItem &item, const JsonWriteLog &log);
