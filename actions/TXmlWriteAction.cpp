/*
 * Writes its items one after another into the linked object action's document, adding nodes that
 * the paths name but the document lacks. WriteItem handles the first path part, WriteBelow walks
 * the middle ones and SetOnLast writes the final one. Item order matters, because each path part
 * resolves to the last node of that name, which may be one that an earlier item has just added.
 */
#include "actions/TXmlWriteAction.h"

#include "actions/ActionHelpers.h"
#include "core/script/TJuxtornScript.h"

namespace {

XmlNode LastNamed(const XmlNode &parent, const QString &name)
{
    // Later matches replace earlier ones. After an item with an empty Value adds a new "row", a
    // following item for "/list/row/name" therefore lands in that new row.
    XmlNode found;
    for (XmlNode child = parent.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
        if (child.Name().compare(name, Qt::CaseInsensitive) == 0)
            found = child;
    }
    return found;
}

} // namespace

void TXmlWriteAction::Execute()
{
    XmlDocument &doc = m_link.RequireDocument(*this);
    for (int i = 0; i < m_values->count(); ++i)
        WriteItem(doc, *m_values->GetItem(i));
}

void TXmlWriteAction::WriteItem(XmlDocument &doc, const TXMLValue &item)
{
    TJuxtornScript *project = GetProject();
    // Empty is judged on the Value as written, so a template that expands to nothing is still a
    // write of empty text, not a request for a new node.
    const Write write{item.Value.isEmpty(), project->GetVarText(item.Value, nfaException), item.Attribute};
    QString rest = project->GetVarText(item.Path, nfaException);
    QString first;
    NextPathPart(rest, first);
    // The top element is reused when it exists. If the path ends here, empty text leaves the
    // element untouched.
    XmlNode top = LastNamed(doc.Top(), first);
    if (top.IsNull())
        top = doc.Top().AddChild(first);
    if (!rest.isEmpty()) {
        WriteBelow(top, rest, write);
    } else if (!write.Attribute.isEmpty() && !write.Text.isEmpty()) {
        top.SetAttribute(write.Attribute, write.Text);
    } else if (!write.Text.isEmpty()) {
        SetNodeValue(top, write.Text);
    }
}

void TXmlWriteAction::WriteBelow(XmlNode node, QString rest, const Write &write)
{
    // For "/a/b/c", WriteItem has dealt with "a"; this loop finds or adds "b" and hands "c" to
    // SetOnLast.
    for (;;) {
        QString name;
        NextPathPart(rest, name);
        if (rest.isEmpty())
            return SetOnLast(node, name, write);
        XmlNode child = LastNamed(node, name);
        if (child.IsNull()) {
            child = node.AddChild(name);
            LogExecuted(ActionTexts::XmlAddNode.arg(name));
        }
        node = child;
    }
}

void TXmlWriteAction::SetOnLast(XmlNode node, const QString &name, const Write &write)
{
    // An empty Value skips the lookup, so a new node is added even when one of that name exists;
    // otherwise the last one is reused.
    XmlNode child = write.Empty ? XmlNode() : LastNamed(node, name);
    if (child.IsNull()) {
        child = node.AddChild(name);
        LogExecuted(ActionTexts::XmlAddNode.arg(name));
    }
    if (write.Empty)
        return;
    if (!write.Attribute.isEmpty()) {
        child.SetAttribute(write.Attribute, write.Text);
        LogExecuted(ActionTexts::XmlAttributeTo.arg(write.Attribute, write.Text));
    } else {
        SetNodeValue(child, write.Text);
        LogExecuted(ActionTexts::XmlNodeTo.arg(name, write.Text));
    }
}

// Replacing an element's children may free the node an XML iterator is on;
// the object action is told first, so that iterator raises instead.
void TXmlWriteAction::SetNodeValue(XmlNode node, const QString &text)
{
    // Must come before SetValue: FreeingChildrenOf compares the held nodes with this one, which
    // needs them still alive.
    if (node.SetValueFreesChildren(text))
        m_link.Get()->FreeingChildrenOf(node);
    node.SetValue(text);
}

void TXmlWriteAction::RenameAction(const QString &oldName, const QString &newName)
{
    TJuxActionBase::RenameAction(oldName, newName);
    m_values->RenameAction(TXMLValues::WriteRules(), oldName, newName);
}

void TXmlWriteAction::RenameParameter(const QString &oldName, const QString &newName)
{
    TJuxActionBase::RenameParameter(oldName, newName);
    m_values->RenameParameter(TXMLValues::WriteRules(), oldName, newName);
}

bool TXmlWriteAction::References(const QString &name)
{
    return m_link.IsNamed(name) || m_values->References(TXMLValues::WriteRules(), name)
           || TJuxActionBase::References(name);
}
