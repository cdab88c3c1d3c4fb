#pragma once

#include "core/expressions/ExprContext.h"
#include "core/expressions/RPNFunction.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TqzRPNExpr;

// The function registry of expressions and the resolver of the names they
// cannot answer themselves: data fields in square brackets and host
// variables. Filled at start, then only read: several threads may compile
// and evaluate their own expressions against one environment, so the
// resolvers of a subclass must be safe for all the callers that share it.
class TqzExprEnvironment
{
public:
    TqzExprEnvironment();
    virtual ~TqzExprEnvironment();
    TqzExprEnvironment(const TqzExprEnvironment &) = delete;
    TqzExprEnvironment &operator=(const TqzExprEnvironment &) = delete;

    // Adds a function under its name; a name registered before keeps its
    // first class.
    void RegisterFunction(const TRPNFunctionClass &AClass);
    template<class T>
    void RegisterFunction()
    {
        RegisterFunction(TRPNFunctionClass::Of<T>());
    }
    // A new node of the function named Token (letter case ignored) owned by
    // ARPNExpr, or nothing.
    std::unique_ptr<TRPNFunction> FindFunction(TqzRPNExpr *ARPNExpr, const QString &Token) const;
    const TRPNFunctionClass *FindFunctionClass(const QString &Name) const;
    // The registered classes sorted by name.
    QList<const TRPNFunctionClass *> FunctionList() const;

    // Data fields. A host may bind a field name to a slot while compiling,
    // so evaluation per row needs no name search: DataFieldSlot answers -1
    // (the default) to be asked by name every time.
    virtual void CalcDataField(const QString &FieldName, Variant &Result) const;
    virtual int DataFieldSlot(const QString &FieldName) const;
    virtual void CalcDataFieldAt(int Slot, const QString &FieldName, Variant &Result) const;
    // Host variables, as announced by an expression's OnIsVariable.
    virtual void CalcVariable(const QString &VariableName, Variant &Result) const;
    virtual bool IsVariableNull(const QString &VariableName) const;
    virtual QString GetDescription() const;

    // Regional settings and clock of every expression using this environment.
    const ExprContext &Context() const { return FContext; }
    void SetContext(const ExprContext &AContext) { FContext = AContext; }

private:
    std::vector<std::unique_ptr<TRPNFunctionClass>> FFunctionList; // sorted by name
    ExprContext FContext;
};
