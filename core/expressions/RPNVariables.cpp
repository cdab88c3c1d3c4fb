/*
 * Keeps an expression's own variables in a list searched from the front, ignoring letter case. Add
 * accepts a name that is already there, and the later item then stays hidden behind the first.
 */
#include "core/expressions/RPNVariables.h"

#include "core/expressions/ExprException.h"
#include "core/support/CoreTexts.h"

QString TRPNVariableItem::DisplayName() const
{
    return Name.isEmpty() ? QStringLiteral("TRPNVariableItem") : Name;
}

TRPNVariableItem &TRPNVariables::Add()
{
    FItems.append(TRPNVariableItem());
    return FItems.last();
}

TRPNVariableItem &TRPNVariables::Add(const QString &Name, const Variant &Value)
{
    FItems.append(TRPNVariableItem{Name, Value});
    return FItems.last();
}

TRPNVariableItem &TRPNVariables::VarByName(const QString &Name)
{
    for (TRPNVariableItem &item : FItems) {
        if (item.Name.compare(Name, Qt::CaseInsensitive) == 0)
            return item;
    }
    throw EExprException(CoreTexts::ExprCantFindVariableItem.arg(Name));
}

// The lookup for callers that can go on without the variable: a missing name gives nullptr instead
// of an exception.
const TRPNVariableItem *TRPNVariables::Find(const QString &Name) const
{
    for (const TRPNVariableItem &item : FItems) {
        if (item.Name.compare(Name, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}
