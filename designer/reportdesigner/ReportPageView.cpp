/*
 * Keeps a tree of child widgets in step with the control tree of one page, and passes the
 * surface's own paint, mouse and move events on to the design-mode rules. SetPage sizes the
 * surface and starts a sync; the sync walks the controls from the page down, reuses the view a
 * control already has, places it, and drops views whose control was not met. Views are matched by
 * comparing their Control(), so lookups search the widget tree. m_syncing is set during the walk;
 * nested syncs and move events that arrive meanwhile are ignored.
 */
#include "designer/reportdesigner/ReportPageView.h"

#include "core/gui/CommandGuard.h"
#include "designer/reportdesigner/DesignControlView.h"
#include "designer/reportdesigner/DesignViews.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "report/BandOrder.h"
#include "report/ReportUnits.h"
#include "report/TqzMargins.h"
#include "report/TqzPageSettings.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrPage.h"
#include "report/TqzrPrintable.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>


namespace {

// The page's client area: inside its margins.
QRect PageClient(const TqzrPage &Page)
{
    // adjusted() adds its arguments to the edges, so the right and bottom margins are negated to
    // bring those edges inwards: a page 794 pixels wide with side margins of 38 pixels gives a
    // client from x 38 with width 718.
    const TqzMargins *margins = Page.PageSettings()->Margins();
    return QRect(0, 0, Page.Width(), Page.Height())
        .adjusted(MMToScreen(margins->Left()), MMToScreen(margins->Top()), -MMToScreen(margins->Right()),
                  -MMToScreen(margins->Bottom()));
}

} // namespace

ReportPageView::ReportPageView(TqzrReportDesigner *Designer, QWidget *parent)
    : QWidget(parent)
    , m_designer(Designer)
{
    setObjectName(QStringLiteral("pagePanel"));
    m_designer->SetSurface(this);
}

ReportPageView::~ReportPageView()
{
    // Another surface may have registered itself since; its registration must outlive this one.
    if (m_designer->Surface() == this)
        m_designer->SetSurface(nullptr);
}

void ReportPageView::SetPage(TqzrPage *Page)
{
    m_page = Page;
    if (Page) {
        // Comes before the size is read: the surface is fixed to the Width() and Height() the page
        // has after this call.
        Page->SetWidthAndHeight();
        setFixedSize(Page->Width(), Page->Height());
    }
    SyncControls();
    update();
}

void ReportPageView::SyncControls()
{
    // A call made during a walk is dropped, not queued: a nested walk could discard views that the
    // outer one still holds in its kept list.
    if (m_syncing)
        return;
    QScopedValueRollback<bool> syncing(m_syncing, true);
    if (!m_page) {
        for (DesignControlView *view : findChildren<DesignControlView *>(Qt::FindDirectChildrenOnly))
            discard(view);
        return;
    }
    syncChildren(this, m_page, PageClient(*m_page));
}

void ReportPageView::syncChildren(QWidget *Holder, TqzrControl *Control, const QRect &Client)
{
    QList<DesignControlView *> kept;
    QList<TqzrCustomBand *> bands;
    CollectBands(Control, bands);
    int top = Client.top();
    for (TqzrCustomBand *band : bands) {
        // With a client top of 38 and bands 50 and 80 high, the tops become 38 and 88.
        band->SetTop(top);
        DesignControlView *view = viewIn(Holder, band);
        view->setGeometry(Client.left(), top, Client.width(), band->Height());
        // Coordinates inside a view start at its own corner, so the margins count on the page
        // level alone.
        syncChildren(view, band, view->rect());
        kept.append(view);
        top += band->Height();
    }
    for (TqzrControl *child : Control->Controls()) {
        auto *element = qobject_cast<TqzrPrintable *>(child);
        if (!element)
            continue;
        DesignControlView *view = viewIn(Holder, element);
        view->setGeometry(element->Left(), element->Top(), element->Width(), element->Height());
        syncChildren(view, element, view->rect());
        kept.append(view);
    }
    // Waits until both loops have filled kept. Direct children suffice, as deeper levels were
    // cleared by their own calls.
    for (DesignControlView *view : Holder->findChildren<DesignControlView *>(Qt::FindDirectChildrenOnly)) {
        if (!kept.contains(view))
            discard(view);
    }
    // Later controls lie above earlier ones.
    for (TqzrControl *child : Control->Controls()) {
        // raise() lifts a view above its siblings, so raising A, B and C in child order ends with
        // C on top, whatever order the views were created in.
        for (DesignControlView *view : kept) {
            if (view->Control() == child)
                view->raise();
        }
    }
    for (DesignControlView *view : kept) {
        // The hint shows the control's name.
        view->setToolTip(view->Control()->objectName());
        // A widget added to a parent that is already visible stays hidden until it is shown.
        view->show();
        view->update();
    }
}

void ReportPageView::discard(DesignControlView *View)
{
    // Out of the surface at once; freed later, as a mouse handler of the
    // view may be running.
    View->hide();
    View->setParent(nullptr);
    View->deleteLater();
}

DesignControlView *ReportPageView::viewIn(QWidget *Holder, TqzrControl *Control)
{
    // A control that moved to another parent gets a new view there; the one left under the old
    // holder goes when that holder is synced.
    for (DesignControlView *view : Holder->findChildren<DesignControlView *>(Qt::FindDirectChildrenOnly)) {
        if (view->Control() == Control)
            return view;
    }
    return new DesignControlView(this, Control, Holder);
}

DesignControlView *ReportPageView::ViewOf(const TqzrControl *Control) const
{
    if (!Control)
        return nullptr;
    // Without the direct-children option the search reaches views nested at any depth.
    for (DesignControlView *view : findChildren<DesignControlView *>()) {
        if (view->Control() == Control)
            return view;
    }
    return nullptr;
}

QWidget *ReportPageView::WidgetOf(const TqzrControl *Control) const
{
    // The first test keeps a null Control from matching an empty m_page.
    if (Control && Control == m_page)
        return const_cast<ReportPageView *>(this);
    return ViewOf(Control);
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::gray);
    if (m_page)
        PaintPageDesignView(painter, *m_page);
}

void ReportPageView::mousePressEvent(QMouseEvent *event)
{
    if (!m_page)
        return;
    m_designer->SetMousePoint(event->globalPosition().toPoint());
    const QPoint at = event->position().toPoint();
    RunCommand([&] { DesignMouse::PageMouseDown(m_page, at.x(), at.y()); });
}

void ReportPageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_page)
        return;
    m_designer->SetMousePoint(event->globalPosition().toPoint());
    RunCommand([this] { DesignMouse::PageMouseUp(m_page); });
}

void ReportPageView::moveEvent(QMoveEvent *)
{
    if (m_page && !m_syncing)
        RunCommand([this] { DesignMouse::PageMoved(m_page); });
}
