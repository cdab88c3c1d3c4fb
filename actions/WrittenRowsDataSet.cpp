/*
 * Stores written rows in memory without passing them through field conversion. AppendRow and
 * ReplaceCurrentRow fit the values to the column count, post them straight to the memory dataset
 * and then reload the current record.
 */
#include "actions/WrittenRowsDataSet.h"

#include "actions/ActionTexts.h"
#include "actions/TDbIteratorAction.h"
#include "core/support/Exception.h"
#include "platform/data/DataTexts.h"

WrittenRowsDataSet::WrittenRowsDataSet(const TFieldDefs &columns, QObject *parent)
    : TMemoryDataSet(parent)
{
    FieldDefs() = columns;
    Open();
}

WrittenRowsDataSet::~WrittenRowsDataSet()
{
    Close();
}

namespace {

// Exactly one value per column, whatever the source gave.
QList<Variant> fitted(QList<Variant> values, int columns)
{
    // For three columns, two values gain a null and four lose the last.
    values.resize(columns, Variant::null());
    return values;
}

} // namespace

void WrittenRowsDataSet::AppendRow(const QList<Variant> &values)
{
    CheckBrowseMode();
    // The index -1 stands for a new row; an existing one is named by its index from 0.
    TMemoryDataSet::InternalPost(-1, fitted(values, FieldCount()));
    if (RecNo() > 0)
        InternalGetRecord(RecNo() - 1); // the cursor's row stays the one read
}

void WrittenRowsDataSet::ReplaceCurrentRow(const QList<Variant> &values)
{
    if (State() != dsBrowse)
        throw Exception(DataTexts::NotBrowsing);
    if (RecNo() == 0)
        throw Exception(DataTexts::DataSetEmpty);
    // RecNo counts from 1 and the stored rows from 0, so record 3 is index 2.
    const int index = RecNo() - 1;
    TMemoryDataSet::InternalPost(index, fitted(values, FieldCount()));
    // Reloads the record so that the fields show the replaced values.
    InternalGetRecord(index);
}

QList<Variant> WrittenRowsDataSet::CurrentRow(const TDataSet *dataset)
{
    QList<Variant> row;
    for (int i = 0; i < dataset->FieldCount(); ++i)
        row.append(dataset->Fields(i)->Value());
    return row;
}

Variant WrittenRowsDataSet::ActionValue(const WrittenRowsDataSet *dataset, const QString &name)
{
    if (!dataset)
        return Variant(ActionTexts::DatasetNotActive);
    const TField *field = TDbIteratorAction::FindFieldByVarName(dataset, name);
    if (!field)
        return Variant(ActionTexts::FieldNotFound.arg(name));
    return field->IsNull() ? Variant(QString()) : field->Value();
}
