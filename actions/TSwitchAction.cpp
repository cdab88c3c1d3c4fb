#include "actions/TSwitchAction.h"

#include "core/script/TJuxtornScript.h"

void TSwitchAction::Execute()
{
    FCaseExecuted = false;
    const Variant value = m_expr.Evaluate(GetProject(), Expression);
    {
        QMutexLocker lock(&m_valueMutex);
        m_switchValue = value;
    }
    LogExecuted(ActionTexts::SwitchValue.arg(value.toText()));
    TJuxContainerBase::Execute();
}

Variant TSwitchAction::SwitchValue() const
{
    QMutexLocker lock(&m_valueMutex);
    return m_switchValue;
}

void TSwitchAction::UnPrepare()
{
    TJuxContainerBase::UnPrepare();
    m_expr.Reset();
}

void TSwitchAction::Validate()
{
    TJuxContainerBase::Validate();
    if (Expression.isEmpty())
        Errors.append(ActionTexts::DefineExpression);
}

void TSwitchAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxContainerBase::CheckForErrors(errObj);
    if (!Expression.isEmpty())
        GetProject()->CheckExpressionErrors(Expression);
}

const NameRules &TSwitchAction::GetNameRules() const
{
    static const NameRules rules{
        {"Expression", NameRule::ReplaceNameDot, NameRule::PlainName, NameRule::ContainsNameDot},
    };
    return rules;
}
