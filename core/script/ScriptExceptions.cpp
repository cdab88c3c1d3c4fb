#include "core/ScriptExceptions.h"

#include "core/CoreTexts.h"

EBreakpointStopException::EBreakpointStopException()
    : Exception(QString())
{
}

EScriptBusy::EScriptBusy()
    : Exception(CoreTexts::ScriptAlreadyRunning)
{
}
