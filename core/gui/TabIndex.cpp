/*
 * Keeps a control's number in a dynamic property, so each call with an index of 0 or more can
 * rebuild the tab chain of its parent's direct children from the numbers alone.
 */
#include "core/gui/TabIndex.h"

#include <QWidget>

#include <algorithm>

namespace {
const char *const TabIndexProperty = "TabIndex";
}

void ApplyTabIndex(QWidget *control, int index)
{
    control->setProperty(TabIndexProperty, index);
    if (index < 0) {
        control->setFocusPolicy(Qt::ClickFocus);
        return;
    }
    control->setFocusPolicy(Qt::StrongFocus);
    QWidget *parent = control->parentWidget();
    if (!parent)
        return;
    QList<QWidget *> numbered;
    for (QWidget *sibling : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // An unset property also converts to 0, so isValid() is what tells an unnumbered sibling
        // from one numbered 0.
        if (sibling->property(TabIndexProperty).toInt() >= 0
            && sibling->property(TabIndexProperty).isValid())
            numbered.append(sibling);
    }
    // The stable sort keeps siblings with equal numbers in child order.
    std::stable_sort(numbered.begin(), numbered.end(), [](QWidget *a, QWidget *b) {
        return a->property(TabIndexProperty).toInt() < b->property(TabIndexProperty).toInt();
    });
    for (qsizetype i = 1; i < numbered.size(); ++i)
        QWidget::setTabOrder(numbered[i - 1], numbered[i]);
}
