#pragma once

#include "platform/xml/XmlDocument.h"

#include <QString>

// The node a path of the XML tables names ("/" + name + "/" + name ...):
// from the document's top-level nodes, each part takes the first element of
// the current list whose name equals it ignoring case and goes on in that
// element's children. The walk stops at the first part without a match and
// answers the last element found; null when even the first part fails or
// the path does not begin with "/". The empty path is the document itself.
XmlNode FindXmlPath(const XmlDocument &Document, const QString &Path);

// Whether an element holds nothing but text (no element among its
// children); an empty element holds the empty text.
bool HoldsOnlyText(const XmlNode &Element);
