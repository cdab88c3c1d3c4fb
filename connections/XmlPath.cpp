/*
 * Searches elements along sibling chains: FindXmlPath goes down one level for each part of the
 * path with FirstElementNamed, while HoldsOnlyText looks at direct children and goes no deeper.
 */
#include "connections/XmlPath.h"

namespace {

XmlNode FirstElementNamed(const XmlNode &Parent, const QString &Name)
{
    for (XmlNode child = Parent.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
        if (child.NodeKind() == XmlNode::Element && child.Name().compare(Name, Qt::CaseInsensitive) == 0)
            return child;
    }
    return XmlNode();
}

} // namespace

XmlNode FindXmlPath(const XmlDocument &Document, const QString &Path)
{
    if (Path.isEmpty())
        return Document.Top();
    if (!Path.startsWith(u'/'))
        return XmlNode();
    XmlNode found;
    XmlNode list = Document.Top();
    // The leading "/" is cut off first, so "/data/row" splits into "data" and "row" without an
    // empty first part that would end the walk at once.
    const QStringList parts = Path.mid(1).split(u'/');
    for (const QString &part : parts) {
        const XmlNode next = FirstElementNamed(list, part);
        if (next.IsNull())
            break;
        found = next;
        list = next;
    }
    return found;
}

bool HoldsOnlyText(const XmlNode &Element)
{
    for (XmlNode child = Element.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
        if (child.NodeKind() == XmlNode::Element)
            return false;
    }
    return true;
}
