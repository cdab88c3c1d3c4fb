#include "actions/TClearResponseAction.h"

#include "core/TJuxtornScript.h"

void TClearResponseAction::Execute()
{
    GetProject()->MobileApp().ClearResponseLines();
    LogExecuted(ActionTexts::ClearResponse);
}
