/*
 * Builds the request from the expanded settings and search lines, then hands it to IterateRows,
 * which takes over from there; nothing is logged here.
 */
#include "actions/TCdsContainsAction.h"

#include "actions/CdsActionSupport.h"

void TCdsContainsAction::Execute()
{
    const CdsSettings settings = ExpandedSettings();
    const QList<CdsPair> filter = CdsLinePairs(GetProject(), SearchFields, CdsLines::ExpandedNotEmpty);
    IterateRows(CdsRequest::ContainingRows(settings, filter));
}

const NameRules &TCdsContainsAction::GetNameRules() const
{
    static const NameRules rules = CdsSettingRules() << CdsTemplateRule("SearchFields");
    return rules;
}
