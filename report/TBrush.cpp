/*
 * Holds a colour and a fill style, tells a listener when a setter brings a new value, and builds
 * the matching Qt brush on demand. Nothing is cached, so toQBrush reflects the fields as they
 * stand.
 */
#include "report/TBrush.h"

TBrush::TBrush(QObject *parent)
    : QObject(parent)
{
}

void TBrush::SetColor(TColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Changed();
}

void TBrush::SetStyle(Graphics::TBrushStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    Changed();
}

// Unlike the setters, this notifies even when both values were equal already; the source's
// OnChange is not copied.
void TBrush::Assign(const TBrush &Source)
{
    FColor = Source.FColor;
    FStyle = Source.FStyle;
    Changed();
}

void TBrush::Changed()
{
    if (OnChange)
        OnChange(this);
}

QBrush TBrush::toQBrush() const
{
    const QColor color = FColor.toQColor();
    switch (FStyle) {
    case Graphics::bsSolid: return QBrush(color, Qt::SolidPattern);
    // NoBrush paints nothing, so the colour is dropped.
    case Graphics::bsClear: return QBrush(Qt::NoBrush);
    case Graphics::bsHorizontal: return QBrush(color, Qt::HorPattern);
    case Graphics::bsVertical: return QBrush(color, Qt::VerPattern);
    case Graphics::bsFDiagonal: return QBrush(color, Qt::FDiagPattern);
    case Graphics::bsBDiagonal: return QBrush(color, Qt::BDiagPattern);
    case Graphics::bsCross: return QBrush(color, Qt::CrossPattern);
    case Graphics::bsDiagCross: return QBrush(color, Qt::DiagCrossPattern);
    }
    return QBrush(color);
}
