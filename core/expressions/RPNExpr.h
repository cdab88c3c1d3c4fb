#pragma once

#include "core/expressions/ExprContext.h"
#include "core/expressions/RPNNumericProgram.h"
#include "core/expressions/RPNObject.h"
#include "core/expressions/RPNVariables.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TqzExprEnvironment;

// A compiled expression: Prepare turns the text into a flat list of nodes
// in postfix order, GetValue evaluates that list as often as needed. One
// thread at a time uses an expression; its environment may be shared.
class TqzRPNExpr
{
public:
    // The host answers True when it resolves VariableName through the
    // environment's CalcVariable and IsVariableNull.
    using TOnIsVariable
        = std::function<void(TqzRPNExpr *Sender, const QString &VariableName, bool &Value)>;

    // Parentheses, signs, function calls and right operands nest at most
    // this deep, so compiling and evaluating never run out of stack. A chain
    // of operators taken left to right (a + b - c + ...) adds no nesting,
    // however long: it is compiled and evaluated in loops.
    static constexpr int MaxDepth = 500;

    TqzRPNExpr();
    ~TqzRPNExpr();
    TqzRPNExpr(const TqzRPNExpr &) = delete;
    TqzRPNExpr &operator=(const TqzRPNExpr &) = delete;

    // Compiles Expression, replacing the nodes of the last compilation.
    void Prepare();
    void GetValue(Variant &Result);
    Variant GetValue();
    // One aggregation step (one dataset row) of every aggregate function.
    void DoAggregate();
    void Reset();
    bool IsAggregate() const;
    // A node for the own variable named Token, or nothing.
    std::unique_ptr<TRPNObject> FindVariable(const QString &Token);

    const std::vector<std::unique_ptr<TRPNObject>> &RPNList() const { return FList; }
    TRPNObject *Node(int Index) const { return FList[size_t(Index)].get(); }

    const QString &Expression() const { return FExpression; }
    void SetExpression(const QString &AExpression) { FExpression = AExpression; }
    const TqzExprEnvironment *Environment() const { return FEnvironment; }
    // Set before Prepare; another environment drops the compiled nodes.
    void SetEnvironment(const TqzExprEnvironment *AEnvironment);
    // The evaluation cursor: the index of the node evaluated next.
    int Position() const { return FPosition; }
    void SetPosition(int APosition) { FPosition = APosition; }
    TRPNVariables &Variables() { return FVariables; }
    void SetVariables(const TRPNVariables &AVariables) { FVariables = AVariables; }
    QChar DecimalSeparator() const { return FDecimalSeparator; }
    void SetDecimalSeparator(QChar ASeparator) { FDecimalSeparator = ASeparator; }
    const TOnIsVariable &OnIsVariable() const { return FOnIsVariable; }
    void SetOnIsVariable(TOnIsVariable AHandler) { FOnIsVariable = std::move(AHandler); }

    // The environment's settings and clock; the defaults without one.
    const ExprContext &Context() const { return *FContext; }
    const RegionalSettings &Settings() const { return FContext->Settings; }

private:
    friend class TqzRPNParser;

    const TqzExprEnvironment *FEnvironment = nullptr;
    QString FExpression;
    int FPosition = -1;
    std::vector<std::unique_ptr<TRPNObject>> FList;
    TRPNVariables FVariables;
    TOnIsVariable FOnIsVariable;
    QChar FDecimalSeparator = u'.';
    const ExprContext *FContext;
    TRPNNumericProgram FNumeric;
};
