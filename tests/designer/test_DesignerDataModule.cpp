/*
 * Exercises the popup menu that the designer offers on its text fields, together with the word
 * lookup and the action pictures behind it. EditorsPopupPopup binds the menu to a field and sets
 * which items are visible and enabled; the tests then read those items or trigger them. The menu
 * belongs to one shared module, so its state carries over from field to field until the next such
 * call. Jumps and values come from the script open in the main window, which the Window helper
 * prepares.
 */
#include "actions/ActionPalette.h"
#include "actions/RegisterActionClasses.h"
#include "actions/TVariableAction.h"
#include "core/gui/CodeEditor.h"
#include "designer/ActionImageList.h"
#include "designer/DesignerCommands.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/TFindActionForm.h"
#include "designer/TMainDesignerForm.h"

#include "tests/designer/DesignerTestSupport.h"
#include "tests/support/ModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QContextMenuEvent>
#include <QTest>
#include <QTimer>

class TestDesignerDataModule : public QObject
{
    Q_OBJECT

private:
    // A main window whose script holds the actions If1 and Variable1.
    struct Window
    {
        // Declared before the form, so the test bed is built first and destroyed last, and it is
        // in place for the form's whole life.
        DesignerTestBed bed;
        TMainDesignerForm form;

        // Saves a script into the bed's folder and opens it through the Open command, so the form
        // loads it as it would for a user. The file must exist and NextAnswer must be set before
        // the trigger, since that answer is the file name the dialog hands back.
        Window()
        {
            RegisterActionClasses();
            TJuxtornScript script;
            for (const char *name : {"If1", "Variable1"}) {
                // Both actions are variable actions, If1 included; the tests need only their names
                // and a value called Value.
                auto *action = new TVariableAction(&script);
                action->setObjectName(QString::fromLatin1(name));
                script.Add(action);
            }
            script.FileName = bed.folder.path() + QStringLiteral("/popup.juxscript");
            script.SaveToFile();
            form.show();
            QCoreApplication::processEvents();
            bed.dialogs->NextAnswer = script.FileName;
            form.Command(DesignerCommandId::Open)->trigger();
        }
    };

    static TDataModuleDesigner &module() { return TDataModuleDesigner::Instance(); }

    // The captions of the visible, enabled items.
    static QStringList enabledItems()
    {
        QStringList items;
        for (QAction *item : module().EditorsPopup()->actions()) {
            if (!item->isSeparator() && item->isVisible() && item->isEnabled())
                items.append(item->text());
        }
        return items;
    }

private slots:
    // Without a selection the character before the caret decides. At 5 in "x %If1.Value% y" that
    // is the "f", and the word grows both ways until the percent signs stop it. At 0 nothing
    // stands before the caret, so the result is empty even though a word follows.
    void calcGoto_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("word");
        QTest::newRow("caret inside a reference") << "x %If1.Value% y" << false << 5 << "If1.Value";
        QTest::newRow("caret after the first letter") << "%If1.Value%" << false << 2 << "If1.Value";
        // With a selection the text is the selected part, and the position is 0 in these rows. A
        // pair of enclosing percent signs is taken off, but a single one is returned as it is.
        QTest::newRow("exact selection of a reference") << "%If1.Value%" << true << 0 << "If1.Value";
        QTest::newRow("selection without percent signs") << "If1" << true << 0 << "If1";
        QTest::newRow("a lone percent sign selected") << "%" << true << 0 << "%";
        QTest::newRow("word at the very end") << "a + Last1" << false << 9 << "Last1";
        QTest::newRow("caret after a blank") << "If1 " << false << 4 << "";
        QTest::newRow("caret at the start") << "If1" << false << 0 << "";
        QTest::newRow("caret after a percent sign") << "%If1%" << false << 5 << "";
        // Dots and underscores count as part of the word, and brackets end it.
        QTest::newRow("digits and underscores") << "(a_1.b2)" << false << 3 << "a_1.b2";
    }

    void calcGoto()
    {
        QFETCH(QString, text);
        QFETCH(bool, selected);
        QFETCH(int, position);
        QFETCH(QString, word);
        QCOMPARE(TDataModuleDesigner::CalcGoto(text, selected, position), word);
    }

    void everyImageIndexInUseHasAPicture()
    {
        RegisterActionClasses();
        QList<int> indexes{2, 3, 5, 6, 90, 128};
        for (const ActionPaletteEntry &entry : ActionPalette::Entries()) {
            // A negative index means that the entry has no picture to look for.
            if (entry.ImageIndex >= 0)
                indexes.append(entry.ImageIndex);
        }
        const ActionImageList &images = GetImagesActions();
        for (const int index : std::as_const(indexes)) {
            const QPixmap picture = images.Picture(index);
            QVERIFY2(!picture.isNull(), qPrintable(QString::number(index)));
            QCOMPARE(picture.size(), QSize(20, 20));
        }
        // Both ends of the range are tried: -1 and Count(), one past the last picture, must give a
        // null pixmap.
        QVERIFY(images.Picture(-1).isNull());
        QVERIFY(images.Picture(images.Count()).isNull());
    }

    void anEditBoxOffersTheJumpToTheActionUnderTheCaret()
    {
        Window window;
        QLineEdit edit;
        edit.setText("Value %If1.Value% here");
        // Position 9 lies between "f" and "1", so the word found is "If1.Value". The menu uses the
        // part before the dot as the name of the action.
        edit.setCursorPosition(9);
        // Text on the clipboard is what enables Paste. Cut, Copy and Delete are missing from the
        // list below because nothing is selected yet.
        QGuiApplication::clipboard()->setText("pasted");
        module().EditorsPopupPopup(&edit);
        QVERIFY(module().mnuGoto->isVisible());
        QCOMPARE(module().mnuGoto->text(), QString("Jump to If1"));
        QCOMPARE(enabledItems(),
                 QStringList({"Paste", "Select All", "Jump to If1", "Values"}));

        // The exact reference selected: the same jump, and the selection's items.
        edit.setSelection(6, 11);
        // Eleven characters from 6 are "%If1.Value%" with both percent signs. The menu has to be
        // prepared again, because its items are worked out from the selection at this moment.
        module().EditorsPopupPopup(&edit);
        QCOMPARE(module().mnuGoto->text(), QString("Jump to If1"));
        QVERIFY(module().mnuCut2->isEnabled());
        QVERIFY(module().mnuCopy2->isEnabled());
        QVERIFY(module().mnuDelete2->isEnabled());

        // After a blank, or on a name no action bears, nothing to jump to.
        edit.setCursorPosition(6);
        module().EditorsPopupPopup(&edit);
        QVERIFY(!module().mnuGoto->isVisible());
        edit.setText("Other1.Value");
        edit.setCursorPosition(3);
        // The caret is inside a proper word here, but the script has no action named Other1, and
        // the item must be hidden for that reason too.
        module().EditorsPopupPopup(&edit);
        QVERIFY(!module().mnuGoto->isVisible());

        // Goto selects the action.
        edit.setText("Variable1");
        edit.setCursorPosition(9);
        module().EditorsPopupPopup(&edit);
        module().mnuGoto->trigger();
        QCOMPARE(window.form.SelectedAction()->objectName(), QString("Variable1"));
    }

    void aRightClickOpensThePopup()
    {
        Window window;
        QLineEdit edit;
        edit.setText("If1.Value");
        edit.setCursorPosition(2);
        module().Attach(&edit);
        edit.show();
        QStringList shown;
        // The timer is started before the event is sent, because the open menu holds up sendEvent
        // until it is closed. The callback reads the items and closes the menu so that the test
        // can go on.
        QTimer::singleShot(50, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (QAction *item : menu->actions()) {
                    // Disabled items are collected here as well, unlike in enabledItems(), which
                    // is why Undo, Cut and Copy show up without a selection.
                    if (!item->isSeparator() && item->isVisible())
                        shown.append(item->text());
                }
                menu->close();
            }
        });
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&edit, &click);
        QCOMPARE(shown, QStringList({"Undo", "Cut", "Copy", "Paste", "Delete", "Select All",
                                     "Jump to If1", "Values"}));
        QCOMPARE(module().PopupComponent(), &edit);
    }

    void aTag100FieldHasNoValuesItem()
    {
        Window window;
        CodeEditor expression;
        // This tag on a field hides the Values item, while the jump and Select All stay available.
        expression.setProperty("Tag", 100);
        expression.SetText("If1.Value > 2");
        expression.SetSelection(2, 0);
        module().EditorsPopupPopup(&expression);
        QVERIFY(!module().mnuSelectValue->isVisible());
        QCOMPARE(module().mnuGoto->text(), QString("Jump to If1"));
        QVERIFY(module().mnuSelectAll2->isEnabled());

        QPlainTextEdit memo;
        memo.setPlainText("text");
        // An untagged field brings Values back, so its visibility must be set on each call and not
        // left over from the last field.
        module().EditorsPopupPopup(&memo);
        QVERIFY(module().mnuSelectValue->isVisible());
    }

    void aComboBoxHasOnlyValues()
    {
        Window window;
        QComboBox combo;
        combo.setEditable(true);
        combo.setEditText("ab");
        combo.lineEdit()->setCursorPosition(1);
        // Paste must stay off for a combo box even with text on the clipboard.
        QGuiApplication::clipboard()->setText("pasted");
        module().EditorsPopupPopup(&combo);
        QCOMPARE(enabledItems(), QStringList({"Values"}));

        // Values inserts the name picked in the chooser, in percent signs.
        WhenModalShows([](QWidget *modal) {
            auto *form = qobject_cast<TFindActionForm *>(modal);
            // The keys filter for the action, confirm it in the first list and then confirm its
            // value in the second.
            QTest::keyClicks(form->Filter1(), "variable");
            QTest::keyClick(form->Filter1(), Qt::Key_Down);
            QTest::keyClick(form->ListBox1(), Qt::Key_Return);
            QTest::keyClick(form->ListBox2(), Qt::Key_Return);
            // If the picks did not close the form, it is rejected here; otherwise the modal loop
            // would never end and the test would hang instead of failing.
            if (form->isVisible())
                form->reject();
        });
        module().mnuSelectValue->trigger();
        // The caret stood at 1, between "a" and "b", so the reference is inserted there and the
        // typed text is kept around it.
        QCOMPARE(combo.currentText(), QString("a%Variable1.Value%b"));
    }

    void valuesReplacesTheSelectionOfAnEditBox()
    {
        Window window;
        QLineEdit edit;
        edit.setText("one two three");
        // Three characters from 4 are "two", the part that the reference replaces.
        edit.setSelection(4, 3);
        module().EditorsPopupPopup(&edit);
        WhenModalShows([](QWidget *modal) {
            auto *form = qobject_cast<TFindActionForm *>(modal);
            QTest::keyClicks(form->Filter1(), "If1");
            QTest::keyClick(form->Filter1(), Qt::Key_Down);
            QTest::keyClick(form->ListBox1(), Qt::Key_Return);
            QTest::keyClick(form->ListBox2(), Qt::Key_Return);
            if (form->isVisible())
                form->reject();
        });
        module().mnuSelectValue->trigger();
        QCOMPARE(edit.text(), QString("one %If1.Value% three"));

        // Cancelled: nothing changes.
        WhenModalShows([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        // The menu is not prepared again, so it still acts on the same box.
        module().mnuSelectValue->trigger();
        QCOMPARE(edit.text(), QString("one %If1.Value% three"));
    }

    // Runs without a main window, so these items must work with no script open.
    void theClipboardItemsActOnTheBox()
    {
        QLineEdit edit;
        edit.setText("abc def");
        edit.setSelection(0, 3);
        module().EditorsPopupPopup(&edit);
        module().mnuCut2->trigger();
        QCOMPARE(edit.text(), QString(" def"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("abc"));
        // Prepared anew after the cut, because Undo is enabled only once there is something to
        // undo, and triggering a disabled action does nothing.
        module().EditorsPopupPopup(&edit);
        module().mnuUndo2->trigger();
        QCOMPARE(edit.text(), QString("abc def"));
        module().mnuSelectAll2->trigger();
        QCOMPARE(edit.selectedText(), QString("abc def"));
        // Select All has changed the selection since the last call, and Delete depends on it.
        module().EditorsPopupPopup(&edit);
        module().mnuDelete2->trigger();
        QCOMPARE(edit.text(), QString());
    }
};

QTEST_MAIN(TestDesignerDataModule)
#include "test_DesignerDataModule.moc"
