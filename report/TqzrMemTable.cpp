/*
 * Gives each memory table a text dataset of its own, switched to memory mode and fixed width
 * before any field definitions are copied into it.
 */
#include "report/TqzrMemTable.h"

TqzrMemTable::TqzrMemTable(QObject *parent)
    : TCollectionItem(parent)
    , FTable(new TqzTxtDataset(this))
{
    FTable->SetIsMemory(true);
    FTable->SetFileType(tftFixed);
}

TqzrMemTable::~TqzrMemTable() = default;

void TqzrMemTable::SetFields(const TTxtFields &Value)
{
    FTable->SetTxtFields(Value);
}

void TqzrMemTable::Assign(const TqzrMemTable &Source)
{
    FName = Source.FName;
    SetFields(Source.FTable->TxtFields());
}
