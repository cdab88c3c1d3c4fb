/*
 * Expands the settings and field lines and sends them as one add request. Success is logged last,
 * so a throw leaves no such line.
 */
#include "actions/TCdsAddAction.h"

#include "actions/CdsActionSupport.h"

void TCdsAddAction::Execute()
{
    const CdsSettings settings = ExpandedSettings();
    const QList<CdsPair> values = CdsLinePairs(GetProject(), AddFields, CdsLines::Expanded);
    SendWrite(CdsRequest::AddRow(settings, values));
    LogExecuted(ActionTexts::CdsAdded);
}

const NameRules &TCdsAddAction::GetNameRules() const
{
    static const NameRules rules = CdsSettingRules() << CdsTemplateRule("AddFields");
    return rules;
}
