#pragma once

#include "report/preview/RulerScale.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QPainter;

// A ruler along the preview's page: numbered ticks at a readable step, half
// ticks between them, an optional hair line at a pixel position and an
// optional hint with the position under the mouse. Everything is painted
// from the state, so showing and moving the hair line only repaints.
class TqzRuler : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int RulerStart READ RulerStart WRITE SetRulerStart)
    Q_PROPERTY(int RulerEnd READ RulerEnd WRITE SetRulerEnd)
    Q_PROPERTY(int RulerStartMargin READ RulerStartMargin WRITE SetRulerStartMargin)
    Q_PROPERTY(int RulerEndMargin READ RulerEndMargin WRITE SetRulerEndMargin)
    Q_PROPERTY(bool ShowPositionHint READ ShowPositionHint WRITE SetShowPositionHint)
    Q_PROPERTY(bool DrawPositionHair READ DrawPositionHair WRITE SetDrawPositionHair)
    Q_PROPERTY(QColor HairColor READ HairColor WRITE SetHairColor)
    Q_PROPERTY(int LongUnit READ LongUnit)

public:
    enum TqzRulerAlignment { raLeftUp, raRightDown };
    Q_ENUM(TqzRulerAlignment)
    enum TqzRulerType { rtHoriz, rtVert };
    Q_ENUM(TqzRulerType)
    enum TGMeasureUnit { muMM, muInch, muPonits };
    Q_ENUM(TGMeasureUnit)
    enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
    Q_ENUM(TBevelCut)

    explicit TqzRuler(QWidget *parent = nullptr);

    int RulerStart() const { return FRulerStart; }
    // Refused when it equals RulerEnd: the scale never has zero length.
    void SetRulerStart(int Value);
    int RulerEnd() const { return FRulerEnd; }
    void SetRulerEnd(int Value);
    int RulerStartMargin() const { return FStartMargin; }
    void SetRulerStartMargin(int Value);
    int RulerEndMargin() const { return FEndMargin; }
    void SetRulerEndMargin(int Value);
    TqzRulerAlignment RulerAlignment() const { return FAlignment; }
    void SetRulerAlignment(TqzRulerAlignment Value);
    TqzRulerType RulerType() const { return FRulerType; }
    void SetRulerType(TqzRulerType Value);
    TGMeasureUnit MeasureUnit() const { return FMeasureUnit; }
    void SetMeasureUnit(TGMeasureUnit Value) { FMeasureUnit = Value; }
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    bool ShowPositionHint() const { return FShowPositionHint; }
    void SetShowPositionHint(bool Value) { FShowPositionHint = Value; }
    bool DrawPositionHair() const { return FDrawPositionHair; }
    void SetDrawPositionHair(bool Value);
    QColor HairColor() const { return FHairColor; }
    void SetHairColor(const QColor &Value);
    int HairPosition() const { return FHairPosition; }
    void SetHairPosition(int Value);

    // The scale at the ruler's present size and font.
    RulerScale Scale() const;
    int LongUnit() const { return Scale().LongUnit(); }
    double PixPerUnit() const { return Scale().PixPerUnit(); }
    int UnitToPix(double Units) const { return Scale().UnitToPix(Units); }
    double PixToUnit(int Pixels) const { return Scale().PixToUnit(Pixels); }

    // Replaces the background painting.
    std::function<void(TqzRuler *Sender, QPainter &Canvas)> OnDrawBackGround;
    std::function<void(TqzRuler *Sender)> OnMouseLeave;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void paintTicks(QPainter &painter, const RulerScale &scale);
    void paintBevel(QPainter &painter, TBevelCut Cut, int Inset);

    int FRulerStart = 0;
    int FRulerEnd = 100;
    int FStartMargin = 0;
    int FEndMargin = 0;
    TqzRulerAlignment FAlignment = raRightDown;
    TGMeasureUnit FMeasureUnit = muMM;
    TqzRulerType FRulerType = rtHoriz;
    TBevelCut FBevelInner = bvLowered;
    TBevelCut FBevelOuter = bvNone;
    bool FShowPositionHint = false;
    bool FDrawPositionHair = false;
    int FHairPosition = -100;
    QColor FHairColor = Qt::red;
};
