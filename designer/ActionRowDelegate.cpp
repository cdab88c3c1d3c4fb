/*
 * Paints and measures the rows of action lists from the display text and the image index of each
 * item. Both paint and sizeHint compare the text with Separator, so such a row stays blank and
 * gets the low height. The image list is held by reference and must outlive the delegate.
 */
#include "designer/ActionRowDelegate.h"

#include "designer/ActionImageList.h"

#include <QPainter>

namespace {

// The colour of an active window's caption, as selected rows show it.
const QColor ActiveCaption(0x99, 0xB4, 0xD1);

} // namespace

const QString ActionRowDelegate::Separator = QStringLiteral("-");

ActionRowDelegate::ActionRowDelegate(const ActionImageList &images, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_images(images)
{
}

void ActionRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    const QRect rect = option.rect;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->fillRect(rect, selected ? ActiveCaption : QColor(Qt::white));
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text == Separator)
        return;
    // An item without ImageRole data reads as 0 and shows picture 0; a row meant to have no
    // picture needs an index outside the list, such as -1.
    m_images.Draw(*painter, rect.topLeft() + QPoint(1, 1), index.data(ImageRole).toInt());
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    const QRect textRect = rect.adjusted(25, 2, 0, 0);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop, text);
}

QSize ActionRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool separator = index.data(Qt::DisplayRole).toString() == Separator;
    return {QStyledItemDelegate::sizeHint(option, index).width() + 25,
            separator ? SeparatorHeight : RowHeight};
}
