/*
 * Implements a table of texts with in-place editors and a few keys that add or remove rows. The
 * delegate asks the grid for the style of the edited column, builds a plain editor, an editable
 * drop-down list or a text box with a button, and moves the text between that editor and the
 * model. Owners steer this through the grid's callbacks, which may stay unassigned. keyPressEvent
 * handles the row keys itself and leaves the other keys to the base class.
 */
#include "designer/reportdesigner/TqzStringGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

// A text box with a "..." button at its right end.
class EllipsisEditor : public QWidget
{
public:
    explicit EllipsisEditor(QWidget *parent)
        : QWidget(parent)
        , Edit(new QLineEdit(this))
        , Button(new QToolButton(this))
    {
        Button->setText(QStringLiteral("..."));
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(Edit, 1);
        layout->addWidget(Button);
        // The view gives the focus to the editor widget itself; the proxy passes it on to the text
        // box, so typing works at once.
        setFocusProxy(Edit);
    }

    QLineEdit *Edit;
    QToolButton *Button;
};

// The in-place editor of the grid, by the column's edit style.
class StringGridDelegate : public QStyledItemDelegate
{
public:
    explicit StringGridDelegate(TqzStringGrid *Grid)
        : QStyledItemDelegate(Grid)
        , m_grid(Grid)
    {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        switch (m_grid->EditStyleOf(index.column())) {
        case esPickList: {
            auto *box = new QComboBox(parent);
            box->setEditable(true);
            box->setMaxVisibleItems(TqzStringGrid::DropDownRows);
            box->addItems(m_grid->PickList(index.column()));
            return box;
        }
        case esEllipsis: {
            auto *editor = new EllipsisEditor(parent);
            TqzStringGrid *grid = m_grid;
            // The editor is the context object, so the connection ends when the editor is
            // destroyed.
            QObject::connect(editor->Button, &QToolButton::clicked, editor, [grid] {
                if (grid->OnEditButtonClick)
                    grid->OnEditButtonClick(grid);
            });
            return editor;
        }
        case esSimple: break;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    // The type of the editor, not the column's style, decides how the text is put in.
    // EllipsisEditor has no Q_OBJECT macro, so it is recognised by dynamic_cast instead of
    // qobject_cast.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto *box = qobject_cast<QComboBox *>(editor))
            box->setCurrentText(text);
        else if (auto *ellipsis = dynamic_cast<EllipsisEditor *>(editor))
            ellipsis->Edit->setText(text);
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor))
            model->setData(index, box->currentText(), Qt::EditRole);
        else if (auto *ellipsis = dynamic_cast<EllipsisEditor *>(editor))
            model->setData(index, ellipsis->Edit->text(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TqzStringGrid *m_grid;
};

} // namespace

TqzStringGrid::TqzStringGrid(QWidget *parent)
    : QTableWidget(parent)
{
    // A view does not own its delegate; with the grid as parent it is destroyed together with the
    // grid.
    setItemDelegate(new StringGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

QString TqzStringGrid::Cell(int ARow, int ACol) const
{
    // A cell that was never filled has no item and reads as empty text.
    const QTableWidgetItem *entry = item(ARow, ACol);
    return entry ? entry->text() : QString();
}

void TqzStringGrid::SetCell(int ARow, int ACol, const QString &Text)
{
    if (ARow < 0 || ARow >= rowCount() || ACol < 0 || ACol >= columnCount())
        return;
    if (QTableWidgetItem *entry = item(ARow, ACol))
        entry->setText(Text);
    else
        setItem(ARow, ACol, new QTableWidgetItem(Text));
}

bool TqzStringGrid::RowHasText(int ARow) const
{
    for (int column = 0; column < columnCount(); ++column)
        if (!Cell(ARow, column).isEmpty())
            return true;
    return false;
}

TEditStyle TqzStringGrid::EditStyleOf(int ACol)
{
    TEditStyle style = EditStyle;
    if (OnGetEditStyle)
        OnGetEditStyle(this, ACol, style);
    return style;
}

QStringList TqzStringGrid::PickList(int ACol)
{
    QStringList list;
    if (OnGetPickList)
        OnGetPickList(this, ACol, list);
    return list;
}

void TqzStringGrid::DeleteCurrentRow()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const int column = qMax(currentColumn(), 0);
    if (rowCount() > 1) {
        removeRow(row);
        // When the last row was removed, no row has this index any more, and the cursor stays
        // where the table put it.
        if (row < rowCount())
            setCurrentCell(row, column);
        return;
    }
    for (int c = 0; c < columnCount(); ++c)
        SetCell(row, c, QString());
}

void TqzStringGrid::InsertRowAt(int Index)
{
    const int cursor = currentRow();
    const int column = qMax(currentColumn(), 0);
    setRowCount(rowCount() + 1);
    // With three rows and Index 1, the new row starts as row 3 and moves to 1. An Index out of
    // range is brought to the nearest end. The cursor gets its old row number back below.
    MoveRow(rowCount() - 1, qBound(0, Index, rowCount() - 1));
    if (cursor >= 0)
        setCurrentCell(cursor, column);
}

void TqzStringGrid::MoveRow(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex)
        return;
    QList<QTableWidgetItem *> cells;
    for (int column = 0; column < columnCount(); ++column)
        cells.append(takeItem(FromIndex, column));
    // removeRow deletes the items still in the row, so they were taken out before. ToIndex counts
    // without the moved row: moving row 0 to 2 in a grid of three leaves two rows and inserts at
    // the end.
    removeRow(FromIndex);
    insertRow(ToIndex);
    for (int column = 0; column < columnCount(); ++column)
        if (cells.at(column))
            setItem(ToIndex, column, cells.at(column));
}

void TqzStringGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers().testFlag(Qt::ControlModifier)) {
        DeleteCurrentRow();
        return;
    }
    const int row = currentRow();
    if (FAutoAdd && event->key() == Qt::Key_Down && row == rowCount() - 1) {
        // In a grid without rows both sides of the row comparison above are -1, so row is checked
        // here as well.
        if (row >= 0 && RowHasText(row)) {
            setRowCount(rowCount() + 1);
            setCurrentCell(row + 1, qMax(currentColumn(), 0));
        }
        return;
    }
    QTableWidget::keyPressEvent(event);
    // The base class has moved the cursor by now, so it can be seen whether the last row was left.
    if (FAutoAdd)
        dropEmptyLastRow();
}

void TqzStringGrid::dropEmptyLastRow()
{
    const int last = rowCount() - 1;
    if (currentRow() != last && rowCount() > 1 && !RowHasText(last))
        removeRow(last);
}
