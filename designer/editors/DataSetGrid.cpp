/*
 * Shows a dataset through a table model that the grid makes and replaces itself, and copies the
 * selection as text. SetDataSet swaps the model; SelectedText reads the cells back through it.
 */
#include "designer/editors/DataSetGrid.h"

#include "designer/DataSetTableModel.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMap>

DataSetGrid::DataSetGrid(QWidget *parent)
    : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void DataSetGrid::SetDataSet(TDataSet *dataSet)
{
    QAbstractItemModel *old = model();
    m_dataSet = dataSet;
    // setModel does not delete the former model, so it is kept in old and deleted once the view
    // has let go of it.
    setModel(dataSet ? new DataSetTableModel(dataSet, this) : nullptr);
    delete old;
    if (!dataSet)
        return;
    resizeColumnsToContents();
    for (int column = 0; column < horizontalHeader()->count(); ++column) {
        if (columnWidth(column) > MaxColumnWidth)
            setColumnWidth(column, MaxColumnWidth);
    }
}

QString DataSetGrid::SelectedText() const
{
    if (!selectionModel())
        return {};
    // The sorted maps put cells in row and column order, whatever order they were selected in;
    // unselected cells leave no gap.
    QMap<int, QMap<int, QString>> cells;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        cells[index.row()][index.column()] = index.data().toString();
    QStringList lines;
    for (const QMap<int, QString> &row : std::as_const(cells))
        lines.append(QStringList(row.values()).join(u'\t'));
    return lines.join(u'\n');
}

void DataSetGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(SelectedText());
        return;
    }
    QTableView::keyPressEvent(event);
}
