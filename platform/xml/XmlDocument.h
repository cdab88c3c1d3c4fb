#pragma once

#include "platform/xml/XmlNode.h"

#include <pugixml.hpp>

#include <QByteArray>
#include <QString>

// An XML document in memory, loaded from text or a file and saved in its
// own encoding. Whitespace-only text between elements is dropped on
// loading, so an indented document's children are its elements. Document
// type declarations are skipped unread: only the predefined entities and
// character references are expanded, and nothing outside the text is ever
// fetched.
class XmlDocument
{
public:
    XmlDocument() = default;
    XmlDocument(const XmlDocument &) = delete;
    XmlDocument &operator=(const XmlDocument &) = delete;

    // Parses text that is already decoded. The encoding its declaration
    // names becomes the document's encoding for saving. Raises on text that
    // is not well-formed.
    void LoadFromText(const QString &text);
    // Reads the file in the encoding it declares: UTF-8 and UTF-16 directly,
    // every other one through its code page.
    void LoadFromFile(const QString &path);
    // The declaration and the document, in the document's encoding.
    QByteArray Save() const;
    // The saved bytes read back as text, in the same encoding.
    QString SaveToText() const;

    // Empty means UTF-8. Raises for a name no code page has.
    QByteArray Encoding() const { return m_encoding; }
    void SetEncoding(const QByteArray &name);
    bool AutoIndent() const { return m_autoIndent; }
    void SetAutoIndent(bool on) { m_autoIndent = on; }

    // The document itself: its children are the top-level nodes.
    XmlNode Top() const { return XmlNode(m_doc); }
    // The document element; null when the document is empty.
    XmlNode DocumentElement() const { return XmlNode(m_doc.document_element()); }

private:
    void Parse(const QByteArray &bytes, pugi::xml_encoding encoding);

    pugi::xml_document m_doc;
    QByteArray m_encoding;
    bool m_autoIndent = true;
};
