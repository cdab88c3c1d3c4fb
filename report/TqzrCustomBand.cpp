#include "report/TqzrCustomBand.h"

#include "core/support/Exception.h"
#include "report/ReportTexts.h"
#include "report/ReportUnits.h"
#include "report/TqzrPage.h"

TqzrCustomBand::TqzrCustomBand(QObject *owner)
    : TqzrControl(owner)
    , FBrush(new TBrush(this))
    , FPen(new TPen(this))
{
}

void TqzrCustomBand::SetHeight(int Value)
{
    FHeight = Value;
    if (!IsLoading() && !FMMChanging && !FCollapsed)
        FMMHeight = ScreenToMM(Value);
}

void TqzrCustomBand::SetMMHeight(int Value)
{
    FMMHeight = Value;
    if (FCollapsed)
        return;
    FMMChanging = true;
    SetHeight(MMToScreen(Value));
    FMMChanging = false;
}

void TqzrCustomBand::SetColumns(quint16 Value)
{
    if (Value != 0)
        FColumns = Value;
}

void TqzrCustomBand::SetCollapsed(bool Value)
{
    if (Value == FCollapsed)
        return;
    FCollapsed = Value;
    if (FCollapsed)
        FHeight = CollapsedHeight;
    else
        SetMMHeight(FMMHeight);
}

int TqzrCustomBand::Level() const
{
    if (qobject_cast<const TqzrPage *>(parent()))
        return 1;
    if (const auto *holder = qobject_cast<const TqzrCustomBand *>(parent()))
        return holder->Level() + 1;
    return 0;
}

TqzrPage *TqzrCustomBand::GetPage() const
{
    for (QObject *holder = parent(); holder; holder = holder->parent()) {
        if (auto *page = qobject_cast<TqzrPage *>(holder))
            return page;
    }
    throw Exception(ReportTexts::BandNotOnPage.arg(objectName()));
}
