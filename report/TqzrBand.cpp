/*
 * Gives a band its group expression and turns the value for the current record into the text key
 * that the base class compares to find where a group ends.
 */
#include "report/TqzrBand.h"

#include "core/expressions/RPNExpr.h"
#include "report/TqzReportExprEnvironment.h"
#include "report/TqzrPage.h"
#include "report/TqzrReport.h"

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

void TqzrBand::Prepare()
{
    TqzrCustomBand::Prepare();
    // A band without the expression is never attached, so callers test HasGroupExpr before
    // GroupKey.
    if (GroupExpr().isEmpty())
        return;
    TqzrReport *report = RunReport();
    report->AttachExpression(*FGroupExpr);
    FGroupExpr->Prepare();
}

QString TqzrBand::GroupKey()
{
    return FGroupExpr->GetValue().toText();
}

bool TqzrBand::HasGroupExpr() const
{
    return !GroupExpr().isEmpty();
}
