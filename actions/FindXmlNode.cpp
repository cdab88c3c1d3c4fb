/*
 * Walks down an XML tree one path name at a time, going on from the first child that matches.
 */
#include "actions/FindXmlNode.h"

#include "actions/ActionHelpers.h"
#include "actions/ActionTexts.h"
#include "core/support/Exception.h"

namespace {

XmlNode FirstNamed(const XmlNode &parent, const QString &name)
{
    for (XmlNode child = parent.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
        if (child.Name().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    }
    return XmlNode();
}

} // namespace

XmlNode FindXmlNode(const XmlNode &Parent, QString Path)
{
    XmlNode node = Parent;
    // Runs at least once, so an empty Path raises too. There is no backtracking: "/a/b" fails when
    // the first a has no b, even if a second a has one.
    do {
        QString part;
        NextPathPart(Path, part);
        node = part.isEmpty() ? XmlNode() : FirstNamed(node, part);
        if (node.IsNull())
            throw Exception(ActionTexts::CannotFindXmlNode + part);
    } while (!Path.isEmpty());
    return node;
}
