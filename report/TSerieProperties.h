#pragma once

#include "report/TColor.h"

#include <QObject>

class TqzrGraphSerie;
struct ChartSeries;

// The settings of one series of a graph that depend on the graph's kind.
// A series item gets the kind of its graph's type when it is made; ApplyTo
// writes the settings into the series as the chart draws it.
class TSerieProperties : public QObject
{
    Q_OBJECT

public:
    explicit TSerieProperties(QObject *parent = nullptr);

    TqzrGraphSerie *Serie() const;
    virtual void ApplyTo(ChartSeries &Series) const = 0;
};

// Lines: pen width and colour (clDefault: the series' automatic colour).
class TqzrLineSerie : public TSerieProperties
{
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)

public:
    Q_INVOKABLE explicit TqzrLineSerie(QObject *parent = nullptr);
    int Width() const { return FWidth; }
    void SetWidth(int Value) { FWidth = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    void ApplyTo(ChartSeries &Series) const override;

private:
    int FWidth = 1;
    TColor FColor = clDefault;
};

// Bars: a fixed bar width in screen pixels (0: the bars share their slot)
// and colour.
class TqzrBarSerie : public TSerieProperties
{
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)

public:
    Q_INVOKABLE explicit TqzrBarSerie(QObject *parent = nullptr);
    int Width() const { return FWidth; }
    void SetWidth(int Value) { FWidth = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    void ApplyTo(ChartSeries &Series) const override;

private:
    int FWidth = 0;
    TColor FColor = clDefault;
};

// Horizontal bars: their height across the bar, as a bar's width.
class TqzrHBarSerie : public TSerieProperties
{
    Q_OBJECT
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)

public:
    Q_INVOKABLE explicit TqzrHBarSerie(QObject *parent = nullptr);
    int Height() const { return FHeight; }
    void SetHeight(int Value) { FHeight = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    void ApplyTo(ChartSeries &Series) const override;

private:
    int FHeight = 0;
    TColor FColor = clDefault;
};

class TqzrAreaSerie : public TSerieProperties
{
    Q_OBJECT
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)

public:
    Q_INVOKABLE explicit TqzrAreaSerie(QObject *parent = nullptr);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    void ApplyTo(ChartSeries &Series) const override;

private:
    TColor FColor = clDefault;
};

// Points: the mark's shape and its size in screen pixels.
class TqzrPointsSerie : public TSerieProperties
{
    Q_OBJECT
    Q_PROPERTY(TPointerStyle PointerStyle READ PointerStyle WRITE SetPointerStyle)
    Q_PROPERTY(int Size READ Size WRITE SetSize)

public:
    enum TPointerStyle : quint8 {
        psRectangle, psCircle, psTriangle, psDownTriangle, psCross, psDiagCross, psStar, psDiamond, psSmallDot,
        psNothing, psLeftTriangle, psRightTriangle
    };
    Q_ENUM(TPointerStyle)

    Q_INVOKABLE explicit TqzrPointsSerie(QObject *parent = nullptr);
    TPointerStyle PointerStyle() const { return FPointerStyle; }
    void SetPointerStyle(TPointerStyle Value) { FPointerStyle = Value; }
    int Size() const { return FSize; }
    void SetSize(int Value) { FSize = Value; }
    void ApplyTo(ChartSeries &Series) const override;

private:
    TPointerStyle FPointerStyle = psRectangle;
    int FSize = 10;
};

// Pies: how far, in percent of the radius, the biggest slice moves out.
class TqzrPieSerie : public TSerieProperties
{
    Q_OBJECT
    Q_PROPERTY(int Explode READ Explode WRITE SetExplode)

public:
    Q_INVOKABLE explicit TqzrPieSerie(QObject *parent = nullptr);
    int Explode() const { return FExplode; }
    void SetExplode(int Value) { FExplode = Value; }
    void ApplyTo(ChartSeries &Series) const override;

private:
    int FExplode = 0;
};
