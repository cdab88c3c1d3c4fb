#pragma once

#include <pugixml.hpp>

#include <QList>
#include <QString>

#include <utility>

// A node of an XmlDocument: an element, a text or CDATA section, a comment,
// a processing instruction or the declaration. A light handle that is only
// valid while its document lives; a null node is one that names nothing.
class XmlNode
{
public:
    enum Kind { Null, Document, Element, Text, CData, Comment, ProcessingInstruction, Declaration, Doctype };

    XmlNode() = default;
    explicit XmlNode(pugi::xml_node node) : m_node(node) {}

    bool IsNull() const { return !m_node; }
    Kind NodeKind() const;
    // The qualified name ("ns:Order") of an element or instruction; the
    // kind's name ("#text", "#comment", ...) of the others.
    QString Name() const;

    // An element's text when it holds only text (empty when it holds
    // nothing); the text of a text, CDATA or comment node. Raises "XML node
    // ... has no text value" for an element that holds elements.
    QString Value() const;
    // Replaces an element's children by one text node (none for an empty
    // text); sets the text of the other kinds. A sole text child is
    // rewritten in place, so a node held on it stays valid.
    void SetValue(const QString &text);
    // Whether SetValue(text) frees any child of this node.
    bool SetValueFreesChildren(const QString &text) const;
    // The node's own markup (an element with all it holds), unindented and
    // without a declaration.
    QString Xml() const;

    // The attribute's value; empty when the node has no such attribute.
    QString Attribute(const QString &name) const;
    bool HasAttribute(const QString &name) const;
    void SetAttribute(const QString &name, const QString &value);
    // The attributes as name and value, in document order.
    QList<std::pair<QString, QString>> Attributes() const;

    // Children of all kinds in document order. Index lookups walk the
    // siblings, so loops go by FirstChild and NextSibling.
    int ChildCount() const;
    XmlNode Child(int index) const;
    XmlNode FirstChild() const;
    XmlNode NextSibling() const;
    XmlNode Parent() const;
    // Whether this node lies below ancestor, at any depth.
    bool IsBelow(const XmlNode &ancestor) const;
    // Appends a new element; raises for a name that is no XML name, and on
    // the document for a second document element.
    XmlNode AddChild(const QString &name);

    bool operator==(const XmlNode &other) const { return m_node == other.m_node; }

private:
    pugi::xml_node m_node;
};

// Whether name is an XML name (letters, digits, "_", "-", ".", ":" and
// characters above ASCII, not starting with a digit, "-" or ".").
bool IsXmlName(const QString &name);
