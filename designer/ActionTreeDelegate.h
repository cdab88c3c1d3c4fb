#pragma once

#include <QStyledItemDelegate>

// Paints the action tree's own cells over the default painting: the
// Enabled check glyph, the error mark, the coloured Execute cell and the
// gutter with bookmarks, breakpoint and the paused-here mark.
class ActionTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    void paintEnabled(QPainter *painter, const QRect &cell, const QModelIndex &index) const;
    void paintStatus(QPainter *painter, const QRect &cell, const QModelIndex &index) const;
    void paintExecute(QPainter *painter, const QRect &cell, const QModelIndex &index) const;
    void paintGutter(QPainter *painter, const QRect &cell, const QModelIndex &index) const;
};
