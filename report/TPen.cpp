/*
 * Stores the pen's settings, reports changes through OnChange and translates the settings into a
 * QPen. The setters stay silent when the value is unchanged, whereas Assign notifies even if
 * nothing differs. The mode is not part of the QPen that toQPen returns.
 */
#include "report/TPen.h"

TPen::TPen(QObject *parent)
    : QObject(parent)
{
}

void TPen::SetColor(TColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Changed();
}

void TPen::SetMode(Graphics::TPenMode Value)
{
    if (FMode == Value)
        return;
    FMode = Value;
    Changed();
}

void TPen::SetStyle(Graphics::TPenStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    Changed();
}

void TPen::SetWidth(int Value)
{
    if (FWidth == Value)
        return;
    FWidth = Value;
    Changed();
}

void TPen::Assign(const TPen &Source)
{
    FColor = Source.FColor;
    FMode = Source.FMode;
    FStyle = Source.FStyle;
    FWidth = Source.FWidth;
    Changed();
}

void TPen::Changed()
{
    if (OnChange)
        OnChange(this);
}

QPen TPen::toQPen() const
{
    // Tested before the width, so a clear pen draws nothing at any width.
    if (FStyle == Graphics::psClear)
        return QPen(Qt::NoPen);
    // Raising 0 to 1 also avoids Qt's zero-width pen, which is cosmetic and ignores the painter's
    // scaling.
    const int width = qMax(1, FWidth);
    QPen pen(FColor.toQColor(), width);
    pen.setJoinStyle(width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
    if (width == 1) {
        switch (FStyle) {
        case Graphics::psDash: pen.setStyle(Qt::DashLine); break;
        case Graphics::psDot: pen.setStyle(Qt::DotLine); break;
        case Graphics::psDashDot: pen.setStyle(Qt::DashDotLine); break;
        case Graphics::psDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
        default: break;
        }
    }
    return pen;
}
