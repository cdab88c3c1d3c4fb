/*
 * Draws the loaded text and turns clicks into changes of the layout, while m_layout holds the
 * lines, the breaks, the columns and the current state. That state decides which parts paintEvent
 * draws, how high the band above the lines is and what a click does. The setters and Calc methods
 * pass the change to the layout and ask for a repaint, so nothing is painted outside paintEvent.
 * Offsets count characters and lines, not pixels, and PixelX turns a character position into a
 * pixel using the measured character width.
 */
#include "connections/frames/TTxtWizard.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

const int arrowSize = 4;

} // namespace

TTxtWizard::TTxtWizard(QWidget *parent)
    : QWidget(parent)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    setFont(font);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setMinimumSize(200, 120);
    MeasureCharacter();
}

// Measures one letter and uses it for every position, which only works because the constructor
// picks a fixed-pitch font. Both sizes are kept at 1 or more because PaintRuler divides by the
// width.
void TTxtWizard::MeasureCharacter()
{
    const QFontMetrics metrics(font());
    FCharWidth = std::max(metrics.horizontalAdvance(u'A'), 1);
    FCharHeight = std::max(metrics.height(), 1);
}

void TTxtWizard::LoadFromFile(const QString &FileName)
{
    // Comes first on purpose: if the layout throws on a read error, the offsets and the state
    // below stay as they were.
    m_layout.LoadFromFile(FileName);
    FOffsetX = 0;
    FOffsetY = 0;
    // Picks up a font set on the widget since construction, so the pixel positions match the text
    // about to be drawn.
    MeasureCharacter();
    SetState(TxtWizardLayout::msPreview);
}

void TTxtWizard::AutoFixedCols()
{
    m_layout.AutoFixedCols();
    update();
}

void TTxtWizard::CalcFixedColumns()
{
    m_layout.CalcFixedColumns();
    // Sent whether or not the active index moved, unlike in SetActiveColumn, because the column
    // data behind that index may have changed.
    emit OnActiveColumnChange();
    update();
}

void TTxtWizard::CalcDelimiterColumns()
{
    m_layout.CalcDelimiterColumns();
    emit OnActiveColumnChange();
    update();
}

void TTxtWizard::CalcMaxWidth()
{
    m_layout.CalcMaxWidth();
    update();
}

// Sets ranges only and leaves FOffsetX and FOffsetY alone. Either bar may be null. Qt pulls a
// bar's value into its new range, so this call can itself cause a valueChanged signal.
void TTxtWizard::CalcScrollBars(QScrollBar *AHorzBar, QScrollBar *AVertBar) const
{
    const auto apply = [](QScrollBar *bar, const TxtWizardLayout::ScrollRange &range) {
        if (!bar)
            return;
        bar->setRange(0, range.Maximum);
        bar->setPageStep(range.PageStep);
        bar->setEnabled(range.Enabled);
    };
    apply(AHorzBar, m_layout.HorizontalRange(width(), FCharWidth));
    apply(AVertBar, m_layout.VerticalRange(height(), FCharHeight, TopHeight()));
}

void TTxtWizard::SetState(TTxtMemoState Value)
{
    m_layout.SetState(Value);
    update();
}

// Negative values become 0, but there is no upper limit here; the range of the scroll bar has to
// provide it.
void TTxtWizard::SetOffsetX(int Value)
{
    FOffsetX = std::max(Value, 0);
    update();
}

void TTxtWizard::SetOffsetY(int Value)
{
    // PaintLines uses this offset as its first list index, so it must not be negative. An offset
    // past the last line simply draws no text.
    FOffsetY = std::max(Value, 0);
    update();
}

void TTxtWizard::SetHeaderHeight(int Value)
{
    FHeaderHeight = Value;
    update();
}

void TTxtWizard::SetHeader(bool Value)
{
    m_layout.SetHeader(Value);
    update();
}

void TTxtWizard::SetActiveColumn(int Value)
{
    // The signal goes out only when the layout reports a change, which keeps a listener that sets
    // the column again from looping.
    if (m_layout.SetActiveColumn(Value)) {
        emit OnActiveColumnChange();
        update();
    }
}

// PaintLines and CalcScrollBars both take the band height from here, so the drawn lines and the
// vertical range agree. States without a ruler or header boxes give 0.
int TTxtWizard::TopHeight() const
{
    switch (m_layout.State()) {
    case TxtWizardLayout::msFixed:
    case TxtWizardLayout::msFixedCols:
    case TxtWizardLayout::msDelimiterCols: return FHeaderHeight;
    default: return 0;
    }
}

void TTxtWizard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Only x counts: a click in the text acts like one in the band above it.
    const int x = int(event->position().x());
    switch (m_layout.State()) {
    case TxtWizardLayout::msFixed:
        if (m_layout.ToggleBreak(m_layout.BreakPositionAt(x, FCharWidth, FOffsetX)))
            update();
        break;
    case TxtWizardLayout::msFixedCols:
    case TxtWizardLayout::msDelimiterCols: {
        const int column = m_layout.ColumnAt(x, FCharWidth, FOffsetX);
        // A negative index means that no column was hit, and the active column stays.
        if (column >= 0)
            SetActiveColumn(column);
        break;
    }
    default: break;
    }
}

// --- painting -----------------------------------------------------------

void TTxtWizard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    switch (m_layout.State()) {
    case TxtWizardLayout::msFixed:
        // The order is the stacking order: the breaks come last so that their lines lie over the
        // text.
        PaintRuler(painter);
        PaintLines(painter);
        PaintBreaks(painter);
        break;
    case TxtWizardLayout::msFixedCols:
    case TxtWizardLayout::msDelimiterCols:
        // Must run before PaintLines, because it fills the active column down to the bottom of the
        // window and would cover the text.
        PaintColumnHeaders(painter);
        PaintLines(painter);
        break;
    default: PaintLines(painter); break;
    }
}

// A tick per character, a longer one with the position every ten.
void TTxtWizard::PaintRuler(QPainter &Painter) const
{
    const int bottom = FHeaderHeight - 1;
    Painter.setPen(palette().color(QPalette::Text));
    Painter.drawLine(0, bottom, width(), bottom);
    // The extra character covers a partly visible one at the right edge: 200 pixels at 8 per
    // character give 25 + 1.
    const int visible = width() / FCharWidth + 1;
    for (int p = FOffsetX; p <= FOffsetX + visible; ++p) {
        const int x = PixelX(p);
        if (p % 10 == 0) {
            Painter.drawLine(x, bottom - 8, x, bottom);
            Painter.drawText(x + 2, bottom - 8, QString::number(p));
        } else {
            Painter.drawLine(x, bottom - 3, x, bottom);
        }
    }
}

// A line down the text at each break, with an arrow under the ruler.
void TTxtWizard::PaintBreaks(QPainter &Painter) const
{
    Painter.setPen(palette().color(QPalette::Text));
    Painter.setBrush(palette().color(QPalette::Text));
    for (const int p : m_layout.BreakPositions()) {
        const int x = PixelX(p);
        if (x < 0 || x > width())
            continue;
        Painter.drawLine(x, FHeaderHeight, x, height());
        // The tip touches the lower edge of the ruler and the base lies arrowSize pixels below it,
        // so the arrow points up at the position.
        const QPoint arrow[3] = {QPoint(x, FHeaderHeight), QPoint(x - arrowSize, FHeaderHeight + arrowSize),
                                 QPoint(x + arrowSize, FHeaderHeight + arrowSize)};
        Painter.drawPolygon(arrow, 3);
    }
}

void TTxtWizard::PaintColumnHeaders(QPainter &Painter) const
{
    const auto &columns = m_layout.Columns();
    for (int i = 0; i < columns.size(); ++i) {
        // A column scrolled partly to the left gets a negative x: start 10, offset 12 and 8 pixels
        // per character give -16.
        const QRect box(PixelX(m_layout.ColumnStart(i)), 0, columns.at(i).Width * FCharWidth, FHeaderHeight);
        if (box.right() < 0 || box.left() > width())
            continue;
        const bool active = i == m_layout.ActiveColumn();
        if (active)
            Painter.fillRect(box.left(), 0, box.width(), height(), palette().color(QPalette::AlternateBase));
        Painter.fillRect(box, palette().color(active ? QPalette::Highlight : QPalette::Button));
        Painter.setPen(palette().color(QPalette::Mid));
        // A one-pixel pen draws a rectangle one pixel larger than its size, so it is shrunk to
        // stay inside the box.
        Painter.drawRect(box.adjusted(0, 0, -1, -1));
        Painter.drawLine(box.right(), FHeaderHeight, box.right(), height());
        Painter.setPen(palette().color(active ? QPalette::HighlightedText : QPalette::ButtonText));
        Painter.drawText(box.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, columns.at(i).Name);
    }
}

void TTxtWizard::PaintLines(QPainter &Painter) const
{
    const QFontMetrics metrics(font());
    const QStringList &lines = m_layout.Text();
    const int top = TopHeight();
    const bool delimited = m_layout.State() == TxtWizardLayout::msDelimiter
                           || m_layout.State() == TxtWizardLayout::msDelimiterCols;
    const auto &columns = m_layout.Columns();
    Painter.setPen(palette().color(QPalette::Text));
    for (int i = FOffsetY; i < lines.size(); ++i) {
        const int y = top + (i - FOffsetY) * FCharHeight;
        if (y > height())
            break;
        // drawText at a point expects the baseline, not the top of the line.
        const int baseline = y + metrics.ascent();
        if (!delimited) {
            // Scrolls by cutting off the first FOffsetX characters; mid gives an empty text for a
            // shorter line.
            Painter.drawText(0, baseline, lines.at(i).mid(FOffsetX));
            continue;
        }
        const QStringList parts = m_layout.DelimitedParts(lines.at(i));
        // Stops at the shorter list, since a line can have more or fewer parts than there are
        // columns.
        for (int c = 0; c < parts.size() && c < columns.size(); ++c) {
            const int start = m_layout.ColumnStart(c);
            // A column's last cell belongs to the delimiter: the text stops
            // one character short of the next column.
            const QString text = parts.at(c).left(std::max(columns.at(c).Width - 1, 0));
            // Characters of this column scrolled out on the left. With offset 12 and start 10,
            // skip is 2 and the rest is drawn at x = 0; with start 20, skip is 0 and x is 8
            // characters in.
            const int skip = std::max(FOffsetX - start, 0);
            Painter.drawText(PixelX(start + skip), baseline, text.mid(skip));
        }
    }
    if (m_layout.State() == TxtWizardLayout::msDelimiter) {
        Painter.setPen(palette().color(QPalette::Mid));
        // Runs from 1 through columns.size(), so each line stands at the end of a column, the last
        // one included, and none at the left edge.
        for (int c = 1; c <= columns.size(); ++c) {
            const int x = PixelX(m_layout.ColumnStart(c)) - 1;
            Painter.drawLine(x, top, x, height());
        }
    }
}
