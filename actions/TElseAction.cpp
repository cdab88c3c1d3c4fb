/*
 * Decides whether the else branch runs by asking the action before it and, failing that, an
 * enclosing switch. CheckForErrors accepts the same two places, so a misplaced else can be
 * reported before a run.
 */
#include "actions/TElseAction.h"

#include "actions/IElsePredecessor.h"
#include "actions/TSwitchAction.h"
#include "core/script/TCheckErrorsObject.h"
#include "core/support/Exception.h"

void TElseAction::Execute()
{
    // The sibling before counts whether it is enabled or not: it answers
    // the outcome of its latest execution.
    TJuxScriptAction *previous = PreviousAction();
    if (auto *predecessor = dynamic_cast<IElsePredecessor *>(previous)) {
        if (!predecessor->Condition()) {
            LogExecuted(ActionTexts::ElseFor.arg(previous->objectName()));
            TJuxContainerBase::Execute();
        }
        // Returns even when the children were not run: inside a switch, an else that follows a
        // condition action belongs to that action, and the switch is not asked.
        return;
    }
    if (auto *switchAction = qobject_cast<TSwitchAction *>(Parent())) {
        if (!switchAction->CaseExecuted()) {
            LogExecuted(ActionTexts::ElseFor.arg(switchAction->objectName()));
            TJuxContainerBase::Execute();
        }
        return;
    }
    throw Exception(ActionTexts::ElseMisplaced);
}

void TElseAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxContainerBase::CheckForErrors(errObj);
    if (qobject_cast<TSwitchAction *>(Parent()))
        return;
    if (!dynamic_cast<IElsePredecessor *>(PreviousAction()))
        errObj->AddError(this, ActionTexts::ElseCheckMisplaced);
}
