#include "actions/TCaseAction.h"

#include "actions/TSwitchAction.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"

void TCaseAction::Execute()
{
    auto *switchAction = qobject_cast<TSwitchAction *>(Parent());
    if (!switchAction)
        throw Exception(CoreTexts::InvalidClassTypecast);
    if (switchAction->CaseExecuted())
        return;
    const Variant value = m_expr.Evaluate(GetProject(), Expression);
    // Variants of different kinds compare by value: a number against a
    // number of another width, text against anything as text.
    if (Variant::compare(value, switchAction->SwitchValue()) == 0) {
        LogExecuted(ActionTexts::CaseReturnsTrue.arg(value.toText()));
        switchAction->SetCaseExecuted();
        TJuxContainerBase::Execute();
    } else {
        LogExecuted(ActionTexts::CaseReturnsFalse.arg(value.toText()));
    }
}

void TCaseAction::UnPrepare()
{
    TJuxContainerBase::UnPrepare();
    m_expr.Reset();
}

void TCaseAction::Validate()
{
    TJuxContainerBase::Validate();
    if (Expression.isEmpty())
        Errors.append(ActionTexts::DefineExpression);
}

void TCaseAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxContainerBase::CheckForErrors(errObj);
    if (!Expression.isEmpty())
        GetProject()->CheckExpressionErrors(Expression);
}

const NameRules &TCaseAction::GetNameRules() const
{
    static const NameRules rules{
        {"Expression", NameRule::ReplaceNameDot, NameRule::PlainName, NameRule::ContainsNameDot},
    };
    return rules;
}
