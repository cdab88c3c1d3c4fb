#pragma once

#include <QString>

class QDialog;
class QPushButton;
class QWidget;

// The captions of an item list window's buttons.
struct ItemListCaptions
{
    QString Add;
    QString Edit;
    QString Delete;
    QString Copy;
    QString Close;
};

// The buttons of an item list window: Add, Edit, Delete and Copy in a column
// beside the list, Close at its foot.
struct ItemListButtons
{
    QPushButton *Add = nullptr;
    QPushButton *Edit = nullptr;
    QPushButton *Delete = nullptr;
    QPushButton *Copy = nullptr;
    QPushButton *Close = nullptr;
};

// Lays out dialog as the list (taking the spare width) and the buttons
// ("btnAdd" ... "btnClose"). No button is a default button, so Return stays
// with the list; Copy starts disabled until something is selected.
ItemListButtons LayOutItemList(QDialog *dialog, QWidget *list, const ItemListCaptions &captions);
