/*
 * Creates one menu on first use and lends it to whichever label asks. PopupFor() notes the label
 * and returns without waiting, since popup() does not block; the copy item reads the label later.
 */
#include "core/gui/TqzLabelMenu.h"

#include "core/gui/GuiTexts.h"
#include "core/gui/TqzLabel.h"

#include <QApplication>
#include <QClipboard>

TqzLabelMenu &TqzLabelMenu::Shared()
{
    static TqzLabelMenu *menu = [] {
        auto *created = new TqzLabelMenu;
        // Freed with the application, never after it.
        QObject::connect(qApp, &QObject::destroyed, [created] { delete created; });
        return created;
    }();
    return *menu;
}

TqzLabelMenu::TqzLabelMenu()
{
    setObjectName(QStringLiteral("qzLabelMenu"));
    QAction *copy = addAction(GuiTexts::LabelMenuCopy);
    copy->setObjectName(QStringLiteral("miCopy"));
    connect(copy, &QAction::triggered, this, &TqzLabelMenu::CopyLabelText);
}

void TqzLabelMenu::PopupFor(TqzLabel *label, const QPoint &globalPosition)
{
    m_label = label;
    popup(globalPosition);
}

void TqzLabelMenu::CopyLabelText()
{
    // The label may be destroyed while the menu is open; the pointer is then null and the
    // clipboard stays as it was.
    if (m_label)
        QApplication::clipboard()->setText(m_label->CopyText());
}
