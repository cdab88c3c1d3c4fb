/*
 * Shows breakpoints and the debugger's position in the code box by rebuilding its line marks. The
 * breakpoint callback, the active row and the running flag are the inputs; their setters and every
 * text change call RefreshMarks, which asks GutterImageOf and LineBackground about each row. Rows
 * count from 1 here and lines from 0 in CodeEditor, so a row passed down is lowered by one and a
 * line taken from there is raised by one.
 */
#include "designer/reportdesigner/ReportCodeEdit.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor BreakpointBackground(0xFF, 0x00, 0x00);
const QColor ActiveBackground(0x00, 0x00, 0xFF);
const QColor MarkedForeground(0xFF, 0xFF, 0xFF);
constexpr int GlyphSize = 11;

// The gutter's pictures, drawn rather than shipped: a small grey dot for a
// line, a red disc for a breakpoint, a green arrow for the active line.
QPixmap Glyph(ReportCodeEdit::GutterImage Image)
{
    QPixmap pixmap(GlyphSize, GlyphSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0.5, 0.5, GlyphSize - 1, GlyphSize - 1);
    if (Image == ReportCodeEdit::giLine) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x80, 0x80, 0x80));
        painter.drawEllipse(box.center(), 1.5, 1.5);
        return pixmap;
    }
    if (Image == ReportCodeEdit::giBreakpoint || Image == ReportCodeEdit::giActiveBreakpoint) {
        painter.setPen(QColor(0x80, 0x00, 0x00));
        painter.setBrush(BreakpointBackground);
        painter.drawEllipse(box);
    }
    // An active breakpoint passes both tests, so the arrow is painted over the disc; the order of
    // the two blocks matters.
    if (Image == ReportCodeEdit::giActive || Image == ReportCodeEdit::giActiveBreakpoint) {
        QPainterPath arrow;
        arrow.moveTo(1, 3);
        arrow.lineTo(5, 3);
        arrow.lineTo(5, 0.5);
        arrow.lineTo(GlyphSize - 0.5, GlyphSize / 2.0);
        arrow.lineTo(5, GlyphSize - 0.5);
        arrow.lineTo(5, GlyphSize - 3);
        arrow.lineTo(1, GlyphSize - 3);
        arrow.closeSubpath();
        painter.setPen(QColor(0x00, 0x40, 0x00));
        painter.setBrush(QColor(0x00, 0xC0, 0x00));
        painter.drawPath(arrow);
    }
    return pixmap;
}

} // namespace

ReportCodeEdit::ReportCodeEdit(QWidget *parent)
    : CodeEditor(parent)
{
    setObjectName(QStringLiteral("eCode"));
    SetHighlighting(ReportScript);
    SetTabWidth(2);
    SetMarkMarginWidth(GutterWidth);
    // The enum values 0 to 3 index the array; giNone is -1 and must never be used as an index.
    for (GutterImage image : {giLine, giActive, giActiveBreakpoint, giBreakpoint})
        FImageMarks[image] = DefineLineMark(Glyph(image));
    FBreakpointColours = DefineLineMark(QPixmap(), BreakpointBackground, MarkedForeground);
    FActiveColours = DefineLineMark(QPixmap(), ActiveBackground, MarkedForeground);
    connect(this, &CodeEditor::MarginClicked, this, [this](int Line) {
        // The caret moves first, so a slot of GutterClicked already finds CaretRow at the clicked
        // row.
        MoveCaretToRow(Line + 1);
        emit GutterClicked(Line + 1);
    });
}

// If the source's answers change later, nothing here notices; the owner has to call RefreshMarks.
void ReportCodeEdit::SetBreakpointSource(BreakpointSource Source)
{
    FBreakpoints = std::move(Source);
    RefreshMarks();
}

void ReportCodeEdit::SetActiveLine(int Row)
{
    FActiveLine = Row;
    RefreshMarks();
}

void ReportCodeEdit::SetRunning(bool Value)
{
    FRunning = Value;
    RefreshMarks();
}

void ReportCodeEdit::ContentsChanged()
{
    // Which lines have text, and where the lines are, changed with it.
    RefreshMarks();
}

bool ReportCodeEdit::isBreakpoint(int Row) const
{
    // Calling an empty std::function throws, so the test comes first; without a source no row is a
    // breakpoint.
    return FBreakpoints && FBreakpoints(Row);
}

ReportCodeEdit::GutterImage ReportCodeEdit::GutterImageOf(int Row) const
{
    // The range is tested before LineText is asked for the row. An empty row has no image, even
    // with a breakpoint.
    if (Row < 1 || Row > LineCount() || LineText(Row - 1).isEmpty())
        return giNone;
    const bool breakpoint = isBreakpoint(Row);
    if (FRunning && Row == FActiveLine)
        return breakpoint ? giActiveBreakpoint : giActive;
    return breakpoint ? giBreakpoint : giLine;
}

QColor ReportCodeEdit::LineBackground(int Row) const
{
    // The running line wins over a breakpoint, so a row that is both turns blue, and its image
    // keeps the breakpoint visible.
    if (FRunning && Row == FActiveLine)
        return ActiveBackground;
    if (isBreakpoint(Row))
        return BreakpointBackground;
    return QColor();
}

void ReportCodeEdit::RefreshMarks()
{
    // Marks add up, so the old ones go first; a row can then get two, one picture and one
    // colouring.
    ClearLineMarks();
    const int rows = LineCount();
    for (int row = 1; row <= rows; ++row) {
        const GutterImage image = GutterImageOf(row);
        if (image != giNone)
            AddLineMark(row - 1, FImageMarks[image]);
        const QColor background = LineBackground(row);
        if (background == ActiveBackground)
            AddLineMark(row - 1, FActiveColours);
        else if (background == BreakpointBackground)
            AddLineMark(row - 1, FBreakpointColours);
    }
}

int ReportCodeEdit::CaretRow() const
{
    return CaretLine() + 1;
}

void ReportCodeEdit::MoveCaretToRow(int Row)
{
    if (Row >= 1 && Row <= LineCount())
        SetCaretLine(Row - 1);
}

int ReportCodeEdit::TopRow() const
{
    return FirstVisibleLine() + 1;
}

int ReportCodeEdit::RowsInView() const
{
    return LinesInView();
}

void ReportCodeEdit::SetTopRow(int Row)
{
    SetFirstVisibleLine(Row - 1);
}
