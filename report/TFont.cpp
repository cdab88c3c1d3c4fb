/*
 * Keeps a font's settings and builds a QFont from them on request. The setters return early on an
 * unchanged value and otherwise end in Changed, which counts the change and calls OnChange. Only
 * the height is stored; the point size is converted to and from it through the resolution, so the
 * resolution has to be set before the size.
 */
#include "report/TFont.h"

#include "report/ReportUnits.h"

#include <QFontMetrics>

TFont::TFont(QObject *parent)
    : QObject(parent)
    , FPixelsPerInch(ScreenPixelsPerInch())
{
    // Negative marks a character height: at 96 pixels per inch, 8 × 96 / 72 rounds to 11 and gives
    // -11, which Size turns back into 8.
    FHeight = -MulDiv(8, FPixelsPerInch, 72);
}

int TFont::Size() const
{
    return -MulDiv(FHeight, 72, FPixelsPerInch);
}

void TFont::SetCharset(TFontCharset Value)
{
    if (FCharset == Value)
        return;
    FCharset = Value;
    Changed();
}

void TFont::SetColor(TColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Changed();
}

void TFont::SetHeight(int Value)
{
    if (FHeight == Value)
        return;
    FHeight = Value;
    Changed();
}

void TFont::SetName(const QString &Value)
{
    if (FName == Value)
        return;
    FName = Value;
    Changed();
}

void TFont::SetOrientation(int Value)
{
    if (FOrientation == Value)
        return;
    FOrientation = Value;
    Changed();
}

void TFont::SetPitch(Graphics::TFontPitch Value)
{
    if (FPitch == Value)
        return;
    FPitch = Value;
    Changed();
}

void TFont::SetSize(int Value)
{
    SetHeight(-MulDiv(Value, FPixelsPerInch, 72));
}

void TFont::SetStyle(Graphics::TFontStyles Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    Changed();
}

void TFont::SetQuality(Graphics::TFontQuality Value)
{
    if (FQuality == Value)
        return;
    FQuality = Value;
    Changed();
}

void TFont::SetPixelsPerInch(int Value)
{
    // Zero and negative resolutions are ignored, because Size divides by this value. A change
    // raises the generation but does not call OnChange.
    if (Value > 0 && Value != FPixelsPerInch) {
        FPixelsPerInch = Value;
        ++FGeneration;
    }
}

void TFont::SetWidth(int Value)
{
    if (FWidth == Value)
        return;
    FWidth = Value;
    Changed();
}

void TFont::Assign(const TFont &Source)
{
    FCharset = Source.FCharset;
    FColor = Source.FColor;
    FName = Source.FName;
    FOrientation = Source.FOrientation;
    FPitch = Source.FPitch;
    FStyle = Source.FStyle;
    FQuality = Source.FQuality;
    FWidth = Source.FWidth;
    // The target keeps its own resolution: -11 at 96 is 8 points, which becomes -67 at 600.
    FHeight = FPixelsPerInch == Source.FPixelsPerInch ? Source.FHeight
                                                      : -MulDiv(Source.Size(), FPixelsPerInch, 72);
    Changed();
}

void TFont::Changed()
{
    // Counted before the call, so that a handler reading Generation already sees the new value.
    ++FGeneration;
    if (OnChange)
        OnChange(this);
}

int TFont::PixelSize() const
{
    // The sign does not matter here; a height of 0 falls back to 8 points.
    if (FHeight != 0)
        return qMax(1, qAbs(FHeight));
    return qMax(1, MulDiv(8, FPixelsPerInch, 72));
}

QFont TFont::toQFont() const
{
    QFont font(FName);
    font.setPixelSize(PixelSize());
    font.setBold(FStyle.testFlag(Graphics::fsBold));
    font.setItalic(FStyle.testFlag(Graphics::fsItalic));
    font.setUnderline(FStyle.testFlag(Graphics::fsUnderline));
    font.setStrikeOut(FStyle.testFlag(Graphics::fsStrikeOut));
    font.setKerning(false);
    if (FPitch == Graphics::fpFixed) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    // The natural width is measured before a stretch is set, with size and style already in place:
    // Width 6 over a natural 5 gives 120 percent.
    if (FWidth > 0) {
        const int natural = QFontMetrics(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(qBound(1, RoundToEven(FWidth * 100.0L / natural), 4000));
    }
    return font;
}
