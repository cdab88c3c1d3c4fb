/*
 * Steps through the record elements under the root node, with m_record holding the next one to
 * read: the constructor finds the first, and NextRow fills a row from it and moves on. Attributes
 * and element texts both reach the row through SetColumn, which finds the column and converts the
 * text with the shared m_values.
 */
#include "connections/XmlTableReader.h"

#include "connections/XmlPath.h"

XmlTableReader::XmlTableReader(const TXmlTable &Table, const XmlDocument &Document,
                               const RegionalSettings &Settings)
    : m_table(Table)
    , m_values(Table, Settings)
    , m_recordName(Table.RecordName())
{
    const TXmlFields *fields = Table.Fields();
    // Runs backwards because insert replaces an earlier entry: for "Id" at 0 and "ID" at 2, column
    // 2 is stored first and then overwritten by 0.
    for (int i = fields->count() - 1; i >= 0; --i)
        m_columns.insert(fields->GetItem(i)->FieldName.toCaseFolded(), i);
    const XmlNode root = FindXmlPath(Document, Table.Root);
    if (!root.IsNull())
        m_record = NextRecord(root.FirstChild());
}

XmlNode XmlTableReader::NextRecord(XmlNode From) const
{
    for (; !From.IsNull(); From = From.NextSibling()) {
        if (From.NodeKind() == XmlNode::Element && From.Name().compare(m_recordName, Qt::CaseInsensitive) == 0)
            return From;
    }
    return XmlNode();
}

bool XmlTableReader::NextRow(QList<Variant> &Row)
{
    if (m_record.IsNull())
        return false;
    // Without clearing, resize would keep the values of the previous row.
    Row.clear();
    Row.resize(m_table.Fields()->count(), Variant::null());
    if (m_table.AttributesAsFields)
        SetAttributes(m_record, Row);
    ProcessChildren(m_record, Row);
    m_record = NextRecord(m_record.NextSibling());
    return true;
}

void XmlTableReader::SetAttributes(const XmlNode &Node, QList<Variant> &Row)
{
    for (const auto &[name, value] : Node.Attributes())
        SetColumn(name, value, Row);
}

void XmlTableReader::ProcessChildren(const XmlNode &Node, QList<Variant> &Row)
{
    for (XmlNode child = Node.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
        if (child.NodeKind() != XmlNode::Element)
            continue;
        // Done before the element's own text, so the text wins when both name the same column.
        if (m_table.AttributesAsFields)
            SetAttributes(child, Row);
        if (HoldsOnlyText(child))
            SetColumn(child.Name(), child.Value(), Row);
        else if (m_table.ExpandNodeAsFields)
            ProcessChildren(child, Row);
    }
}

void XmlTableReader::SetColumn(const QString &Name, const QString &Text, QList<Variant> &Row)
{
    // Files repeat a few names many times: each spelling is folded once.
    auto named = m_named.constFind(Name);
    // Unknown names are remembered too, as -1.
    if (named == m_named.constEnd())
        named = m_named.insert(Name, m_columns.value(Name.toCaseFolded(), -1));
    if (*named < 0)
        return;
    Row[*named] = m_values.Read(*m_table.Fields()->GetItem(*named), Text);
}
