/*
 * Sends one DELETE without a condition for the expanded table name. Unlike the insert and delete
 * actions, it asks for neither a table probe nor a server kind of connection, and it logs the
 * expanded name.
 */
#include "actions/TDbEmptyTableAction.h"

#include "actions/DbActionRules.h"
#include "actions/TableProbe.h"
#include "connections/TConnection.h"

void TDbEmptyTableAction::Execute()
{
    TConnection *connection = OpenConnection();
    const QString table = ExpandedTableName();
    const QString sqlName = QuoteQualifiedName(DialectOf(connection), DatabaseTableName(connection, table));
    connection->ExecuteQuery(QStringLiteral("DELETE FROM ") + sqlName, {});
    LogExecuted(ActionTexts::EmptyTable.arg(table));
}

const NameRules &TDbEmptyTableAction::GetNameRules() const
{
    static const NameRules rules{
        {"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"TableName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
