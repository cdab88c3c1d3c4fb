#pragma once

#include "core/gui/CodeEditor.h"

#include <QColor>

#include <functional>

// The code window's editor of the report script: a code box with the report
// script's highlighting, tab width 2, and a margin that marks the lines: a
// breakpoint line shows image 3, any other line with text image 0; while the
// script runs the active line shows image 1, or image 2 when it is also a
// breakpoint line. Breakpoint lines are drawn white on red, the active line
// (while the script runs) white on blue. Rows count from 1, as the script
// engine counts them.
class ReportCodeEdit : public CodeEditor
{
    Q_OBJECT

public:
    enum GutterImage { giLine = 0, giActive = 1, giActiveBreakpoint = 2, giBreakpoint = 3, giNone = -1 };

    explicit ReportCodeEdit(QWidget *parent = nullptr);

    // Asked on every refresh whether a row holds a breakpoint.
    using BreakpointSource = std::function<bool(int Row)>;
    void SetBreakpointSource(BreakpointSource Source);
    // The row where the debugger stands; 0 for none.
    int ActiveLine() const { return FActiveLine; }
    void SetActiveLine(int Row);
    // Whether the script runs: the active line shows only then.
    bool Running() const { return FRunning; }
    void SetRunning(bool Value);
    // Puts the marks of every row from the sources.
    void RefreshMarks();

    GutterImage GutterImageOf(int Row) const;
    // The background of a row's line colours; invalid when it has none.
    QColor LineBackground(int Row) const;

    int CaretRow() const;
    // Puts the caret at column 1 of the row.
    void MoveCaretToRow(int Row);
    // The first row in view and how many rows the view holds.
    int TopRow() const;
    int RowsInView() const;
    void SetTopRow(int Row);

    // The glyphs are centred 14 pixels into the margin.
    static constexpr int GutterWidth = 28;

signals:
    // A click in the margin, with the row clicked (the caret is moved there).
    void GutterClicked(int Row);

protected:
    void ContentsChanged() override;

private:
    bool isBreakpoint(int Row) const;

    BreakpointSource FBreakpoints;
    int FActiveLine = 0;
    bool FRunning = false;
    // The line marks, by gutter image, and of the two line colourings.
    int FImageMarks[4] = {};
    int FBreakpointColours = 0;
    int FActiveColours = 0;
};
