/*
 * Paints one cell of the comparison grid from what CompareGridModel returns for the display and
 * background roles. Fill, text and column rules are drawn inside a saved and clipped painter
 * state; the outline of a selected row follows after that state is restored, because it reaches
 * beyond the cell.
 */
#include "console/CompareGridDelegate.h"

#include "console/CompareGridModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

const QColor DarkRule(0x33, 0x33, 0x33);
const QColor SilverRule(0xC0, 0xC0, 0xC0);

} // namespace

void CompareGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const QRect cell = option.rect;
    painter->save();
    // Keeps a long log line from running into the next column.
    painter->setClipRect(cell);
    painter->fillRect(cell, index.data(Qt::BackgroundRole).value<QColor>());
    painter->setFont(option.font);
    painter->setPen(Qt::black);
    painter->drawText(cell.adjusted(3, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());

    // QRect::right() is the last pixel inside the cell, so a rule drawn there survives the
    // clipping.
    const int right = cell.right();
    switch (index.column()) {
    case CompareGridModel::ColNumber1:
    case CompareGridModel::ColNumber2:
        painter->setPen(Qt::white);
        painter->drawLine(right, cell.top(), right, cell.bottom());
        break;
    case CompareGridModel::ColLine1:
        painter->setPen(DarkRule);
        painter->drawLine(right, cell.top(), right, cell.bottom());
        painter->setPen(SilverRule);
        painter->drawLine(cell.left(), cell.top(), cell.left(), cell.bottom());
        break;
    case CompareGridModel::ColLine2:
        painter->setPen(SilverRule);
        painter->drawLine(cell.left(), cell.top(), cell.left(), cell.bottom());
        break;
    default:
        break;
    }
    // Lifts the clip as well; with it in force, only the part of the outline inside the last cell
    // would appear.
    painter->restore();

    // The selected row, outlined from its left end to the last cell's edge.
    if (index.column() == CompareGridModel::ColLine2 && (option.state & QStyle::State_Selected)) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        // The width is right() + 1 because counting starts at 0: a last cell at x 300, 100 wide,
        // has its right edge at 399 and gives an outline 400 wide.
        focus.rect = QRect(0, cell.top(), cell.right() + 1, cell.height());
        // Some styles draw no focus frame unless this flag says that the focus came from the
        // keyboard.
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.backgroundColor = index.data(Qt::BackgroundRole).value<QColor>();
        const QWidget *widget = option.widget;
        // Without a widget in the option, the application's style draws the frame.
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}
