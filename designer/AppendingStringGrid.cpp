/*
 * A table of plain texts that is filled and read as lists of rows and gains a row when a key press
 * would step past its end. Rows added that way have no cell items until something is typed, so
 * reading treats a missing item as an empty text.
 */
#include "designer/AppendingStringGrid.h"

#include <QHeaderView>
#include <QKeyEvent>

AppendingStringGrid::AppendingStringGrid(const QStringList &titles, QWidget *parent)
    : QTableWidget(0, int(titles.size()), parent)
{
    setHorizontalHeaderLabels(titles);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
}

QStringList AppendingStringGrid::rowTexts(int row) const
{
    QStringList texts;
    for (int column = 0; column < columnCount(); ++column) {
        const QTableWidgetItem *cell = item(row, column);
        texts.append(cell ? cell->text() : QString());
    }
    return texts;
}

QList<QStringList> AppendingStringGrid::Rows() const
{
    QList<QStringList> rows;
    for (int row = 0; row < rowCount(); ++row)
        rows.append(rowTexts(row));
    // Only rows at the end are dropped; an empty row between filled ones stays and keeps its
    // position. A row holding just spaces is not empty.
    while (!rows.isEmpty() && rows.last().join(QString()).isEmpty())
        rows.removeLast();
    return rows;
}

void AppendingStringGrid::SetRows(const QList<QStringList> &rows)
{
    // Going through zero rows deletes the old items. Below, value() pads a short row with empty
    // texts, and texts beyond the last column are ignored.
    setRowCount(0);
    setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < columnCount(); ++column)
            setItem(row, column, new QTableWidgetItem(rows.at(row).value(column)));
    }
}

void AppendingStringGrid::AppendRow()
{
    insertRow(rowCount());
}

void AppendingStringGrid::keyPressEvent(QKeyEvent *event)
{
    // In an empty grid the current row is -1, which equals 0 - 1, so this is true there as well.
    const bool lastRow = currentRow() == rowCount() - 1;
    const bool pastEnd = (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier && lastRow)
        || (event->key() == Qt::Key_Tab && lastRow && currentColumn() == columnCount() - 1)
        || (rowCount() == 0 && event->key() == Qt::Key_Down);
    if (!pastEnd) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    // With 3 rows and 2 columns, Tab in cell (2, 1) adds row 3 and moves to (3, 0). The event is
    // not passed on, or the base class would move the current cell again.
    AppendRow();
    setCurrentCell(rowCount() - 1, 0);
}
