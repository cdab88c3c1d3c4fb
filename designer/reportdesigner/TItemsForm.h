#pragma once

#include <QDialog>
#include <QIcon>
#include <QList>

class QListWidget;
class QPushButton;

// A list of items with the commands "&Add", "&Edit", "&Delete", "Co&py" and
// "&Close". What an item is comes from the derived window through the five
// operations, which do nothing here. The lines are 24 pixels high and show
// the window's one image, when it has exactly one, before their text.
class TItemsForm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int LineHeight = 24;

    explicit TItemsForm(QWidget *parent = nullptr);

    QListWidget *eList = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnCopy = nullptr;
    QPushButton *btnClose = nullptr;
    // The image list the lines are drawn with.
    QList<QIcon> Images;

    // The commands, as their buttons run them.
    void AddClick();
    void EditClick();
    void DeleteClick();
    void CopyClick();
    // "Co&py" is enabled exactly while a line is selected.
    void UpdateButtons();

protected:
    virtual void Add() {}
    virtual void Edit() {}
    virtual void DeleteItem(int Index) { Q_UNUSED(Index); }
    virtual void Copy() {}
    virtual void Fill() {}

    // The selected line (the current one when selected); -1 for none.
    int SelectedIndex() const;
    void SelectLine(int Index);

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Runs a command in the guard, then refreshes the buttons.
    void runGuarded(void (TItemsForm::*command)());
    bool FFilled = false;
};
