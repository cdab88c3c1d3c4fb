/*
 * Uses an in-memory row as the workplace for an insert: the value lines fill its fields, the
 * fields that were set become the assignments of the statement, and the stored row then replaces
 * the entered one. FDataset links a run to later reads, since GetValue answers from it. The
 * designer side lists and checks columns through the base class.
 */
#include "actions/TDbInsertAction.h"

#include "actions/DbActionRules.h"
#include "actions/FieldDebugRows.h"
#include "actions/SetFieldValue.h"
#include "actions/TableProbe.h"
#include "actions/TableRowWriter.h"
#include "core/script/TJuxtornScript.h"

TDbInsertAction::~TDbInsertAction() = default;

void TDbInsertAction::Execute()
{
    TJuxtornScript *project = GetProject();
    TConnection *connection = OpenConnection();
    // Dropped before the probe, so a run that fails there leaves no values of an earlier row
    // readable.
    FDataset.reset();
    const std::shared_ptr<const TableProbe> probe = Probe(connection);
    TableRowWriter writer(ServerConnection(connection), *probe);
    FDataset = std::make_unique<WrittenRowsDataSet>(probe->Fields);
    FDataset->Insert();
    QList<int> written;
    for (const NameValueLine &line : ValueLines(m_addFields)) {
        TField *field = FDataset->FieldByName(line.Name);
        // A column is noted once, however often it is named. Lines A=1, B=2, A=3 give the columns
        // A, B, and A is sent as 3, because the values are read only after the loop. A column for
        // which SetFieldValue returns false is not noted here.
        if (SetFieldValue(field, project->GetVarValue(line.Value, nfaException), NullIfEmptyString)
            && !written.contains(field->Index()))
            written.append(field->Index());
    }
    QList<TableRowWriter::Assignment> values;
    for (const int column : written)
        values.append({column, FDataset->Fields(column)->Value()});
    const std::optional<TableRowWriter::Row> stored = writer.Insert(values);
    // Posted only once the database has taken the row; without a returned row the entered values
    // stay.
    FDataset->Post();
    if (stored)
        FDataset->ReplaceCurrentRow(*stored);
    LogExecuted(ActionTexts::RecordInserted);
}

Variant TDbInsertAction::GetValue(const QString &s, bool)
{
    return WrittenRowsDataSet::ActionValue(FDataset.get(), s);
}

void TDbInsertAction::GetVariables(QStringList &sl)
{
    TDbOperationAction::GetVariables(sl);
    AddColumnVariables(sl);
}

void TDbInsertAction::DebugInfo(QStringList &sl)
{
    TDbOperationAction::DebugInfo(sl);
    const QStringList header{ActionTexts::DebugField, ActionTexts::DebugNewValue,
                             ActionTexts::DebugValueFrom};
    sl += FieldDebugRows(GetProject(), header, m_addFields, [](const QString &) { return QStringList(); });
}

void TDbInsertAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TDbOperationAction::CheckForErrors(errObj);
    if (!TableName.isEmpty())
        CheckTableColumns(errObj, {m_addFields});
}

const NameRules &TDbInsertAction::GetNameRules() const
{
    static const NameRules rules{
        {"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"TableName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"AddFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
