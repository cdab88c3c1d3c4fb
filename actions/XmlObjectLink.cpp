/*
 * Resolves the linked XML object action. RequireDocument raises an exception naming the holder
 * when no action is linked, or naming the action when it has no document; IsNamed compares names
 * with letter case.
 */
#include "actions/XmlObjectLink.h"

#include "actions/ActionTexts.h"
#include "actions/TXmlObjectAction.h"
#include "core/support/Exception.h"

XmlDocument &XmlObjectLink::RequireDocument(const QObject &holder) const
{
    TXmlObjectAction *action = m_action.data();
    if (!action)
        throw Exception(ActionTexts::XmlNoDocument.arg(holder.objectName()));
    XmlDocument *doc = action->Document();
    if (!doc)
        throw Exception(ActionTexts::XmlNoDocument.arg(action->objectName()));
    return *doc;
}

bool XmlObjectLink::IsNamed(const QString &name) const
{
    const TXmlObjectAction *action = m_action.data();
    return action && !name.isEmpty() && action->objectName() == name;
}
