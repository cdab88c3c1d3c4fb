/*
 * Looks at the next two siblings to find the handler, refuses to run without a usable one, then
 * runs the children. On success neither handler is called from here.
 */
#include "actions/TTryAction.h"

#include "actions/TCatchAction.h"
#include "actions/TFinallyAction.h"
#include "core/script/ScriptExceptions.h"
#include "core/script/TCheckErrorsObject.h"
#include "core/support/Exception.h"

void TTryAction::Execute()
{
    TJuxScriptAction *next = NextAction();
    TJuxScriptAction *afterNext = next ? next->NextAction() : nullptr;
    auto *catchAction = qobject_cast<TCatchAction *>(next);
    auto *finallyAction = qobject_cast<TFinallyAction *>(next);
    auto *laterFinally = qobject_cast<TFinallyAction *>(afterNext);
    const bool enabledCatch = catchAction && catchAction->Enabled();
    // Accepted are an enabled Catch, a disabled Catch followed by an enabled Finally, or an
    // enabled Finally directly behind. This also guarantees that the handler below has a non-null
    // Finally when no Catch is enabled.
    const bool wellFormed = enabledCatch || (catchAction && laterFinally && laterFinally->Enabled())
                            || (finallyAction && finallyAction->Enabled());
    if (!wellFormed)
        throw Exception(ActionTexts::TryMisplaced);
    // Removes the message of an earlier failure before the children start.
    if (enabledCatch)
        catchAction->ClearErrorMsg();
    LogExecuted(ActionTexts::Try);
    try {
        TJuxContainerBase::Execute();
    } catch (const EBreakpointStopException &) {
        throw;
    } catch (const Exception &error) {
        if (enabledCatch) {
            catchAction->SetErrorMsg(error.message());
            return;
        }
        // A Finally right behind, or behind a disabled Catch.
        (finallyAction ? finallyAction : laterFinally)->Execute();
        // Rethrows the original failure. If the Finally itself throws, its exception leaves
        // instead and this line is not reached.
        throw;
    }
}

void TTryAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxContainerBase::CheckForErrors(errObj);
    TJuxScriptAction *next = NextAction();
    if (!qobject_cast<TCatchAction *>(next) && !qobject_cast<TFinallyAction *>(next))
        errObj->AddError(this, ActionTexts::TryCheckMisplaced);
}
