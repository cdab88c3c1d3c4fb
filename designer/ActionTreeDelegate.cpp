/*
 * Draws the cells of the action tree that differ from a plain item view. The view calls paint for
 * each cell and the column picks the path: the gutter is drawn wholly here, the Execute cell takes
 * only its background from the style, and the Enabled and Status cells get a glyph on top of the
 * default painting. What is shown comes from the model's roles, read afresh at each call, except
 * the breakpoint switch, which is a global flag.
 */
#include "designer/ActionTreeDelegate.h"

#include "core/script/ScriptDebug.h"
#include "designer/ActionTreeModel.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {

const QColor BookmarkGreen(0x00, 0x80, 0x00);
const QColor GutterSilver(0xC0, 0xC0, 0xC0);

} // namespace

void ActionTreeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const int column = index.column();
    if (column == ActionTreeModel::ColGutter) {
        // The base class is not called for this column, so the style draws no selection or hover
        // over the gutter.
        painter->fillRect(option.rect, GutterSilver);
        paintGutter(painter, option.rect, index);
        return;
    }
    if (column == ActionTreeModel::ColExecute) {
        // The word is written by the cell itself, in the state's colours.
        QStyleOptionViewItem plain = option;
        // This call fills in the text from the display role, so the text has to be cleared after
        // it; otherwise the style would write the word too, beneath the one from paintExecute.
        initStyleOption(&plain, index);
        plain.text.clear();
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
        paintExecute(painter, option.rect, index);
        return;
    }
    // The default painting comes first because it lays down the background, which would cover a
    // glyph drawn earlier.
    QStyledItemDelegate::paint(painter, option, index);
    if (column == ActionTreeModel::ColEnabled)
        paintEnabled(painter, option.rect, index);
    else if (column == ActionTreeModel::ColStatus)
        paintStatus(painter, option.rect, index);
}

void ActionTreeDelegate::paintEnabled(QPainter *painter, const QRect &cell,
                                      const QModelIndex &index) const
{
    QStyleOptionButton check;
    // In a cell 60 wide and 22 high the box starts 30 - 11 = 19 from the left and 11 - 6 = 5 from
    // the top.
    check.rect = QRect(cell.left() + cell.width() / 2 - cell.height() / 2,
                       cell.top() + cell.height() / 2 - 6, 12, 12);
    check.state = QStyle::State_Enabled
        | (index.data(ActionTreeModel::EnabledRole).toBool() ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter);
}

void ActionTreeDelegate::paintStatus(QPainter *painter, const QRect &cell,
                                     const QModelIndex &index) const
{
    if (!index.data(ActionTreeModel::HasErrorsRole).toBool())
        return;
    static const QPixmap mark
        = QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(16, 16);
    painter->drawPixmap(cell.left() + cell.width() / 2 - cell.height() / 2,
                        cell.top() + cell.height() / 2 - 8, mark);
}

void ActionTreeDelegate::paintExecute(QPainter *painter, const QRect &cell,
                                      const QModelIndex &index) const
{
    const QRect inner = cell.adjusted(1, 1, -1, -1);
    const QColor fill = index.data(ActionTreeModel::ExecuteFillRole).value<QColor>();
    if (fill.isValid())
        painter->fillRect(inner, fill);
    // Leaving before save keeps save and restore paired; a state without a word shows its fill
    // alone.
    const QString word = index.data(Qt::DisplayRole).toString();
    if (word.isEmpty())
        return;
    painter->save();
    const QColor font = index.data(ActionTreeModel::ExecuteFontRole).value<QColor>();
    if (font.isValid())
        painter->setPen(font);
    painter->drawText(inner, Qt::AlignHCenter | Qt::AlignTop, word);
    painter->restore();
}

void ActionTreeDelegate::paintGutter(QPainter *painter, const QRect &cell,
                                     const QModelIndex &index) const
{
    painter->save();
    const QList<int> bookmarks = index.data(ActionTreeModel::BookmarksRole).value<QList<int>>();
    if (!bookmarks.isEmpty()) {
        QFont font = painter->font();
        font.setPointSize(9);
        painter->setFont(font);
        // The labels share one rectangle, so with bookmarks 2 and 5 in that order the 5 is drawn
        // over the 2.
        for (int number : bookmarks) {
            const QRect label(cell.left() + 3, cell.top() + 3, 11, 14);
            painter->fillRect(label, BookmarkGreen);
            painter->setPen(Qt::white);
            painter->drawText(label, Qt::AlignCenter, QString::number(number));
        }
    }
    painter->setRenderHint(QPainter::Antialiasing);
    if (index.data(ActionTreeModel::BreakPointRole).toBool()) {
        // The breakpoint: red while breakpoints are switched on, grey off.
        painter->setPen(Qt::NoPen);
        painter->setBrush(BreakpointsEnabled.load() ? QColor(Qt::red) : QColor(Qt::darkGray));
        painter->drawEllipse(QRect(cell.left() + 8, cell.top() + 5, 11, 11));
    }
    if (index.data(ActionTreeModel::PausedRole).toBool()) {
        // The run waits here: an arrow, outlined when there is a breakpoint.
        QPainterPath arrow;
        // Relative to the cell the corners are (1, 3), (12, 10) and (1, 17), so the tip reaches
        // into the breakpoint's circle, which starts at 8; the arrow is drawn last to lie on top.
        const QPointF at(cell.left() + 1, cell.top() + 3);
        arrow.moveTo(at);
        arrow.lineTo(at + QPointF(11, 7));
        arrow.lineTo(at + QPointF(0, 14));
        arrow.closeSubpath();
        painter->setPen(index.data(ActionTreeModel::BreakPointRole).toBool() ? QPen(Qt::black)
                                                                               : QPen(Qt::NoPen));
        painter->setBrush(QColor(0x00, 0x80, 0x00));
        painter->drawPath(arrow);
    }
    painter->restore();
}
