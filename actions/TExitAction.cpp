/*
 * Climbs the parents to the nearest one that implements IExitFunction and ends that function; when
 * none does, it sets the script's exit flag instead.
 */
#include "actions/TExitAction.h"

#include "actions/IExitFunction.h"
#include "core/script/TJuxtornScript.h"

void TExitAction::Execute()
{
    for (TJuxScriptAction *ancestor = ParentAction(); ancestor; ancestor = ancestor->ParentAction()) {
        if (auto *function = dynamic_cast<IExitFunction *>(ancestor)) {
            function->ExitFunction();
            LogExecuted(ActionTexts::ExitFunction.arg(ancestor->objectName()));
            return;
        }
    }
    LogExecuted(ActionTexts::ExitScript);
    GetProject()->SetExitScript(true);
}
