/*
 * Joins a label to an expression. Prepare attaches and compiles it, DoAggregate feeds its
 * summaries, and PrepareForPrint turns its value into the caption. Print and Pdf output that
 * caption and evaluate nothing, so PrepareForPrint must come first.
 */
#include "report/TqzrExprLabel.h"

#include "core/expressions/RPNExpr.h"
#include "core/expressions/RPNNodes.h"
#include "core/files/Log.h"
#include "core/support/Exception.h"
#include "report/ReportRoutines.h"
#include "report/ReportTexts.h"
#include "report/TqzReportExprEnvironment.h"
#include "report/TqzrPage.h"
#include "report/TqzrReport.h"

TqzrExprLabel::TqzrExprLabel(QObject *owner)
    : TqzrLabel(owner), FExpression(std::make_unique<TqzRPNExpr>())
{
}

// Defined here because unique_ptr needs the complete TqzRPNExpr to delete it; the header only
// declares that class.
TqzrExprLabel::~TqzrExprLabel() = default;

QString TqzrExprLabel::Expression() const
{
    return FExpression->Expression();
}

void TqzrExprLabel::SetExpression(const QString &Value)
{
    FExpression->SetExpression(Value);
}

void TqzrExprLabel::Prepare()
{
    Page()->Report()->AttachExpression(*FExpression);
    FExpression->Prepare();
    RegisterSummaryFields(*FExpression);
}

void TqzrExprLabel::DoAggregate()
{
    FExpression->DoAggregate();
}

void TqzrExprLabel::PrepareForPrint()
{
    GlobalLog().Write(ReportTexts::LogGroup,
                      ReportTexts::ExprLabelLogLine.arg(objectName(), FExpression->Expression()));
    try {
        FValue = FExpression->GetValue();
    } catch (const Exception &error) {
        // The message becomes the value and passes through the mask like a result, so one failing
        // label does not stop the run.
        FValue = Variant(error.message());
    } catch (const std::exception &error) {
        FValue = Variant(QString::fromUtf8(error.what()));
    }
    SetPrintedCaption(FormatValue(FMask, FValue));
}

void TqzrExprLabel::Print(int OfsX, int OfsY)
{
    TqzrLabel::Print(OfsX, OfsY);
    ResetSummaries();
}

void TqzrExprLabel::Pdf(int OfsX, int OfsY)
{
    TqzrLabel::Pdf(OfsX, OfsY);
    ResetSummaries();
}

void TqzrExprLabel::ResetSummaries()
{
    // Runs after the output, so the printed total still includes the whole group.
    if (FResetAfterPrint)
        FExpression->Reset();
}
