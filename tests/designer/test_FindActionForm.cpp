/*
 * Drives the dialog that picks a script variable in two levels: first a prefix such as "System" or
 * an action, then one of its names. A small script with a group and two variables supplies the
 * actions. Most cases run the dialog modally, with their steps called from inside its event loop,
 * and then look at the variable it answered. The last action chosen by mouse is kept in a static
 * member of the form, so it is cleared before each case.
 */
#include "actions/RegisterActionClasses.h"
#include "actions/TGroupAction.h"
#include "actions/TVariableAction.h"
#include "core/script/TJuxtornScript.h"
#include "designer/ActionImageList.h"
#include "designer/ActionRowDelegate.h"
#include "designer/TFindActionForm.h"

#include "tests/support/ModalDialogs.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

class TestFindActionForm : public QObject
{
    Q_OBJECT

private:
    // Orders1 (a variable) inside Group1 (no values), then Total1.
    struct Script
    {
        TJuxtornScript script;
        Script()
        {
            RegisterActionClasses();
            auto *group = add(new TGroupAction(&script), "Group1", &script);
            // The last argument is the list that receives the action, so Orders1 is nested in
            // Group1 while Total1 stays at the top level.
            add(new TVariableAction(&script), "Orders1", group);
            add(new TVariableAction(&script), "Total1", &script);
        }
        TJuxScriptAction *add(TJuxScriptAction *action, const char *name, TJuxScriptObject *list)
        {
            action->setObjectName(QString::fromLatin1(name));
            list->Add(action);
            return action;
        }
    };

    static QStringList rows(const QListWidget *list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts.append(list->item(row)->text());
        return texts;
    }

    // The prefixes are worked out from the script's own variables, so the expected rows follow
    // that list. "System.Now" gives "System", and a prefix met again is skipped, which keeps the
    // order of first appearance.
    static QStringList systemPrefixes()
    {
        QStringList variables;
        TJuxtornScript::GetScriptVariables(variables);
        QStringList prefixes;
        for (const QString &variable : std::as_const(variables)) {
            if (!prefixes.contains(variable.section(u'.', 0, 0)))
                prefixes.append(variable.section(u'.', 0, 0));
        }
        return prefixes;
    }

    // Clicks the first row with exactly this text. When a reopened dialog lists an action twice,
    // that is the upper one. A failed check in here leaves only this helper, not the test that
    // called it.
    static void releaseOn(QListWidget *list, const QString &text)
    {
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        const QPoint centre = list->visualItemRect(found.first()).center();
        // Item rectangles are in viewport coordinates, so the click has to go to the viewport and
        // not to the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    }

    // Runs the dialog with the steps and answers what it returned.
    static QString runDialog(TJuxtornScript &script, const std::function<void(TFindActionForm &)> &steps,
                             bool *accepted = nullptr)
    {
        TFindActionForm form(&script);
        // The steps must be registered before exec, which does not return until the dialog closes.
        WhenModalShows([&](QWidget *) {
            steps(form);
            // A failed step leaves the dialog open: close it.
            if (form.isVisible())
                form.reject();
        });
        const bool ok = form.exec() == QDialog::Accepted;
        if (accepted)
            *accepted = ok;
        // A cancelled dialog answers an empty string here, so a choice is only read after
        // acceptance.
        return ok ? form.SelectedVariable() : QString();
    }

private slots:
    void init() { TFindActionForm::LastChosenAction.clear(); }

    void theFirstLevelListsPrefixesThenActionsWithValues()
    {
        Script s;
        TFindActionForm form(&s.script);
        form.show();
        // Group1 has no values and is left out, yet Orders1 inside it is listed at the same level
        // as Total1.
        QCOMPARE(rows(form.ListBox1()), systemPrefixes() + QStringList({"Orders1", "Total1"}));
        QVERIFY(systemPrefixes().contains("System"));
        // Prefix rows show image 3, actions their kind's picture.
        QCOMPARE(form.ListBox1()->item(0)->data(ActionRowDelegate::ImageRole).toInt(),
                 ActionImageList::NoActionImage);
        QCOMPARE(form.ListBox1()->item(form.ListBox1()->count() - 1)->data(ActionRowDelegate::ImageRole).toInt(),
                 TVariableAction::GetImageIndex());
    }

    void typingInTheListFiltersIt()
    {
        Script s;
        const QString chosen = runDialog(s.script, [](TFindActionForm &form) {
            QTest::keyClick(form.Filter1(), Qt::Key_Down);
            QVERIFY(form.ListBox1()->hasFocus());
            // Characters typed in the list go to the filter box, which also takes the focus. No
            // row contains "tox", so the list becomes empty.
            QTest::keyClicks(form.ListBox1(), "tox");
            QCOMPARE(form.Filter1()->text(), QString("tox"));
            QVERIFY(form.Filter1()->hasFocus());
            QCOMPARE(rows(form.ListBox1()), QStringList());
            // Backspace in the list takes the last filter character away.
            form.ListBox1()->setFocus();
            QTest::keyClick(form.ListBox1(), Qt::Key_Backspace);
            QCOMPARE(form.Filter1()->text(), QString("to"));
            // Letter case does not matter to the filter: "to" finds "Total1".
            QCOMPARE(rows(form.ListBox1()), QStringList({"Total1"}));
            QTest::keyClick(form.Filter1(), Qt::Key_Down);
            // Return on a first-level row does not close the dialog; it opens that row's names and
            // moves the focus to the second list.
            QTest::keyClick(form.ListBox1(), Qt::Key_Return);
            QVERIFY(form.SecondLevelShown());
            QCOMPARE(rows(form.ListBox2()), QStringList({"Total1.Value"}));
            QVERIFY(form.ListBox2()->hasFocus());
            QCOMPARE(form.ListBox2()->item(0)->data(ActionRowDelegate::ImageRole).toInt(),
                     ActionImageList::VariableImage);
            QTest::keyClick(form.ListBox2(), Qt::Key_Return);
        });
        QCOMPARE(chosen, QString("Total1.Value"));
        // A choice made with Enter is not remembered.
        QCOMPARE(TFindActionForm::LastChosenAction, QString());
    }

    void leftAndTheBackButtonReturnToTheFirstLevel()
    {
        Script s;
        // Starts as true so that the final check can only pass if the dialog reported a cancel.
        bool accepted = true;
        runDialog(s.script, [](TFindActionForm &form) {
            QTest::keyClicks(form.Filter1(), "System");
            QTest::keyClick(form.Filter1(), Qt::Key_Down);
            QTest::keyClick(form.ListBox1(), Qt::Key_Return);
            QVERIFY(form.SecondLevelShown());
            QVERIFY(form.ListBox2()->count() > 0);
            for (const QString &name : rows(form.ListBox2()))
                QVERIFY2(name.startsWith("System"), qPrintable(name));
            // Typing filters the second list.
            QTest::keyClicks(form.ListBox2(), "now");
            QCOMPARE(form.Filter2()->text(), QString("now"));
            // The filter looks at the whole name, not just its start, since "now" finds
            // "System.Now".
            QCOMPARE(rows(form.ListBox2()), QStringList({"System.Now"}));
            form.ListBox2()->setFocus();
            QTest::keyClick(form.ListBox2(), Qt::Key_Left);
            QVERIFY(!form.SecondLevelShown());
            QVERIFY(form.ListBox1()->hasFocus());
            // The first list is still filtered by "System", so Return on row 0 opens the same
            // prefix again.
            QCOMPARE(form.ListBox1()->currentRow(), 0);
            QTest::keyClick(form.ListBox1(), Qt::Key_Return);
            QVERIFY(form.SecondLevelShown());
            // The "now" typed earlier is gone: entering the second level starts with an empty
            // filter.
            QCOMPARE(form.Filter2()->text(), QString());
            QTest::mouseClick(form.findChild<QToolButton *>("btnBack"), Qt::LeftButton);
            QVERIFY(!form.SecondLevelShown());
            // Escape on the first level cancels the whole dialog, whereas Left and the back button
            // only went up one level.
            QTest::keyClick(form.ListBox1(), Qt::Key_Escape);
        }, &accepted);
        QVERIFY(!accepted);
    }

    void aMouseChoiceComesFirstOnReopen()
    {
        Script s;
        const QString chosen = runDialog(s.script, [](TFindActionForm &form) {
            // One mouse click is enough to open an action's names, and one more on a name accepts
            // the dialog.
            releaseOn(form.ListBox1(), "Orders1");
            QVERIFY(form.SecondLevelShown());
            releaseOn(form.ListBox2(), "Orders1.Value");
        });
        QCOMPARE(chosen, QString("Orders1.Value"));
        // The action is remembered, not the full variable name, so the next dialog can offer all
        // its names again.
        QCOMPARE(TFindActionForm::LastChosenAction, QString("Orders1"));

        TFindActionForm form(&s.script);
        form.show();
        // The remembered action and a separator come on top of the usual rows. Orders1 is
        // therefore listed twice, once at row 0 and once in its normal place.
        const QStringList expected = QStringList({"Orders1", "-"}) + systemPrefixes()
            + QStringList({"Orders1", "Total1"});
        QCOMPARE(rows(form.ListBox1()), expected);
        QCOMPARE(form.ListBox1()->visualItemRect(form.ListBox1()->item(1)).height(),
                 ActionRowDelegate::SeparatorHeight);
        // The top row opens that action's names.
        releaseOn(form.ListBox1(), "-");
        // The separator is a row of the list, but clicking it opens nothing.
        QVERIFY(!form.SecondLevelShown());
        form.ListBox1()->setCurrentRow(0);
        QTest::keyClick(form.ListBox1(), Qt::Key_Return);
        QCOMPARE(rows(form.ListBox2()), QStringList({"Orders1.Value"}));
        // Changing the filter drops the top rows until the next opening.
        form.Filter1()->setText("e");
        // "e" occurs in "System", "Request" and "Orders1" but not in "Total1". Orders1 is back to
        // a single row, as its copy at the top and the separator are gone.
        QCOMPARE(rows(form.ListBox1()), QStringList({"System", "Request", "Orders1"}));
    }

    void theFirstLevelAloneChoosesAnAction()
    {
        Script s;
        TFindActionForm form(&s.script);
        form.UseOnlyListBox1 = true;
        // With only the first list in use, a click on an action accepts the dialog at once.
        WhenModalShows([&](QWidget *) { releaseOn(form.ListBox1(), "Total1"); });
        QCOMPARE(form.exec(), int(QDialog::Accepted));
        QCOMPARE(form.SelectedVariable(), QString("Total1"));
        // Here even a mouse choice is not remembered, and the answer is the bare action name
        // without ".Value".
        QCOMPARE(TFindActionForm::LastChosenAction, QString());
    }
};

QTEST_MAIN(TestFindActionForm)
#include "test_FindActionForm.moc"
