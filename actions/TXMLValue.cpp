/*
 * Derives the name under which a path item's value is read.
 */
#include "actions/TXMLValue.h"

QString XmlValueVarName(const TXMLValue &Item)
{
    if (!Item.VariableName.isEmpty())
        return Item.VariableName;
    return Item.Path.mid(Item.Path.lastIndexOf(u'/') + 1);
}
