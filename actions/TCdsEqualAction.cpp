/*
 * Expands the filter lines once and uses them twice, in the request and in the row check passed to
 * the base's loop.
 */
#include "actions/TCdsEqualAction.h"

#include "actions/CdsActionSupport.h"

void TCdsEqualAction::Execute()
{
    const CdsSettings settings = ExpandedSettings();
    const QList<CdsPair> filter = CdsLinePairs(GetProject(), SearchFields, CdsLines::Expanded);
    // Capturing filter by reference works because IterateRows calls the check only before it
    // returns.
    IterateRows(CdsRequest::EqualRows(settings, filter), [&filter](const CdsRow &row) {
        // With no pairs nothing can reject a row, so an empty filter keeps them all.
        for (const CdsPair &pair : filter) {
            if (row.FieldText(pair.Field) != pair.Value)
                return false;
        }
        return true;
    });
}

const NameRules &TCdsEqualAction::GetNameRules() const
{
    static const NameRules rules = CdsSettingRules() << CdsTemplateRule("SearchFields");
    return rules;
}
