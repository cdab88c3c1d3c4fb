/*
 * Answers a "Table" request by opening the named table and adding one response line per row to the
 * script's mobile app object. Execute checks the request type before it touches the database, then
 * hands the dataset to SendRows, which owns it from there. Any other request type is only logged.
 */
#include "actions/TTableToMobileAppAction.h"

#include "actions/DbActionRules.h"
#include "connections/TConnection.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

#include <memory>

QString TTableToMobileAppAction::RequestType() const
{
    const std::optional<JsonValue> &request = GetProject()->MobileApp().Request();
    if (!request)
        throw Exception(ActionTexts::NoRequestOnTheProject);
    // A missing or non-text "Type" gives an empty string, which Execute treats as a request that
    // is not for a table; only a missing request throws.
    const JsonValue *type = request->find(u"Type");
    return type && type->isString() ? type->toString() : QString();
}

TConnection *TTableToMobileAppAction::OpenConnection()
{
    return OpenScriptDatabase(GetProject(), Database);
}

void TTableToMobileAppAction::Execute()
{
    // The comparison is exact: "table" does not match.
    if (RequestType() != QLatin1String("Table")) {
        LogExecuted(ActionTexts::RequestIsNotATable);
        return;
    }
    TConnection *connection = OpenConnection();
    QString table = GetProject()->GetVarText(TableName, nfaException);
    // The table name usually comes from the request: only a table the
    // database has reaches SQL.
    if (connection->SupportsSQL())
        table = DatabaseTableName(connection, table);
    SendRows(connection->OpenTable(nullptr, table, QString()));
}

void TTableToMobileAppAction::SendRows(TDataSet *dataset)
{
    // Ownership is taken before Open, so an exception there or in the loop still frees the
    // dataset.
    std::unique_ptr<TDataSet> owned(dataset);
    TJuxtornScript *project = GetProject();
    dataset->Open();
    const QList<NameValueLine> fields = ValueLines(m_fields);
    TField *idField = nullptr;
    // The first column named "id" in any letter case supplies the row ids. Without one, rows are
    // numbered from 1, so the third row gets "3".
    for (int i = 0; i < dataset->FieldCount() && !idField; ++i) {
        if (dataset->Fields(i)->FieldName().compare(QLatin1String("id"), Qt::CaseInsensitive) == 0)
            idField = dataset->Fields(i);
    }
    int counter = 0;
    while (!dataset->Eof()) {
        // Cancelling raises EAbort, while leaving the script returns quietly and skips the closing
        // log entry. Rows already added are not taken back here in either case.
        if (project->Cancel())
            throw EAbort();
        if (project->ExitScript())
            return;
        ++counter;
        TResponseRecs row;
        for (const NameValueLine &field : fields)
            row.append({field.Name, dataset->FieldByName(field.Name)->Value()});
        const QString rowId = idField ? idField->AsString() : QString::number(counter);
        project->MobileApp().AddResponseLine(rowId, row);
        dataset->Next();
    }
    LogExecuted(ActionTexts::LinesSentToClient.arg(counter));
}

const NameRules &TTableToMobileAppAction::GetNameRules() const
{
    static const NameRules rules{
        {"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"TableName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
