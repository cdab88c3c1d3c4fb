/*
 * Keeps names and values in the table's cells alone, with no second copy, and turns them into
 * "name=value" lines and back. Lookups by name go through FindRow, so reading and setting a value
 * treat letter case alike. A delegate on the value column reports each line editor it creates; the
 * grid remembers the latest one and sends the clipboard commands there.
 */
#include "designer/TqzValueListEditor.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

class ValueListEditorDelegate : public QStyledItemDelegate
{
public:
    explicit ValueListEditorDelegate(TqzValueListEditor *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Another kind of editor widget is returned without being reported, since the clipboard
        // commands need a line edit.
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            m_grid->editorCreated(line);
        return editor;
    }

private:
    TqzValueListEditor *m_grid;
};

TqzValueListEditor::TqzValueListEditor(QWidget *parent)
    : QTableWidget(0, 2, parent)
{
    setItemDelegateForColumn(1, new ValueListEditorDelegate(this));
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    SetTitles(QStringLiteral("Key"), QStringLiteral("Value"));
}

void TqzValueListEditor::SetTitles(const QString &keyTitle, const QString &valueTitle)
{
    setHorizontalHeaderLabels({keyTitle, valueTitle});
}

QStringList TqzValueListEditor::Strings() const
{
    QStringList lines;
    for (int row = 0; row < rowCount(); ++row) {
        // A cell may have no item, which reads as empty text: a row with neither item gives "=".
        const QTableWidgetItem *name = item(row, 0);
        const QTableWidgetItem *value = item(row, 1);
        lines.append((name ? name->text() : QString()) + u'=' + (value ? value->text() : QString()));
    }
    return lines;
}

void TqzValueListEditor::SetStrings(const QStringList &lines)
{
    setRowCount(0);
    setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const QString &line = lines.at(row);
        // Only the first "=" separates: "a=b=c" gives the name "a" and the value "b=c". A line
        // without one becomes a name with an empty value, and Strings() then returns it with "="
        // added.
        const int equals = line.indexOf(u'=');
        setRow(row, equals < 0 ? line : line.left(equals), equals < 0 ? QString() : line.mid(equals + 1));
    }
}

int TqzValueListEditor::FindRow(const QString &name) const
{
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem *key = item(row, 0);
        if (key && key->text().compare(name, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

QString TqzValueListEditor::Value(const QString &name) const
{
    const int row = FindRow(name);
    const QTableWidgetItem *value = row < 0 ? nullptr : item(row, 1);
    return value ? value->text() : QString();
}

void TqzValueListEditor::SetValue(const QString &name, const QString &value)
{
    int row = FindRow(name);
    if (row < 0) {
        row = rowCount();
        insertRow(row);
        setRow(row, name, value);
        return;
    }
    item(row, 1)->setText(value);
}

void TqzValueListEditor::setRow(int row, const QString &name, const QString &value)
{
    auto *key = new QTableWidgetItem(name);
    // Names cannot be edited in place because they are the keys FindRow compares.
    key->setFlags(key->flags() & ~Qt::ItemIsEditable);
    setItem(row, 0, key);
    setItem(row, 1, new QTableWidgetItem(value));
}

void TqzValueListEditor::editorCreated(QLineEdit *editor)
{
    // Set before the signal, so a slot can already reach the editor through EditList(). The
    // QPointer turns null when the editor is deleted, and Cut, Copy and Paste then do nothing.
    m_editList = editor;
    emit OnCreateEditor(this);
}

void TqzValueListEditor::Cut()
{
    if (m_editList)
        m_editList->cut();
}

void TqzValueListEditor::Copy()
{
    if (m_editList)
        m_editList->copy();
}

void TqzValueListEditor::Paste()
{
    if (m_editList)
        m_editList->paste();
}
