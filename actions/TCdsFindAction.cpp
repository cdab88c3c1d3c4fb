/*
 * Asks the service for rows equal to the filter lines, checks them again here and runs the
 * children on the first row that passes. Execute leaves two flags behind: FCondition for a
 * following Else, and m_notFound, which lets GetValue answer with an empty text.
 */
#include "actions/TCdsFindAction.h"

#include "actions/CdsActionSupport.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

namespace {

bool Matches(const CdsRow &row, const QList<CdsPair> &filter)
{
    for (const CdsPair &pair : filter) {
        const std::optional<QString> value = row.Field(pair.Field);
        // A missing field fails even against an empty value, while TCdsEqualAction reads it as
        // empty text and keeps the row.
        if (!value || *value != pair.Value)
            return false;
    }
    return true;
}

} // namespace

void TCdsFindAction::Execute()
{
    // Both flags are reset before anything can throw, so a failed request does not leave the
    // result of an earlier run.
    FCondition = false;
    m_notFound = false;
    TJuxtornScript *project = GetProject();
    const CdsSettings settings = ExpandedSettings();
    const QList<CdsPair> filter = CdsLinePairs(project, SearchFields, CdsLines::Expanded);
    const QList<CdsRow> rows = RequestRows(CdsRequest::EqualRows(settings, filter));
    ClearBreakLoop();
    for (const CdsRow &row : rows) {
        if (!Matches(row, filter))
            continue;
        FCondition = true;
        RunPassOn(row, ActionTexts::CdsFoundUniqueId.arg(row.UniqueId()));
        return;
    }
    // Set before the children run, so under LogicalNot they can already read empty texts.
    m_notFound = true;
    if (LogicalNot) {
        LogExecuted(ActionTexts::CdsExecuteForNotFound);
        ExecuteIteration();
        return;
    }
    LogExecuted(ActionTexts::CdsNotFound);
    if (!NotFoundMessage.isEmpty())
        throw Exception(project->GetVarText(NotFoundMessage, nfaException));
}

Variant TCdsFindAction::GetValue(const QString &s, bool canReturnNull)
{
    if (m_notFound && EmptyStringWhenNotFound)
        return Variant(QString());
    return TCdsIteratorAction::GetValue(s, canReturnNull);
}

const NameRules &TCdsFindAction::GetNameRules() const
{
    static const NameRules rules = CdsSettingRules() << CdsTemplateRule("SearchFields");
    return rules;
}
