#pragma once

#include "core/expressions/RPNObject.h"

// The leaves of a compiled expression.

// A literal.
class TRPNOperand : public TRPNObject
{
public:
    TRPNOperand(TqzRPNExpr *AOwner, const Variant &AValue);
    QString GetString() const override;
    void GetValue(Variant &Result) override;
    void SetValue(const Variant &AValue) override { Value = AValue; }

    Variant Value;
};

// A data field written in square brackets, answered by the environment.
class TRPNDataField : public TRPNObject
{
public:
    TRPNDataField(TqzRPNExpr *AOwner, const QString &AField, int ASlot);
    QString GetString() const override { return FField; }
    void GetValue(Variant &Result) override;
    int Slot() const { return FSlot; }

private:
    QString FField;
    int FSlot; // the environment's binding, or -1
};

// One of the expression's own variables.
class TRPNStaticVariable : public TRPNObject
{
public:
    TRPNStaticVariable(TqzRPNExpr *AOwner, const QString &AName);
    QString GetString() const override { return FName; }
    void GetValue(Variant &Result) override;

private:
    QString FName;
};

// A host variable, answered by the environment.
class TRPNRuntimeVariable : public TRPNObject
{
public:
    TRPNRuntimeVariable(TqzRPNExpr *AOwner, const QString &AName);
    QString GetString() const override { return FName; }
    void GetValue(Variant &Result) override;
    // Asks the environment without evaluating the variable.
    bool IsNull() override;

private:
    QString FName;
};
