/*
 * Evaluates the expression outside the lock, stores the result under it, then runs the children,
 * which can read it through SwitchValue.
 */
#include "actions/TSwitchAction.h"

void TSwitchAction::Execute()
{
    // Cleared first, so a flag set by an earlier execution does not carry over.
    FCaseExecuted = false;
    const Variant value = EvaluateExpression();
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
