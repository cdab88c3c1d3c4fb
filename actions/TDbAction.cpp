/*
 * Finds and opens the connection a database action works on: OpenConnection for a run,
 * OpenCheckConnection for the designer's check, which reuses the checker's entry on later calls.
 */
#include "actions/TDbAction.h"

#include "actions/DbActionRules.h"
#include "connections/TConnection.h"
#include "core/script/TCheckErrorsObject.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"

TConnection *TDbAction::OpenConnection()
{
    return OpenScriptDatabase(GetProject(), Database);
}

TConnection *TDbAction::OpenCheckConnection(TCheckErrorsObject *errObj)
{
    TJuxScriptDatabases *checked = errObj->Databases();
    TJuxScriptDatabase *database = checked->FindDatabase(Database, false);
    if (!database) {
        const TJuxScriptDatabase *source = GetProject()->Databases()->FindDatabase(Database, true);
        database = checked->Add();
        // The entry just added is the last one: with two databases already there, count() is 3 and
        // the index is 2.
        checked->SetItem(checked->count() - 1, source);
    }
    // The cast gives null for any other kind of connection object, and that is reported before the
    // database is opened.
    auto *connection = qobject_cast<TConnection *>(database->RequireConnection());
    if (!connection)
        throw Exception(CoreTexts::DatabaseHasNoConnection.arg(database->DatabaseName()));
    database->Open();
    return connection;
}
