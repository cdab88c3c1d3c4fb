#include "core/script/ScriptExceptions.h"

#include "core/support/CoreTexts.h"

EBreakpointStopException::EBreakpointStopException()
    : Exception(QString())
{
}

EScriptBusy::EScriptBusy()
    : Exception(CoreTexts::ScriptAlreadyRunning)
{
}
