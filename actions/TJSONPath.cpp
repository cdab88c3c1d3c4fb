/*
 * Gives a path item its value name; an unnamed "/order/total" becomes "total".
 */
#include "actions/TJSONPath.h"

QString JsonPathVarName(const TJSONPath &Item)
{
    if (!Item.VariableName.isEmpty())
        return Item.VariableName;
    // Without a slash lastIndexOf returns -1, so mid(0) keeps the whole path.
    return Item.Path.mid(Item.Path.lastIndexOf(u'/') + 1);
}
