#pragma once

#include "core/expressions/RPNObject.h"

#include <QString>

#include <vector>

class TRPNFunction;

// What the compiler and the designer's expression editors know of a
// function class: its name (the registry key, upper case), one type letter
// per parameter ("B" Boolean, "D" date, "N" number, "S" text, "A" or "V"
// any), its group, parameter names and description, and how to make a node.
struct TRPNFunctionClass
{
    QString FunctionName;
    QString ParamTypes;
    QString Group;
    QString ParamNames;
    QString Description;
    TRPNFunction *(*Create)(TqzRPNExpr *AOwner) = nullptr;

    // The class of a function type with the static members FunctionName,
    // ParamTypes and Group, and optionally ParamNames and Description.
    template<class T>
    static TRPNFunctionClass Of()
    {
        return {T::FunctionName(), T::ParamTypes(), T::Group(), T::ParamNames(),
                T::Description(),  [](TqzRPNExpr *AOwner) -> TRPNFunction * { return new T(AOwner); }};
    }
};

// A function call: its arguments are the subtrees just before it, the first
// argument leftmost. Evaluation fetches the parameters from the last to the
// first, checks them against the parameter types, then calls Calc.
class TRPNFunction : public TRPNObject
{
public:
    explicit TRPNFunction(TqzRPNExpr *AOwner);

    QString GetString() const override { return FunctionStr; }
    void GetValue(Variant &Result) override;

    // Evaluates the argument at the cursor into Params[Index].
    virtual void FetchParam(int Index);
    virtual void Calc(Variant &Result) = 0;
    virtual void Aggregate() {}
    virtual void Reset() {}
    virtual void CheckParams();

    static QString ParamNames() { return QString(); }
    static QString Description() { return QString(); }

    const TRPNFunctionClass &FunctionClass() const { return *FClass; }
    // Set by the environment when it makes the node.
    void Bind(const TRPNFunctionClass *AClass);
    // Where each argument's subtree ends (its root node); set by the compiler.
    void SetParamRoots(std::vector<int> ARoots) { FParamRoots = std::move(ARoots); }

    std::vector<Variant> Params;
    QString FunctionStr;

protected:
    const RegionalSettings &Settings() const;
    // Evaluates argument Index into Params[Index] wherever the cursor stood.
    void FetchParamAt(int Index);
    // The cursor past the whole call, as after a complete evaluation.
    void Finish();
    [[noreturn]] void RaiseParamType(int Index, const QString &TypeName) const;

    const TRPNFunctionClass *FClass = nullptr;
    std::vector<int> FParamRoots;
};

// A report aggregate: DoAggregate of its expression calls Aggregate once per
// row, and evaluation answers the total gathered since the last Reset.
class TAggregateFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;

    bool IsAggregate() const override { return true; }
    // The total, without evaluating the argument: each row was checked by
    // its step, and a group's footer asks for the total when the dataset
    // already stands past the group's last row, where a field may give
    // nothing at all.
    void GetValue(Variant &Result) override;
    void Reset() override;
    // Moves the cursor to the argument's root and counts the step.
    void Aggregate() override;
    void Calc(Variant &Result) override;

    double Value = 0;
    int Count = 0;

protected:
    // The argument of this step, evaluated at the cursor.
    Variant StepArgument();
};
