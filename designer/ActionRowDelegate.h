#pragma once

#include <QStyledItemDelegate>

class ActionImageList;

// The rows of the designer's action lists (find action, references): white,
// the selected row filled with the active-caption colour, 22 pixels high
// with the picture at (1, 1) and the text at (25, 2); a row "-" is an empty
// separator 8 pixels high. The picture's index is the row's ImageRole.
class ActionRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int ImageRole = Qt::UserRole + 1;
    static constexpr int RowHeight = 22;
    static constexpr int SeparatorHeight = 8;
    static const QString Separator;

    explicit ActionRowDelegate(const ActionImageList &images, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const ActionImageList &m_images;
};
