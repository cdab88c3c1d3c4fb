#pragma once

#include "platform/xml/XmlNode.h"

#include <QString>

// The value an XML read item gives at a node: the attribute named by
// attribute (empty when the node has none), or the node's own value when
// attribute is empty.
QString XmlItemValue(const XmlNode &node, const QString &attribute);
