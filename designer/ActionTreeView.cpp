/*
 * Sets up a tree view with a fixed column layout and turns a few keys into signals before the base
 * class sees them. The constructor makes the settings that need no model, while setModel lays out
 * the columns each time a model is attached, because the header has no sections to size or move
 * until then. A key press is checked for find next, then for a bookmark digit, and otherwise goes
 * to QTreeView for normal navigation.
 */
#include "designer/ActionTreeView.h"

#include "designer/ActionImageList.h"
#include "designer/ActionTreeDelegate.h"
#include "designer/ActionTreeModel.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {

// The digit of a number key; with Shift held the key may arrive as the
// character above the digit (keyboards with the US layout).
int digitOf(const QKeyEvent *event)
{
    // Key_0 is left out of the range because 0 is the result for "no digit", so bookmarks run from
    // 1 to 9.
    const int key = event->key();
    if (key >= Qt::Key_1 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    // The list is in digit order, since the position gives the digit: Key_NumberSign is at index 2
    // and yields 3.
    static const QList<int> shifted = {Qt::Key_Exclam,     Qt::Key_At,        Qt::Key_NumberSign,
                                       Qt::Key_Dollar,     Qt::Key_Percent,   Qt::Key_AsciiCircum,
                                       Qt::Key_Ampersand,  Qt::Key_Asterisk,  Qt::Key_ParenLeft};
    const int index = shifted.indexOf(key);
    return index >= 0 ? index + 1 : 0;
}

} // namespace

ActionTreeView::ActionTreeView(QWidget *parent)
    : QTreeView(parent)
{
    setObjectName("vstActions");
    setItemDelegate(new ActionTreeDelegate(this));
    setIconSize(QSize(ActionImageList::ImageSize, ActionImageList::ImageSize));
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setMouseTracking(true);
    header()->setSectionsMovable(true);
    header()->setStretchLastSection(false);
}

void ActionTreeView::setModel(QAbstractItemModel *model)
{
    QTreeView::setModel(model);
    // Must follow the base call, which gives the header the new model's sections.
    applyColumns();
}

void ActionTreeView::applyColumns()
{
    QHeaderView *head = header();
    head->setMinimumSectionSize(20);
    head->resizeSection(ActionTreeModel::ColName, 300);
    head->resizeSection(ActionTreeModel::ColEnabled, 60);
    head->resizeSection(ActionTreeModel::ColExecute, 100);
    head->resizeSection(ActionTreeModel::ColGutter, 20);
    head->setSectionResizeMode(QHeaderView::Interactive);
    // The gutter is shown first, the others in creation order after it.
    head->moveSection(head->visualIndex(ActionTreeModel::ColGutter), 0);
    // The tree's branches belong to the name column wherever it is shown.
    setTreePosition(ActionTreeModel::ColName);
}

void ActionTreeView::keyPressEvent(QKeyEvent *event)
{
    // The mask drops flags such as the keypad one, so the exact comparisons below also accept Ctrl
    // with a digit on the numeric keypad.
    const Qt::KeyboardModifiers modifiers
        = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Tested without regard to modifiers, so Shift+F3 also asks for the next match.
    if (event->key() == Qt::Key_F3) {
        emit findNextRequested();
        return;
    }
    if (const int digit = digitOf(event)) {
        if (modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
            emit toggleBookmarkRequested(digit);
            return;
        }
        if (modifiers == Qt::ControlModifier) {
            emit gotoBookmarkRequested(digit);
            return;
        }
    }
    // Digits without these exact modifiers, such as a plain 5 or Ctrl+Alt+5, end up here too.
    QTreeView::keyPressEvent(event);
}
