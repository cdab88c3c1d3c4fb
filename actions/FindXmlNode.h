#pragma once

#include "platform/xml/XmlNode.h"

#include <QString>

// The node at Path ("/a/b/c") below the children of Parent: each name is
// compared with the qualified node names without regard to letter case, and
// the first match is taken. Raises "Cannot find XML node " and the first
// name that has no node (an empty name when Path lacks its leading "/").
XmlNode FindXmlNode(const XmlNode &Parent, QString Path);
