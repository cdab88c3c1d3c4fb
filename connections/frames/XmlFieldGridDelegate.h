#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

// The in-place editors of the XML import wizard's column grid: the
// "DataType" column edits through a type box ("eDataType") and keeps the
// chosen item's index, the "Size" column through a size box ("eSize", its
// text selected) and keeps the text as a number, ignoring text that is
// none. Other columns do not edit. An empty cell shows five blanks.
class XmlFieldGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int TypeColumn = 1;
    static constexpr int SizeColumn = 2;
    // Where a type cell keeps its index into the type names.
    static constexpr int TypeIndexRole = Qt::UserRole;

    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    QString displayText(const QVariant &value, const QLocale &locale) const override;

    // Stores and closes the edit in progress, if any.
    void EndEdit();

private:
    mutable QPointer<QWidget> m_editor;
};
