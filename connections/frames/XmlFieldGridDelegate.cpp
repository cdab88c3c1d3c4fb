/*
 * Supplies the in-place editors of a column grid and carries values between them and the model. A
 * view calls createEditor, then setEditorData to fill the editor, setModelData to store its
 * content and destroyEditor at the end. The open editor is remembered in m_editor, so that EndEdit
 * can finish an edit from outside the view.
 */
#include "connections/frames/XmlFieldGridDelegate.h"

#include "connections/ConnectionTexts.h"

#include <QComboBox>
#include <QLineEdit>

QWidget *XmlFieldGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                            const QModelIndex &index) const
{
    // Stays null for a column other than the two below, and a null editor tells the view not to
    // start editing.
    QWidget *editor = nullptr;
    if (index.column() == TypeColumn) {
        auto *types = new QComboBox(parent);
        types->setObjectName(QStringLiteral("eDataType"));
        types->addItems(ConnectionTexts::XmlWizardTypeNames);
        editor = types;
    } else if (index.column() == SizeColumn) {
        auto *size = new QLineEdit(parent);
        size->setObjectName(QStringLiteral("eSize"));
        editor = size;
    }
    m_editor = editor;
    return editor;
}

void XmlFieldGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *types = qobject_cast<QComboBox *>(editor)) {
        // A cell that holds no index yet gives 0 here, the first type name.
        types->setCurrentIndex(index.data(TypeIndexRole).toInt());
    } else if (auto *size = qobject_cast<QLineEdit *>(editor)) {
        size->setText(index.data(Qt::DisplayRole).toString());
        size->selectAll();
    }
}

void XmlFieldGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *types = qobject_cast<QComboBox *>(editor)) {
        // Index and text are written together: the index reopens the box on the same item, the
        // text is what the cell shows.
        model->setData(index, types->currentIndex(), TypeIndexRole);
        model->setData(index, types->currentText(), Qt::DisplayRole);
    } else if (auto *size = qobject_cast<QLineEdit *>(editor)) {
        bool isNumber = false;
        // Accepts 0 to 65535 with blanks around it: " 12 " is stored as "12", while "70000", "-1"
        // or an empty box leave the old size in place.
        const ushort value = size->text().trimmed().toUShort(&isNumber);
        if (isNumber)
            model->setData(index, QString::number(value), Qt::DisplayRole);
    }
}

void XmlFieldGridDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // An editor that is not the remembered one must not clear the pointer, or EndEdit would miss
    // the edit still open.
    if (m_editor == editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

QString XmlFieldGridDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    // Only the shown text is padded; the model keeps its empty value.
    const QString text = QStyledItemDelegate::displayText(value, locale);
    return text.isEmpty() ? QStringLiteral("     ") : text;
}

void XmlFieldGridDelegate::EndEdit()
{
    if (QWidget *editor = m_editor) {
        // Committing comes first, since closing makes the view give the editor up and its content
        // would be lost.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}
