/*
 * Ends the run by throwing, so control never returns from EndRun to its caller.
 */
#include "actions/TStopAction.h"

#include "core/script/ScriptExceptions.h"

void TStopAction::EndRun(const QString &message) const
{
    throw EStopScriptException(message);
}
