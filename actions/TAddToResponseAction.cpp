/*
 * Field lines are split when the property is set, and an execution expands their value templates
 * into one response row. With CustomResponse set, the expanded Response text replaces the answer
 * instead, and RowId and the lines are not looked at.
 */
#include "actions/TAddToResponseAction.h"

#include "core/script/TJuxtornScript.h"

void TAddToResponseAction::SetVarsToFields(const QStringList &Value)
{
    m_varsToFields = Value;
    m_fieldLines.clear();
    m_fieldLines.reserve(Value.size());
    for (const QString &line : Value) {
        // Only the first "=" splits: "a=b=c" gives the field "a" with the template "b=c", and a
        // plain "a" gives the field "a" with an empty template.
        const qsizetype equals = line.indexOf(u'=');
        m_fieldLines.append(equals < 0 ? FieldLine{line, QString()}
                                       : FieldLine{line.left(equals), line.mid(equals + 1)});
    }
}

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
    row.reserve(m_fieldLines.size());
    for (const FieldLine &line : std::as_const(m_fieldLines)) {
        TResponseRec rec;
        rec.FieldName = line.FieldName;
        rec.Value = Variant(project->GetVarText(line.Value, nfaException));
        row.append(rec);
    }
    // Logged before RowId is expanded, so the line is in the log even when that expansion throws.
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
