#include "actions/TIfAction.h"

#include "core/script/TJuxtornScript.h"

void TIfAction::Execute()
{
    m_condition = m_expr.Evaluate(GetProject(), Expression).toBool();
    if (m_condition) {
        LogExecuted(ActionTexts::True);
        TJuxContainerBase::Execute();
    } else {
        LogExecuted(ActionTexts::False);
    }
}

void TIfAction::UnPrepare()
{
    TJuxContainerBase::UnPrepare();
    m_expr.Reset();
}

void TIfAction::Validate()
{
    TJuxContainerBase::Validate();
    if (Expression.isEmpty())
        Errors.append(ActionTexts::DefineExpression);
}

void TIfAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxContainerBase::CheckForErrors(errObj);
    if (!Expression.isEmpty())
        GetProject()->CheckExpressionErrors(Expression);
}

void TIfAction::DebugInfo(QStringList &sl)
{
    sl.append(ActionTexts::ExpressionReturns + GetProject()->CalcExpression(Expression).toText());
}

const NameRules &TIfAction::GetNameRules() const
{
    static const NameRules rules{
        {"Expression", NameRule::ReplaceNameDot, NameRule::PlainName, NameRule::ContainsNameDot},
    };
    return rules;
}
