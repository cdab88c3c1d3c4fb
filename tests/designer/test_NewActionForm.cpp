/*
 * Checks how a new action gets its name and how the dialog for choosing its kind reacts to
 * filtering and keys, first each alone and then together through the main window's New action
 * command. The action classes are registered once before the tests, since the dialog's tree is
 * filled from them. The dialog tests send their keys to the filter box, which passes the arrow
 * keys and Return on to the tree. Modal dialogs block their caller, so each handler is set up
 * before the dialog opens.
 */
#include "actions/RegisterActionClasses.h"
#include "actions/TVariableAction.h"
#include "core/script/ActionRegistry.h"
#include "core/script/TJuxtornScript.h"
#include "designer/DesignerCommands.h"
#include "designer/NewActionName.h"
#include "designer/TMainDesignerForm.h"
#include "designer/ActionTreeView.h"
#include "designer/TNewActionForm.h"

#include "tests/designer/DesignerTestSupport.h"
#include "tests/support/ModalDialogs.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QScopeGuard>

class TestNewActionForm : public QObject
{
    Q_OBJECT

private:
    static QStringList groups(const QTreeWidget *tree)
    {
        QStringList texts;
        for (int row = 0; row < tree->topLevelItemCount(); ++row)
            texts.append(tree->topLevelItem(row)->text(0));
        return texts;
    }

    // Looks at the top level only, as findItems does not descend without Qt::MatchRecursive.
    // Returns null when no group has exactly this text.
    static QTreeWidgetItem *group(const QTreeWidget *tree, const QString &text)
    {
        const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }

private slots:
    // Qt Test runs this once, before the first test of the class.
    void initTestCase() { RegisterActionClasses(); }

    // Words are split at spaces, signs are dropped and the number is added last. In "Read (xml)
    // a/b" the slash goes but starts no new word, so "a/b" becomes "Ab" and the whole name
    // "ReadxmlAb1".
    void baseOfTheName_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("base");
        QTest::newRow("one word") << "Variable" << "Variable1";
        QTest::newRow("words capitalised") << "Database empty table" << "DatabaseEmptyTable1";
        // Only a word's first character is raised: "(xml)" keeps its "x".
        QTest::newRow("a word starting with a bracket") << "Read (xml) a/b" << "ReadxmlAb1";
        // Raising the first character leaves the rest of the word alone, so "CDS" is not turned
        // into "Cds".
        QTest::newRow("upper case kept") << "CDS Not equal" << "CDSNotEqual1";
    }

    void baseOfTheName()
    {
        QFETCH(QString, description);
        QFETCH(QString, base);
        // An empty script has no names in use, so the number is 1 in every row.
        TJuxtornScript script;
        QCOMPARE(NewActionName::Next(script, description), base);
    }

    void theFirstFreeNumberIsTaken()
    {
        TJuxtornScript script;
        // The lower-case "variable1" still blocks "Variable1", so names are compared without
        // regard to case. With 1 and 3 taken, the gap at 2 is filled instead of going on to 4.
        // "Log" has its own count and starts at 1.
        for (const char *name : {"variable1", "Variable3"}) {
            auto *action = new TVariableAction(&script);
            action->setObjectName(QString::fromLatin1(name));
            script.Add(action);
        }
        QCOMPARE(NewActionName::Next(script, "Variable"), QString("Variable2"));
        QCOMPARE(NewActionName::Next(script, "Log"), QString("Log1"));
    }

    void groupsSortByCharacterCode()
    {
        TNewActionForm form;
        form.show();
        const QStringList shown = groups(form.Tree());
        QStringList sorted = shown;
        // QString's own less-than compares character codes and not by language rules, so capitals
        // come before small letters. A sort by locale in the dialog would differ from this.
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(shown, sorted);
        QVERIFY(shown.contains("JSON"));
        QVERIFY(!form.Tree()->topLevelItem(0)->isExpanded());
        // Kinds keep the registration order inside their group.
        QTreeWidgetItem *xml = group(form.Tree(), "XML");
        QCOMPARE(xml->child(0)->text(0), QString("XML Object"));
        QCOMPARE(xml->child(1)->text(0), QString("XML Read"));
    }

    void filteringXmlAndOkOnAGroup()
    {
        TNewActionForm form;
        WhenModalShows([&](QWidget *) {
            // A failed check returns only from this handler and not from the test. Without the
            // reject() the dialog would stay open and exec() would never return.
            auto closeOnFailure = qScopeGuard([&] { form.reject(); });
            QTest::keyClicks(form.Filter(), "xml");
            QCOMPARE(groups(form.Tree()), QStringList({"XML"}));
            QTreeWidgetItem *xml = form.Tree()->topLevelItem(0);
            QVERIFY(xml->isExpanded());
            for (int row = 0; row < xml->childCount(); ++row)
                QVERIFY(xml->child(row)->text(0).contains("xml", Qt::CaseInsensitive));
            // Nothing is selected after filtering; the next key selects the
            // first node, the group, on which OK keeps the dialog open.
            QVERIFY(form.Tree()->selectedItems().isEmpty());
            QTest::keyClick(form.Filter(), Qt::Key_Return);
            QCOMPARE(form.Tree()->currentItem(), xml);
            QVERIFY(!form.SelectedAction());
            QVERIFY(form.isVisible());
            // Filtering has expanded the group, so Down goes to its first kind and not to another
            // group.
            QTest::keyClick(form.Filter(), Qt::Key_Down);
            QCOMPARE(form.Tree()->currentItem(), xml->child(0));
            QVERIFY(!form.DescriptionLabel()->text().isEmpty());
            // Only kinds have a description. Going back up to the group must clear the label, not
            // leave the text of the kind just left.
            QTest::keyClick(form.Filter(), Qt::Key_Up);
            QCOMPARE(form.DescriptionLabel()->text(), QString());
            QTest::keyClick(form.Filter(), Qt::Key_Down);
            // The checks are done and the next key accepts the dialog. A reject() after that would
            // replace the accepted result.
            closeOnFailure.dismiss();
            QTest::keyClick(form.Filter(), Qt::Key_Return);
        });
        QCOMPARE(form.exec(), int(QDialog::Accepted));
        QCOMPARE(QString::fromLatin1(form.SelectedAction()->ActionClass->className()),
                 QString("TXmlObjectAction"));
    }

    void newActionAddsTheChosenKindNamed()
    {
        DesignerTestBed bed;
        TMainDesignerForm form;
        form.show();
        QCoreApplication::processEvents();
        // The second pass finds Variable1 already in the script, so the same choice must give
        // Variable2.
        for (const char *expected : {"Variable1", "Variable2"}) {
            // Set up again in each pass, because each one opens a new dialog.
            WhenModalShows([](QWidget *modal) {
                auto *dialog = qobject_cast<TNewActionForm *>(modal);
                QTest::keyClicks(dialog->Filter(), "Variable");
                QTest::keyClick(dialog->Filter(), Qt::Key_Down); // the group
                QTest::keyClick(dialog->Filter(), Qt::Key_Down); // its kind
                QTest::keyClick(dialog->Filter(), Qt::Key_Return);
            });
            form.Command(DesignerCommandId::NewAction)->trigger();
            QVERIFY(form.SelectedAction());
            QCOMPARE(form.SelectedAction()->objectName(), QString::fromLatin1(expected));
            // Comparing the meta objects by address demands exactly this class; a derived class
            // would not pass.
            QCOMPARE(form.SelectedAction()->metaObject(), &TVariableAction::staticMetaObject);
            // In the second pass Variable1 is still selected, yet the new action goes directly
            // into the script and not under it.
            QCOMPARE(form.SelectedAction()->parent(), form.FProject());
        }
        // The tree shows the kind's picture beside the name.
        const QModelIndex first = form.TreeView()->model()->index(0, 0);
        QVERIFY(!first.data(Qt::DecorationRole).value<QIcon>().isNull());
        // Cancelled: nothing is added.
        WhenModalShows([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        form.Command(DesignerCommandId::NewAction)->trigger();
        // The count stays at the two actions added above, so Escape has left no half-made action
        // behind.
        QCOMPARE(form.FProject()->ActionsCount(), 2);
    }
};

QTEST_MAIN(TestNewActionForm)
#include "test_NewActionForm.moc"
