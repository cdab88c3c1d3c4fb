/*
 * Keeps table definitions that are found by name and copied together with their columns.
 */
#include "connections/TLocalTables.h"

TLocalTables::TLocalTables(QObject *owner)
    : TCollection([] { return new TLocalTable; }, owner)
{
}

TLocalTable *TLocalTables::Add()
{
    return static_cast<TLocalTable *>(add());
}

TLocalTable *TLocalTables::GetItem(int Index) const
{
    return static_cast<TLocalTable *>(item(Index));
}

TLocalTable *TLocalTables::FindTable(const QString &TableName) const
{
    for (int i = 0; i < count(); ++i) {
        // Add doesn't refuse duplicate names; the first one in the collection wins.
        if (GetItem(i)->TableName.compare(TableName, Qt::CaseInsensitive) == 0)
            return GetItem(i);
    }
    return nullptr;
}

void TLocalTables::Assign(const TLocalTables &Source)
{
    if (&Source == this)
        return;
    clear();
    for (int i = 0; i < Source.count(); ++i) {
        TLocalTable *table = Add();
        table->TableName = Source.GetItem(i)->TableName;
        // Copies the columns into the new table's own collection, so later changes to one table
        // don't reach the other.
        table->FieldDefs()->Assign(*Source.GetItem(i)->FieldDefs());
    }
}
