#pragma once

#include "platform/streaming/Collection.h"
#include "report/TqzrVariable.h"

class TqzrReport;

// The variables of a report, in their order; names compare ignoring case.
class TqzrVariables : public TCollection
{
    Q_OBJECT

public:
    explicit TqzrVariables(TqzrReport *Report, QObject *owner = nullptr);

    TqzrReport *Report() const { return FReport; }

    // A new variable without name or value.
    TqzrVariable *Add();
    TqzrVariable *Items(int Index) const;
    // Copies Value into the item at Index.
    void SetItems(int Index, const TqzrVariable &Value);
    // The first variable of that name; else, when the report has an
    // OnGetVar handler, a new variable of that name that the handler was
    // asked once to fill; else nullptr.
    TqzrVariable *FindVariable(const QString &Name);
    // FindVariable, raising "Can't find variable with name <Name>." for
    // nullptr.
    TqzrVariable *VarByName(const QString &Name);
    // Makes this collection a copy of Source, item by item.
    void Assign(const TqzrVariables &Source);

private:
    TqzrReport *FReport;
};
