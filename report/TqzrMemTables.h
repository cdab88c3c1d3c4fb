#pragma once

#include "platform/streaming/Collection.h"
#include "report/TqzrMemTable.h"

class TqzrReport;

// The memory tables of a report, in their order.
class TqzrMemTables : public TCollection
{
    Q_OBJECT

public:
    explicit TqzrMemTables(TqzrReport *Report, QObject *owner = nullptr);

    TqzrReport *Report() const { return FReport; }

    TqzrMemTable *Add();
    TqzrMemTable *Items(int Index) const;
    // Copies Value into the item at Index.
    void SetItems(int Index, const TqzrMemTable &Value);
    // The first table whose Name equals Name ignoring case; nullptr when none.
    TqzrMemTable *TableByName(const QString &Name) const;
    // Makes this collection a copy of Source, item by item.
    void Assign(const TqzrMemTables &Source);

private:
    TqzrReport *FReport;
};
