#include "report/TqzrPage.h"

#include "core/expressions/RPNExpr.h"
#include "core/files/StoredPath.h"
#include "core/support/Exception.h"
#include "report/ReportUnits.h"
#include "report/TqzPrinter.h"
#include "report/TqzReportExprEnvironment.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrReport.h"

#include <QFileInfo>

TqzrPage::TqzrPage(QObject *owner)
    : TqzrControl(owner)
    , FFont(new TqzrFont(this))
    , FPageSettings(new TqzPageSettings(this))
{
    TqzMargins *margins = FPageSettings->Margins();
    margins->SetLeft(DefaultMargin);
    margins->SetTop(DefaultMargin);
    margins->SetRight(DefaultMargin);
    margins->SetBottom(DefaultMargin);
    FPageSettings->OnChange = [this](QObject *) { PageSettingsChanged(); };
    SetWidthAndHeight();
}

TqzrPage::~TqzrPage()
{
    FPageSettings->OnChange = nullptr;
}

TqzrReport *TqzrPage::Report() const
{
    return FReport.data();
}

void TqzrPage::SetReport(TqzrReport *Value)
{
    FReport = Value;
}

void TqzrPage::SetPageSettings(const TqzPageSettings &Value)
{
    FPageSettings->Assign(Value);
    PageSettingsChanged();
}

void TqzrPage::SetSidePages(quint8 Value)
{
    if (Value == 0 || Value == FSidePages)
        return;
    FSidePages = Value;
    SetWidthAndHeight();
}

void TqzrPage::SetBackground(const QString &Value)
{
    if (Value == FBackground)
        return;
    FBackground = Value;
    FBackgroundPicture = QImage();
    const QString path = StoredPath(Value);
    if (Value.isEmpty() || !QFileInfo(path).isFile())
        return;
    FBackgroundPicture.load(path);
    if (FReport) {
        FReport->Printer()->SetBackground(Value);
        FReport->Printer()->SetPrintBackground(true);
    }
}

void TqzrPage::SetWidthAndHeight()
{
    FWidth = MMToScreen(FPageSettings->PaperWidth()) * FSidePages;
    FHeight = MMToScreen(FPageSettings->PaperHeight()) * FSidePages;
}

void TqzrPage::PageSettingsChanged()
{
    SetWidthAndHeight();
}

TqzrReport *TqzrPage::RequireReport() const
{
    if (!FReport)
        throw Exception(QStringLiteral("%1 does not belong to a report.").arg(objectName()));
    return FReport.data();
}

int TqzrPage::PageNumber() const
{
    return RequireReport()->Printer()->CurrentPage() / FSidePages;
}

void TqzrPage::CalcSidePageAndMMLeft(int &MMLeft, int &Sidepage) const
{
    const TqzPageSettings *paper = RequireReport()->Printer()->PageSettings();
    const int width = paper->PaperWidth();
    Sidepage = width > 0 ? MMLeft / width : 0;
    MMLeft = MMLeft + paper->Margins()->Left() - width * Sidepage;
}

Variant TqzrPage::CalculateExpression(const QString &Expression) const
{
    TqzrReport *report = RequireReport();
    TqzRPNExpr expression;
    expression.SetExpression(Expression);
    expression.SetEnvironment(report->ExprEnvironment());
    expression.SetOnIsVariable([report](TqzRPNExpr *Sender, const QString &Name, bool &Value) {
        report->IsReportVariable(Sender, Name, Value);
    });
    expression.Prepare();
    return expression.GetValue();
}

QList<TComponent *> TqzrPage::streamedChildren() const
{
    QList<TComponent *> bands;
    for (TqzrControl *control : Controls()) {
        if (qobject_cast<TqzrCustomBand *>(control))
            bands.append(control);
    }
    return bands;
}
