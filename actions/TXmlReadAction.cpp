/*
 * Answers each request for a value straight from the linked object action's document. The name
 * selects an item, the item's expanded path selects a node from the document's top, and the
 * expanded attribute decides what is read from it. Nothing is cached, so a write between two
 * requests shows in the second one, and the object action must have run beforehand.
 */
#include "actions/TXmlReadAction.h"

#include "actions/FindXmlNode.h"
#include "actions/XmlItemValue.h"
#include "core/script/TJuxtornScript.h"

Variant TXmlReadAction::GetValue(const QString &s, bool canReturnNull)
{
    Q_UNUSED(canReturnNull);
    const TXMLValue *item = m_values->FindPath(s);
    const XmlDocument &doc = m_link.RequireDocument(*this);
    TJuxtornScript *project = GetProject();
    const XmlNode node = FindXmlNode(doc.Top(), project->GetVarText(item->Path, nfaException));
    const QString attribute = project->GetVarText(item->Attribute, nfaException);
    return Variant(XmlItemValue(node, attribute));
}

void TXmlReadAction::GetVariables(QStringList &sl)
{
    for (int i = 0; i < m_values->count(); ++i)
        sl.append(objectName() + u'.' + XmlValueVarName(*m_values->GetItem(i)));
}

void TXmlReadAction::RenameAction(const QString &oldName, const QString &newName)
{
    TJuxActionBase::RenameAction(oldName, newName);
    m_values->RenameAction(TXMLValues::PathRules(), oldName, newName);
}

void TXmlReadAction::RenameParameter(const QString &oldName, const QString &newName)
{
    TJuxActionBase::RenameParameter(oldName, newName);
    m_values->RenameParameter(TXMLValues::PathRules(), oldName, newName);
}

bool TXmlReadAction::References(const QString &name)
{
    // The link to the object action counts as a reference as well as names used in the item paths.
    return m_link.IsNamed(name) || m_values->References(TXMLValues::PathRules(), name)
           || TJuxActionBase::References(name);
}
