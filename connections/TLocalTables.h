#pragma once

#include "connections/TLocalTable.h"
#include "platform/streaming/Collection.h"

// The table definitions of a local-table connection, in the order they
// were added.
class TLocalTables : public TCollection
{
    Q_OBJECT

public:
    explicit TLocalTables(QObject *owner = nullptr);

    TLocalTable *Add();
    TLocalTable *GetItem(int Index) const;
    TLocalTable *operator[](int Index) const { return GetItem(Index); }
    // The table of that name, letter case ignored; null when there is none.
    TLocalTable *FindTable(const QString &TableName) const;
    // Replaces every table by copies of Source's.
    void Assign(const TLocalTables &Source);
};
