/*
 * Runs the main window against trigger files on disk. A test that needs triggers writes the file
 * before it builds the form, since the form reads it there; then it acts through the tree model, a
 * form method or a named action and loads the file again with SavedLayout, so that it checks what
 * was saved and not what the form holds in memory. Messages and questions go to a recording
 * notifier that answers yes. Modal windows are handled by a callback that has to be set up before
 * the command that opens them.
 */
#include "ConsoleTestSupport.h"

#include "console/ConsoleTexts.h"
#include "console/TJuxScriptConfigureMainForm.h"
#include "console/TriggerSearch.h"
#include "console/TriggerTreeModel.h"
#include "core/gui/ShellOpen.h"
#include "core/files/FileUtils.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/FileVersionInfo.h"

#include "tests/support/DataFolderGuard.h"
#include "tests/support/ModalDialogs.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTreeView>

#include <optional>

// The console's main window over real trigger files in a private product
// data folder: moves by drag and drop and by command, the search, the
// reload when the server side changed the file, the groups' opened state.
class TestConsoleMainWindow : public QObject
{
    Q_OBJECT

    std::optional<DataFolderGuard> m_data;
    // Held here as well as by the scoped notifier, so a test can read the recorded messages; its
    // default answer is yes.
    std::shared_ptr<RecordingNotifier> m_notifier;
    std::optional<ScopedNotifier> m_scopedNotifier;

    // Asked anew on each call and not kept in a field, since init sets up a new data folder for
    // each test.
    QString TriggerFile() const { return TJuxtornServerFile::DefaultFileName(); }

    // Drops the trigger on a node the way the tree's view hands a drop to
    // its model: on a group (Row -1) or between the triggers of a group.
    static bool Drop(TriggerTreeModel &model, const QString &trigger, const QModelIndex &parent, int row)
    {
        const QModelIndex dragged = model.IndexOfTrigger(model.TriggerAt(FindNode(model, trigger)));
        // mimeData hands over a new object that the caller has to delete; without a view running
        // the drag, that falls to this helper.
        std::unique_ptr<QMimeData> data(model.mimeData({dragged}));
        if (!model.canDropMimeData(data.get(), Qt::MoveAction, row, 0, parent))
            return false;
        // The model's own result is left unread: true from this helper means the drop was
        // accepted, and the tests look at the saved file for its effect.
        model.dropMimeData(data.get(), Qt::MoveAction, row, 0, parent);
        return true;
    }

    // Groups and triggers are searched together and the first node with the name wins, so a
    // trigger hides a later group of the same name. An unknown name gives an invalid index, which
    // the tests use to show that a node is gone.
    static QModelIndex FindNode(const TriggerTreeModel &model, const QString &name)
    {
        for (const QModelIndex &node : model.NodesInOrder()) {
            const TJuxtornTrigger *trigger = model.TriggerAt(node);
            if ((trigger ? trigger->Name() : model.GroupAt(node)->Name()) == name)
                return node;
        }
        return {};
    }

private slots:
    void initTestCase() { PrepareConsoleTests(); }

    // A new folder and a new notifier for each test, so messages of an earlier test do not show up
    // in a later one.
    void init()
    {
        m_data.emplace();
        m_notifier = std::make_shared<RecordingNotifier>();
        m_scopedNotifier.emplace(m_notifier);
    }

    // Undone in the reverse order of init: the notifier goes before the folder.
    void cleanup()
    {
        m_scopedNotifier.reset();
        m_data.reset();
    }

    void theTreeShowsGroupsTriggersAndVersions()
    {
        WriteTriggerFile(TriggerFile(), {{"Orders", {"T:Nightly", "M:Shop"}}, {"Other", {}}}, true);
        // One trigger's script exists and has a version; the others do not.
        TJuxtornScript script;
        script.Version = QStringLiteral("2.4");
        script.FileName = m_data->path() + "Shop.juxscript";
        script.SaveToFile();
        {
            // WriteTriggerFile gives its triggers scripts under /nowhere, so the file is loaded
            // once more to point Shop at the real script, describe it and disable Nightly. The
            // block ends this object before the form reads the file.
            TJuxtornServerFile file;
            file.SetFileName(TriggerFile());
            file.LoadFromFile();
            file.TriggerByName("Shop")->SetScriptFileName(script.FileName);
            file.TriggerByName("Shop")->Description = QStringLiteral("web shop");
            file.TriggerByName("Nightly")->SetEnabled(false);
            file.SaveToFile();
        }
        TJuxScriptConfigureMainForm form;
        TriggerTreeModel &model = *form.Model();
        QCOMPARE(form.windowTitle(), QString("Brim Vale Console"));
        QCOMPARE(model.rowCount(), 2);
        const QModelIndex shop = FindNode(model, "Shop");
        QCOMPARE(shop.data().toString(), QString("Shop - web shop"));
        QCOMPARE(shop.siblingAtColumn(TriggerTreeModel::ColVersion).data().toString(), QString("2.4"));
        const QModelIndex nightly = FindNode(model, "Nightly");
        // Nightly's script does not exist, so its version is a question mark with an icon beside
        // it.
        QCOMPARE(nightly.siblingAtColumn(TriggerTreeModel::ColVersion).data().toString(), QString("?"));
        QVERIFY(!nightly.siblingAtColumn(TriggerTreeModel::ColVersion).data(Qt::DecorationRole).isNull());
        // Grey marks the disabled trigger. The enabled one gives no colour, which leaves the text
        // to the view's own palette.
        QCOMPARE(nightly.data(Qt::ForegroundRole).value<QColor>(), QColor(192, 192, 192));
        QVERIFY(shop.data(Qt::ForegroundRole).isNull());
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Name"));
        QVERIFY(form.TreeTriggers()->isExpanded(FindNode(model, "Orders")));
        // The hint is the trigger's information.
        QCOMPARE(shop.data(Qt::ToolTipRole).toString(), form.ActiveServerFile()->TriggerByName("Shop")->GetInformation());
    }

    // The row is a position in the list before the move. With A1 B C, row 2 means before C; once
    // A1 is taken out that is index 1, and the result is B A1 C. Row 3 lies behind the last
    // trigger and gives B C A1.
    void dragsWithinAGroupPlaceTheTriggerBeforeOrAfterTheTarget_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<int>("row"); // between the triggers of group A
        QTest::addColumn<QStringList>("saved");
        QTest::newRow("third above the first") << "C" << 0
                                               << QStringList{"A: C A1 B", "B: D"};
        QTest::newRow("first below the third") << "A1" << 3
                                               << QStringList{"A: B C A1", "B: D"};
        QTest::newRow("first below the second") << "A1" << 2
                                                << QStringList{"A: B A1 C", "B: D"};
    }

    void dragsWithinAGroupPlaceTheTriggerBeforeOrAfterTheTarget()
    {
        QFETCH(QString, dragged);
        QFETCH(int, row);
        QFETCH(QStringList, saved);
        WriteTriggerFile(TriggerFile(), {{"A", {"T:A1", "M:B", "T:C"}}, {"B", {"M:D"}}});
        TJuxScriptConfigureMainForm form;
        QVERIFY(Drop(*form.Model(), dragged, FindNode(*form.Model(), "A"), row));
        QCOMPARE(SavedLayout(TriggerFile()), saved);
    }

    void dragsAcrossGroupsMoveTheTriggerIntoTheTargetGroup()
    {
        WriteTriggerFile(TriggerFile(), {{"G1", {"T:A1", "M:B", "T:C"}}, {"G2", {"M:D", "M:E"}}});
        TJuxScriptConfigureMainForm form;
        TriggerTreeModel &model = *form.Model();
        // Below D of the other group.
        QVERIFY(Drop(model, "B", FindNode(model, "G2"), 1));
        QCOMPARE(SavedLayout(TriggerFile()), (QStringList{"G1: A1 C", "G2: D B E"}));
        // On the group node: the end of that group.
        QVERIFY(Drop(model, "E", FindNode(model, "G1"), -1));
        QCOMPARE(SavedLayout(TriggerFile()), (QStringList{"G1: A1 C E", "G2: D B"}));
        // The moved trigger belongs to its new group: deleting it there
        // removes it from the file.
        form.TreeTriggers()->setCurrentIndex(FindNode(model, "B"));
        form.DeleteTrigger();
        QCOMPARE(m_notifier->Messages.last(), QString("Delete trigger B?"));
        QCOMPARE(SavedLayout(TriggerFile()), (QStringList{"G1: A1 C E", "G2: D"}));
        QVERIFY(!form.ActiveServerFile()->TriggerByName("B"));
    }

    void dropsThatTheTreeRefuses()
    {
        WriteTriggerFile(TriggerFile(), {{"A", {"T:A1", "M:B"}}, {"B", {"M:D"}}});
        // The raw bytes are kept, so a change shows even in a part of the file that SavedLayout
        // leaves out.
        const QByteArray before = ReadAll(TriggerFile());
        TJuxScriptConfigureMainForm form;
        TriggerTreeModel &model = *form.Model();
        // On a trigger node, between groups, on its own group node.
        QVERIFY(!Drop(model, "B", FindNode(model, "D"), -1));
        QVERIFY(!Drop(model, "B", QModelIndex(), 1));
        QVERIFY(!Drop(model, "B", FindNode(model, "A"), -1));
        // A drag from another tree.
        TriggerTreeModel other(form.ActiveServerFile());
        // The second model stands over the same server file and drags the same trigger, so the
        // tree the drag starts in is the one difference.
        std::unique_ptr<QMimeData> foreign(other.mimeData({other.IndexOfTrigger(model.TriggerAt(FindNode(model, "B")))}));
        QVERIFY(!model.canDropMimeData(foreign.get(), Qt::MoveAction, 0, 0, FindNode(model, "B")));
        QCOMPARE(ReadAll(TriggerFile()), before);
    }

    void groupsMoveUpAndDown()
    {
        WriteTriggerFile(TriggerFile(), {{"A", {"T:A1"}}, {"B", {}}, {"C", {}}});
        TJuxScriptConfigureMainForm form;
        form.TreeTriggers()->setCurrentIndex(FindNode(*form.Model(), "A"));
        form.MoveGroup(-1); // already first
        // A call moves the selected group by one place: A B C, then B A C, then B C A. A step past
        // either end changes nothing. The later calls work because the selection goes along with
        // A.
        form.MoveGroup(1);
        QCOMPARE(SavedLayout(TriggerFile()), (QStringList{"B: ", "A: A1", "C: "}));
        form.MoveGroup(1);
        form.MoveGroup(1); // already last
        QCOMPARE(SavedLayout(TriggerFile()), (QStringList{"B: ", "C: ", "A: A1"}));
        QCOMPARE(form.SelectedGroup()->Name(), QString("A"));
    }

    // selected is the index of the current node, -1 for none, and found is -1 when nothing
    // matches. The search ignores case, looks inside the names, starts behind the selected node
    // and wraps, so that node is tried last.
    void searchTable_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("found");
        const QStringList names{"Orders", "Nightly", "ShopOrders", "Other"};
        QTest::newRow("from the first node") << -1 << "order" << 0;
        QTest::newRow("after a selected match") << 0 << "ORDER" << 2;
        QTest::newRow("wraps past the end") << 2 << "orders" << 0;
        QTest::newRow("from a selected node that does not match") << 1 << "o" << 2;
        QTest::newRow("only the selected node matches") << 1 << "night" << 1;
        QTest::newRow("nothing matches") << 1 << "xyz" << -1;
        // An empty text is contained in each name, so it has to be ruled out and not searched for.
        QTest::newRow("empty text") << 1 << "" << -1;
    }

    void searchTable()
    {
        QFETCH(int, selected);
        QFETCH(QString, text);
        QFETCH(int, found);
        QCOMPARE(FindNextNode({"Orders", "Nightly", "ShopOrders", "Other"}, selected, text), found);
    }

    void searchWrapsToTheSelectedNode()
    {
        WriteTriggerFile(TriggerFile(), {{"A", {"T:First", "M:Unique"}}, {"B", {"M:Last"}}});
        TJuxScriptConfigureMainForm form;
        form.show();
        TriggerTreeModel &model = *form.Model();
        form.TreeTriggers()->setCurrentIndex(FindNode(model, "Unique"));
        form.Action("acSearch")->trigger();
        auto *search = form.findChild<QLineEdit *>("eSearch");
        QVERIFY(search->isVisible());
        QTest::keyClicks(search, "uniq");
        // Unique is the single match, so the search comes back to the node it started from.
        QCOMPARE(form.SelectedTrigger()->Name(), QString("Unique"));
        form.SearchNext();
        QCOMPARE(form.SelectedTrigger()->Name(), QString("Unique"));
        search->setText("last");
        form.SearchNext();
        QCOMPARE(form.SelectedTrigger()->Name(), QString("Last"));
        // The found node is shown, its group opened.
        QVERIFY(form.TreeTriggers()->isExpanded(FindNode(model, "B")));
        QTest::keyClick(search, Qt::Key_Escape);
        QVERIFY(!search->isVisible());
    }

    void anEditLostToAChangeOnDiskReloadsTheFile()
    {
        WriteTriggerFile(TriggerFile(), {{"A", {"T:Nightly"}}});
        TJuxScriptConfigureMainForm form;
        form.TreeTriggers()->setCurrentIndex(FindNode(*form.Model(), "Nightly"));
        // While the editor is open the server side rewrites the file.
        WhenModalShows([this](QWidget *editor) {
            // Now the file on disk differs from the one the form loaded. The form notices when the
            // accepted edit is to be saved, so the rename is dropped and the server's version is
            // read in.
            WriteTriggerFile(TriggerFile(), {{"A", {"T:Nightly", "M:FromServer"}}});
            editor->findChild<QLineEdit *>("eName")->setText("Renamed");
            static_cast<QDialog *>(editor)->accept();
        });
        // Returns after the modal editor has closed, so the handler above must be set up first.
        form.EditTrigger();
        QCOMPARE(m_notifier->Messages,
                 QStringList{"File has been changed. Changes will be lost and configuration reloaded."});
        QCOMPARE(SavedLayout(TriggerFile()), QStringList{"A: Nightly FromServer"});
        QVERIFY(FindNode(*form.Model(), "FromServer").isValid());
        QVERIFY(!FindNode(*form.Model(), "Renamed").isValid());
        QVERIFY(form.ActiveServerFile()->TriggerByName("Nightly"));
    }

    void anEditIsSavedAtOnce()
    {
        WriteTriggerFile(TriggerFile(), {{"A", {"T:Nightly"}}});
        TJuxScriptConfigureMainForm form;
        form.TreeTriggers()->setCurrentIndex(FindNode(*form.Model(), "Nightly"));
        WhenModalShows([](QWidget *editor) {
            QCOMPARE(editor->windowTitle(), QString("Edit Time trigger"));
            editor->findChild<QLineEdit *>("eName")->setText("Renamed");
            static_cast<QDialog *>(editor)->accept();
        });
        form.EditTrigger();
        // Nobody else wrote the file since it was loaded, so the save goes through without a
        // message.
        QVERIFY(m_notifier->Messages.isEmpty());
        QCOMPARE(SavedLayout(TriggerFile()), QStringList{"A: Renamed"});
        QCOMPARE(form.Model()->IndexOfTrigger(form.SelectedTrigger()).data().toString(), QString("Renamed"));
        QVERIFY(form.SelectedTrigger()->Active());
    }

    void aGroupOnlyOpenedIsSavedAtClose()
    {
        WriteTriggerFile(TriggerFile(), {{"A", {"T:Nightly"}}, {"B", {}}});
        {
            TJuxScriptConfigureMainForm form;
            form.show();
            form.TreeTriggers()->expand(FindNode(*form.Model(), "A"));
            // Opening a group changes the tree but not the file; its state is written when the
            // form closes.
            QVERIFY(!TJuxtornServerFileExpanded("A"));
            form.close();
        }
        QVERIFY(TJuxtornServerFileExpanded("A"));
        QVERIFY(!TJuxtornServerFileExpanded("B"));
        // The window's place was kept in the console's ini file.
        QVERIFY(ReadAll(ProductDataPath() + "BrimvaleConsole.ini").contains("TJuxScriptConfigureMainForm"));
    }

    void theDesignerStartsDetachedWithOneArgument()
    {
        WriteTriggerFile(TriggerFile(), {{"A", {"T:Nightly"}}});
        auto *shell = new RecordingShellOpen;
        // The installer takes the recorder over and returns the previous handler. The raw pointer
        // stays for reading what was recorded, and is good until the previous handler is put back.
        auto previous = InstallShellOpen(std::unique_ptr<ShellOpen>(shell));
        {
            TJuxScriptConfigureMainForm form;
            form.TreeTriggers()->setCurrentIndex(FindNode(*form.Model(), "Nightly"));
            // The space in the name shows that the path goes out as one argument and is not split.
            // The change is made in memory, not in the file.
            form.SelectedTrigger()->SetScriptFileName("/srv/scripts/night run.juxscript");
            form.Action("acEditProject")->trigger();
            QCOMPARE(shell->Started, (QStringList{AppPath() + "BrimvaleDesigner", "/srv/scripts/night run.juxscript"}));
            QCOMPARE(shell->StartedIn, AppPath());
            form.Action("acShowInFolder")->trigger();
            QCOMPARE(shell->Opened, QList<QUrl>{QUrl::fromLocalFile("/srv/scripts")});
        }
        InstallShellOpen(std::move(previous));
    }

    void infoShowsTheAboutBoxOfTheConsole()
    {
        TJuxScriptConfigureMainForm form;
        QString caption, product, version;
        // Starts as true, so a handler that did not run fails the test.
        bool statusShown = true;
        // The box is closed when trigger() returns, so its texts are copied while it shows.
        WhenModalShows([&](QWidget *box) {
            caption = box->windowTitle();
            product = box->findChild<QLabel *>("lblProduct")->text();
            version = box->findChild<QLabel *>("lblVersion")->text();
            // No address is set: nothing is asked.
            statusShown = !box->findChild<QLabel *>("lblStatus")->isHidden();
            static_cast<QDialog *>(box)->accept();
        });
        form.Action("acInfo")->trigger();
        QCOMPARE(caption, QString("About Juxtorn"));
        QCOMPARE(product, QString("Juxtorn Brim Vale Console"));
        QCOMPARE(version, FileVersionStr(ExeName(), 3));
        QVERIFY(!statusShown);
    }

    void commandsFollowTheSelection()
    {
        WriteTriggerFile(TriggerFile(), {{"A", {"T:Nightly"}}});
        TJuxScriptConfigureMainForm form;
        const auto enabled = [&form](const char *name) { return form.Action(name)->isEnabled(); };
        QVERIFY(!enabled("acNewTrigger") && !enabled("acGroupUp") && !enabled("acEditProject"));
        form.TreeTriggers()->setCurrentIndex(FindNode(*form.Model(), "A"));
        // A is the sole group and could not move, yet acGroupUp is enabled: the command follows
        // the kind of node, not its place.
        QVERIFY(enabled("acNewTrigger") && enabled("acGroupUp") && !enabled("acEditProject"));
        form.TreeTriggers()->setCurrentIndex(FindNode(*form.Model(), "Nightly"));
        QVERIFY(enabled("acNewTrigger") && !enabled("acGroupUp") && enabled("acEditProject"));
    }

private:
    static QByteArray ReadAll(const QString &fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Loads the file from disk and so tells the saved state, not the one the form shows. An
    // unknown group counts as closed.
    bool TJuxtornServerFileExpanded(const QString &group) const
    {
        TJuxtornServerFile file;
        file.SetFileName(TriggerFile());
        file.LoadFromFile();
        for (const TJuxtornTriggerGroup *each : file.Groups()) {
            if (each->Name() == group)
                return each->Expanded;
        }
        return false;
    }
};

QTEST_MAIN(TestConsoleMainWindow)
#include "test_ConsoleMainWindow.moc"
