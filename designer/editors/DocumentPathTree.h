#pragma once

#include <QList>
#include <QString>

// One node of the tree the path dialogs show of an XML or JSON document.
struct DocumentPathNode
{
    enum Kind { Value, Object, Array };

    // Cut to 255 characters. Empty for the elements of a JSON array.
    QString Name;
    // XML: the element's text when its children are only text or CDATA;
    // JSON: a scalar's source text. Cut to 255 characters.
    QString Text;
    Kind NodeKind = Value;
    // XML: whether the element has attributes.
    bool HasAttributes = false;
    // XML: whether the element is a text element (shows its text).
    bool HasText = false;
    QList<DocumentPathNode> Children;
};

// The elements of an XML document, depth first in document order (other
// node kinds, and what lies below them, left out). Raises on text that is
// not well-formed XML; nothing outside the text is ever read.
QList<DocumentPathNode> XmlPathTree(const QString &Xml);

// The members of a JSON object, depth first in document order: a pair is a
// node named after its key; an array's elements are nodes without a name;
// a scalar shows its text as written. Raises on text that is not JSON and
// on a document whose top value is not an object.
QList<DocumentPathNode> JsonPathTree(const QString &Json);

// A path from the names of the nodes from the top down: "/" and the name
// of every node that has one, so array elements leave no trace.
QString DocumentPath(const QStringList &NamesFromTop);
