/*
 * Builds an item list with its buttons and turns clicks, double clicks and the Del key into calls
 * of the derived dialog's hooks. These run through RunCommand, and UpdateCopyButton follows, since
 * a hook may have changed the rows or the selection. The list stays empty until the first show,
 * when FillItems fills it and the first row is selected. Rows are passed to the hooks as top-level
 * indexes, which shift when a row above them goes.
 */
#include "designer/TMyItemsForm.h"

#include "core/gui/CommandGuard.h"
#include "core/gui/ItemListButtons.h"
#include "core/support/Notifier.h"
#include "designer/DesignerTexts.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

TMyItemsForm::TMyItemsForm(QWidget *parent)
    : QDialog(parent)
{
    eList = new QTreeWidget(this);
    eList->setObjectName(QStringLiteral("eList"));
    eList->setRootIsDecorated(false);
    eList->setSelectionBehavior(QAbstractItemView::SelectRows);
    eList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    eList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    eList->setIconSize(QSize(16, 16));
    eList->installEventFilter(this);

    const ItemListButtons buttons
        = LayOutItemList(this, eList,
                         {DesignerTexts::ButtonAdd, DesignerTexts::ButtonEdit, DesignerTexts::ButtonDelete,
                          DesignerTexts::ButtonCopy, DesignerTexts::ButtonClose});
    btnAdd = buttons.Add;
    btnEdit = buttons.Edit;
    btnDelete = buttons.Delete;
    btnCopy = buttons.Copy;
    btnClose = buttons.Close;

    // Every handler runs inside the guard, so its errors reach the user.
    auto guarded = [this](void (TMyItemsForm::*handler)()) {
        return [this, handler] {
            RunCommand([this, handler] { (this->*handler)(); });
            UpdateCopyButton();
        };
    };
    connect(btnAdd, &QPushButton::clicked, this, guarded(&TMyItemsForm::AddClick));
    connect(btnEdit, &QPushButton::clicked, this, guarded(&TMyItemsForm::EditClick));
    connect(btnDelete, &QPushButton::clicked, this, guarded(&TMyItemsForm::DeleteClick));
    connect(btnCopy, &QPushButton::clicked, this, guarded(&TMyItemsForm::CopyClick));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // A double click takes the same path as the Edit button, so the check for a selected row
    // covers both.
    connect(eList, &QTreeWidget::itemDoubleClicked, this, guarded(&TMyItemsForm::EditClick));
    connect(eList, &QTreeWidget::itemSelectionChanged, this, &TMyItemsForm::UpdateCopyButton);
}

void TMyItemsForm::AddClick()
{
    AddItem();
}

void TMyItemsForm::EditClick()
{
    // EditItem gets no index, so a derived dialog can count on SelectedIndex being valid when it
    // is called from here.
    if (SelectedIndex() < 0)
        return;
    EditItem();
    AfterEdit();
}

void TMyItemsForm::DeleteClick()
{
    DeleteSelected();
}

void TMyItemsForm::CopyClick()
{
    CopyItem();
}

void TMyItemsForm::UpdateCopyButton()
{
    btnCopy->setEnabled(SelectedIndex() >= 0);
}

void TMyItemsForm::DeleteSelected()
{
    // The rows are collected as numbers before the first deletion, because DeleteItem may free the
    // items that selectedItems points to.
    QList<int> rows;
    for (QTreeWidgetItem *item : eList->selectedItems())
        rows.append(eList->indexOfTopLevelItem(item));
    if (rows.isEmpty())
        return;
    if (rows.size() == 1) {
        const QString caption = eList->topLevelItem(rows.first())->text(0);
        if (YesNoMsg(DesignerTexts::DeleteItemStart + caption + DesignerTexts::DeleteItemEnd))
            DeleteItem(rows.first());
        return;
    }
    if (!YesNoMsg(DesignerTexts::DeleteSelectedItems))
        return;
    // Descending order keeps the remaining indexes valid: for rows 1, 3 and 4 the calls are 4, 3,
    // 1, while ascending order would shift row 3 to 2 after the first one.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (const int row : std::as_const(rows))
        DeleteItem(row);
}

int TMyItemsForm::SelectedIndex() const
{
    // The current row counts only while it is also selected, as a Ctrl click can leave a row
    // current but unselected. With several rows selected, the answer is the current one.
    QTreeWidgetItem *item = eList->currentItem();
    if (!item || !item->isSelected())
        return -1;
    return eList->indexOfTopLevelItem(item);
}

void TMyItemsForm::SelectRow(int Index)
{
    // An index outside the list gives a null item, which leaves the list with no current row and
    // no selection.
    QTreeWidgetItem *item = eList->topLevelItem(Index);
    eList->clearSelection();
    eList->setCurrentItem(item);
    if (item)
        item->setSelected(true);
}

void TMyItemsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_filled)
        return;
    // Set before filling, so a FillItems that fails is not run again at the next show. Filling
    // can't move to the constructor, where the derived override would not be reached.
    m_filled = true;
    RunCommand([this] { FillItems(); });
    if (eList->topLevelItemCount() > 0)
        SelectRow(0);
    UpdateCopyButton();
}

bool TMyItemsForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == eList && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        RunCommand([this] { DeleteSelected(); });
        UpdateCopyButton();
        // The key is consumed here, so the list does not handle it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
