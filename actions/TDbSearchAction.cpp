/*
 * Turns the search lines into a dataset in one of two ways: a parameterised query where the
 * connection supports SQL, a filtered table otherwise. Execute opens it, records in FCondition
 * whether the search succeeded and runs the children at most once. The dataset stays in the base
 * class afterwards, so the found row remains readable.
 */
#include "actions/TDbSearchAction.h"

#include "actions/DbActionRules.h"
#include "connections/TConnection.h"
#include "core/script/TJuxtornScript.h"
#include "platform/data/FilterLiteral.h"
#include "platform/data/TDataSet.h"

QString TDbSearchAction::SearchFilter(const QList<FilterValue> &values)
{
    // Names go into the filter as they are written, only values pass through FilterLiteral. An
    // empty list gives an empty filter.
    QStringList conditions;
    for (const FilterValue &item : values)
        conditions.append(item.Name + u'=' + FilterLiteral(item.Value));
    return conditions.join(QLatin1String(" AND "));
}

TDataSet *TDbSearchAction::GetDataset()
{
    TJuxtornScript *project = GetProject();
    TConnection *connection = OpenConnection();
    const QString table = project->GetVarText(TableName, nfaException);
    if (connection->SupportsSQL()) {
        TPrettyParams params = BuildParams(project, m_searchFields);
        const QString sql = CheckedWhereSQL(connection, table, params);
        return connection->OpenQuery(nullptr, sql, params, false);
    }
    QList<FilterValue> values;
    // Values keep their Variant type here, so that FilterLiteral can write each by its kind. An
    // unknown variable raises.
    for (const NameValueLine &line : ValueLines(m_searchFields))
        values.append({line.Name, project->GetVarValue(line.Value, nfaException)});
    return connection->OpenTable(nullptr, table, SearchFilter(values));
}

void TDbSearchAction::Execute()
{
    TJuxtornScript *project = GetProject();
    // Freed before the new dataset is built, so a failure there leaves no rows of the previous run
    // readable.
    FreeDataset();
    TDataSet *dataset = ReplaceDataset(GetDataset());
    dataset->Open();
    // These texts serve the log only; GetDataset has already expanded the same lines for the
    // search itself.
    QStringList conditions;
    for (const NameValueLine &line : ValueLines(m_searchFields))
        conditions.append(line.Name + u'=' + project->GetVarText(line.Value, nfaException));
    const QString conditionText = conditions.join(QLatin1String(", "));
    bool found = !dataset->IsEmpty();
    LogExecuted(found ? ActionTexts::RecordFoundCondition.arg(conditionText)
                      : ActionTexts::NotFoundCondition.arg(conditionText));
    // Turned round after logging, so the log tells the real outcome. With no row found and
    // LogicalNot set, the log says not found, FCondition is true and the children run on an empty
    // dataset.
    if (LogicalNot)
        found = !found;
    FCondition = found;
    if (found) {
        LogExecuted(ActionTexts::ExecuteChilds);
        ClearBreakLoop();
        ExecuteIteration();
    }
}

void TDbSearchAction::Validate()
{
    TDbIteratorAction::Validate();
    if (TableName.isEmpty())
        Errors.append(ActionTexts::DefineTableName);
}

const NameRules &TDbSearchAction::GetNameRules() const
{
    static const NameRules rules{
        {"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"TableName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"SearchFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
