/*
 * Evaluates the expression once per run, keeps the outcome, and runs the children only when it is
 * true.
 */
#include "actions/TIfAction.h"

#include "core/script/TJuxtornScript.h"

void TIfAction::Execute()
{
    m_condition = EvaluateExpression().toBool();
    if (m_condition) {
        LogExecuted(ActionTexts::True);
        TJuxContainerBase::Execute();
    } else {
        LogExecuted(ActionTexts::False);
    }
}

void TIfAction::DebugInfo(QStringList &sl)
{
    // Calculates afresh and leaves the kept condition alone.
    sl.append(ActionTexts::ExpressionReturns + GetProject()->CalcExpression(Expression).toText());
}
