/*
 * Runs a list dialog whose derived class supplies the items and what the commands do to them.
 * Buttons, double-clicks and the Del key go through runGuarded, which runs the matching click
 * method and then refreshes the buttons. The click methods check the selection or ask for
 * confirmation where needed and call the virtual operations. The list is filled once, on the first
 * show, and line numbers are the only link between the list and the derived class's items.
 */
#include "designer/reportdesigner/TItemsForm.h"

#include "core/gui/CommandGuard.h"
#include "core/gui/ItemListButtons.h"
#include "core/support/Notifier.h"
#include "designer/reportdesigner/ReportDesignerTexts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <algorithm>

namespace T = ReportDesignerTexts;

namespace {

// Draws a line on its cleared background: the window's single image (on the
// highlight colour when selected) 4 pixels in and the text at 32 pixels, or
// the text alone 4 pixels in; the text centred vertically.
class ItemLineDelegate : public QStyledItemDelegate
{
public:
    explicit ItemLineDelegate(TItemsForm *Form)
        : QStyledItemDelegate(Form)
        , m_form(Form)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QPalette &palette = option.palette;
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        QRect textRect = option.rect.adjusted(4, 0, 0, 0);
        if (m_form->Images.size() == 1) {
            const QRect imageRect(option.rect.left() + 4, option.rect.top(), TItemsForm::LineHeight,
                                  TItemsForm::LineHeight);
            // The icon takes a square of LineHeight from x = 4 to 27, so text starting at 32 keeps
            // a gap of 4 pixels after it.
            m_form->Images.first().paint(painter, imageRect);
            textRect = option.rect.adjusted(32, 0, 0, 0);
        }
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), TItemsForm::LineHeight};
    }

private:
    TItemsForm *m_form;
};

} // namespace

TItemsForm::TItemsForm(QWidget *parent)
    : QDialog(parent)
{
    eList = new QListWidget(this);
    eList->setObjectName(QStringLiteral("eList"));
    eList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // An item view does not own its delegate, so the delegate is made a child of the form, which
    // deletes it.
    eList->setItemDelegate(new ItemLineDelegate(this));
    // The list has the focus most of the time and gets the keys before the dialog does, so Del is
    // caught in eventFilter.
    eList->installEventFilter(this);

    const ItemListButtons buttons = LayOutItemList(
        this, eList, {T::ItemsAdd, T::ItemsEdit, T::ItemsDelete, T::ItemsCopy, T::ItemsClose});
    btnAdd = buttons.Add;
    btnEdit = buttons.Edit;
    btnDelete = buttons.Delete;
    btnCopy = buttons.Copy;
    btnClose = buttons.Close;

    connect(btnAdd, &QPushButton::clicked, this, [this] { runGuarded(&TItemsForm::AddClick); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { runGuarded(&TItemsForm::EditClick); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { runGuarded(&TItemsForm::DeleteClick); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { runGuarded(&TItemsForm::CopyClick); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(eList, &QListWidget::itemDoubleClicked, this, [this] { runGuarded(&TItemsForm::EditClick); });
    connect(eList, &QListWidget::itemSelectionChanged, this, &TItemsForm::UpdateButtons);
}

void TItemsForm::runGuarded(void (TItemsForm::*command)())
{
    RunCommand([this, command] { (this->*command)(); });
    UpdateButtons();
}

void TItemsForm::AddClick()
{
    Add();
}

void TItemsForm::EditClick()
{
    if (SelectedIndex() >= 0)
        Edit();
}

// Copy is called without a check of the selection, so an override has to handle SelectedIndex()
// being -1 itself.
void TItemsForm::CopyClick()
{
    Copy();
}

void TItemsForm::DeleteClick()
{
    QList<int> lines;
    for (QListWidgetItem *line : eList->selectedItems())
        lines.append(eList->row(line));
    if (lines.isEmpty())
        return;
    if (lines.size() == 1) {
        if (YesNoMsg(T::DeleteItemStart + eList->item(lines.first())->text() + T::DeleteItemEnd))
            DeleteItem(lines.first());
        return;
    }
    if (!YesNoMsg(T::DeleteSelectedItems))
        return;
    std::sort(lines.begin(), lines.end(), std::greater<int>());
    for (const int line : std::as_const(lines))
        DeleteItem(line);
}

void TItemsForm::UpdateButtons()
{
    btnCopy->setEnabled(SelectedIndex() >= 0);
}

int TItemsForm::SelectedIndex() const
{
    // With extended selection the current line can be unselected, for instance after a Ctrl+click,
    // so it counts only while selected; otherwise the first line of the selection is taken.
    QListWidgetItem *line = eList->currentItem();
    if (line && line->isSelected())
        return eList->row(line);
    const QList<QListWidgetItem *> selected = eList->selectedItems();
    return selected.isEmpty() ? -1 : eList->row(selected.first());
}

void TItemsForm::SelectLine(int Index)
{
    eList->clearSelection();
    // An Index outside the list gives a null item, which leaves no line current and none selected.
    QListWidgetItem *line = eList->item(Index);
    eList->setCurrentItem(line);
    if (line)
        line->setSelected(true);
    UpdateButtons();
}

void TItemsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog that is hidden and shown again keeps its lines, its selection and its place.
    if (FFilled)
        return;
    FFilled = true;
    // Centres the dialog on the main window: with that centre at (500, 400), a dialog of 360 by
    // 300 has its own centre at (179, 149) and moves to (321, 251).
    if (QWidget *main = parentWidget() ? parentWidget()->window() : QApplication::activeWindow())
        move(main->frameGeometry().center() - rect().center());
    RunCommand([this] { Fill(); });
    if (eList->count() > 0)
        SelectLine(0);
    UpdateButtons();
}

void TItemsForm::keyPressEvent(QKeyEvent *event)
{
    // The window previews the keys: Del deletes from any of its controls.
    if (event->key() == Qt::Key_Delete) {
        runGuarded(&TItemsForm::DeleteClick);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TItemsForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == eList && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        runGuarded(&TItemsForm::DeleteClick);
        // Returning true ends the key's journey here; passed on, it could reach keyPressEvent and
        // start a second deletion.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
