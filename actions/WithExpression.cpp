/*
 * Adds validation, a rename rule and evaluation of Expression to an action base. UnPrepare,
 * Validate and CheckForErrors run the base's step first.
 */
#include "actions/WithExpression.h"

#include "actions/ActionTexts.h"
#include "core/script/TJuxtornScript.h"

template <class ActionBase>
void WithExpression<ActionBase>::UnPrepare()
{
    ActionBase::UnPrepare();
    m_expr.Reset();
}

template <class ActionBase>
void WithExpression<ActionBase>::Validate()
{
    ActionBase::Validate();
    if (Expression.isEmpty())
        this->Errors.append(ActionTexts::DefineExpression);
}

template <class ActionBase>
void WithExpression<ActionBase>::CheckForErrors(TCheckErrorsObject *errObj)
{
    ActionBase::CheckForErrors(errObj);
    // Validate already reports an empty expression.
    if (!Expression.isEmpty())
        this->GetProject()->CheckExpressionErrors(Expression);
}

template <class ActionBase>
const NameRules &WithExpression<ActionBase>::GetNameRules() const
{
    static const NameRules rules{ExpressionRule};
    return rules;
}

template <class ActionBase>
Variant WithExpression<ActionBase>::EvaluateExpression()
{
    return m_expr.Evaluate(this->GetProject(), Expression);
}

// The method bodies are visible only here, so a further base needs a line here and an extern one
// in the header.
template class WithExpression<TJuxContainerBase>;
template class WithExpression<TValueActionBase>;
