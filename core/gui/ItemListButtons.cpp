/*
 * Makes the five named buttons as children of the dialog, places them with nested layouts and
 * hands the pointers back. The dialog owns the buttons; the caller only connects them.
 */
#include "core/gui/ItemListButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ItemListButtons LayOutItemList(QDialog *dialog, QWidget *list, const ItemListCaptions &captions)
{
    const auto button = [dialog](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, dialog);
        b->setObjectName(QLatin1String(name));
        // Inside a QDialog a push button is auto-default unless told otherwise, and would then
        // answer the Return key.
        b->setAutoDefault(false);
        return b;
    };
    ItemListButtons buttons;
    buttons.Add = button("btnAdd", captions.Add);
    buttons.Edit = button("btnEdit", captions.Edit);
    buttons.Delete = button("btnDelete", captions.Delete);
    buttons.Copy = button("btnCopy", captions.Copy);
    buttons.Copy->setEnabled(false);
    buttons.Close = button("btnClose", captions.Close);

    auto *column = new QVBoxLayout;
    for (QPushButton *b : {buttons.Add, buttons.Edit, buttons.Delete, buttons.Copy})
        column->addWidget(b);
    // The stretch takes the spare height, which pushes Close to the bottom.
    column->addStretch();
    column->addWidget(buttons.Close);
    auto *layout = new QHBoxLayout(dialog);
    // Adding the list also makes it a child of the dialog, whatever parent it had.
    layout->addWidget(list, 1);
    layout->addLayout(column);
    return buttons;
}
