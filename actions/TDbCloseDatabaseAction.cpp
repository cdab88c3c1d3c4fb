/*
 * Closes one of the script's databases, found by name, drops what TableProbeCache holds for its
 * connection and logs the closing.
 */
#include "actions/TDbCloseDatabaseAction.h"

#include "actions/TableProbeCache.h"
#include "connections/TConnection.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/script/TJuxtornScript.h"

void TDbCloseDatabaseAction::Execute()
{
    TJuxScriptDatabase *database = GetProject()->Databases()->FindDatabase(Database, true);
    database->Close();
    // The reopened connection may reach another database.
    if (auto *connection = qobject_cast<TConnection *>(database->Connection()))
        TableProbeCache::Forget(connection);
    LogExecuted(ActionTexts::DatabaseClosed.arg(Database));
}

const NameRules &TDbCloseDatabaseAction::GetNameRules() const
{
    // Built on the first call and shared by all instances, so the rules must not depend on one
    // object's state.
    static const NameRules rules{
        {"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
