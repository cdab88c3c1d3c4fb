#pragma once

#include <QStyledItemDelegate>

// Draws a cell of the log comparison: its background from the model, its
// text 3 pixels in and 2 down, clipped to the cell, and the column rules
// (white after the line numbers, dark grey after the first log, silver
// before each log); the selected row is outlined by a focus rectangle.
class CompareGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
