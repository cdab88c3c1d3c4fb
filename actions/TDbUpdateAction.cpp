/*
 * Selects the rows that match the key fields, copies them into memory and writes new values to
 * them one at a time. SelectRows fills FDataset, which serves both as the list of rows to visit
 * and as the place where the results are kept. UpdateCurrentRow works on the row where the
 * FDataset cursor stands, so the caller moves the cursor. GetValue reads the same dataset.
 */
#include "actions/TDbUpdateAction.h"

#include "actions/DbActionRules.h"
#include "actions/FieldDebugRows.h"
#include "actions/SetFieldValue.h"
#include "actions/TableProbe.h"
#include "actions/TableRowWriter.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/DesignMode.h"
#include "core/support/Exception.h"
#include "platform/data/TDataSet.h"

TDbUpdateAction::~TDbUpdateAction() = default;

void TDbUpdateAction::Execute()
{
    TConnection *connection = OpenConnection();
    // Dropped before the probe and the selection, so a run that fails there leaves no rows of the
    // previous run to be read.
    FDataset.reset();
    const std::shared_ptr<const TableProbe> probe = Probe(connection);
    TableRowWriter writer(ServerConnection(connection), *probe);
    SelectRows(connection, *probe);
    if (IsDesignMode())
        RecordOldValues();
    const int count = FDataset->RecordCount();
    if (MultiUpdate && count > 0) {
        while (!FDataset->Eof()) {
            UpdateCurrentRow(writer);
            LogExecuted(ActionTexts::RecordUpdated);
            FDataset->Next();
        }
        return;
    }
    // Reached without MultiUpdate, or with no rows at all. No rows throws in both modes; 3 rows
    // without MultiUpdate throws before anything is written.
    if (count != 1)
        throw Exception(ActionTexts::NoRecordUpdated);
    UpdateCurrentRow(writer);
    LogExecuted(ActionTexts::RecordUpdated);
}

void TDbUpdateAction::SelectRows(TConnection *connection, const TableProbe &probe)
{
    // The selection lives only in this method. Its rows are all copied before the first update, so
    // the writes that follow cannot change which rows are visited.
    const std::unique_ptr<TDataSet> selection(OpenSelection(connection, probe, m_keyFields));
    FDataset = std::make_unique<WrittenRowsDataSet>(probe.Fields);
    for (; !selection->Eof(); selection->Next())
        FDataset->AppendRow(WrittenRowsDataSet::CurrentRow(selection.get()));
    FDataset->First();
}

void TDbUpdateAction::RecordOldValues()
{
    FOldValues.clear();
    for (const QString &text : m_updateFields) {
        const QString name = SplitNameValueLine(text).Name;
        // A column that the dataset lacks is recorded with an empty old value instead of ending
        // the run here.
        const TField *field = FDataset->FindField(name);
        FOldValues.append({name, field ? field->AsString() : QString()});
    }
}

void TDbUpdateAction::UpdateCurrentRow(TableRowWriter &writer)
{
    TJuxtornScript *project = GetProject();
    // Taken before the fields are changed, because the writer needs the row as it was selected
    // next to the new values.
    const TableRowWriter::Row original = WrittenRowsDataSet::CurrentRow(FDataset.get());
    FDataset->Edit();
    QList<int> written;
    for (const NameValueLine &line : ValueLines(m_updateFields)) {
        TField *field = FDataset->FieldByName(line.Name);
        // SetFieldValue stands first in the test so that it also runs for a column already listed.
        // If each assignment counts as written, A=1, B=2, A=3 lists A and B once each, and A goes
        // out as 3 because the values are read after the loop.
        if (SetFieldValue(field, project->GetVarValue(line.Value, nfaException), NullIfEmptyString)
            && !written.contains(field->Index()))
            written.append(field->Index());
    }
    QList<TableRowWriter::Assignment> values;
    for (const int column : written)
        values.append({column, FDataset->Fields(column)->Value()});
    const std::optional<TableRowWriter::Row> stored = writer.Update(original, values);
    // Posted only once the writer has returned, so an exception from it leaves the new values
    // unposted. The stored row then replaces the posted one; without a stored row the values
    // assigned above remain.
    FDataset->Post();
    if (stored)
        FDataset->ReplaceCurrentRow(*stored);
}

Variant TDbUpdateAction::GetValue(const QString &s, bool)
{
    return WrittenRowsDataSet::ActionValue(FDataset.get(), s);
}

void TDbUpdateAction::GetVariables(QStringList &sl)
{
    TDbOperationAction::GetVariables(sl);
    AddColumnVariables(sl);
}

void TDbUpdateAction::DebugInfo(QStringList &sl)
{
    TDbOperationAction::DebugInfo(sl);
    // Finds the first old value recorded for the column, ignoring case. Outside design mode
    // Execute records none, so the text is then empty.
    const auto oldValue = [this](const QString &name) {
        for (const NameValueLine &old : std::as_const(FOldValues)) {
            if (old.Name.compare(name, Qt::CaseInsensitive) == 0)
                return QStringList{old.Value};
        }
        return QStringList{QString()};
    };
    sl += FieldDebugRows(GetProject(),
                         {ActionTexts::DebugField, ActionTexts::DebugOldValue, ActionTexts::DebugNewValue,
                          ActionTexts::DebugValueFrom},
                         m_updateFields, oldValue);
}

void TDbUpdateAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TDbOperationAction::CheckForErrors(errObj);
    if (!TableName.isEmpty())
        CheckTableColumns(errObj, {m_keyFields, m_updateFields});
}

const NameRules &TDbUpdateAction::GetNameRules() const
{
    static const NameRules rules{
        {"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"TableName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"KeyFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"UpdateFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
