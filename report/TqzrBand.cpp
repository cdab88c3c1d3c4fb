#include "report/TqzrBand.h"

#include "core/expressions/RPNExpr.h"

TqzrBand::TqzrBand(QObject *owner)
    : TqzrCustomBand(owner)
    , FGroupExpr(std::make_unique<TqzRPNExpr>())
{
}

TqzrBand::~TqzrBand() = default;

QString TqzrBand::GroupExpr() const
{
    return FGroupExpr->Expression();
}

void TqzrBand::SetGroupExpr(const QString &Value)
{
    FGroupExpr->SetExpression(Value);
}
