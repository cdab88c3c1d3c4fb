/*
 * Keeps the function classes in a vector sorted by name without regard to letter case, so
 * registering and finding both use a binary search. FindFunction turns a class found there into a
 * node for one expression. The resolvers for fields and variables are defaults that throw, so a
 * host must override those whose names it wants to answer.
 */
#include "core/expressions/ExprEnvironment.h"

#include "core/expressions/ExprException.h"
#include "core/support/CoreTexts.h"

#include <algorithm>

namespace {

// Must order names exactly as the equality tests below compare them, or the binary search would
// miss entries.
bool nameLess(const std::unique_ptr<TRPNFunctionClass> &entry, const QString &name)
{
    return QString::compare(entry->FunctionName, name, Qt::CaseInsensitive) < 0;
}

} // namespace

TqzExprEnvironment::TqzExprEnvironment() = default;
TqzExprEnvironment::~TqzExprEnvironment() = default;

void TqzExprEnvironment::RegisterFunction(const TRPNFunctionClass &AClass)
{
    const auto at = std::lower_bound(FFunctionList.begin(), FFunctionList.end(),
                                     AClass.FunctionName, nameLess);
    if (at != FFunctionList.end()
        && QString::compare((*at)->FunctionName, AClass.FunctionName, Qt::CaseInsensitive) == 0)
        return;
    // Inserting at the lower bound keeps the order. Entries are held by pointer, so class pointers
    // already handed out survive the vector's growth.
    FFunctionList.insert(at, std::make_unique<TRPNFunctionClass>(AClass));
}

const TRPNFunctionClass *TqzExprEnvironment::FindFunctionClass(const QString &Name) const
{
    const auto at = std::lower_bound(FFunctionList.begin(), FFunctionList.end(), Name, nameLess);
    if (at == FFunctionList.end()
        || QString::compare((*at)->FunctionName, Name, Qt::CaseInsensitive) != 0)
        return nullptr;
    return at->get();
}

std::unique_ptr<TRPNFunction> TqzExprEnvironment::FindFunction(TqzRPNExpr *ARPNExpr,
                                                               const QString &Token) const
{
    const TRPNFunctionClass *found = FindFunctionClass(Token);
    if (!found)
        return nullptr;
    std::unique_ptr<TRPNFunction> node(found->Create(ARPNExpr));
    // Links the node to its class before the caller receives it.
    node->Bind(found);
    return node;
}

QList<const TRPNFunctionClass *> TqzExprEnvironment::FunctionList() const
{
    QList<const TRPNFunctionClass *> result;
    for (const auto &entry : FFunctionList)
        result.append(entry.get());
    return result;
}

void TqzExprEnvironment::CalcDataField(const QString &FieldName, Variant &) const
{
    throw EExprException(CoreTexts::ExprCantFindDataField.arg(FieldName));
}

int TqzExprEnvironment::DataFieldSlot(const QString &) const
{
    return -1;
}

// Ignores the slot, so a host that overrides CalcDataField alone still works.
void TqzExprEnvironment::CalcDataFieldAt(int, const QString &FieldName, Variant &Result) const
{
    CalcDataField(FieldName, Result);
}

void TqzExprEnvironment::CalcVariable(const QString &VariableName, Variant &) const
{
    throw EExprException(CoreTexts::ExprCantFindVariable.arg(VariableName));
}

bool TqzExprEnvironment::IsVariableNull(const QString &VariableName) const
{
    throw EExprException(CoreTexts::ExprCantFindVariable.arg(VariableName));
}

QString TqzExprEnvironment::GetDescription() const
{
    return CoreTexts::ExprEnvironmentDescription;
}
