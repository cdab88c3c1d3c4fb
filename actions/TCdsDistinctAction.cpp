/*
 * Expands the settings and the field template, then hands the distinct-values request to the
 * base's row loop without a row check of its own.
 */
#include "actions/TCdsDistinctAction.h"

#include "actions/CdsActionSupport.h"
#include "core/script/TJuxtornScript.h"

void TCdsDistinctAction::Execute()
{
    const CdsSettings settings = ExpandedSettings();
    IterateRows(CdsRequest::DistinctValues(settings, GetProject()->GetVarText(Field, nfaException)));
}

const NameRules &TCdsDistinctAction::GetNameRules() const
{
    static const NameRules rules = CdsSettingRules() << CdsTemplateRule("Field");
    return rules;
}
