#pragma once

#include "report/TqzrCustomBand.h"

#include <memory>

class TqzRPNExpr;

// The band class of report layouts: a band with a group expression, whose
// value as text identifies a group of records. The band owns the compiled
// expression that holds the text.
class TqzrBand : public TqzrCustomBand
{
    Q_OBJECT
    Q_PROPERTY(QString GroupExpr READ GroupExpr WRITE SetGroupExpr)

public:
    Q_INVOKABLE explicit TqzrBand(QObject *owner = nullptr);
    ~TqzrBand() override;

    QString GroupExpr() const;
    void SetGroupExpr(const QString &Value);
    TqzRPNExpr *GroupExpression() const { return FGroupExpr.get(); }

    // Compiles the group expression in the report's environment.
    void Prepare() override;

protected:
    QString GroupKey() override;
    bool HasGroupExpr() const override;

private:
    std::unique_ptr<TqzRPNExpr> FGroupExpr;
};
