/*
 * Paints a chart model into a rectangle of a painter. The title takes a strip off the top and the
 * legend one off the right; the pie or the axis chart fills what is left. For axis charts the
 * ranges of the data give two scales, the scales and the size of their labels give the plot
 * rectangle, and then walls, series and axes are painted in that order. All of these turn values
 * into pixels through the scales, plot rectangle and depth kept as members, so those must be set
 * before the first mapping.
 */
#include "platform/chart/ChartRenderer.h"

#include "core/values/Variant.h"
#include "platform/chart/ChartAxisScale.h"
#include "platform/chart/ChartPalette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

struct LegendEntry
{
    QColor Colour;
    QString Text;
};

// A factor of 160 divides the brightness by 1.6. Outlines and the side faces of 3D shapes take
// their tone from here, so they follow the fill.
QColor Shaded(const QColor &Colour)
{
    return Colour.darker(160);
}

double Radians(double Degrees)
{
    return Degrees * std::numbers::pi / 180;
}

// The extent of a text turned by Angle degrees.
QSizeF TurnedExtent(const QSizeF &Size, int Angle)
{
    // The absolute values keep the extent positive for negative angles and for those beyond 90. A
    // text of 40 by 10 turned by 90 degrees takes 10 by 40.
    const double a = Radians(Angle);
    const double c = std::abs(std::cos(a));
    const double s = std::abs(std::sin(a));
    return {Size.width() * c + Size.height() * s, Size.width() * s + Size.height() * c};
}

QString NumberText(double Value)
{
    return Variant(Value).toText();
}

// One run over one model. Painter and model are held by reference and must outlive the object,
// which Draw ensures by building and running it in one statement.
class Drawing
{
public:
    // The font is measured for the painter's own device, so the layout holds on a printer as on a
    // screen. The gap follows the pixel scale but stays at 2 or more: scale 1 gives 4, scale 6.25
    // gives 25.
    Drawing(QPainter &Painter, const QRect &Box, const ChartModel &Model)
        : painter(Painter), box(Box), model(Model), metrics(Model.Font, Painter.device()),
          gap(std::max(2.0, 4 * Model.PixelScale)), lineHeight(metrics.height())
    {
    }

    // The order matters: title and legend each cut their room out of the area they are passed, and
    // the chart is then laid out in the rest.
    void Run()
    {
        // Paired with the restore at the end, so the caller gets back its clip, font, pen and
        // render hints.
        painter.save();
        painter.setClipRect(box);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillRect(box, model.Background.isValid() ? model.Background : QColor(Qt::white));
        painter.setFont(model.Font);
        QRectF area = QRectF(box).adjusted(gap, gap, -gap, -gap);
        DrawTitle(area);
        DrawLegend(area);
        if (model.Kind == ChartKind::Pie)
            DrawPie(area);
        else
            DrawAxisChart(area);
        painter.restore();
    }

private:
    // Without a title the area stays whole. As it runs before the legend, the title is centred
    // over the full width, legend included.
    void DrawTitle(QRectF &area)
    {
        if (model.Title.isEmpty())
            return;
        painter.setPen(model.TextColor);
        painter.drawText(QRectF(area.left(), area.top(), area.width(), lineHeight), Qt::AlignCenter, model.Title);
        area.setTop(area.top() + lineHeight + gap);
    }

    // The legend's entries: the points of a pie or of the only series,
    // else one entry per series.
    QList<LegendEntry> LegendEntries() const
    {
        QList<LegendEntry> entries;
        if (model.Legend == ChartLegendStyle::None || model.Series.isEmpty())
            return entries;
        if (model.Kind != ChartKind::Pie && model.Series.size() > 1) {
            // The index picks the automatic colour just as in DrawSeries; the two must stay alike
            // for the legend to match the chart.
            for (int i = 0; i < model.Series.size(); ++i)
                entries.append({ChartPalette::Pick(model.Series.at(i).Color, i), model.Series.at(i).Title});
            return entries;
        }
        const ChartSeries &series = model.Series.first();
        // Sizes are summed without their sign, as in DrawPie, so the percents agree with the
        // slices for negative values too.
        double total = 0;
        for (const ChartPoint &point : series.Points)
            total += std::abs(point.Y);
        // A pie's slices each take a colour; the points of other kinds show
        // in their series' colour unless they have their own.
        const QColor seriesColour = ChartPalette::Pick(series.Color, 0);
        for (int i = 0; i < series.Points.size(); ++i) {
            const ChartPoint &point = series.Points.at(i);
            const QColor colour = model.Kind == ChartKind::Pie ? ChartPalette::Pick(point.Color, i)
                                  : point.Color.isValid()  ? point.Color
                                                           : seriesColour;
            entries.append({colour, LegendText(point, total)});
        }
        return entries;
    }

    QString LegendText(const ChartPoint &point, double total) const
    {
        // A point without a text still gets a readable entry: its value stands in under Labels,
        // and trimming drops the space left over in the other styles.
        switch (model.Legend) {
        case ChartLegendStyle::Labels:
            return point.Text.isEmpty() ? NumberText(point.Y) : point.Text;
        case ChartLegendStyle::ValuesAndLabels:
            return (NumberText(point.Y) + u' ' + point.Text).trimmed();
        case ChartLegendStyle::PercentsAndLabels: {
            // Rounds to two decimals: 1 of 3 gives 3333.33, rounded to 3333, then 33.33. A total
            // of 0 gives 0 percent instead of a division by zero.
            const double percent = total > 0 ? std::round(std::abs(point.Y) / total * 10000) / 100 : 0;
            return (NumberText(percent) + QStringLiteral(" % ") + point.Text).trimmed();
        }
        case ChartLegendStyle::None:
            break;
        }
        return QString();
    }

    // Draws a framed list at the right edge, centred in height, and takes its width off the area.
    // With no entries the area is left as it was.
    void DrawLegend(QRectF &area)
    {
        const QList<LegendEntry> entries = LegendEntries();
        if (entries.isEmpty())
            return;
        double textWidth = 0;
        for (const LegendEntry &entry : entries)
            textWidth = std::max(textWidth, metrics.horizontalAdvance(entry.Text));
        const double mark = lineHeight * 0.8;
        // Three gaps: before the mark, between mark and text, and after the text. The cap at half
        // the area leaves room for the chart; longer texts lose their end.
        const double width = std::min(gap * 3 + mark + textWidth, area.width() / 2);
        const double height = std::min(entries.size() * lineHeight + 2 * gap, area.height());
        const QRectF frame(area.right() - width, area.top() + (area.height() - height) / 2, width, height);
        // A pen of width 0 is cosmetic: one device pixel wide under any transform. The other thin
        // outlines and grid lines here use it too.
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(model.Background);
        painter.drawRect(frame);
        double y = frame.top() + gap;
        for (const LegendEntry &entry : entries) {
            // Matters when the height was capped by the area: entries that would cross the frame's
            // bottom are left out. The half pixel absorbs rounding.
            if (y + lineHeight > frame.bottom() + 0.5)
                break; // no room for more
            painter.setPen(QPen(Shaded(entry.Colour), 0));
            painter.setBrush(entry.Colour);
            painter.drawRect(QRectF(frame.left() + gap, y + (lineHeight - mark) / 2, mark, mark));
            painter.setPen(model.TextColor);
            painter.drawText(QRectF(frame.left() + 2 * gap + mark, y, frame.width() - 3 * gap - mark, lineHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, entry.Text);
            y += lineHeight;
        }
        // The chart must end a gap before the frame, or it would be painted over the legend.
        area.setRight(frame.left() - gap);
    }

    // Shows the first series only, each slice sized by its value without the sign. The slices are
    // worked out first and painted afterwards, because the 3D side needs several passes over them.
    void DrawPie(const QRectF &area)
    {
        if (model.Series.isEmpty())
            return;
        const ChartSeries &series = model.Series.first();
        double total = 0;
        int biggest = -1;
        for (int i = 0; i < series.Points.size(); ++i) {
            const double value = std::abs(series.Points.at(i).Y);
            total += value;
            // The strict comparison lets the first of equal values win, so just one slice moves
            // out.
            if (biggest < 0 || value > std::abs(series.Points.at(biggest).Y))
                biggest = i;
        }
        // Put as a negation so that a total that is not a number also ends here, along with no
        // points and all zeros.
        if (!(total > 0))
            return;
        const double squash = model.View3D ? 0.6 : 1.0;
        const double explode = std::max(0, series.Explode) / 100.0;
        // A first radius, without regard to the thickness, is needed just to derive the thickness
        // from it. The next steps then fit the real radius into the height that remains.
        double radius = std::min(area.width() / 2, area.height() / 2 / squash) - gap;
        const double thickness = model.View3D ? radius * 0.15 : 0;
        // Dividing by 1 + explode keeps the moved slice inside the area. With 200 by 200, a gap of
        // 4, 3D and Explode 20: the first radius is 96, the thickness 14.4, and the final radius
        // 96 / 1.2 = 80, which reaches 96 again once moved by 16.
        radius = (std::min(area.width() / 2, (area.height() - thickness) / 2 / squash) - gap) / (1 + explode);
        if (radius <= 0)
            return;
        // Raised by half the thickness, so that the top face and the side below it are centred
        // together.
        const QPointF centre(area.center().x(), area.center().y() - thickness / 2);

        // Each slice's rectangle and angles (degrees, counter-clockwise
        // from three o'clock).
        struct Slice
        {
            QRectF Rect;
            double Start;
            double Span;
            QColor Colour;
        };
        QList<Slice> slices;
        double start = 0;
        for (int i = 0; i < series.Points.size(); ++i) {
            const double span = std::abs(series.Points.at(i).Y) / total * 360;
            QPointF at = centre;
            if (i == biggest && explode > 0) {
                // The slice moves along the middle of its angle. The vertical part is negated
                // because y grows downwards, and squashed like the ellipse itself.
                const double middle = Radians(start + span / 2);
                at += QPointF(std::cos(middle) * radius * explode, -std::sin(middle) * radius * explode * squash);
            }
            slices.append({QRectF(at.x() - radius, at.y() - radius * squash, 2 * radius, 2 * radius * squash), start,
                           span, ChartPalette::Pick(series.Points.at(i).Color, i)});
            start += span;
        }
        if (thickness > 0) {
            // The side is a stack of about a dozen darker copies, fewer when it is thin, as they
            // lie at least one pixel apart. They are painted from the lowest up, and the bright
            // tops must follow last to cover them.
            const double step = std::max(1.0, thickness / 12);
            for (double down = thickness; down > 0; down -= step) {
                for (const Slice &slice : slices)
                    DrawSlice(slice.Rect.translated(0, down), slice.Start, slice.Span, Shaded(slice.Colour), false);
            }
        }
        for (const Slice &slice : slices)
            DrawSlice(slice.Rect, slice.Start, slice.Span, slice.Colour, true);
    }

    void DrawSlice(const QRectF &rect, double start, double span, const QColor &colour, bool outline)
    {
        // A value of 0 has no slice, though it keeps its place and colour index among the others.
        if (span <= 0)
            return;
        painter.setPen(outline ? QPen(Shaded(colour), 0) : QPen(Qt::NoPen));
        painter.setBrush(colour);
        // A full circle is drawn as an ellipse, since a pie shape would show a radius line from
        // the centre. Otherwise drawPie wants its angles in sixteenths of a degree: 90 degrees is
        // passed as 1440.
        if (span >= 360)
            painter.drawEllipse(rect);
        else
            painter.drawPie(rect, int(std::lround(start * 16)), int(std::lround(span * 16)));
    }

    // Axis charts ---------------------------------------------------------

    struct Ranges
    {
        // The limits start out inverted, so the first point sets all four. Without points the
        // minimum stays above the maximum, which is how the scale code recognises missing data.
        double MinX = std::numeric_limits<double>::infinity();
        double MaxX = -std::numeric_limits<double>::infinity();
        double MinY = std::numeric_limits<double>::infinity();
        double MaxY = -std::numeric_limits<double>::infinity();
    };

    bool IsBars() const { return model.Kind == ChartKind::Bar || model.Kind == ChartKind::HorizontalBar; }
    bool Horizontal() const { return model.Kind == ChartKind::HorizontalBar; }

    Ranges DataRanges() const
    {
        Ranges ranges;
        for (const ChartSeries &series : model.Series) {
            for (const ChartPoint &point : series.Points) {
                ranges.MinX = std::min(ranges.MinX, point.X);
                ranges.MaxX = std::max(ranges.MaxX, point.X);
                ranges.MinY = std::min(ranges.MinY, point.Y);
                ranges.MaxY = std::max(ranges.MaxY, point.Y);
            }
        }
        // Bars and areas stand on zero, so zero must be in the range: values 5 to 9 give 0 to 9.
        // The first test leaves an empty range inverted; without it, no data would turn into a
        // range of 0 to 0.
        if (ranges.MinY <= ranges.MaxY && (IsBars() || model.Kind == ChartKind::Area)) {
            ranges.MinY = std::min(ranges.MinY, 0.0);
            ranges.MaxY = std::max(ranges.MaxY, 0.0);
        }
        if (ranges.MinX <= ranges.MaxX && IsBars()) {
            // Half a unit on each side gives the outer bars a whole slot: places 0 to 3 become
            // -0.5 to 3.5, four slots of one unit.
            ranges.MinX -= 0.5;
            ranges.MaxX += 0.5;
        }
        return ranges;
    }

    // The texts of the category axis: those of the first series with any.
    QList<std::pair<double, QString>> CategoryTexts() const
    {
        // Texts are paired with the X of their points. Once a series has supplied some, the later
        // ones are not looked at, so no place is labelled twice by different series.
        QList<std::pair<double, QString>> texts;
        for (const ChartSeries &series : model.Series) {
            for (const ChartPoint &point : series.Points) {
                if (!point.Text.isEmpty())
                    texts.append({point.X, point.Text});
            }
            if (!texts.isEmpty())
                break;
        }
        return texts;
    }

    // One axis as laid out: its scale and the texts at its ticks.
    struct AxisLayout
    {
        // Points into the model, not to a copy. ValueAxis relies on this when it compares
        // addresses to tell the left axis from the bottom one.
        const ChartAxis *Axis = nullptr;
        ChartAxisScale Scale;
        QList<std::pair<double, QString>> Labels;
    };

    // Lays out an axis of numbers or date-times. How many labels fit along the bottom depends on
    // their width, and the width on the step chosen, so the scale is computed, measured and, if
    // too dense, computed once more.
    AxisLayout ValueAxis(const ChartAxis &axis, double low, double high, double length) const
    {
        AxisLayout layout{&axis, {}, {}};
        // The first guess allows one label per two line heights, and at least 2: a length of 300
        // with lines of 15 gives 10.
        int most = std::max(2, int(length / (lineHeight * 2)));
        for (int pass = 0; pass < 2; ++pass) {
            layout.Scale = ChartAxisScale::Compute(axis, low, high, most);
            layout.Labels.clear();
            double widest = 0;
            for (const double tick : layout.Scale.Ticks) {
                const QString text = layout.Scale.Label(axis, tick);
                layout.Labels.append({tick, text});
                widest = std::max(widest, LabelExtent(axis, text).width());
            }
            if (&axis == &model.LeftAxis)
                break; // labels stack vertically: the line height was the measure
            // A length of 300 with labels 52 wide and a gap of 4 fits 300 / 60 = 5. One tick more
            // than that is accepted, because the labels at both ends stand half outside the plot.
            const int fits = std::max(1, int(length / (widest + 2 * gap)));
            if (fits >= layout.Scale.Ticks.size() - 1)
                break;
            // The second pass is not checked again: if its new labels are still too wide,
            // DrawBottomAxis skips those that would overlap.
            most = fits;
        }
        return layout;
    }

    // Lays out an axis labelled by the points' texts. Without texts it falls back to numbers, so a
    // line over plain X values gets an ordinary scale.
    AxisLayout CategoryAxis(const ChartAxis &axis, double low, double high, double length) const
    {
        const QList<std::pair<double, QString>> texts = CategoryTexts();
        if (texts.isEmpty())
            return ValueAxis(axis, low, high, length);
        AxisLayout layout{&axis, {}, texts};
        if (!axis.Automatic && axis.Maximum > axis.Minimum) {
            layout.Scale.Minimum = axis.Minimum;
            layout.Scale.Maximum = axis.Maximum;
        } else if (low <= high) {
            // A single place gets half a unit on each side, so 3 becomes 2.5 to 3.5 and the point
            // stands in the middle. Otherwise the range would have no length to divide by.
            layout.Scale.Minimum = low == high ? low - 0.5 : low;
            layout.Scale.Maximum = low == high ? high + 0.5 : high;
        }
        for (const auto &text : texts)
            layout.Scale.Ticks.append(text.first);
        return layout;
    }

    QSizeF LabelExtent(const ChartAxis &axis, const QString &text) const
    {
        return TurnedExtent(QSizeF(metrics.horizontalAdvance(text), lineHeight), axis.LabelsAngle);
    }

    // The room that the largest label needs across the axis: its width beside the left axis, its
    // height below the bottom one. Measured after turning, and 0 when labels are off.
    double LabelBand(const AxisLayout &layout, bool widths) const
    {
        double most = 0;
        if (!layout.Axis->Labels)
            return 0;
        for (const auto &label : layout.Labels) {
            const QSizeF extent = LabelExtent(*layout.Axis, label.second);
            most = std::max(most, widths ? extent.width() : extent.height());
        }
        return most;
    }

    double AxisBand(const AxisLayout &layout, bool widths) const
    {
        if (!layout.Axis->Visible)
            return 0;
        // With a gap of 4, labels of 30 and lines of 15, an axis with a title takes 4 + 30 + 19 =
        // 53. DrawLeftAxis and DrawBottomAxis place their titles by the same sums, so a change
        // here must be made there too.
        return gap + LabelBand(layout, widths) + (layout.Axis->Title.isEmpty() ? 0 : lineHeight + gap);
    }

    // Settles the layout first, stores it in the members, then paints. Each axis needs the other's
    // size, which is resolved by estimating the height, laying out the left axis, and giving the
    // bottom axis the width that remains.
    void DrawAxisChart(const QRectF &area)
    {
        const Ranges ranges = DataRanges();
        // The depth is 6 percent of the shorter side: 200 by 300 gives 12. It is also kept free
        // above and to the right of the plot, where the back wall shows.
        const double depth = model.View3D ? std::round(std::min(area.width(), area.height()) * 0.06) : 0;
        const bool horizontal = Horizontal();
        // The bottom axis's real height is not known yet, so two lines and a gap stand in for it.
        // This affects only how many labels the left axis gets, not where the plot ends.
        const double roughHeight = area.height() - depth - 2 * lineHeight - gap;
        // The left axis first: its labels' width decides the bottom's length.
        AxisLayout left = horizontal ? CategoryAxis(model.LeftAxis, ranges.MinX, ranges.MaxX, roughHeight)
                                     : ValueAxis(model.LeftAxis, ranges.MinY, ranges.MaxY, roughHeight);
        const double leftWidth = AxisBand(left, true);
        const double plotWidth = area.width() - leftWidth - depth;
        AxisLayout bottom = horizontal ? ValueAxis(model.BottomAxis, ranges.MinY, ranges.MaxY, plotWidth)
                                       : CategoryAxis(model.BottomAxis, ranges.MinX, ranges.MaxX, plotWidth);
        const double bottomHeight = AxisBand(bottom, false);
        const QRectF plot(area.left() + leftWidth, area.top() + depth, plotWidth,
                          area.height() - depth - bottomHeight);
        // When the labels leave no room nothing is painted, not even the axes, and the stored
        // layout stays unset.
        if (plot.width() <= 1 || plot.height() <= 1)
            return;
        // MapX, MapY and the drawing methods below read these, so they must all be set before the
        // walls are drawn.
        horizontalScale = bottom.Scale;
        verticalScale = left.Scale;
        plotRect = plot;
        depthOffset = depth;

        // Back to front: the grid lies behind the series, and the axis lines are painted over the
        // edges of bars and areas. The grid follows the value axis, which is the bottom one for
        // horizontal bars.
        DrawWalls(horizontal ? bottom : left, !horizontal);
        DrawSeries();
        DrawLeftAxis(left);
        DrawBottomAxis(bottom);
    }

    // MapX counts from the left edge, MapY from the bottom up, as y grows downwards: a fraction of
    // 0.25 in a plot from y 20 to 220 gives 220 - 50 = 170.
    double MapX(double value) const { return plotRect.left() + horizontalScale.Fraction(value) * plotRect.width(); }
    double MapY(double value) const { return plotRect.bottom() - verticalScale.Fraction(value) * plotRect.height(); }

    void DrawWalls(const AxisLayout &values, bool valuesVertical)
    {
        // The way from the front of the plot to its back wall: right and up. It is zero for flat
        // charts, so the grid lines then fall on the plot itself.
        const QPointF back(depthOffset, -depthOffset);
        painter.setPen(QPen(QColor(Qt::gray), 0));
        painter.setBrush(Qt::NoBrush);
        if (depthOffset > 0) {
            painter.drawRect(plotRect.translated(back));
            painter.drawLine(plotRect.topLeft(), plotRect.topLeft() + back);
            painter.drawLine(plotRect.bottomLeft(), plotRect.bottomLeft() + back);
            painter.drawLine(plotRect.bottomRight(), plotRect.bottomRight() + back);
        }
        painter.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 0));
        for (const double tick : values.Scale.Ticks) {
            if (valuesVertical) {
                const double y = MapY(tick);
                painter.drawLine(QPointF(plotRect.left(), y) + back, QPointF(plotRect.right(), y) + back);
            } else {
                const double x = MapX(tick);
                painter.drawLine(QPointF(x, plotRect.top()) + back, QPointF(x, plotRect.bottom()) + back);
            }
        }
    }

    void DrawLeftAxis(const AxisLayout &layout)
    {
        const ChartAxis &axis = *layout.Axis;
        if (!axis.Visible)
            return;
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLine(plotRect.topLeft(), plotRect.bottomLeft());
        painter.setPen(model.TextColor);
        if (axis.Labels) {
            // The top edge of the last label drawn; infinity lets the first one pass. Labels are
            // expected from the bottom up: one that lies lower than a label already drawn is
            // skipped as overlapping.
            double lastTop = std::numeric_limits<double>::infinity();
            for (const auto &label : layout.Labels) {
                const double y = MapY(label.first);
                // Texts outside a fixed range are left out. The half pixel keeps labels at the
                // very ends from being lost to rounding.
                if (y < plotRect.top() - 0.5 || y > plotRect.bottom() + 0.5)
                    continue;
                const QSizeF extent = LabelExtent(axis, label.second);
                // With labels 15 high, one centred at 200 reaches up to 192.5; the next, at 190,
                // would reach down to 197.5 and is skipped.
                if (y + extent.height() / 2 > lastTop)
                    continue; // would cover the label below
                DrawLabel(QPointF(plotRect.left() - gap, y), label.second, axis.LabelsAngle, false);
                lastTop = y - extent.height() / 2;
            }
        }
        if (!axis.Title.isEmpty()) {
            painter.save();
            // Moves the origin to the outer edge of the band, a gap inwards. After the turn, x
            // runs up the page and y to the right, so the text rectangle is as wide as the plot is
            // high.
            painter.translate(plotRect.left() - AxisBand(layout, true) + gap, plotRect.center().y());
            painter.rotate(-90);
            painter.drawText(QRectF(-plotRect.height() / 2, 0, plotRect.height(), lineHeight), Qt::AlignCenter,
                             axis.Title);
            painter.restore();
        }
    }

    void DrawBottomAxis(const AxisLayout &layout)
    {
        const ChartAxis &axis = *layout.Axis;
        if (!axis.Visible)
            return;
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLine(plotRect.bottomLeft(), plotRect.bottomRight());
        painter.setPen(model.TextColor);
        if (axis.Labels) {
            // The counterpart of the left axis's check, from left to right: the place from which
            // the next label may start.
            double lastRight = -std::numeric_limits<double>::infinity();
            for (const auto &label : layout.Labels) {
                const double x = MapX(label.first);
                if (x < plotRect.left() - 0.5 || x > plotRect.right() + 0.5)
                    continue;
                const QSizeF extent = LabelExtent(axis, label.second);
                // An unturned label is centred on its tick; a turned one ends there and is counted
                // with its whole extent to the left, matching DrawLabel.
                const double leftEdge = axis.LabelsAngle == 0 ? x - extent.width() / 2 : x - extent.width();
                if (leftEdge < lastRight)
                    continue; // would cover the label before
                DrawLabel(QPointF(x, plotRect.bottom() + gap), label.second, axis.LabelsAngle, true);
                // Here a gap is added, since texts side by side would run together: a label 40
                // wide at 100 ends at 120, and the next may start at 124.
                lastRight = leftEdge + extent.width() + gap;
            }
        }
        if (!axis.Title.isEmpty()) {
            // Below the tallest label, so that the title ends where the band reserved by AxisBand
            // ends.
            const double top = plotRect.bottom() + gap + LabelBand(layout, false) + gap;
            painter.drawText(QRectF(plotRect.left(), top, plotRect.width(), lineHeight), Qt::AlignCenter, axis.Title);
        }
    }

    // A label at Anchor: below it and centred for an unturned bottom label,
    // else ending at it, turned about it and centred on its line.
    void DrawLabel(const QPointF &anchor, const QString &text, int angle, bool below)
    {
        const double width = metrics.horizontalAdvance(text);
        painter.save();
        painter.translate(anchor);
        if (below && angle == 0) {
            // The rectangle is a gap wider than the text on both sides, so that rounding in the
            // measured width does not cut it off.
            painter.drawText(QRectF(-width / 2 - gap, 0, width + 2 * gap, lineHeight), Qt::AlignCenter, text);
        } else {
            // Positive angles turn clockwise in QPainter but counter-clockwise in the model, hence
            // the minus sign. The text's right end stays at the anchor.
            painter.rotate(-angle);
            painter.drawText(QRectF(-width - gap, -lineHeight / 2, width + gap, lineHeight),
                             Qt::AlignRight | Qt::AlignVCenter, text);
        }
        painter.restore();
    }

    void DrawSeries()
    {
        painter.save();
        // Keeps values beyond a fixed range from being painted over axes and legend. The clip
        // reaches up and right by the depth for the slanted faces, and a pixel further for
        // outlines; intersecting keeps it inside the chart's box.
        painter.setClipRect(plotRect.adjusted(-1, -depthOffset - 1, depthOffset + 1, 1), Qt::IntersectClip);
        for (int i = 0; i < model.Series.size(); ++i) {
            const ChartSeries &series = model.Series.at(i);
            const QColor colour = ChartPalette::Pick(series.Color, i);
            switch (model.Kind) {
            case ChartKind::Bar:
            case ChartKind::HorizontalBar:
                DrawBars(series, i, colour);
                break;
            case ChartKind::Line:
                DrawLine(series, colour);
                break;
            case ChartKind::Area:
                DrawArea(series, colour);
                break;
            case ChartKind::Point:
                DrawPoints(series, colour);
                break;
            // Not reached from Run, which sends pies to DrawPie; listed so that the switch covers
            // every kind.
            case ChartKind::Pie:
                break;
            }
        }
        painter.restore();
    }

    // Draws one series' bars, side by side with those of the other series around each point's
    // place. Both directions share the arithmetic and differ only in which scale carries the
    // places and which the values.
    void DrawBars(const ChartSeries &series, int index, const QColor &colour)
    {
        const bool horizontal = Horizontal();
        const ChartAxisScale &categories = horizontal ? verticalScale : horizontalScale;
        const double length = horizontal ? plotRect.height() : plotRect.width();
        // Pixels per category unit, the slot of one group of bars. The fallback avoids dividing by
        // a range without length.
        const double unit = categories.Maximum > categories.Minimum
                                ? length / (categories.Maximum - categories.Minimum)
                                : length;
        const int count = int(model.Series.size());
        // Automatic bars share 70 percent of the slot, the rest separates the groups: a slot of
        // 100 with two series gives 35 each.
        const double width = series.BarWidth > 0 ? series.BarWidth * model.PixelScale : unit * 0.7 / count;
        // Centres the group on its place: two bars of 35 are shifted by -17.5 and 17.5, three by
        // -width, 0 and width. In horizontal charts a negative shift is upwards, so the first
        // series comes topmost.
        const double shift = (index - (count - 1) / 2.0) * width;
        const double slant = depthOffset / count;
        for (const ChartPoint &point : series.Points) {
            const QColor fill = point.Color.isValid() ? point.Color : colour;
            QRectF bar;
            if (horizontal) {
                const double middle = MapY(point.X) + shift;
                // Bars start at zero, or at the nearest end of the range if zero lies outside: on
                // a fixed axis from 10 to 50 they start at 10.
                const double base = MapX(std::clamp(0.0, horizontalScale.Minimum, horizontalScale.Maximum));
                const double end = MapX(point.Y);
                // Negative values end on the other side of the base, so the corners are sorted to
                // keep the rectangle's size positive.
                bar = QRectF(QPointF(std::min(base, end), middle - width / 2),
                             QPointF(std::max(base, end), middle + width / 2));
            } else {
                const double middle = MapX(point.X) + shift;
                const double base = MapY(std::clamp(0.0, verticalScale.Minimum, verticalScale.Maximum));
                const double end = MapY(point.Y);
                bar = QRectF(QPointF(middle - width / 2, std::min(base, end)),
                             QPointF(middle + width / 2, std::max(base, end)));
            }
            // The faces come before the front, whose outline then covers the shared edges.
            if (slant > 0)
                DrawBarFaces(bar, slant, fill);
            painter.setPen(QPen(Shaded(fill), 0));
            painter.setBrush(fill);
            painter.drawRect(bar);
        }
    }

    void DrawBarFaces(const QRectF &bar, double slant, const QColor &fill)
    {
        // Only the right and the top face can be seen, as the depth runs right and up. The side is
        // darkened and the top lightened to tell them apart.
        const QPointF back(slant, -slant);
        painter.setPen(QPen(Shaded(fill), 0));
        painter.setBrush(Shaded(fill));
        painter.drawPolygon(
            QPolygonF{bar.topRight(), bar.topRight() + back, bar.bottomRight() + back, bar.bottomRight()});
        painter.setBrush(fill.lighter(115));
        painter.drawPolygon(QPolygonF{bar.topLeft(), bar.topLeft() + back, bar.topRight() + back, bar.topRight()});
    }

    QPolygonF Mapped(const ChartSeries &series) const
    {
        // The points keep the order of the series and are not sorted by X, so a line may run
        // backwards.
        QPolygonF points;
        for (const ChartPoint &point : series.Points)
            points.append(QPointF(MapX(point.X), MapY(point.Y)));
        return points;
    }

    // The faces of depth behind a line: one slanted strip per segment.
    void DrawRibbon(const QPolygonF &points, const QColor &colour)
    {
        const QPointF back(depthOffset, -depthOffset);
        painter.setPen(QPen(Shaded(colour), 0));
        painter.setBrush(Shaded(colour));
        // Starts at the second point, so a series of one point has no strip. Later strips cover
        // earlier ones.
        for (int i = 1; i < points.size(); ++i)
            painter.drawPolygon(
                QPolygonF{points.at(i - 1), points.at(i), points.at(i) + back, points.at(i - 1) + back});
    }

    void DrawLine(const ChartSeries &series, const QColor &colour)
    {
        const QPolygonF points = Mapped(series);
        if (depthOffset > 0)
            DrawRibbon(points, colour);
        // At least one pixel wide, so a thin line does not vanish at small scales: width 1 at
        // scale 6.25 gives 6.25. Painted after the ribbon, to lie on its front edge.
        painter.setPen(QPen(colour, std::max(1.0, series.LineWidth * model.PixelScale), Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(points);
    }

    void DrawArea(const ChartSeries &series, const QColor &colour)
    {
        const QPolygonF points = Mapped(series);
        // Guards the calls of first and last below, which need at least one point.
        if (points.isEmpty())
            return;
        if (depthOffset > 0)
            DrawRibbon(points, colour);
        const double base = MapY(std::clamp(0.0, verticalScale.Minimum, verticalScale.Maximum));
        // The line is closed into a shape by going straight down from its last point to the base,
        // along it, and up to the first point.
        QPolygonF shape = points;
        shape.append(QPointF(points.last().x(), base));
        shape.append(QPointF(points.first().x(), base));
        painter.setPen(QPen(Shaded(colour), 0));
        painter.setBrush(colour);
        painter.drawPolygon(shape);
    }

    void DrawPoints(const ChartSeries &series, const QColor &colour)
    {
        const double size = std::max(1.0, series.PointerSize * model.PixelScale);
        for (const ChartPoint &point : series.Points) {
            const QColor fill = point.Color.isValid() ? point.Color : colour;
            DrawPointer(QPointF(MapX(point.X), MapY(point.Y)), size, series.PointerStyle, fill);
        }
    }

    // Draws one mark centred on its point, within a square of the given size. Closed marks have a
    // darker outline around the fill; those made of strokes replace the pen, as an outline is all
    // they have.
    void DrawPointer(const QPointF &at, double size, ChartPointerStyle style, const QColor &fill)
    {
        const double h = size / 2;
        const QRectF square(at.x() - h, at.y() - h, size, size);
        painter.setPen(QPen(Shaded(fill), 0));
        painter.setBrush(fill);
        switch (style) {
        case ChartPointerStyle::Rectangle:
            painter.drawRect(square);
            break;
        case ChartPointerStyle::Circle:
            painter.drawEllipse(square);
            break;
        case ChartPointerStyle::Triangle:
            painter.drawPolygon(QPolygonF{square.bottomLeft(), QPointF(at.x(), square.top()), square.bottomRight()});
            break;
        case ChartPointerStyle::DownTriangle:
            painter.drawPolygon(QPolygonF{square.topLeft(), QPointF(at.x(), square.bottom()), square.topRight()});
            break;
        case ChartPointerStyle::LeftTriangle:
            painter.drawPolygon(QPolygonF{square.topRight(), QPointF(square.left(), at.y()), square.bottomRight()});
            break;
        case ChartPointerStyle::RightTriangle:
            painter.drawPolygon(QPolygonF{square.topLeft(), QPointF(square.right(), at.y()), square.bottomLeft()});
            break;
        case ChartPointerStyle::Diamond:
            painter.drawPolygon(QPolygonF{QPointF(at.x(), square.top()), QPointF(square.right(), at.y()),
                                    QPointF(at.x(), square.bottom()), QPointF(square.left(), at.y())});
            break;
        case ChartPointerStyle::Cross:
            // Strokes take the fill colour itself, not its darker tone, and grow with the mark:
            // size 10 gives a width of 1.67, and at least 1 is kept.
            painter.setPen(QPen(fill, std::max(1.0, size / 6)));
            painter.drawLine(QPointF(at.x(), square.top()), QPointF(at.x(), square.bottom()));
            painter.drawLine(QPointF(square.left(), at.y()), QPointF(square.right(), at.y()));
            break;
        case ChartPointerStyle::DiagCross:
            painter.setPen(QPen(fill, std::max(1.0, size / 6)));
            painter.drawLine(square.topLeft(), square.bottomRight());
            painter.drawLine(square.bottomLeft(), square.topRight());
            break;
        case ChartPointerStyle::Star:
            painter.setPen(QPen(fill, std::max(1.0, size / 8)));
            painter.drawLine(QPointF(at.x(), square.top()), QPointF(at.x(), square.bottom()));
            painter.drawLine(QPointF(square.left(), at.y()), QPointF(square.right(), at.y()));
            painter.drawLine(square.topLeft(), square.bottomRight());
            painter.drawLine(square.bottomLeft(), square.topRight());
            break;
        case ChartPointerStyle::SmallDot:
            // These are radii, so a size of 10 gives a dot about 3.3 across.
            painter.drawEllipse(at, std::max(1.0, size / 6), std::max(1.0, size / 6));
            break;
        case ChartPointerStyle::Nothing:
            break;
        }
    }

    QPainter &painter;
    const QRect box;
    const ChartModel &model;
    // Declared before lineHeight, which is initialised from it; members are built in order of
    // declaration.
    const QFontMetricsF metrics;
    const double gap;
    const double lineHeight;
    // The scales by direction on the page, not by meaning: for horizontal bars the horizontal one
    // carries the values. Set by DrawAxisChart and unused by pies.
    ChartAxisScale horizontalScale;
    ChartAxisScale verticalScale;
    QRectF plotRect;
    // Offset of the back wall in pixels; 0 means a flat chart, and the drawing methods test it
    // instead of View3D.
    double depthOffset = 0;
};

} // namespace

// An empty box returns before the painter is touched. Otherwise the painter must be active, as its
// device is needed to measure the font.
void ChartRenderer::Draw(QPainter &Painter, const QRect &Box, const ChartModel &Model)
{
    if (Box.width() <= 0 || Box.height() <= 0)
        return;
    Drawing(Painter, Box, Model).Run();
}
