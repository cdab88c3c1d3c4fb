#pragma once

#include "core/files/RecentFileList.h"

#include <QAction>
#include <QList>
#include <QObject>
#include <QPointer>

class IniFile;
class QMenu;
class QMenuBar;
class QWidget;

// The recent files of a program as numbered entries of a menu: the list of
// RecentFileList and the menu items built for it. Each built item carries
// its file name as data(); a click reports the item through OnMenuClick.
class TqzRecentFiles : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int MaxItems READ MaxItems WRITE setMaxItems)

public:
    explicit TqzRecentFiles(QObject *parent = nullptr);
    ~TqzRecentFiles() override;

    const QStringList &Files() const { return m_list.Files(); }
    int MaxItems() const { return m_list.MaxItems(); }
    void setMaxItems(int value) { m_list.setMaxItems(value); }

    // The menu is not rebuilt by these.
    void AddItem(const QString &AFileName) { m_list.AddItem(AFileName); }
    // Frees the entry's menu item too.
    void DeleteItem(int index);
    void ReadIni(const QString &AFileName) { m_list.ReadIni(AFileName); }
    void ReadIni(const IniFile &ini) { m_list.ReadIni(ini); }
    void WriteIni(const QString &AFileName) const { m_list.WriteIni(AFileName); }
    void WriteIni(IniFile &ini) const { m_list.WriteIni(ini); }

    // Replaces the items built before by one item per entry at the end of
    // AMenuItem, after a separator when it already holds other items. The
    // separator is made once and kept.
    void BuildMenu(QMenu *AMenuItem);
    // The same at the top level of a menu bar, without separator.
    void BuildMenu(QMenuBar *AMenu);
    // Frees every item built for the entries.
    void ClearMenu();

signals:
    void OnMenuClick(QAction *Sender);

private:
    void addItems(QWidget *menu);

    RecentFileList m_list;
    QList<QPointer<QAction>> m_items;
    QPointer<QAction> m_separator;
};
