#include "actions/TWhileLoopAction.h"

#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

void TWhileLoopAction::Execute()
{
    FBreakLoop = false;
    LogExecuted(ActionTexts::LoopStart);
    int counter = 0;
    try {
        RunPasses(counter);
    } catch (...) {
        LogExecuted(ActionTexts::LoopExecutedTimes.arg(counter));
        throw;
    }
    LogExecuted(ActionTexts::LoopExecutedTimes.arg(counter));
}

void TWhileLoopAction::RunPasses(int &counter)
{
    TJuxtornScript *project = GetProject();
    for (;;) {
        // The expression is computed even when the loop is to end, so an
        // expression that fails fails the loop.
        const bool condition = m_expr.Evaluate(project, Expression).toBool();
        if (!condition || FBreakLoop || project->ExitScript())
            return;
        if (project->Cancel())
            throw EAbort();
        ++counter;
        TJuxContainerBase::Execute();
    }
}

void TWhileLoopAction::UnPrepare()
{
    TJuxContainerBase::UnPrepare();
    m_expr.Reset();
}

void TWhileLoopAction::Validate()
{
    TJuxContainerBase::Validate();
    if (Expression.isEmpty())
        Errors.append(ActionTexts::DefineExpression);
}

void TWhileLoopAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxContainerBase::CheckForErrors(errObj);
    if (!Expression.isEmpty())
        GetProject()->CheckExpressionErrors(Expression);
}

const NameRules &TWhileLoopAction::GetNameRules() const
{
    static const NameRules rules{
        {"Expression", NameRule::ReplaceNameDot, NameRule::PlainName, NameRule::ContainsNameDot},
    };
    return rules;
}
