/*
 * Expands the row's id and the field lines, sends them as one write request and logs the id
 * afterwards, so a write that throws is not logged as done.
 */
#include "actions/TCdsUpdateAction.h"

#include "actions/CdsActionSupport.h"
#include "core/script/TJuxtornScript.h"

void TCdsUpdateAction::Execute()
{
    TJuxtornScript *project = GetProject();
    const CdsSettings settings = ExpandedSettings();
    const QString uniqueId = project->GetVarText(UniqueId, nfaException);
    // The search actions pass CdsLines::Expanded instead; this mode is the one that gives the
    // (empty) marker its meaning.
    const QList<CdsPair> values = CdsLinePairs(project, UpdateFields, CdsLines::EmptyMarkerOrExpanded);
    SendWrite(CdsRequest::UpdateRow(settings, uniqueId, values));
    LogExecuted(ActionTexts::CdsUpdatedUniqueId.arg(uniqueId));
}

// The unique id follows no rename; References still looks at it.
const NameRules &TCdsUpdateAction::GetNameRules() const
{
    static const NameRules rules = CdsSettingRules() << CdsTemplateRule("UpdateFields")
                                   << NameRule{"UniqueId", NameRule::KeepForAction, NameRule::KeepForParameter,
                                               NameRule::ContainsNameDot};
    return rules;
}
