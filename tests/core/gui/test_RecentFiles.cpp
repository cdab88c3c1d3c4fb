/*
 * Checks how a list of recent paths becomes numbered menu items. The tests fill a TqzRecentFiles
 * through AddItem, which puts the newest path first, and call BuildMenu to write the entries into
 * a menu or menu bar. List and built menu are separate states: adding a path changes the list
 * alone until the next BuildMenu, while DeleteItem changes both at once.
 */
#include "core/gui/RecentFiles.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

class TestRecentFiles : public QObject
{
    Q_OBJECT

private:
    static QStringList texts(const QWidget *menu)
    {
        QStringList list;
        for (const QAction *action : menu->actions())
            list.append(action->isSeparator() ? QString("-") : action->text());
        return list;
    }

private slots:
    void entriesFollowTheMenusOwnItemsAfterOneSeparator()
    {
        QMenu file;
        file.addAction("Open");
        TqzRecentFiles recent;
        recent.AddItem("/s/one.juxscript");
        recent.AddItem("/s/two.juxscript");
        recent.BuildMenu(&file);
        QCOMPARE(texts(&file),
                 QStringList({"Open", "-", "&1 /s/two.juxscript", "&2 /s/one.juxscript"}));

        // Adding a path that is already listed moves it to the front instead of listing it twice.
        recent.AddItem("/s/one.juxscript");
        QCOMPARE(texts(&file).size(), 4); // not rebuilt until asked
        recent.BuildMenu(&file);
        QCOMPARE(texts(&file),
                 QStringList({"Open", "-", "&1 /s/one.juxscript", "&2 /s/two.juxscript"}));
    }

    void emptyListLeavesTheMenuAsItWas()
    {
        QMenu file;
        file.addAction("Open");
        TqzRecentFiles recent;
        recent.BuildMenu(&file);
        QCOMPARE(texts(&file), QStringList({"Open"}));
        recent.AddItem("/a");
        recent.BuildMenu(&file);
        // Only the entry goes; the separator that BuildMenu put in stays behind.
        recent.DeleteItem(0);
        QCOMPARE(texts(&file), QStringList({"Open", "-"}));
        QVERIFY(recent.Files().isEmpty());
    }

    void clickReportsTheItem()
    {
        QMenu file;
        TqzRecentFiles recent;
        recent.AddItem("/a");
        recent.AddItem("/b");
        recent.BuildMenu(&file);
        // The menu has no items of its own, so no separator comes first and index 1 is the entry
        // for /a.
        QCOMPARE(texts(&file), QStringList({"&1 /b", "&2 /a"}));
        QSignalSpy clicks(&recent, &TqzRecentFiles::OnMenuClick);
        file.actions().at(1)->trigger();
        QCOMPARE(clicks.size(), 1);
        auto *item = clicks.at(0).at(0).value<QAction *>();
        QCOMPARE(item, file.actions().at(1));
        QCOMPARE(item->data().toString(), QString("/a"));
    }

    void deletingAnEntryFreesItsItemEvenAfterTheListMoved()
    {
        QMenu file;
        TqzRecentFiles recent;
        recent.AddItem("/a");
        recent.AddItem("/b");
        recent.BuildMenu(&file);
        recent.AddItem("/c"); // the list is /c /b /a, the menu still /b /a
        // Index 2 counts in the list, where it is /a. The menu has only indexes 0 and 1, so the
        // item cannot be found by using the same index there.
        recent.DeleteItem(2);
        QCOMPARE(texts(&file), QStringList({"&1 /b"}));
        QCOMPARE(recent.Files(), QStringList({"/c", "/b"}));
        recent.ClearMenu();
        QVERIFY(file.actions().isEmpty());
    }

    void menuBarGetsNoSeparatorAndTheComponentTakesItsItemsAlong()
    {
        QMenuBar bar;
        bar.addAction("File");
        {
            // The inner scope destroys the list before the bar, so the last comparison sees what
            // its destruction leaves in the bar.
            TqzRecentFiles recent;
            recent.setProperty("MaxItems", 1);
            recent.AddItem("/a");
            recent.AddItem("/b");
            recent.BuildMenu(&bar);
            QCOMPARE(texts(&bar), QStringList({"File", "&1 /b"}));
        }
        QCOMPARE(texts(&bar), QStringList({"File"}));
    }
};

QTEST_MAIN(TestRecentFiles)
#include "test_RecentFiles.moc"
