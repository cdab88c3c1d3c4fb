#pragma once

#include "core/values/Variant.h"
#include "report/TqzrLabel.h"

#include <memory>

class TqzRPNExpr;

// A label that prints the value of an expression of the report's
// environment, through Mask. Its summary functions gather once per record
// of the band that iterates their dataset; with ResetAfterPrint they start
// again after each print, so a group footer shows its own group's total. A
// failing evaluation prints its message.
class TqzrExprLabel : public TqzrLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Expression READ Expression WRITE SetExpression)
    Q_PROPERTY(bool ResetAfterPrint READ ResetAfterPrint WRITE SetResetAfterPrint)
    Q_PROPERTY(QString Mask READ Mask WRITE SetMask)

public:
    Q_INVOKABLE explicit TqzrExprLabel(QObject *owner = nullptr);
    ~TqzrExprLabel() override;

    QString Expression() const;
    void SetExpression(const QString &Value);
    bool ResetAfterPrint() const { return FResetAfterPrint; }
    void SetResetAfterPrint(bool Value) { FResetAfterPrint = Value; }
    QString Mask() const { return FMask; }
    void SetMask(const QString &Value) { FMask = Value; }
    // The last computed value.
    Variant Value() const { return FValue; }

    // Compiles the expression (a syntax error stops the run) and registers
    // the label with the bands of the datasets its summaries and fields read.
    void Prepare() override;
    void DoAggregate() override;
    void PrepareForPrint() override;
    void Print(int OfsX, int OfsY) override;
    void Pdf(int OfsX, int OfsY) override;

private:
    void ResetSummaries();

    std::unique_ptr<TqzRPNExpr> FExpression;
    bool FResetAfterPrint = false;
    Variant FValue;
    QString FMask;
};
