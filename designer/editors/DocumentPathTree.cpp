/*
 * Turns XML or JSON text into one kind of tree, and a chain of node names into a path. Both
 * parsers build a full document first, then recursive helpers copy it into nodes, so the result
 * does not depend on the document afterwards. The recursion goes as deep as the document is
 * nested.
 */
#include "designer/editors/DocumentPathTree.h"

#include "core/json/JsonReader.h"
#include "core/json/JsonValue.h"
#include "core/support/Exception.h"
#include "platform/xml/XmlDocument.h"

namespace {

constexpr int ShownLength = 255;

// Whether every child of an element is text or CDATA (an empty element
// counts).
bool HoldsOnlyText(const XmlNode &element)
{
    for (XmlNode child = element.FirstChild(); !child.IsNull(); child = child.NextSibling())
        if (child.NodeKind() != XmlNode::Text && child.NodeKind() != XmlNode::CData)
            return false;
    return true;
}

QList<DocumentPathNode> ElementNodes(const XmlNode &parent)
{
    QList<DocumentPathNode> nodes;
    for (XmlNode child = parent.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
        if (child.NodeKind() != XmlNode::Element)
            continue;
        DocumentPathNode node;
        node.Name = child.Name().left(ShownLength);
        node.HasAttributes = !child.Attributes().isEmpty();
        // Text is taken only from elements without child elements; in mixed content such as
        // <a>x<b/></a>, the node a shows no text but still gets b as its child.
        if (child.FirstChild().IsNull() || HoldsOnlyText(child)) {
            node.Text = child.Value().left(ShownLength);
            // An element with empty text does not count as a text element.
            node.HasText = !node.Text.isEmpty();
        }
        node.Children = ElementNodes(child);
        nodes.append(node);
    }
    return nodes;
}

// Declared ahead because JsonNode and JsonChildren call each other.
DocumentPathNode JsonNode(const QString &name, const JsonValue &value);

QList<DocumentPathNode> JsonChildren(const JsonValue &value)
{
    QList<DocumentPathNode> nodes;
    if (value.isObject()) {
        for (const JsonMember &member : value.members())
            nodes.append(JsonNode(member.name, member.value));
    } else if (value.isArray()) {
        for (const JsonValue &element : value.elements())
            nodes.append(JsonNode(QString(), element));
    }
    return nodes;
}

DocumentPathNode JsonNode(const QString &name, const JsonValue &value)
{
    DocumentPathNode node;
    node.Name = name.left(ShownLength);
    if (value.isObject())
        node.NodeKind = DocumentPathNode::Object;
    else if (value.isArray())
        node.NodeKind = DocumentPathNode::Array;
    else
        node.Text = value.toString().left(ShownLength);
    // A scalar has no members or elements, so it gets an empty list here and the recursion ends.
    node.Children = JsonChildren(value);
    return node;
}

} // namespace

QList<DocumentPathNode> XmlPathTree(const QString &Xml)
{
    XmlDocument document;
    document.LoadFromText(Xml);
    return ElementNodes(document.Top());
}

QList<DocumentPathNode> JsonPathTree(const QString &Json)
{
    const JsonValue root = JsonReader::parseSourceText(Json);
    // Members of the top object become the first level, and the object itself gets no node.
    if (!root.isObject())
        throw Exception(QStringLiteral("The top value is not an object"));
    return JsonChildren(root);
}

QString DocumentPath(const QStringList &NamesFromTop)
{
    QString path;
    for (const QString &name : NamesFromTop)
        if (!name.isEmpty())
            path += u'/' + name;
    return path;
}
