/*
 * Clears the response lines of the project's mobile app and logs it.
 */
#include "actions/TClearResponseAction.h"

#include "core/script/TJuxtornScript.h"

void TClearResponseAction::Execute()
{
    GetProject()->MobileApp().ClearResponseLines();
    LogExecuted(ActionTexts::ClearResponse);
}
