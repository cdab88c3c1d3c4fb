/*
 * A combo box that can fetch its items on opening and keeps the shown name when they are replaced.
 */
#include "designer/editors/TableNameCombo.h"

#include <QSignalBlocker>

TableNameCombo::TableNameCombo(bool editable, QWidget *parent)
    : QComboBox(parent)
{
    setObjectName(QStringLiteral("eTableName"));
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
}

void TableNameCombo::SetTableName(const QString &name)
{
    if (isEditable()) {
        setCurrentText(name);
        return;
    }
    // Exact, case-sensitive match: "orders" does not find "Orders" and is added as its own item.
    // An empty name that is not found leaves -1, which clears the selection.
    int index = findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0 && !name.isEmpty()) {
        addItem(name);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

void TableNameCombo::SetTables(const QStringList &tables)
{
    const QString shown = currentText();
    // Keeps listeners from taking the clearing and refilling for a change of table.
    const QSignalBlocker quiet(this);
    clear();
    addItems(tables);
    SetTableName(shown);
}

void TableNameCombo::showPopup()
{
    if (OnDropDown && count() == 0)
        OnDropDown();
    QComboBox::showPopup();
}
