/*
 * Wraps pugixml node handles so that callers work in QString while the tree holds UTF-8. Lookups
 * that find nothing give an empty string or a null node instead of raising. SetAttribute and
 * AddChild check the node's kind and the name before touching the tree, so a refused call leaves
 * it unchanged. SetValue decides through SetValueFreesChildren, which callers can ask first to
 * learn whether nodes they hold on children will survive.
 */
#include "platform/xml/XmlNode.h"

#include "core/support/Exception.h"
#include "platform/xml/XmlTexts.h"

namespace {

QString FromUtf8(const char *text)
{
    return QString::fromUtf8(text);
}

bool IsTextKind(pugi::xml_node_type type)
{
    return type == pugi::node_pcdata || type == pugi::node_cdata;
}

// A character beyond 16 bits arrives as two surrogates, both above 0x7F, so each half passes.
bool IsNameStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u':' || c.unicode() > 0x7F;
}

} // namespace

// For example "a-1" passes, while "1a" and "-a" fail on their first character.
bool IsXmlName(const QString &name)
{
    if (name.isEmpty() || !IsNameStart(name.front()))
        return false;
    for (QChar c : name) {
        if (!IsNameStart(c) && !c.isDigit() && c != u'-' && c != u'.')
            return false;
    }
    return true;
}

XmlNode::Kind XmlNode::NodeKind() const
{
    switch (m_node.type()) {
    case pugi::node_document:
        return Document;
    case pugi::node_element:
        return Element;
    case pugi::node_pcdata:
        return Text;
    case pugi::node_cdata:
        return CData;
    case pugi::node_comment:
        return Comment;
    case pugi::node_pi:
        return ProcessingInstruction;
    case pugi::node_declaration:
        return Declaration;
    case pugi::node_doctype:
        return Doctype;
    default:
        return Null;
    }
}

QString XmlNode::Name() const
{
    switch (NodeKind()) {
    case Text:
        return QStringLiteral("#text");
    case CData:
        return QStringLiteral("#cdata-section");
    case Comment:
        return QStringLiteral("#comment");
    case Doctype:
        return QStringLiteral("#doctype");
    default:
        // The document and a null node have no name in pugixml, so both give an empty string.
        return FromUtf8(m_node.name());
    }
}

QString XmlNode::Value() const
{
    if (m_node.type() != pugi::node_element)
        return FromUtf8(m_node.value());
    QString text;
    // Comments and instructions are passed over and the text around them is joined: "a", a comment
    // and "b" give "ab". An element child raises even after text was collected.
    for (pugi::xml_node child = m_node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            throw Exception(XmlTexts::NoTextValue.arg(Name()));
        if (IsTextKind(child.type()))
            text += FromUtf8(child.value());
    }
    return text;
}

void XmlNode::SetValue(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (m_node.type() != pugi::node_element) {
        m_node.set_value(utf8.constData());
        return;
    }
    // SetValueFreesChildren is also false for an element without children, hence the second test;
    // such an element goes on to the append below.
    if (!SetValueFreesChildren(text) && m_node.first_child()) {
        m_node.first_child().set_value(utf8.constData());
        return;
    }
    m_node.remove_children();
    if (!utf8.isEmpty())
        m_node.append_child(pugi::node_pcdata).set_value(utf8.constData());
}

bool XmlNode::SetValueFreesChildren(const QString &text) const
{
    const pugi::xml_node first = m_node.first_child();
    if (m_node.type() != pugi::node_element || !first)
        return false;
    const bool soleText = first.type() == pugi::node_pcdata && !first.next_sibling();
    // Only non-empty text over a sole text node keeps that node. Empty text removes it, and a sole
    // CDATA section is replaced by a text node, so both count as freeing.
    return !(soleText && !text.isEmpty());
}

QString XmlNode::Attribute(const QString &name) const
{
    // A missing attribute reads the same as one with an empty value; HasAttribute tells them
    // apart.
    return FromUtf8(m_node.attribute(name.toUtf8().constData()).value());
}

bool XmlNode::HasAttribute(const QString &name) const
{
    return bool(m_node.attribute(name.toUtf8().constData()));
}

void XmlNode::SetAttribute(const QString &name, const QString &value)
{
    if (m_node.type() != pugi::node_element)
        throw Exception(XmlTexts::NotAnElement.arg(Name()));
    if (!IsXmlName(name))
        throw Exception(XmlTexts::InvalidName.arg(name));
    const QByteArray key = name.toUtf8();
    pugi::xml_attribute attribute = m_node.attribute(key.constData());
    // An existing attribute keeps its place and gets the new value; a new one goes last.
    if (!attribute)
        attribute = m_node.append_attribute(key.constData());
    attribute.set_value(value.toUtf8().constData());
}

QList<std::pair<QString, QString>> XmlNode::Attributes() const
{
    QList<std::pair<QString, QString>> attributes;
    for (pugi::xml_attribute attribute = m_node.first_attribute(); attribute; attribute = attribute.next_attribute())
        attributes.append({FromUtf8(attribute.name()), FromUtf8(attribute.value())});
    return attributes;
}

int XmlNode::ChildCount() const
{
    int count = 0;
    for (pugi::xml_node child = m_node.first_child(); child; child = child.next_sibling())
        ++count;
    return count;
}

XmlNode XmlNode::Child(int index) const
{
    pugi::xml_node child = m_node.first_child();
    for (; child && index > 0; --index)
        child = child.next_sibling();
    // Past the last child the walk has already ended on a null node. A negative index skips the
    // loop, so without this test it would give the first child.
    return XmlNode(index < 0 ? pugi::xml_node() : child);
}

XmlNode XmlNode::FirstChild() const
{
    return XmlNode(m_node.first_child());
}

XmlNode XmlNode::NextSibling() const
{
    return XmlNode(m_node.next_sibling());
}

XmlNode XmlNode::Parent() const
{
    return XmlNode(m_node.parent());
}

bool XmlNode::IsBelow(const XmlNode &ancestor) const
{
    // The walk starts at the parent, so a node is not below itself.
    for (pugi::xml_node node = m_node.parent(); node; node = node.parent()) {
        if (node == ancestor.m_node)
            return true;
    }
    return false;
}

XmlNode XmlNode::AddChild(const QString &name)
{
    if (m_node.type() == pugi::node_document) {
        // Comments and instructions may stand beside the document element, so only an element
        // child blocks the append.
        if (pugi::xml_node element = m_node.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
            throw Exception(XmlTexts::SecondDocumentElement.arg(FromUtf8(element.name())));
    } else if (m_node.type() != pugi::node_element) {
        throw Exception(XmlTexts::NotAnElement.arg(Name()));
    }
    if (!IsXmlName(name))
        throw Exception(XmlTexts::InvalidName.arg(name));
    return XmlNode(m_node.append_child(name.toUtf8().constData()));
}

QString XmlNode::Xml() const
{
    struct Collect : pugi::xml_writer
    {
        std::string text;
        // pugixml may deliver the markup in several pieces, so they are gathered as bytes and
        // decoded once complete.
        void write(const void *data, size_t size) override { text.append(static_cast<const char *>(data), size); }
    } collect;
    m_node.print(collect, "", pugi::format_raw, pugi::encoding_utf8);
    return QString::fromStdString(collect.text);
}
