/*
 * Expands the settings and the row's id, then sends the delete request. Success is logged only
 * after SendWrite returns, so a throw leaves no such line.
 */
#include "actions/TCdsDeleteAction.h"

#include "actions/CdsActionSupport.h"
#include "core/script/TJuxtornScript.h"

void TCdsDeleteAction::Execute()
{
    const CdsSettings settings = ExpandedSettings();
    const QString uniqueId = GetProject()->GetVarText(UniqueId, nfaException);
    SendWrite(CdsRequest::DeleteRow(settings, uniqueId), ActionTexts::CdsRowDeleted);
    LogExecuted(ActionTexts::CdsDeleted);
}

const NameRules &TCdsDeleteAction::GetNameRules() const
{
    static const NameRules rules = CdsSettingRules() << CdsTemplateRule("UniqueId");
    return rules;
}
