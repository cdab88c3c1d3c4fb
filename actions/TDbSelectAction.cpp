/*
 * Runs a query, or loads mock-up lines, and passes the rows to the base class's loop. GetDataset
 * chooses the source, Execute opens it, applies the row count rule of AfterOpenDataset and logs
 * the outcome before the first child runs. FFinalSql keeps the statement sent, while FinalSql
 * expands the template anew at each call and can differ once variables change.
 */
#include "actions/TDbSelectAction.h"

#include "actions/ActionHelpers.h"
#include "actions/DbActionRules.h"
#include "connections/TConnection.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "platform/data/TqzTxtDataset.h"

QString TDbSelectAction::FinalSql() const
{
    return StripSqlCommentLines(GetProject()->GetVarText(SQL, nfaIgnore));
}

TDataSet *TDbSelectAction::GetDataset()
{
    TJuxtornScript *project = GetProject();
    // Both the script's mode and lines to load are needed; otherwise the database is queried. This
    // path returns before OpenConnection, so it needs no connection.
    if (project->Mockup() && !m_mockupData.isEmpty()) {
        auto dataset = std::make_unique<TqzTxtDataset>();
        // The format is set before loading: semicolons part the columns and the header option is
        // on, as for "Id;Name" followed by "1;Ann".
        dataset->SetIsMemory(true);
        dataset->SetFileType(tftDelimiter);
        dataset->SetDelimiter(u';');
        dataset->SetOptions(TqzTxtDataset::tfoHeader);
        dataset->LoadFormStrings(m_mockupData);
        return dataset.release();
    }
    TConnection *connection = OpenConnection();
    const TPrettyParams params = BuildParams(project, m_params);
    FFinalSql = FinalSql();
    return connection->OpenQuery(nullptr, FFinalSql, params, false);
}

void TDbSelectAction::AfterOpenDataset(TDataSet *Dataset)
{
    // With a message set, only a result of exactly one row passes; an empty message accepts any
    // number.
    if (!NotFoundMessage.isEmpty() && Dataset->RecordCount() != 1)
        throw Exception(GetProject()->GetVarText(NotFoundMessage, nfaException));
}

void TDbSelectAction::Execute()
{
    TJuxtornScript *project = GetProject();
    FreeDataset();
    TDataSet *dataset = ReplaceDataset(GetDataset());
    try {
        dataset->Open();
        // Inside the try, so a result refused by the row count rule is logged with its SQL just
        // like a failed open. Errors raised by the children fall outside it.
        AfterOpenDataset(dataset);
    } catch (...) {
        project->AddMessage(Prefix, this, ActionTexts::ErrorInQuery.arg(FFinalSql), mtActionError,
                            false, true);
        throw;
    }
    // At the end right after opening means no rows: the children do not run and no loop count is
    // logged.
    if (dataset->Eof()) {
        project->AddMessage(Prefix, this, ActionTexts::QueryReturnsNoRows.arg(FFinalSql),
                            mtActionExecuted, false, true);
        return;
    }
    project->AddMessage(Prefix, this, ActionTexts::QueryReturnsRows.arg(FFinalSql), mtActionExecuted,
                        false, true);
    RunRowLoop();
}

void TDbSelectAction::DebugInfo(QStringList &sl)
{
    TDbIteratorAction::DebugInfo(sl);
    sl.append(QString());
    sl.append(ActionTexts::DebugSql);
    // Expanded afresh, so it shows the SQL with the present values even before any run.
    sl.append(FinalSql());
}

void TDbSelectAction::Validate()
{
    TDbIteratorAction::Validate();
    if (SQL.isEmpty())
        Errors.append(ActionTexts::DefineSQL);
}

const NameRules &TDbSelectAction::GetNameRules() const
{
    static const NameRules rules{
        {"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"SQL", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Params", NameRule::PercentDot, NameRule::KeepForParameter, NameRule::NotReferenced},
    };
    return rules;
}
