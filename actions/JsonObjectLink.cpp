/*
 * Resolves the weak link to a JSON object action at each use, because that action may be freed in
 * between.
 */
#include "actions/JsonObjectLink.h"

#include "actions/ActionTexts.h"
#include "actions/TJsonObjectAction.h"
#include "core/support/Exception.h"

TqzJSONDocument &JsonObjectLink::RequireDocument(const QObject &holder) const
{
    TJsonObjectAction *action = m_action.data();
    // Null both when nothing was linked and when the linked action is gone.
    if (!action)
        throw Exception(ActionTexts::JsonNoDocument.arg(holder.objectName()));
    TqzJSONDocument *doc = action->Document();
    if (!doc)
        throw Exception(ActionTexts::JsonNoDocument.arg(action->objectName()));
    return *doc;
}

bool JsonObjectLink::IsNamed(const QString &name) const
{
    const TJsonObjectAction *action = m_action.data();
    // An empty name matches nothing, not even an unnamed action.
    return action && !name.isEmpty() && action->objectName() == name;
}
