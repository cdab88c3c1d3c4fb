/*
 * Refuses to run unless the step before is a Try or a Catch, then runs the children as a plain
 * container.
 */
#include "actions/TFinallyAction.h"

#include "actions/TCatchAction.h"
#include "actions/TTryAction.h"
#include "core/script/TCheckErrorsObject.h"
#include "core/support/Exception.h"

void TFinallyAction::Execute()
{
    TJuxScriptAction *previous = PreviousAction();
    // qobject_cast gives null for a null pointer, so Enabled is read only from a real Try and a
    // missing predecessor ends in the exception.
    const bool afterTry = qobject_cast<TTryAction *>(previous) && previous->Enabled();
    if (!afterTry && !qobject_cast<TCatchAction *>(previous))
        throw Exception(ActionTexts::FinallyMisplaced);
    LogExecuted(QString());
    TJuxContainerBase::Execute();
}

void TFinallyAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxContainerBase::CheckForErrors(errObj);
    TJuxScriptAction *previous = PreviousAction();
    if (!qobject_cast<TTryAction *>(previous) && !qobject_cast<TCatchAction *>(previous))
        errObj->AddError(this, ActionTexts::FinallyCheckMisplaced);
}
