/*
 * Paints a version cell with an image in two passes, first the style's bare item with its
 * background and selection, then the icon on top; other cells take the standard path.
 */
#include "console/TriggerTreeDelegate.h"

#include "console/TriggerTreeModel.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>

void TriggerTreeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const QVariant image = index.data(Qt::DecorationRole);
    if (index.column() != TriggerTreeModel::ColVersion || image.isNull()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // Emptied only after initStyleOption has filled them from the model, or the style would draw
    // text and icon beside the centred image.
    cell.text.clear();
    cell.icon = QIcon();
    cell.features &= ~QStyleOptionViewItem::HasDecoration;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    const QSize size = option.decorationSize;
    const QRect place(option.rect.center().x() - size.width() / 2, option.rect.center().y() - size.height() / 2,
                      size.width(), size.height());
    image.value<QIcon>().paint(painter, place);
}
