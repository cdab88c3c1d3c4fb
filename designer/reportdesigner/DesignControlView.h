#pragma once

#include "report/TqzrDesigner.h"

#include <QPointer>
#include <QWidget>

class TqzrControl;
class TqzrCustomBand;
class TqzrPrintable;
class ReportPageView;
class TqzrReportDesigner;

// The widget of one band or element on the design surface. The report
// engine's controls are models without windows; this view stands in for
// the window a control has in design mode: it covers the control's bounds
// inside the view of the control that holds it, paints the control's design
// view, and hands its mouse presses, moves, releases and context-menu
// requests to the report engine's design-mode rules, which call the active
// designer. A view moved or resized by anyone but the surface (a handle
// drag) writes its bounds into the control; either way it tells the
// designer, as a control's window does when it moves.
class DesignControlView : public QWidget
{
    Q_OBJECT

public:
    DesignControlView(ReportPageView *Surface, TqzrControl *Control, QWidget *parent);

    TqzrControl *Control() const { return m_control.data(); }
    // Writes the view's bounds (as a handle drag left them) into the
    // control: the pixel bounds of an element, the height and place of a
    // band.
    void ApplyGeometry();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void press(QMouseEvent *event, TShiftState Shift);
    void moved();
    TqzrCustomBand *band() const;
    TqzrPrintable *element() const;

    ReportPageView *m_surface;
    TqzrReportDesigner *m_designer;
    QPointer<TqzrControl> m_control;
};

// The keys and buttons of a mouse event as the design-mode rules take them.
TShiftState ShiftStateOf(const QMouseEvent &Event);
