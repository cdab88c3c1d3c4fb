/*
 * Moves the focus in up to three stages: forward through the parent's descendants, then to another
 * page of an enclosing tab widget, then round to the controls before the starting one. The order
 * comes from Qt's focus chain, and the first stage that succeeds ends the search.
 */
#include "core/gui/FocusNextControl.h"

#include <QList>
#include <QTabWidget>
#include <QWidget>

namespace {

bool isTabStop(const QWidget *widget)
{
    // Visibility is judged relative to the window, so controls count even while the window itself
    // is not shown.
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()
           && widget->isVisibleTo(widget->window());
}

// The descendants of parent in their tab order.
QList<QWidget *> tabOrder(QWidget *parent)
{
    QList<QWidget *> order;
    for (QWidget *widget = parent->nextInFocusChain(); widget != parent;
         widget = widget->nextInFocusChain()) {
        if (parent->isAncestorOf(widget) && !order.contains(widget))
            order.append(widget);
        if (order.size() > 10000)
            break;
    }
    return order;
}

// The tab widget whose page holds widget, or null.
QTabWidget *enclosingTabWidget(QWidget *widget)
{
    for (QWidget *ancestor = widget->parentWidget(); ancestor;
         ancestor = ancestor->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(ancestor))
            return tabs;
    }
    return nullptr;
}

bool turnToNextPage(QTabWidget *tabs)
{
    if (tabs->count() < 2)
        return false;
    for (int step = 1; step < tabs->count(); ++step) {
        // With 3 pages and the last one current, step 1 gives (2 + 1) % 3 = 0, so the search wraps
        // to the first page. The current page itself is not tried.
        const int page = (tabs->currentIndex() + step) % tabs->count();
        if (tabs->isTabVisible(page) && tabs->isTabEnabled(page)) {
            tabs->setCurrentIndex(page);
            return true;
        }
    }
    return false;
}

} // namespace

void FocusNextControl(QWidget *Item, QWidget *Control)
{
    if (Control) {
        Control->setFocus(Qt::TabFocusReason);
        return;
    }
    if (!Item || !Item->parentWidget())
        return;

    const QList<QWidget *> order = tabOrder(Item->parentWidget());
    const qsizetype start = order.indexOf(Item);
    // If Item is not in the order, start is -1: this loop then covers the whole list and the
    // wrapping loop below does nothing.
    for (qsizetype i = start + 1; i < order.size(); ++i) {
        QWidget *candidate = order.at(i);
        if (!Item->isAncestorOf(candidate) && isTabStop(candidate)) {
            candidate->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // Only the nearest enclosing tab widget is asked. A turned page ends the call without setting
    // the focus here.
    if (QTabWidget *tabs = enclosingTabWidget(Item); tabs && turnToNextPage(tabs))
        return;
    for (qsizetype i = 0; i < order.size() && i <= start; ++i) {
        QWidget *candidate = order.at(i);
        if (candidate != Item && !Item->isAncestorOf(candidate) && isTabStop(candidate)) {
            candidate->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
