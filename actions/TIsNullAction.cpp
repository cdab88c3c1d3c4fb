/*
 * Tests whether a script variable holds nothing and keeps the answer as a flag. GetValue returns
 * that flag without looking at the variable again, so it shows the state at the last run.
 */
#include "actions/TIsNullAction.h"

#include "core/script/TJuxtornScript.h"

void TIsNullAction::Execute()
{
    const Variant value = GetProject()->GetVariableValue(Variable, nfaException, true);
    // Null and empty both count as nothing, so an empty text gives true as well.
    m_result = value.isNull() || value.isEmpty();
    LogExecuted(ActionTexts::ValueIsNow.arg(Variant(bool(m_result)).toText()));
}

Variant TIsNullAction::GetValue(const QString &s, bool canReturnNull)
{
    // There is just one value, so whichever name is asked for gets it.
    Q_UNUSED(s);
    Q_UNUSED(canReturnNull);
    return Variant(bool(m_result));
}

void TIsNullAction::GetVariables(QStringList &sl)
{
    sl.append(objectName() + QStringLiteral(".Value"));
}

void TIsNullAction::Validate()
{
    TJuxActionBase::Validate();
    if (Variable.isEmpty())
        Errors.append(ActionTexts::DefineVariable);
}

void TIsNullAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    // An empty name is already reported by Validate, so only a given one is checked against the
    // script.
    if (!Variable.isEmpty())
        GetProject()->ValidateVariableValue(Variable);
}

const NameRules &TIsNullAction::GetNameRules() const
{
    static const NameRules rules{
        {"Variable", NameRule::PlainDot, NameRule::PlainName, NameRule::ContainsNameDot},
    };
    return rules;
}
