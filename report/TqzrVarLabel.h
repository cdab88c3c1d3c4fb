#pragma once

#include "report/TqzrLabel.h"

// A label that prints a report variable through Mask. A variable that does
// not exist stops the run.
class TqzrVarLabel : public TqzrLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Variable READ Variable WRITE SetVariable)
    Q_PROPERTY(QString Mask READ Mask WRITE SetMask)

public:
    Q_INVOKABLE explicit TqzrVarLabel(QObject *owner = nullptr);

    QString Variable() const { return FVariable; }
    // A caption that showed the variable's name follows the new name.
    void SetVariable(const QString &Value);
    QString Mask() const { return FMask; }
    void SetMask(const QString &Value) { FMask = Value; }

    void PrepareForPrint() override;

private:
    QString FVariable;
    QString FMask;
};
