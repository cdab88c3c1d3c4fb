/*
 * An empty attribute name selects the node's own value.
 */
#include "actions/XmlItemValue.h"

QString XmlItemValue(const XmlNode &node, const QString &attribute)
{
    return attribute.isEmpty() ? node.Value() : node.Attribute(attribute);
}
