/*
 * Builds the bound parameters, expands the SQL template, runs the statement and logs the affected
 * row count. An empty SQL text is reported by Validate. After a successful statement the
 * connection's cached table probes are dropped, whatever the statement was.
 */
#include "actions/TDbExecuteAction.h"

#include "actions/ActionHelpers.h"
#include "actions/DbActionRules.h"
#include "actions/TableProbeCache.h"
#include "connections/TConnection.h"
#include "core/script/TJuxtornScript.h"

void TDbExecuteAction::Execute()
{
    TJuxtornScript *project = GetProject();
    TConnection *connection = OpenConnection();
    const TPrettyParams params = BuildParams(project, m_params);
    // Stored before the call, so FinalSql still tells which statement was sent when ExecuteQuery
    // raises.
    FFinalSql = StripSqlCommentLines(project->GetVarText(SQL, nfaIgnore));
    const int affected = connection->ExecuteQuery(FFinalSql, params);
    // The statement may have changed a table the change actions probed.
    TableProbeCache::Forget(connection);
    LogExecuted(ActionTexts::ExecuteAffectedRows.arg(affected));
}

void TDbExecuteAction::Validate()
{
    TDbAction::Validate();
    if (SQL.isEmpty())
        Errors.append(ActionTexts::DefineSQL);
}

const NameRules &TDbExecuteAction::GetNameRules() const
{
    static const NameRules rules{
        {"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"SQL", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Params", NameRule::PercentDot, NameRule::KeepForParameter, NameRule::NotReferenced},
    };
    return rules;
}
