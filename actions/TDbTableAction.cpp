/*
 * Turns a table name and a filter, both templates, into a dataset and runs the inherited row loop
 * over it. Execute sets the order: the old dataset goes first, GetDataset builds the new one, and
 * only after it has been handed over is it opened and looped through.
 */
#include "actions/TDbTableAction.h"

#include "actions/DbActionRules.h"
#include "connections/TConnection.h"
#include "core/script/TJuxtornScript.h"
#include "platform/data/TDataSet.h"

TDataSet *TDbTableAction::GetDataset()
{
    TJuxtornScript *project = GetProject();
    TConnection *connection = OpenConnection();
    QString table = project->GetVarText(TableName, nfaException);
    // The table name may come from a request: only a table the database
    // has reaches SQL.
    if (connection->SupportsSQL())
        table = DatabaseTableName(connection, table);
    return connection->OpenTable(nullptr, table, project->GetVarText(Filter, nfaException));
}

void TDbTableAction::Execute()
{
    FreeDataset();
    TDataSet *dataset = ReplaceDataset(GetDataset());
    dataset->Open();
    LogExecuted(ActionTexts::LoopStart);
    RunRowLoop();
}

void TDbTableAction::Validate()
{
    TDbIteratorAction::Validate();
    // Looks at the template as written, so one that expands to empty text at run time still passes
    // here.
    if (TableName.isEmpty())
        Errors.append(ActionTexts::DefineTableName);
}

const NameRules &TDbTableAction::GetNameRules() const
{
    static const NameRules rules{
        {"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"TableName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
