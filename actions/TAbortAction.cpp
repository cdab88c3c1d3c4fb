/*
 * Ends the run by throwing the message as an EAbortException.
 */
#include "actions/TAbortAction.h"

#include "core/script/ScriptExceptions.h"

void TAbortAction::EndRun(const QString &message) const
{
    throw EAbortException(message);
}
