#pragma once

#include "connections/TTxtTable.h"
#include "platform/streaming/Collection.h"

// The tables of a text-file connection, in the order they were added.
class TTxtTables : public TCollection
{
    Q_OBJECT

public:
    explicit TTxtTables(QObject *owner = nullptr);

    TTxtTable *Add();
    TTxtTable *GetItem(int Index) const;
    // Assigns Value to the table at Index.
    void SetItem(int Index, const TTxtTable &Value);
    // The first table whose table name equals Name, letter case ignored;
    // raises "Table <Name> doesn't exists." when there is none.
    TTxtTable *TableByName(const QString &Name) const;
    // Replaces every table by copies of Source's.
    void Assign(const TTxtTables &Source);
};
