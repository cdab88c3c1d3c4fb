#pragma once

#include "connections/TXmlTable.h"
#include "connections/XmlColumnValue.h"
#include "platform/xml/XmlDocument.h"

#include <QHash>
#include <QList>

// The rows of one XML table in a loaded document: one per child element
// of the Root node whose name is the record name (letter case ignored), in
// document order. A row's columns are set, by name and ignoring case, from
// the record's attributes (with AttributesAsFields), then from its child
// elements in order: their attributes likewise, a text-only element's
// text, and with ExpandNodeAsFields the children of every other element,
// at any depth. A name without a column is ignored; the last value set
// wins; a column nothing sets is Null.
class XmlTableReader
{
public:
    // Document must outlive the reader.
    XmlTableReader(const TXmlTable &Table, const XmlDocument &Document,
                   const RegionalSettings &Settings = RegionalSettings::program());

    // The next row, its values in column order; false after the last.
    bool NextRow(QList<Variant> &Row);

private:
    XmlNode NextRecord(XmlNode From) const;
    void SetAttributes(const XmlNode &Node, QList<Variant> &Row);
    void ProcessChildren(const XmlNode &Node, QList<Variant> &Row);
    void SetColumn(const QString &Name, const QString &Text, QList<Variant> &Row);

    const TXmlTable &m_table;
    XmlColumnValue m_values;
    QString m_recordName;
    QHash<QString, int> m_columns; // case-folded name: first field of that name
    QHash<QString, int> m_named;   // names as met in the file: their column, -1 for none
    XmlNode m_record;
};
