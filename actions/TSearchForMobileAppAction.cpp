/*
 * Checks the kind of request, turns the SearchFields lines into parameters, builds the SQL from
 * them and hands the opened query to SendRows.
 */
#include "actions/TSearchForMobileAppAction.h"

#include "actions/DbActionRules.h"
#include "connections/TConnection.h"
#include "core/script/TJuxtornScript.h"

void TSearchForMobileAppAction::Execute()
{
    const QString type = RequestType();
    // Any other request ends the action without an error and before a connection is opened; the
    // comparison is case-sensitive.
    if (type != QLatin1String("Search") && type != QLatin1String("MultiSearch")) {
        LogExecuted(ActionTexts::RequestIsNotASearch);
        return;
    }
    TJuxtornScript *project = GetProject();
    TConnection *connection = OpenConnection();
    const QString table = project->GetVarText(TableName, nfaException);
    // The search values are bound; the table and column names are the
    // database's own.
    TPrettyParams params = BuildParams(project, m_searchFields);
    // The parameters must be built before this call, since the condition is made from them and the
    // same params then go to OpenQuery.
    const QString sql = CheckedWhereSQL(connection, table, params);
    SendRows(connection->OpenQuery(nullptr, sql, params, false));
}

const NameRules &TSearchForMobileAppAction::GetNameRules() const
{
    static const NameRules rules{
        {"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"TableName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"SearchFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
