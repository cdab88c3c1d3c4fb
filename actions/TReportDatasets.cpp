/*
 * Keeps the dataset settings of a report as a collection of items, each of which can also own the
 * dataset opened for a run. Assign copies settings only; an open dataset is moved in by SetDataset
 * and ends with FreeDataset, which the destructor calls too.
 */
#include "actions/TReportDatasets.h"

#include "core/support/Exception.h"
#include "platform/data/TDataSet.h"

TReportDataset::TReportDataset(QObject *parent)
    : TCollectionItem(parent)
{
}

TReportDataset::~TReportDataset()
{
    FreeDataset();
}

void TReportDataset::SetDataset(std::unique_ptr<TDataSet> Value)
{
    // Closes the previous dataset first; the move alone would destroy it without the Close call
    // made there.
    FreeDataset();
    FDataset = std::move(Value);
}

void TReportDataset::FreeDataset()
{
    if (!FDataset)
        return;
    // Moving the pointer out first makes Dataset() give nullptr while Close runs, and the local
    // variable frees the object even when Close throws.
    std::unique_ptr<TDataSet> dataset = std::move(FDataset);
    try {
        dataset->Close();
    } catch (const Exception &) {
        // freed all the same
    }
}

void TReportDataset::Assign(const TReportDataset &Source)
{
    FName = Source.FName;
    FDatabase = Source.FDatabase;
    FSQL = Source.FSQL;
}

// The factory makes new items TReportDataset objects, which the unchecked static_casts below rely
// on.
TReportDatasets::TReportDatasets(QObject *owner)
    : TCollection([] { return new TReportDataset; }, owner)
{
}

TReportDataset *TReportDatasets::Add()
{
    return static_cast<TReportDataset *>(add());
}

TReportDataset *TReportDatasets::GetItem(int Index) const
{
    return static_cast<TReportDataset *>(item(Index));
}

void TReportDatasets::SetItem(int Index, const TReportDataset &Value)
{
    GetItem(Index)->Assign(Value);
}

TReportDataset *TReportDatasets::Find(const QString &Name) const
{
    for (TCollectionItem *entry : items()) {
        auto *dataset = static_cast<TReportDataset *>(entry);
        if (dataset->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return dataset;
    }
    return nullptr;
}

void TReportDatasets::Assign(const TReportDatasets &Source)
{
    // Without this test clear() would empty the source before it is read.
    if (&Source == this)
        return;
    clear();
    for (TCollectionItem *entry : Source.items())
        Add()->Assign(*static_cast<TReportDataset *>(entry));
}
