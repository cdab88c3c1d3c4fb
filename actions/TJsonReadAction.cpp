/*
 * Looks up JSON values on demand in the document of the linked object action. GetValue goes from
 * the value name to the item, from there to its expanded path, and then to the pair in the tree;
 * nothing is cached, so the object action has to run first and later changes to its document show
 * up in the next read.
 */
#include "actions/TJsonReadAction.h"

#include "actions/JsonPairValue.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

Variant TJsonReadAction::GetValue(const QString &s, bool canReturnNull)
{
    Q_UNUSED(canReturnNull);
    const TJSONPath *item = m_values->FindPath(s);
    const TqzJSONDocument &doc = m_link.RequireDocument(*this);
    const QString path = GetProject()->GetVarText(item->Path, nfaException);
    const auto *pair = dynamic_cast<const TqzJSONPair *>(doc.FindItem(path));
    // Reached with null for a missing path as well as for an item that is not a pair; the message
    // shows the path before expansion.
    if (!pair)
        throw Exception(item->Path + ActionTexts::JsonIsNotAPair);
    return JsonPairValue(*pair);
}

void TJsonReadAction::GetVariables(QStringList &sl)
{
    for (int i = 0; i < m_values->count(); ++i)
        sl.append(objectName() + u'.' + JsonPathVarName(*m_values->GetItem(i)));
}

void TJsonReadAction::PrepareDesignTimeValue()
{
    TJuxActionBase::PrepareDesignTimeValue();
    TJsonObjectAction *object = JsonObject();
    // An existing document is kept, so several read actions on one object do not rebuild it each
    // time.
    if (object && !object->Document())
        object->PrepareDesignTimeValue();
}

void TJsonReadAction::RenameAction(const QString &oldName, const QString &newName)
{
    // The item paths are not among the action's own properties, so they are renamed separately
    // below.
    TJuxActionBase::RenameAction(oldName, newName);
    m_values->RenameAction(TJSONValues::PathRules(), oldName, newName);
}

void TJsonReadAction::RenameParameter(const QString &oldName, const QString &newName)
{
    TJuxActionBase::RenameParameter(oldName, newName);
    m_values->RenameParameter(TJSONValues::PathRules(), oldName, newName);
}

bool TJsonReadAction::References(const QString &name)
{
    // The link is compared by the action's name, the item paths by their rules.
    return m_link.IsNamed(name) || m_values->References(TJSONValues::PathRules(), name)
           || TJuxActionBase::References(name);
}
