/*
 * Adds row editing to a value list by turning two key combinations into AddRow and
 * DeleteCurrentRow and passing other keys to the base class.
 */
#include "designer/editors/KeyedValueList.h"

#include <QKeyEvent>

KeyedValueList::KeyedValueList(QWidget *parent)
    : TqzValueListEditor(parent)
{
}

void KeyedValueList::EnableKeyEditing()
{
    for (int row = 0; row < rowCount(); ++row) {
        QTableWidgetItem *key = item(row, 0);
        // A cell that was never filled has no item, so one is created to carry the editable flag.
        if (!key) {
            key = new QTableWidgetItem;
            setItem(row, 0, key);
        }
        key->setFlags(key->flags() | Qt::ItemIsEditable);
    }
}

void KeyedValueList::AddRow()
{
    const int row = rowCount();
    insertRow(row);
    setItem(row, 0, new QTableWidgetItem);
    setItem(row, 1, new QTableWidgetItem);
    setCurrentCell(row, 0);
}

void KeyedValueList::DeleteCurrentRow()
{
    // currentRow() is -1 when no cell is current, as in an empty list.
    if (currentRow() >= 0)
        removeRow(currentRow());
}

void KeyedValueList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        AddRow();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        DeleteCurrentRow();
        return;
    }
    TqzValueListEditor::keyPressEvent(event);
}
