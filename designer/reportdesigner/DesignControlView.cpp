/*
 * Represents one report control on the design page: it paints the control, passes mouse input on
 * to the DesignMouse functions and writes its own position back into the control. element() and
 * band() decide the branch, and a control that is neither gets no action. The mouse handlers store
 * the global pointer position in the designer before their command runs, and window moves and
 * resizes both go through moved().
 */
#include "designer/reportdesigner/DesignControlView.h"

#include "core/gui/CommandGuard.h"
#include "designer/reportdesigner/DesignViews.h"
#include "designer/reportdesigner/ReportPageView.h"
#include "report/TqzrPage.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrPrintable.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

TShiftState ShiftStateOf(const QMouseEvent &Event)
{
    TShiftState shift;
    const Qt::KeyboardModifiers modifiers = Event.modifiers();
    if (modifiers.testFlag(Qt::ShiftModifier))
        shift |= ssShift;
    if (modifiers.testFlag(Qt::AltModifier))
        shift |= ssAlt;
    if (modifiers.testFlag(Qt::ControlModifier))
        shift |= ssCtrl;
    // On a press buttons() already includes the button that caused it, so a left click with Ctrl
    // held gives ssCtrl and ssLeft.
    const Qt::MouseButtons buttons = Event.buttons();
    if (buttons.testFlag(Qt::LeftButton))
        shift |= ssLeft;
    if (buttons.testFlag(Qt::RightButton))
        shift |= ssRight;
    if (buttons.testFlag(Qt::MiddleButton))
        shift |= ssMiddle;
    return shift;
}

DesignControlView::DesignControlView(ReportPageView *Surface, TqzrControl *Control, QWidget *parent)
    : QWidget(parent)
    , m_surface(Surface)
    , m_designer(Surface->Designer())
    , m_control(Control)
{
    // Mouse events stop here even when ignored, so the parent widget does not handle the same
    // click again.
    setAttribute(Qt::WA_NoMousePropagation);
}

TqzrCustomBand *DesignControlView::band() const
{
    return qobject_cast<TqzrCustomBand *>(m_control.data());
}

TqzrPrintable *DesignControlView::element() const
{
    return qobject_cast<TqzrPrintable *>(m_control.data());
}

void DesignControlView::ApplyGeometry()
{
    const QRect bounds = geometry();
    // An element takes all four numbers; a band takes top and height alone, so its x and width are
    // not read from the window.
    if (TqzrPrintable *printable = element()) {
        printable->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    } else if (TqzrCustomBand *strip = band()) {
        // The band's height setter writes the tenths again: only a new
        // height goes in, so rounding never changes a stored height.
        strip->SetTop(bounds.y());
        if (bounds.height() != strip->Height())
            strip->SetHeight(bounds.height());
    }
}

void DesignControlView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (TqzrPrintable *printable = element())
        PaintElementDesignView(painter, *printable);
    else if (TqzrCustomBand *strip = band())
        PaintBandDesignView(painter, *strip, rect());
}

void DesignControlView::press(QMouseEvent *event, TShiftState Shift)
{
    m_designer->SetMousePoint(event->globalPosition().toPoint());
    const QPoint at = event->position().toPoint();
    RunCommand([&] {
        // A band also gets the window's width. After its mouse-down band() is asked again instead
        // of reusing strip, so nothing rests on the band surviving the handler.
        if (TqzrPrintable *printable = element()) {
            DesignMouse::ElementMouseDown(printable, Shift, at.x(), at.y());
        } else if (TqzrCustomBand *strip = band()) {
            DesignMouse::BandMouseDown(strip, Shift, at.x(), at.y(), width());
            // A collapse changes the band's height: its window is resized.
            if (band() && band()->Height() != height())
                DesignMouse::BandMoved(band());
        }
    });
}

void DesignControlView::mousePressEvent(QMouseEvent *event)
{
    press(event, ShiftStateOf(*event));
}

void DesignControlView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends this in place of the second press, so the same path is taken with ssDouble added.
    press(event, ShiftStateOf(*event) | ssDouble);
}

void DesignControlView::mouseMoveEvent(QMouseEvent *event)
{
    m_designer->SetMousePoint(event->globalPosition().toPoint());
    RunCommand([this] {
        if (TqzrPrintable *printable = element())
            DesignMouse::ElementMouseMove(printable);
        else if (TqzrCustomBand *strip = band())
            DesignMouse::BandMouseMove(strip);
    });
}

void DesignControlView::mouseReleaseEvent(QMouseEvent *event)
{
    m_designer->SetMousePoint(event->globalPosition().toPoint());
    RunCommand([this] {
        if (TqzrPrintable *printable = element())
            DesignMouse::ElementMouseUp(printable);
        else if (TqzrCustomBand *strip = band())
            DesignMouse::BandMouseUp(strip);
    });
}

void DesignControlView::contextMenuEvent(QContextMenuEvent *event)
{
    m_designer->SetMousePoint(event->globalPos());
    // A band gets no context menu from here.
    if (TqzrPrintable *printable = element())
        RunCommand([printable] { DesignMouse::ElementContextMenu(printable); });
}

void DesignControlView::moveEvent(QMoveEvent *)
{
    moved();
}

void DesignControlView::resizeEvent(QResizeEvent *)
{
    moved();
}

void DesignControlView::moved()
{
    // While the surface reports Syncing, a geometry change is neither written back to the control
    // nor announced as a move.
    if (m_surface->Syncing())
        return;
    // The control gets its new bounds first, so the functions called below find them in place.
    ApplyGeometry();
    RunCommand([this] {
        if (TqzrPrintable *printable = element())
            DesignMouse::ElementMoved(printable);
        else if (TqzrCustomBand *strip = band())
            DesignMouse::BandMoved(strip);
    });
}
