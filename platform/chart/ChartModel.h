#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

// What a chart shows, as plain data: the caller fills it and hands it to
// ChartRenderer. Colours that are not valid are chosen automatically from
// ChartPalette.

enum class ChartKind { Line, Bar, HorizontalBar, Area, Point, Pie };

// What the legend lists beside each colour.
enum class ChartLegendStyle { None, Labels, ValuesAndLabels, PercentsAndLabels };

// The marks of a point chart, in the order of their stored names.
enum class ChartPointerStyle {
    Rectangle, Circle, Triangle, DownTriangle, Cross, DiagCross, Star, Diamond, SmallDot, Nothing,
    LeftTriangle, RightTriangle
};

struct ChartPoint
{
    double X = 0;
    double Y = 0;
    QString Text;
    QColor Color;
};

struct ChartSeries
{
    QString Title;
    QList<ChartPoint> Points;
    QColor Color;
    // Line width; bar width (0: the bars share their slot); pointer size;
    // all in screen pixels, scaled by the model's PixelScale.
    int LineWidth = 1;
    int BarWidth = 0;
    ChartPointerStyle PointerStyle = ChartPointerStyle::Rectangle;
    int PointerSize = 10;
    // Percent of the radius by which the biggest pie slice moves out.
    int Explode = 0;

    // A point whose X is its place in the series.
    void Add(double Y, const QString &Text = QString(), const QColor &Color = QColor())
    {
        Points.append({double(Points.size()), Y, Text, Color});
    }
    void AddXY(double X, double Y, const QString &Text = QString(), const QColor &Color = QColor())
    {
        Points.append({X, Y, Text, Color});
    }
};

// One axis. The range is Minimum to Maximum only when Automatic is off and
// Maximum is above Minimum; otherwise it follows the data. Increment is the
// smallest step between labels (0: chosen from the room). Date-time axes
// read values as days since 1899-12-30 and write their labels through
// DateTimeFormat (empty: the regional short date, or the time for steps
// under a day). LabelsAngle turns the labels counter-clockwise, degrees.
struct ChartAxis
{
    QString Title;
    QString DateTimeFormat;
    bool DateTime = false;
    bool Visible = true;
    bool Labels = true;
    int LabelsAngle = 0;
    bool Automatic = true;
    double Minimum = 0;
    double Maximum = 0;
    double Increment = 0;
};

struct ChartModel
{
    ChartKind Kind = ChartKind::Bar;
    QString Title;
    QColor Background = Qt::white;
    ChartLegendStyle Legend = ChartLegendStyle::ValuesAndLabels;
    bool View3D = false;
    // The axes by their place: for horizontal bars the values run along the
    // bottom axis and the categories up the left one.
    ChartAxis BottomAxis;
    ChartAxis LeftAxis;
    QList<ChartSeries> Series;
    // Title, legend and axis texts; its pixel size is the target device's.
    QFont Font;
    QColor TextColor = Qt::black;
    // Device pixels per screen pixel, for widths and sizes given in screen
    // pixels (a 600 dpi printer page: 6.25).
    double PixelScale = 1;
};
