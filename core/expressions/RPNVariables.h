#pragma once

#include "core/values/Variant.h"

#include <QList>
#include <QString>

// A named value that an expression carries itself.
struct TRPNVariableItem
{
    QString Name;
    Variant Value;

    // Name, or the item kind when the name is empty (the designer's label).
    QString DisplayName() const;
};

// The expression's own variables, referenced by name in its text.
class TRPNVariables
{
public:
    // A new empty item; the reference holds until the next Add.
    TRPNVariableItem &Add();
    TRPNVariableItem &Add(const QString &Name, const Variant &Value);
    int Count() const { return int(FItems.size()); }
    const TRPNVariableItem &GetItem(int Index) const { return FItems.at(Index); }
    void SetItem(int Index, const TRPNVariableItem &Item) { FItems[Index] = Item; }
    void Clear() { FItems.clear(); }

    // The first item of that name, letter case ignored; raises when none.
    TRPNVariableItem &VarByName(const QString &Name);
    const TRPNVariableItem *Find(const QString &Name) const;

private:
    QList<TRPNVariableItem> FItems;
};
