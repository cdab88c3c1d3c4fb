#pragma once

#include <QComboBox>

#include <functional>

// The table box of the database editors: a drop-down list (editable or
// not) that asks for its items when it is opened while empty.
class TableNameCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit TableNameCombo(bool editable, QWidget *parent = nullptr);

    // Called before the list opens with no items.
    std::function<void()> OnDropDown;

    // The text typed or selected.
    QString TableName() const { return currentText(); }
    // Shows name: selects it, adding it to a list that cannot be typed into
    // when it is not among the items.
    void SetTableName(const QString &name);
    // Replaces the items; the table name shown stays.
    void SetTables(const QStringList &tables);

    void showPopup() override;
};
