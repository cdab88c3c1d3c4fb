#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;

// A dialog that lists items and offers Add, Edit, Delete and Copy on them.
// The list and its buttons are fixed; what an item is comes from the
// derived dialog through the hooks, which do nothing here.
class TMyItemsForm : public QDialog
{
    Q_OBJECT

public:
    explicit TMyItemsForm(QWidget *parent = nullptr);

    QTreeWidget *eList = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnCopy = nullptr;
    QPushButton *btnClose = nullptr;

    // The button handlers, as a click runs them.
    void AddClick();
    void EditClick();
    void DeleteClick();
    void CopyClick();
    // Copy is enabled exactly when a row is selected.
    void UpdateCopyButton();

protected:
    virtual void AddItem() {}
    virtual void EditItem() {}
    virtual void DeleteItem(int Index) { Q_UNUSED(Index); }
    virtual void CopyItem() {}
    virtual void FillItems() {}
    // Asks once, then deletes the selected rows from the last to the first.
    virtual void DeleteSelected();
    virtual void AfterEdit() {}

    // The index of the selected row, -1 for none.
    int SelectedIndex() const;
    void SelectRow(int Index);

    void showEvent(QShowEvent *event) override;
    // Del in the list deletes the selected rows.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_filled = false;
};
