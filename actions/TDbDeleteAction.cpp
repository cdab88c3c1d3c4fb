/*
 * Works in two steps: the key lines select the row, and the values read from that row, not the
 * keys, are then handed to the writer. The selection must hold exactly one row before the writer
 * is called. Without key lines the selection is the whole table, so only a table of one row
 * passes.
 */
#include "actions/TDbDeleteAction.h"

#include "actions/DbActionRules.h"
#include "actions/TableProbe.h"
#include "actions/TableRowWriter.h"
#include "actions/WrittenRowsDataSet.h"
#include "core/support/Exception.h"
#include "platform/data/TDataSet.h"

void TDbDeleteAction::Execute()
{
    TConnection *connection = OpenConnection();
    const std::shared_ptr<const TableProbe> probe = Probe(connection);
    TableRowWriter writer(ServerConnection(connection), *probe);
    // Declared outside the block because it outlives the selection, which is freed before the
    // delete is sent.
    TableRowWriter::Row row;
    {
        const std::unique_ptr<TDataSet> selection(OpenSelection(connection, *probe, m_keyFields));
        if (selection->RecordCount() != 1)
            throw Exception(ActionTexts::NoRecordDeleted);
        row = WrittenRowsDataSet::CurrentRow(selection.get());
    }
    // The row found may have gone since; then nothing was deleted.
    if (writer.Delete(row) == 0)
        throw Exception(ActionTexts::NoRecordDeleted);
    LogExecuted(ActionTexts::RecordDeleted);
}

void TDbDeleteAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TDbOperationAction::CheckForErrors(errObj);
    if (!TableName.isEmpty())
        CheckTableColumns(errObj, {m_keyFields});
}

const NameRules &TDbDeleteAction::GetNameRules() const
{
    static const NameRules rules{
        {"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"TableName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"KeyFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
