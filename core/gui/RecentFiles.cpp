/*
 * Builds one action per list entry into a menu and tracks these actions so that they can be
 * replaced or freed later. The menu is their parent and may delete them first; the guarded
 * pointers then read as null.
 */
#include "core/gui/RecentFiles.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

TqzRecentFiles::TqzRecentFiles(QObject *parent)
    : QObject(parent)
{
}

TqzRecentFiles::~TqzRecentFiles()
{
    ClearMenu();
}

void TqzRecentFiles::DeleteItem(int index)
{
    if (index < 0 || index >= Files().size())
        return;
    const QString fileName = Files().at(index);
    // Matched by file name, not by position, because the list may have changed since the menu was
    // built. The other items keep their captions until the next build.
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        QAction *item = m_items.at(i);
        if (item && item->data().toString() == fileName) {
            delete item;
            m_items.removeAt(i);
            break;
        }
    }
    m_list.DeleteItem(index);
}

void TqzRecentFiles::BuildMenu(QMenu *AMenuItem)
{
    // Cleared first, so that the actions still found below are not entries of the former build.
    ClearMenu();
    if (Files().isEmpty())
        return;
    if (!AMenuItem->actions().isEmpty() && !m_separator)
        m_separator = AMenuItem->addSeparator();
    addItems(AMenuItem);
}

void TqzRecentFiles::BuildMenu(QMenuBar *AMenu)
{
    ClearMenu();
    addItems(AMenu);
}

void TqzRecentFiles::ClearMenu()
{
    for (const QPointer<QAction> &item : std::as_const(m_items))
        delete item.data();
    m_items.clear();
}

void TqzRecentFiles::addItems(QWidget *menu)
{
    for (int i = 0; i < Files().size(); ++i) {
        auto *item = new QAction(RecentFileList::MenuCaption(i, Files().at(i)), menu);
        item->setData(Files().at(i));
        connect(item, &QAction::triggered, this, [this, item] { emit OnMenuClick(item); });
        menu->addAction(item);
        m_items.append(item);
    }
}
