/*
 * Sends the expanded filter lines with the request and loops over the answer without checking the
 * rows again, unlike TCdsEqualAction.
 */
#include "actions/TCdsNotEqualAction.h"

#include "actions/CdsActionSupport.h"

void TCdsNotEqualAction::Execute()
{
    const CdsSettings settings = ExpandedSettings();
    const QList<CdsPair> filter = CdsLinePairs(GetProject(), SearchFields, CdsLines::Expanded);
    IterateRows(CdsRequest::NotEqualRows(settings, filter));
}

const NameRules &TCdsNotEqualAction::GetNameRules() const
{
    static const NameRules rules = CdsSettingRules() << CdsTemplateRule("SearchFields");
    return rules;
}
