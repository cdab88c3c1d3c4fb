/*
 * Registers the server's connection, trigger and action classes; a direct call to RegisterActions
 * bypasses the once-only guard.
 */
#include "server/module/ServerRegistration.h"

#include "actions/RegisterActionClasses.h"
#include "connections/ConnectionRegistry.h"
#include "server/TMobileAppTrigger.h"
#include "server/TTimeTrigger.h"
#include "server/TriggerRegistry.h"

#include <mutex>

QStringList RegisterActions()
{
    RegisterActionClasses();
    return ActionClassNames();
}

void RegisterServerClasses()
{
    // A registration that throws leaves the flag unset, so the next call starts again from the
    // connections.
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterConnections();
        RegisterJuxScriptTrigger<TMobileAppTrigger>();
        RegisterJuxScriptTrigger<TTimeTrigger>();
        RegisterActions();
    });
}
