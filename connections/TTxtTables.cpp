/*
 * Keeps text tables in order, finds them by the name derived from their file, and copies their
 * settings.
 */
#include "connections/TTxtTables.h"

#include "connections/ConnectionTexts.h"
#include "core/support/Exception.h"

TTxtTables::TTxtTables(QObject *owner)
    : TCollection([] { return new TTxtTable; }, owner)
{
}

TTxtTable *TTxtTables::Add()
{
    return static_cast<TTxtTable *>(add());
}

TTxtTable *TTxtTables::GetItem(int Index) const
{
    return static_cast<TTxtTable *>(item(Index));
}

void TTxtTables::SetItem(int Index, const TTxtTable &Value)
{
    // Assigned in place: the table object stays the same, but its open dataset is freed.
    GetItem(Index)->Assign(Value);
}

TTxtTable *TTxtTables::TableByName(const QString &Name) const
{
    for (int i = 0; i < count(); ++i) {
        // "a.txt" and "a.csv" both have the table name "a"; the first in the collection is
        // returned.
        if (GetItem(i)->TableName().compare(Name, Qt::CaseInsensitive) == 0)
            return GetItem(i);
    }
    throw Exception(ConnectionTexts::TxtTableMissing.arg(Name));
}

void TTxtTables::Assign(const TTxtTables &Source)
{
    if (&Source == this)
        return;
    clear();
    for (int i = 0; i < Source.count(); ++i)
        Add()->Assign(*Source.GetItem(i));
}
