/*
 * Keeps memory tables as a typed collection: the factory handed to TCollection creates
 * TqzrMemTable items, and the static casts of the other methods rely on that.
 */
#include "report/TqzrMemTables.h"

TqzrMemTables::TqzrMemTables(TqzrReport *Report, QObject *owner)
    : TCollection([] { return new TqzrMemTable; }, owner)
    , FReport(Report)
{
}

TqzrMemTable *TqzrMemTables::Add()
{
    return static_cast<TqzrMemTable *>(add());
}

TqzrMemTable *TqzrMemTables::Items(int Index) const
{
    return static_cast<TqzrMemTable *>(item(Index));
}

void TqzrMemTables::SetItems(int Index, const TqzrMemTable &Value)
{
    Items(Index)->Assign(Value);
}

TqzrMemTable *TqzrMemTables::TableByName(const QString &Name) const
{
    for (TCollectionItem *entry : items()) {
        auto *table = static_cast<TqzrMemTable *>(entry);
        if (table->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return table;
    }
    return nullptr;
}

void TqzrMemTables::Assign(const TqzrMemTables &Source)
{
    // Assigning a collection to itself would otherwise clear the very items that are to be copied.
    if (&Source == this)
        return;
    clear();
    for (TCollectionItem *entry : Source.items())
        Add()->Assign(*static_cast<TqzrMemTable *>(entry));
}
