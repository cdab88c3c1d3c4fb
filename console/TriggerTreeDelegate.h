#pragma once

#include <QStyledItemDelegate>

// Draws the tree's cells; a version cell with an image (the warning of a
// script that cannot be read) shows the image centred instead of its text.
class TriggerTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
