#include "actions/TAddToResponseAction.h"

#include "core/script/TJuxtornScript.h"

void TAddToResponseAction::Execute()
{
    TJuxtornScript *project = GetProject();
    if (CustomResponse) {
        project->MobileApp().SetCustomResponse(project->GetVarText(Response, nfaException));
        LogExecuted(ActionTexts::CustomResponseSet);
        return;
    }
    // Every line gives a field, also one without a value part.
    TResponseRecs row;
    for (const QString &line : m_varsToFields) {
        const qsizetype equals = line.indexOf(u'=');
        TResponseRec rec;
        rec.FieldName = equals < 0 ? line : line.left(equals);
        const QString value = equals < 0 ? QString() : line.mid(equals + 1);
        rec.Value = Variant(project->GetVarText(value, nfaException));
        row.append(rec);
    }
    LogExecuted(ActionTexts::LineAddedToResponse);
    project->MobileApp().AddResponseLine(project->GetVarText(RowId, nfaException), row);
}

const NameRules &TAddToResponseAction::GetNameRules() const
{
    static const NameRules rules{
        {"RowId", NameRule::PercentDot, NameRule::KeepForParameter, NameRule::NotReferenced},
        {"VarsToFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
